#pragma once

#include "ui/theme/VelkoTheme.h"

// Makes a theme current for the whole application: the kit's colours, the palette and the typeface.
class ThemeApplier
{
public:
    static void apply(const VelkoTheme &theme);
    // The light theme, or the dark one when the dark flag is on.
    static void apply(bool dark);
};
