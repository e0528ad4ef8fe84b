#pragma once

#include "itemmaster/MasterListScreen.h"

// The outlet's categories as the service holds them; a row opens its form, the add button a new
// one. The list reads again only when a form closed with true.
class CategoryList : public MasterListScreen
{
    Q_OBJECT
public:
    explicit CategoryList(AppScope &scope, QWidget *parent = nullptr);
};
