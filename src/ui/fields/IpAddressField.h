#pragma once

#include "ui/fields/VelkoTextField.h"

// The field of a terminal's IP address (a printer, the order server).
namespace IpAddressField {

// One line of number keys, focused as it opens; "empty_ip_address" while it is empty and
// "invalid_ip_address" for a text that is no address (IpAddress::isValid).
VelkoTextField::Options options();

} // namespace IpAddressField
