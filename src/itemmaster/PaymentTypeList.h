#pragma once

#include "itemmaster/MasterListScreen.h"

// The outlet's payment types by name. Every close of a form, however it closed, loads the list
// again; a row's form gets the number of payment types listed at the tap.
class PaymentTypeList : public MasterListScreen
{
    Q_OBJECT
public:
    explicit PaymentTypeList(AppScope &scope, QWidget *parent = nullptr);
};
