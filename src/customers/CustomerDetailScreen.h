#pragma once

#include "customers/CustomerDetailState.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class QBoxLayout;
class QScrollArea;
class ReplyPages;

// One customer as the service holds it now: the wallet-credit switch, points and balance, the
// cards and the wallet ledger of a chosen range with its PDF, and the ways to top up, refund,
// correct a ledger entry, add a card and see the order history.
class CustomerDetailScreen : public QWidget
{
    Q_OBJECT
public:
    CustomerDetailScreen(AppScope &scope, CustomerPojo customer, QWidget *parent = nullptr);

    const CustomerDetailState &state() const { return m_state; }
    // The body shown: 0 busy, 1 no network, 2 failure, 3 nothing, 4 the customer.
    int bodyIndex() const;
    bool isPortrait() const { return height() > width(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    QWidget *buildContent();
    QWidget *creditRow();
    QWidget *boxesRow();
    QWidget *cardBlock();
    QWidget *ledgerBlock();
    QWidget *ledgerRow(int i, const LedgerPojo &entry);
    void buildButtons();
    QCoro::Task<void> pickDate(bool start);
    QCoro::Task<void> go(CustomerDetailState::Route route, bool lookUpAfter);

    AppScope &m_scope;
    CustomerDetailState m_state;
    ReplyPages *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_buttons = nullptr;
    QBoxLayout *m_buttonLayout = nullptr;
    bool m_builtPortrait = false;
};
