#include "ui/controls/VelkoButton.h"

#include "ui/theme/ColorHelper.h"

VelkoButton::VelkoButton(
    const QString &label, Action action, int bottomMargin, QWidget *content, bool corner, bool tall, QWidget *parent)
    : VelkoFilledButton(label, ColorHelper::color(action ? ColorHelper::BTNBGCLR : ColorHelper::MEDIUMGREY), action,
        bottomMargin, corner, tall ? 50 : 44, content, parent)
{ }

VelkoButton::VelkoButton(PaintedFill tag, const QString &label, Action action, QWidget *parent)
    : VelkoFilledButton(
        tag, label, ColorHelper::color(action ? ColorHelper::BTNBGCLR : ColorHelper::MEDIUMGREY), action, 44, parent)
{ }

VelkoButton *VelkoButton::painted(const QString &label, Action action, QWidget *parent)
{
    return new VelkoButton(PaintedFill {}, label, std::move(action), parent);
}
