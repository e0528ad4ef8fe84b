#pragma once

#include "online/OnlineOrderListScreenState.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class QPushButton;
class ListPager;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class ReplyPages;

// The delivery order list of order entry: the orders the service holds as plain rows on their
// status colour, under the chips of the filters current, history and advance. "new_order" (not
// for a food court) closes it with that text; the detail's request to change an order closes it
// with "updateDeliveryOrder"; the way back with nothing. In landscape the list takes three tenths
// and the detail of the tapped order the rest.
class DeliveryListScreen : public QWidget
{
    Q_OBJECT
public:
    DeliveryListScreen(AppScope &scope, WaiterService *server, QWidget *parent = nullptr);
    ~DeliveryListScreen() override;

    OnlineOrderListScreenState &state() { return *m_state; }
    // The page shown: ReplyPages' Busy, NoNetwork, Failed, then the list.
    int bodyIndex() const;
    QScrollArea *listArea() const { return m_scroll; }
    QWidget *paneHolder() const { return m_paneHolder; }
    QWidget *pane() const { return m_pane; }
    // None for a food court.
    QToolButton *newOrderButton() const { return m_newOrder; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool landscape() const;
    void rebuild();
    void rebuildRows();
    void placeParts();
    void showPane();
    QWidget *orderRow(const Order_DetailPojo &order);
    QCoro::Task<void> openDetail(Order_DetailPojo order);
    QCoro::Task<void> pickDate();
    void close(const QVariant &result);

    AppScope &m_scope;
    OnlineOrderListScreenState *m_state;
    QToolButton *m_filterButton = nullptr;
    QToolButton *m_newOrder = nullptr;
    ReplyPages *m_body = nullptr;
    QWidget *m_chips = nullptr;
    QPushButton *m_dateField = nullptr;
    QScrollArea *m_scroll = nullptr;
    ListPager *m_pager = nullptr;
    QVBoxLayout *m_rows = nullptr;
    int m_rowsVersion = -1;
    QWidget *m_divider = nullptr;
    QWidget *m_paneHolder = nullptr;
    QWidget *m_pane = nullptr;
    bool m_wasLandscape = false;
    bool m_closed = false;
};
