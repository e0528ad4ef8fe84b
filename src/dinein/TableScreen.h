#pragma once

#include "dinein/TableScreenState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class AppScope;
class ActiveTblRow;
class KitchenPrintReceipt;
class QPushButton;
class QScrollArea;
class QToolButton;

// The running table orders held on the service: cards to open, move and accept guests' lines, and
// new orders on the service's free tables. Closes with a CloudTableOrder, or nothing.
class TableScreen : public QWidget
{
    Q_OBJECT
public:
    TableScreen(AppScope &scope, TableScreenArgs args, QWidget *parent = nullptr);
    ~TableScreen() override;

    TableScreenState &state() { return *m_state; }
    QList<ActiveTblRow *> cards() const { return m_cards; }
    int rowCount() const { return m_rows; }
    QToolButton *action(const char *name) const;
    // The button of the body's view by object name ("newOrder", "addDemoData", "logout", "addNewTable").
    QPushButton *bodyButton(const char *name) const;

    QCoro::Task<void> getData();
    QCoro::Task<void> chooseTbl();
    // Opens a running order (open) or only takes over its pending lines.
    QCoro::Task<void> fetchOrderDetail(ActiveTablePojo record, bool open);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void build();
    void redraw();
    void close(const QVariant &result);
    QCoro::Task<void> firstLoad();
    QCoro::Task<void> startNewOrder(TablePojo table, QString people);
    QCoro::Task<void> changeClick(ActiveTablePojo record);
    QCoro::Task<void> addDemoClick();
    QCoro::Task<void> printPending(const TableScreenState::Fetched &fetched);
    QCoro::Task<void> reload();
    void openTableForm();
    QWidget *noDataUI();
    QWidget *dataUI();

    AppScope &m_scope;
    TableScreenArgs m_args;
    TableScreenState *m_state;
    KitchenPrintReceipt *m_kot = nullptr;
    QScrollArea *m_scroll = nullptr;
    QList<ActiveTblRow *> m_cards;
    int m_rows = 0;
    bool m_busy = false; // one start at a time
    bool m_opening = false; // one order read at a time
    bool m_closed = false;
};
