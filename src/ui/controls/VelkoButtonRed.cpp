#include "ui/controls/VelkoButtonRed.h"

#include "ui/theme/ColorHelper.h"

VelkoButtonRed::VelkoButtonRed(const QString &label, Action action, int bottomMargin, bool corner, QWidget *parent)
    : VelkoFilledButton(label, ColorHelper::color(ColorHelper::DARKREDCLR), std::move(action), bottomMargin, corner, 50,
        nullptr, parent)
{ }
