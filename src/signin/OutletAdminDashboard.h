#pragma once

#include "core/OutletHelper.h"
#include "signin/DashboardMenu.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class DashboardGrid;
class QStackedLayout;

// The admin area: profile, passwords and PINs, reports, item master, inventory and help.
class OutletAdminDashboard : public QWidget
{
    Q_OBJECT
public:
    explicit OutletAdminDashboard(AppScope &scope, QWidget *parent = nullptr);

    DashboardGrid *grid() const { return m_grid; }
    QString title() const { return m_title; }
    QCoro::Task<void> run(TileAction action);
    // The report PIN check: true only when the pad closed with true.
    QCoro::Task<bool> openPinDialog(QString pinKey);

private:
    QCoro::Task<void> start();
    void setMenu();
    TileHooks hooks();

    AppScope &m_scope;
    OutletHelper m_helper;
    QString m_title = u"Tavikorn"_qs;
    DashboardGrid *m_grid;
    QStackedLayout *m_body;
};
