#pragma once

#include "ui/fields/VelkoTextField.h"

// The field of a terminal's IP address (a printer, the order server).
namespace IpAddressField {

// One line of number keys, focused as it opens; "empty_ip_address" while it is empty.
VelkoTextField::Options options();

} // namespace IpAddressField
