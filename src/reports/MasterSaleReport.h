#pragma once

#include "reports/ReportScreen.h"

// The sales summary of a date range: gross sales and orders, tax, cash in and out, the purchase
// amounts, and the sales per payment mode, the discounts per offer and the customers' partial
// dues. Printed as "p_sales_summary", e-mailed as "sales".
class MasterSaleReport : public ReportScreen
{
    Q_OBJECT
public:
    explicit MasterSaleReport(AppScope &scope, ReportActions::RegisterFun registerFun = {}, QWidget *parent = nullptr);

    QCoro::Task<void> printClick() override;

protected:
    void fillBody(QVBoxLayout *body) override;
};
