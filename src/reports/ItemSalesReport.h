#pragma once

#include "reports/ItemSalesReportState.h"
#include "reports/ReportScreen.h"

class QListView;

// Every line sold over a date range: the dish, how many, the order, the price and the pay mode,
// one row each. E-mailed as "item_wise_sales_report".
class ItemSalesReport : public ReportScreen
{
    Q_OBJECT
public:
    explicit ItemSalesReport(AppScope &scope, ReportActions::RegisterFun registerFun = {}, QWidget *parent = nullptr);

    const ItemSalesReportState &state() const { return m_state; }
    // The lines as last laid out; null before the first body.
    QListView *lineList() const { return m_list; }

protected:
    void fillBody(QVBoxLayout *body) override;

private:
    ItemSalesReportState m_state;
    QPointer<QListView> m_list;
};
