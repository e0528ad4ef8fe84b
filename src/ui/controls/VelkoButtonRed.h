#pragma once

#include "ui/controls/VelkoFilledButton.h"

// Dark red button. Without an action it keeps its colour and does nothing.
class VelkoButtonRed : public VelkoFilledButton
{
    Q_OBJECT
public:
    VelkoButtonRed(
        const QString &label, Action action, int bottomMargin = 0, bool corner = false, QWidget *parent = nullptr);
};
