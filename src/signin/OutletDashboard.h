#pragma once

#include "app/RouteGenerator.h"
#include "core/OutletHelper.h"
#include "signin/DashboardMenu.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class AppScope;
class DashboardGrid;
class QStackedLayout;

// The outlet's tile dashboard: order entry through the staff list, kitchen sign-in, the admin
// area, support, help and sign-out.
class OutletDashboard : public QWidget
{
    Q_OBJECT
public:
    OutletDashboard(AppScope &scope, const OutletDashboardArgs &args, QWidget *parent = nullptr);

    static constexpr int MENU_DELAY_MS = 10;

    DashboardGrid *grid() const { return m_grid; }
    QString title() const { return m_title; }
    // Runs a tile's action, as a tap does.
    QCoro::Task<void> run(TileAction action);
    // The first-run check: the prompt when the outlet has no catalogue yet.
    QCoro::Task<void> getCount();

private:
    QCoro::Task<void> start();
    void setMenu();
    QCoro::Task<void> openItemMaster(QPointer<QWidget> prompt);
    QCoro::Task<void> fetchWaiter(QString role);
    TileHooks hooks();
    void showFirstRunPrompt();

    AppScope &m_scope;
    OutletDashboardArgs m_args;
    OutletHelper m_helper;
    QString m_title = u"Tavikorn"_qs;
    QString m_businessId;
    DashboardGrid *m_grid;
    QStackedLayout *m_body;
};
