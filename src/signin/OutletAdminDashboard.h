#pragma once

#include "signin/DashboardPage.h"

#include <QCoro/QCoroTask>

class AppScope;

// The admin area: profile, passwords and PINs, reports, item master, inventory and help.
class OutletAdminDashboard : public DashboardPage
{
    Q_OBJECT
public:
    explicit OutletAdminDashboard(AppScope &scope, QWidget *parent = nullptr);

    // The report PIN check: true only when the pad closed with true.
    QCoro::Task<bool> openPinDialog(QString pinKey);

protected:
    TileHooks hooks() override;

private:
    QCoro::Task<void> start();
    void setMenu();
};
