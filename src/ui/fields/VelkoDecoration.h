#pragma once

#include "ui/theme/VelkoIcons.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

// How a form field is dressed: hint, floating label, leading part, fixed prefix text, trailing
// icon or part, fill, border shape and padding. Fields build their frame from it.
struct VelkoDecoration {
    QString hint;
    QString label;
    std::optional<VelkoIcons::Kind> suffixIcon;
    QPointer<QWidget> suffix;
    QPointer<QWidget> icon;
    std::optional<VelkoIcons::Kind> endIcon; // the rounded decoration's trailing icon
    QString preTxt;
    bool filled = false;
    bool customPadding = true;
    bool rounded = false; // corners of radius 30, no border, dense
};
