#pragma once

#include "reports/PurchaseReportState.h"
#include "reports/ReportScreen.h"

class QLabel;
class QListView;

// The stock bought over a date range, one row per purchase: the item's, in PurchaseItemReport,
// or the recipe raw materials', in PurchaseRecipeReport. New dates change only the fields (and
// the e-mail) until the search.
class PurchaseReport : public ReportScreen
{
    Q_OBJECT
public:
    const PurchaseReportState &state() const { return m_state; }
    // The rows as last laid out; null while the body shows "txt_no_data".
    QListView *rowList() const { return m_list; }
    QLabel *noDataLabel() const { return m_noData; }

protected:
    PurchaseReport(
        AppScope &scope, PurchaseReportState::Kind kind, ReportActions::RegisterFun registerFun, QWidget *parent);

    void fillBody(QVBoxLayout *body) override;

private:
    PurchaseReportState m_state;
    QPointer<QListView> m_list;
    QPointer<QLabel> m_noData;
};
