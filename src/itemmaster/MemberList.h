#pragma once

#include "itemmaster/MasterListScreen.h"

// The outlet's staff on the service, user name and role per row; rows open nothing. Loading it
// refills the terminal's staff table. A new member reloads the list only when its form closed
// with true.
class MemberList : public MasterListScreen
{
    Q_OBJECT
public:
    explicit MemberList(AppScope &scope, QWidget *parent = nullptr);
};
