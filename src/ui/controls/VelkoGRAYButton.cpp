#include "ui/controls/VelkoGRAYButton.h"

#include "ui/theme/ColorHelper.h"

VelkoGRAYButton::VelkoGRAYButton(const QString &label, Action action, int bottomMargin, bool corner, QWidget *parent)
    : VelkoFilledButton(
        label, ColorHelper::color(ColorHelper::GRAYCLR), std::move(action), bottomMargin, corner, 50, nullptr, parent)
{ }
