#include "ui/controls/VelkoButton.h"

#include "ui/theme/ColorHelper.h"

VelkoButton::VelkoButton(
    const QString &label, Action action, int bottomMargin, QWidget *content, bool corner, bool tall, QWidget *parent)
    : VelkoFilledButton(label, ColorHelper::color(action ? ColorHelper::BTNBGCLR : ColorHelper::MEDIUMGREY), action,
        bottomMargin, corner, tall ? 50 : 44, content, parent)
{ }
