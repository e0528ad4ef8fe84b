#pragma once

#include "online/OnlineOrderListScreenState.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QWidget>

class AppScope;
class ListPager;
class QLayout;
class QPushButton;
class QScrollArea;
class QToolButton;
class ReplyPages;

// What the two lists of the orders the service holds share (the delivery list of order entry and
// the online order list): the state, the chips of the filters current, history and advance with
// the date-wise filter of advance orders, the list area that asks the next page at its end, the
// body's pages, F5 and the tapped order's detail (a page of its own in portrait, the pane beside
// the list in landscape). A list names its parts `<names>Chip<n>`, `<names>Filter`, `<names>Date`
// and `<names>Pane`, and lays out its rows and the pane.
class ServerOrderListPage : public QWidget
{
    Q_OBJECT
public:
    OnlineOrderListScreenState &state() { return *m_state; }
    // The page shown: ReplyPages' Busy, NoNetwork, Failed, then the list.
    int bodyIndex() const;
    QScrollArea *listArea() const { return m_scroll; }
    QWidget *pane() const { return m_pane; }

protected:
    ServerOrderListPage(AppScope &scope, OnlineOrderListScreenState::Kind kind, WaiterService *server,
        const QString &names, QWidget *parent);

    // A bar button of touch size.
    static QToolButton *barButton(const QString &name, const QString &text);
    // The button of the date-wise filter, shown while advance orders are listed.
    QToolButton *makeFilterButton(const QString &styleSheet);
    // The list's column: the chips, the date field, then `content` in the list area.
    QWidget *makeListColumn(const QString &areaName, QWidget *content);
    // The pane holder; empty until an order is tapped.
    QWidget *makePaneHolder();
    // The body's pages over `listPage`.
    ReplyPages *makeBody(QWidget *listPage);
    // Empties `layout`; its widgets go later (a tap on one may be what asked for it).
    static void clearLayout(QLayout *layout);

    bool landscape() const;
    void rebuild();
    void showPane();
    QCoro::Task<void> openDetail(Order_DetailPojo order);

    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // The rows or cards of the list anew.
    virtual void fillList() = 0;
    // The window turned between portrait and landscape.
    virtual void turned() = 0;
    // The detail asked to change the order in order entry: the list closes with `answer`.
    virtual void closeWith(const QVariant &answer);

    AppScope &m_scope;
    OnlineOrderListScreenState *m_state;
    QToolButton *m_filterButton = nullptr;
    ReplyPages *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_paneHolder = nullptr;
    QWidget *m_pane = nullptr;
    bool m_wasLandscape = false;
    // The holder shows only while it holds a detail.
    bool m_holderFollowsPane = false;

private:
    QCoro::Task<void> pickDate();
    void endReached();

    QString m_names;
    QWidget *m_chips = nullptr;
    QPushButton *m_dateField = nullptr;
    ListPager *m_pager = nullptr;
};
