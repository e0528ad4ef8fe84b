#include "ui/controls/VelkoButtonOrange.h"

#include "ui/theme/ColorHelper.h"

VelkoButtonOrange::VelkoButtonOrange(const QString &label, Action action, bool corner, QWidget *parent)
    : VelkoFilledButton(
        label, ColorHelper::color(ColorHelper::ORANGE), std::move(action), 0, corner, 50, nullptr, parent)
{ }
