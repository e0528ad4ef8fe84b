#pragma once

#include "reports/CashFlowReportState.h"
#include "reports/ReportScreen.h"

class QLabel;
class QListView;

// The cash put into and taken out of the till over a date range, by direction and category:
// one bordered box per entry. A new direction or category loads at once, new dates at the
// search; every load, the refresh too, shows the busy state until its answer. E-mailed as
// "cash_in_out", with the dates alone.
class CashFlowReport : public ReportScreen
{
    Q_OBJECT
public:
    explicit CashFlowReport(AppScope &scope, ReportActions::RegisterFun registerFun = {}, QWidget *parent = nullptr);

    const CashFlowReportState &state() const { return m_state; }
    VelkoIconField *typeField() const { return m_typeField; }
    VelkoIconField *categoryField() const { return m_categoryField; }
    // The entries as last laid out; null while the body shows none.
    QListView *entryList() const { return m_list; }
    // The "txt_no_data" box; null while there are entries.
    QLabel *noDataBox() const { return m_noData; }

    // The pickers; a choice loads at once.
    QCoro::Task<void> pickType();
    QCoro::Task<void> pickCategory();
    void typeChosen(const QString &type);
    void categoryChosen(const Json &category);

protected:
    void firstStep() override;
    void fillBody(QVBoxLayout *body) override;

private:
    QWidget *labelled(const QString &label, QWidget *field);
    void showChoice();

    CashFlowReportState m_state;
    VelkoTextController *m_typeText = nullptr;
    VelkoTextController *m_categoryText = nullptr;
    VelkoIconField *m_typeField = nullptr;
    VelkoIconField *m_categoryField = nullptr;
    QPointer<QListView> m_list;
    QPointer<QLabel> m_noData;
};
