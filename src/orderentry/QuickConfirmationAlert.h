#pragma once

#include "orderentry/QuickConfirmationAlertState.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QPushButton;

// Quick-mode checkout's question: cancel, check out without a bill, or check out and print; in
// canteen outlets with the option on, also the order's customer category. No title.
class QuickConfirmationAlert : public QWidget
{
    Q_OBJECT
public:
    QuickConfirmationAlert(const QString &message, QWidget *context, QWidget *parent = nullptr);

    // The result map {"action", "cmt"}, or none when tapped outside.
    static QCoro::Task<std::optional<QVariant>> open(QWidget *context, const QString &message);

    const QuickConfirmationAlertState &state() const { return m_state; }
    QPushButton *button(const QString &action) const;

private:
    void rebuildChips();
    void close(const QString &action);

    QuickConfirmationAlertState m_state;
    QWidget *m_chipScroll = nullptr;
    QHBoxLayout *m_chips = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_noPrint = nullptr;
    QPushButton *m_print = nullptr;
};
