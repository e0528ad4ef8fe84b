#pragma once

#include "signin/DashboardPage.h"

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QVariantList>

class AppScope;
class QWidget;

// The outlet's tile dashboard: order entry through the staff list, kitchen sign-in, the admin
// area, support, help and sign-out.
// What the outlet dashboard receives: the staff list to fall back on when the service returns
// none, and a route to open on top once it has loaded.
struct OutletDashboardArgs {
    QVariantList waiters;
    QString openRoute;
};
Q_DECLARE_METATYPE(OutletDashboardArgs)

class OutletDashboard : public DashboardPage
{
    Q_OBJECT
public:
    OutletDashboard(AppScope &scope, const OutletDashboardArgs &args, QWidget *parent = nullptr);

    // The first-run check: the prompt when the outlet has no catalogue yet.
    QCoro::Task<void> getCount();

protected:
    int gridWidth(const QSize &page) override;
    int gridHeight(const QSize &page) override;
    TileHooks hooks() override;

private:
    QCoro::Task<void> start();
    void setMenu();
    QCoro::Task<void> openItemMaster(QPointer<QWidget> prompt);
    QCoro::Task<void> fetchWaiter(QString role);
    void showFirstRunPrompt();

    OutletDashboardArgs m_args;
    QWidget *m_content;
    QList<QWidget *> m_buttons; // under the grid
};
