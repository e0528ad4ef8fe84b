#pragma once

#include "itemmaster/MasterListScreen.h"

// The outlet's income and expense categories by name. Every close of a form, however it closed,
// loads the list again.
class IECategoryList : public MasterListScreen
{
    Q_OBJECT
public:
    explicit IECategoryList(AppScope &scope, QWidget *parent = nullptr);
};
