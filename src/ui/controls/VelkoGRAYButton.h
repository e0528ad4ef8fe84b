#pragma once

#include "ui/controls/VelkoFilledButton.h"

// Grey button: the cancel or "no" button of dialogs. Without an action it keeps its colour and does nothing.
class VelkoGRAYButton : public VelkoFilledButton
{
    Q_OBJECT
public:
    VelkoGRAYButton(
        const QString &label, Action action, int bottomMargin = 0, bool corner = false, QWidget *parent = nullptr);
};
