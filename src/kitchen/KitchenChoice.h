#pragma once

#include <QString>

// The kind of kitchen display this terminal is, remembered in `selview` for the next start.
class KitchenChoice
{
public:
    // Stores the choice and gives the route of its screen; the multiple display starts from an
    // empty category table, since it takes its categories from the local order server.
    static QString chooseCloud();
    static QString chooseMultiple();
};
