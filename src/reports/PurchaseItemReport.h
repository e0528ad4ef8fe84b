#pragma once

#include "reports/PurchaseReport.h"

// The purchases of the items the outlet sells.
class PurchaseItemReport : public PurchaseReport
{
    Q_OBJECT
public:
    explicit PurchaseItemReport(
        AppScope &scope, ReportActions::RegisterFun registerFun = {}, QWidget *parent = nullptr);
};
