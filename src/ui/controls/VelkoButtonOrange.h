#pragma once

#include "ui/controls/VelkoFilledButton.h"

// Orange button without margin. Without an action it keeps its colour and does nothing.
class VelkoButtonOrange : public VelkoFilledButton
{
    Q_OBJECT
public:
    VelkoButtonOrange(const QString &label, Action action, bool corner = false, QWidget *parent = nullptr);
};
