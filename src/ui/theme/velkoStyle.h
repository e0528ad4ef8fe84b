#pragma once

#include "ui/theme/VelkoTheme.h"

#include <QString>

// Complete style sheets for text buttons (chips and outlined buttons).
namespace velkoStyle {

QString btnBoxBorder(const VelkoTheme &theme);
QString btnSelectedBoxBorder();
QString btnBoxBorder1();
QString buttonBoxBorder();
QString buttonCheck();
QString buttonUnCheck(const VelkoTheme &theme);

} // namespace velkoStyle
