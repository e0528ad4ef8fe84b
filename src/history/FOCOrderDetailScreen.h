#pragma once

#include "history/FOCOrderDetailState.h"

#include <QWidget>

class AppScope;
class ReplyPages;

// One free-of-charge order, read only (route "FOCOrderDetail", the order id): its lines, then its
// totals. The pane of the free-order list in landscape, where it has no title bar.
class FOCOrderDetailScreen : public QWidget
{
    Q_OBJECT
public:
    FOCOrderDetailScreen(AppScope &scope, const QString &orderId, bool embedded = false, QWidget *parent = nullptr);

    FOCOrderDetailState &state() { return m_state; }
    // The body shown: 0 busy, 1 no network, 2 failure, 3 the order.
    int bodyIndex() const;
    QWidget *titleBar() const { return m_titleBar; }

private:
    void rebuild();
    QWidget *orderUI();

    AppScope &m_scope;
    FOCOrderDetailState m_state;
    QWidget *m_titleBar = nullptr;
    ReplyPages *m_body = nullptr;
    QWidget *m_orderPage = nullptr;
};
