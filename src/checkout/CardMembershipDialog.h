#pragma once

#include "orders/CustomerPojo.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class CardMembershipDialogState;
class QLabel;
class QToolButton;
class QVBoxLayout;
class VelkoSearch;
class VelkoTextController;
class VelkoFilledButton;

// The membership card check at checkout: a number typed, wedge-scanned or camera-scanned, the card
// holder the service names for it, and skip or continue.
class CardMembershipDialog : public QWidget
{
    Q_OBJECT
public:
    // How it closed: the holder (continue), "skip", or nothing (closed or tapped outside).
    struct Result {
        std::optional<CustomerPojo> holder {};
        bool skipped = false;
    };

    explicit CardMembershipDialog(QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<Result> open(QWidget *context);

    CardMembershipDialogState &state() { return *m_state; }
    VelkoSearch *searchField() const { return m_search; }
    QToolButton *scanButton() const { return m_scan; }
    QWidget *holderBlock() const { return m_holder; }
    QLabel *refusalLabel() const { return m_refusal; }
    VelkoFilledButton *skipButton() const { return m_skip; }
    // Shown only while a holder is.
    VelkoFilledButton *continueButton() const { return m_continue; }

private:
    void rebuild();
    QLabel *holderLine(const QString &name);

    CardMembershipDialogState *m_state;
    VelkoTextController *m_text;
    VelkoSearch *m_search;
    QToolButton *m_scan;
    QWidget *m_holder;
    QLabel *m_refusal;
    VelkoFilledButton *m_skip;
    VelkoFilledButton *m_continue;
};
