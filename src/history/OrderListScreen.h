#pragma once

#include "history/OrderListState.h"
#include "history/OrderRouteArgs.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class ListDetailFrame;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class QToolButton;
class ReplyPages;
class VelkoIconField;
class VelkoSearch;
class VelkoTextController;

// The outlet's orders as the service holds them, for a period (optionally of one pay mode) or a
// day, with a search on the order number or token. A tap opens the order's detail: its own
// screen in portrait, the pane beside the list in landscape. A re-order asked from a detail
// screen closes this screen with the detail's map.
class OrderListScreen : public QWidget
{
    Q_OBJECT
public:
    // Its details offer no re-order.
    explicit OrderListScreen(AppScope &scope, QWidget *parent = nullptr);
    OrderListScreen(AppScope &scope, OrderListArgs args, QWidget *parent = nullptr);

    OrderListState &state() { return m_state; }
    // The body shown: 1 no network, 2 failure, 3 the list and its pane.
    int bodyIndex() const;
    ListDetailFrame *frame() const { return m_frame; }
    QListView *list() const { return m_list; }
    QPushButton *periodBar() const { return m_periodBar; }
    QPushButton *payModeBar() const { return m_payModeBar; }
    VelkoIconField *dayField() const { return m_dayField; }
    VelkoSearch *searchField() const { return m_search; }
    QLabel *listNote() const { return m_note; }
    QToolButton *modeButton() const { return m_mode; }
    QMenu *modeMenu() const { return m_modeMenu; }
    QToolButton *cloudOffButton() const { return m_cloudOff; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void open(const QModelIndex &index);
    QCoro::Task<void> openDurationSpinner();
    QCoro::Task<void> openPayModes();
    QCoro::Task<void> selectDate();

    AppScope &m_scope;
    const OrderListArgs m_args;
    OrderListState m_state;
    ReplyPages *m_body = nullptr;
    ListDetailFrame *m_frame = nullptr;
    QPushButton *m_periodBar = nullptr;
    QLabel *m_periodChosen = nullptr;
    QPushButton *m_payModeBar = nullptr;
    QLabel *m_payModeChosen = nullptr;
    VelkoTextController *m_dayText = nullptr;
    VelkoIconField *m_dayField = nullptr;
    VelkoTextController *m_searchText = nullptr;
    VelkoSearch *m_search = nullptr;
    QWidget *m_searchRow = nullptr;
    QLabel *m_note = nullptr;
    QListView *m_list = nullptr;
    QToolButton *m_mode = nullptr;
    QMenu *m_modeMenu = nullptr;
    QToolButton *m_cloudOff = nullptr;
};
