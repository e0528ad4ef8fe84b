#pragma once

#include "reports/PurchaseReport.h"

// The purchases of the recipe raw materials.
class PurchaseRecipeReport : public PurchaseReport
{
    Q_OBJECT
public:
    explicit PurchaseRecipeReport(
        AppScope &scope, ReportActions::RegisterFun registerFun = {}, QWidget *parent = nullptr);
};
