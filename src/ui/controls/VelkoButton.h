#pragma once

#include "ui/controls/VelkoFilledButton.h"

// The main button. Without an action it turns grey and ignores taps.
class VelkoButton : public VelkoFilledButton
{
    Q_OBJECT
public:
    VelkoButton(const QString &label, Action action = {}, int bottomMargin = 0, QWidget *content = nullptr,
        bool corner = false, bool tall = false, QWidget *parent = nullptr);

    // The same button with its fill painted, for a screen that shows many of them.
    static VelkoButton *painted(const QString &label, Action action, QWidget *parent);

private:
    VelkoButton(PaintedFill, const QString &label, Action action, QWidget *parent);
};
