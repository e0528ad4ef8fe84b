#pragma once

#include "itemmaster/MasterListScreen.h"

// The outlet's variation groups, by name; a group's form, or the add form, reloads the list
// whenever it closes. A failed reload keeps the groups of the last good one.
class VarList : public MasterListScreen
{
    Q_OBJECT
public:
    explicit VarList(AppScope &scope, QWidget *parent = nullptr);
};
