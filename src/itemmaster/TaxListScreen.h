#pragma once

#include "itemmaster/MasterListScreen.h"

// The outlet's taxes: name, rate and kind per row. A new tax reloads the list only when its form
// closed with true; a row's form reloads it however it closed.
class TaxListScreen : public MasterListScreen
{
    Q_OBJECT
public:
    explicit TaxListScreen(AppScope &scope, QWidget *parent = nullptr);
};
