#pragma once

#include <QString>

// One on/off row of a settings list: what it is called, the setting it stores, its value.
struct PrefModel {
    QString label; // shown as it is: the filler translates it
    QString key; // the setting written when the row flips
    bool value = false;
};
