#pragma once

#include "core/SettingKeys.h"
#include "orders/Waiter.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>

// Loading the staff list behind the start-order and kitchen tiles: the local table first, then
// the service, then the list the sign-in handed over.
class DashboardStaff
{
public:
    // The staff list's role, stored as the member's view when they sign in.
    static inline const QString KITCHEN_MANAGER {SelectedView::KitchenManager};
    static inline const QString TAKEAWAY {SelectedView::Takeaway};

    struct Result {
        QString messageKey; // set when there is nobody to list
        QVariantMap waiterListArg; // the WaiterList argument otherwise
    };

    // fetchWaiter then setWaiterList for `role`; `handedOver` is the sign-in's staff list.
    static QCoro::Task<Result> load(QString role, QList<Waiter> handedOver);

    // The handed-over staff as the route carries it (Waiter values or staff maps).
    static QList<Waiter> fromVariantList(const QVariantList &list);
};
