/*
 * Fixes the common purchase report to the recipe kind; the rest is inherited.
 */
#include "reports/PurchaseRecipeReport.h"

PurchaseRecipeReport::PurchaseRecipeReport(AppScope &scope, ReportActions::RegisterFun registerFun, QWidget *parent)
    : PurchaseReport(scope, PurchaseReportState::Kind::Recipe, std::move(registerFun), parent)
{ }
