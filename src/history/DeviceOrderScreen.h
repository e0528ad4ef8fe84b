#pragma once

#include "history/DeviceOrdersState.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class LocalListView;
class QHBoxLayout;
class QToolButton;

// The orders kept on this terminal (route "DeviceOrders"): the counter orders and, at a
// table-service outlet, the table orders, a tab each; the bin wipes a tab that is all on the
// service, the cloud swaps this screen for the server's order list.
class DeviceOrderScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int firstCountDelayMs = 10;

    explicit DeviceOrderScreen(AppScope &scope, QWidget *parent = nullptr);

    DeviceOrdersState &state() { return m_state; }
    QToolButton *deleteButton() const { return m_delete; }
    QToolButton *cloudButton() const { return m_cloud; }
    QWidget *chips() const { return m_chips; }
    // The list of the tab shown.
    LocalListView *list() const { return m_list; }

    QCoro::Task<void> deleteClick();

private:
    QCoro::Task<void> start();
    void rebuild();
    void showTab();

    AppScope &m_scope;
    DeviceOrdersState m_state;
    QToolButton *m_delete = nullptr;
    QToolButton *m_cloud = nullptr;
    QWidget *m_chips = nullptr;
    QHBoxLayout *m_chipRow = nullptr;
    LocalListView *m_list = nullptr;
    int m_listTab = -1;
};
