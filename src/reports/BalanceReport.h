#pragma once

#include "reports/BalanceReportState.h"
#include "reports/ReportScreen.h"

#include <QFrame>
#include <functional>

class QLabel;

// One cash day of the balance report: its opening and its closing box side by side; a tap
// anywhere on it opens the day's summary.
class BalanceDayRow : public QFrame
{
    Q_OBJECT
public:
    BalanceDayRow(
        const QStringList &opening, const QStringList &closing, std::function<void()> onTap, QWidget *parent = nullptr);
    QLabel *opening() const { return m_opening; }
    QLabel *closing() const { return m_closing; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_opening;
    QLabel *m_closing;
    std::function<void()> m_onTap;
};

// The opening and closing balances of the cash days of a date range. E-mailed as "balance".
class BalanceReport : public ReportScreen
{
    Q_OBJECT
public:
    explicit BalanceReport(AppScope &scope, ReportActions::RegisterFun registerFun = {}, QWidget *parent = nullptr);

    const BalanceReportState &state() const { return m_state; }

protected:
    void fillBody(QVBoxLayout *body) override;

private:
    void openSummary(const Json &day);

    BalanceReportState m_state;
};
