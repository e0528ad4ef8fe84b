#pragma once

#include "reports/ReportScreen.h"
#include "reports/SalesReportState.h"

class QLabel;

// The outlet's sales for a named duration or a custom range: orders, sales amount, the sales of
// each payment mode, cash in and out, and the top dishes. Printed as "p_sales", e-mailed as
// "sales".
class SalesReport : public ReportScreen
{
    Q_OBJECT
public:
    explicit SalesReport(AppScope &scope, ReportActions::RegisterFun registerFun = {}, QWidget *parent = nullptr);

    const SalesReportState &state() const { return m_state; }
    QWidget *durationBar() const { return m_durationBar; }
    QLabel *durationLabel() const { return m_durationLabel; }

    // The duration chooser; a new choice loads at once.
    QCoro::Task<void> openDialog();
    // The chooser's answer.
    void chosen(const QString &label);
    QCoro::Task<void> printClick() override;
    adminAPI::ReportPeriod emailPeriod() const override;

protected:
    void firstStep() override;
    void fillBody(QVBoxLayout *body) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showChoice();

    SalesReportState m_state;
    QWidget *m_durationBar = nullptr;
    QLabel *m_durationLabel = nullptr;
};
