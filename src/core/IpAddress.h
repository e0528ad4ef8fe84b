#pragma once

#include <QString>

// The address of a device on the outlet's network (a printer, the order server) as staff type it:
// four numbers from 0 to 255 with dots between, as the terminal connects to it.
namespace IpAddress {

bool isValid(const QString &text);

} // namespace IpAddress
