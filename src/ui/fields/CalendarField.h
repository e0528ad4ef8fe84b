#pragma once

#include <QString>
#include <functional>

class VelkoTextController;
class VelkoTextField;

namespace CalendarField {

// A read-only field over `text` with the calendar icon; a tap runs `pick`, which sets the text.
VelkoTextField *make(const QString &label, VelkoTextController *text, std::function<void()> pick);

} // namespace CalendarField
