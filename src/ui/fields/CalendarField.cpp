/*
 * Presets a text field that cannot be typed in: a tap runs the given callback, and the text shown
 * comes from the caller's controller.
 */
#include "ui/fields/CalendarField.h"

#include "ui/fields/VelkoTextField.h"
#include "ui/theme/VelkoIcons.h"

VelkoTextField *CalendarField::make(const QString &label, VelkoTextController *text, std::function<void()> pick)
{
    VelkoTextField::Options opt;
    opt.isReadOnly = true;
    opt.suffixIcon = VelkoIcons::Calendar;
    opt.onClick = std::move(pick);
    opt.ctrl = text;
    return new VelkoTextField(label, opt);
}
