#pragma once

#include "history/CustomerOrderListState.h"

#include <QWidget>

class AppScope;
class ListDetailFrame;
class QListView;
class ReplyPages;

// One customer's orders as the service holds them (route "CustomerOrderList", {custId, custName}).
// A tap opens the order's detail, its own screen in portrait or the pane in landscape; the detail
// offers no re-order. Coming back from a detail, or a change made in the pane, loads the list again.
class CustomerOrderListScreen : public QWidget
{
    Q_OBJECT
public:
    CustomerOrderListScreen(AppScope &scope, const QVariantMap &args, QWidget *parent = nullptr);

    CustomerOrderListState &state() { return m_state; }
    // The body shown: 0 busy, 1 no network, 2 failure, 3 the list and its pane.
    int bodyIndex() const;
    ListDetailFrame *frame() const { return m_frame; }
    QListView *list() const { return m_list; }

private:
    void open(const QModelIndex &index);

    AppScope &m_scope;
    CustomerOrderListState m_state;
    ReplyPages *m_body = nullptr;
    ListDetailFrame *m_frame = nullptr;
    QListView *m_list = nullptr;
};
