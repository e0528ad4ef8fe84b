/*
 * Fixes the common purchase report to the item kind; the rest is inherited.
 */
#include "reports/PurchaseItemReport.h"

PurchaseItemReport::PurchaseItemReport(AppScope &scope, ReportActions::RegisterFun registerFun, QWidget *parent)
    : PurchaseReport(scope, PurchaseReportState::Kind::Item, std::move(registerFun), parent)
{ }
