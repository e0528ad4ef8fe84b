/*
 * Produces the staff list screen's argument for one role, or a message key when nobody fits. An
 * empty table is filled first; the list shown is then read back from that table, whichever source
 * filled it.
 */
#include "signin/DashboardStaff.h"

#include "core/AppLocalizations.h"
#include "orders/DBWaiter.h"
#include "signin/waiterAPI.h"

#include <QDebug>

QCoro::Task<DashboardStaff::Result> DashboardStaff::load(QString role, QList<Waiter> handedOver)
{
    // The role plays no part in this test: with only cashiers stored, the kitchen tile ends in
    // empty_kitchen_userlist and the service is not asked.
    if (DBWaiter::getCounts() == 0) {
        QList<Waiter> list = co_await waiterAPI::getWaiters();
        if (list.isEmpty())
            list = handedOver;
        if (list.isEmpty())
            co_return Result {u"empty_userlist"_qs, {}};
        if (!DBWaiter::replaceAll(list))
            qWarning() << "staff list not stored";
    }
    const bool kitchen = role == KITCHEN_MANAGER;
    const QList<Waiter> rows = DBWaiter::getWaiterList(kitchen ? u"yes"_qs : u"no"_qs);
    if (rows.isEmpty())
        co_return Result {kitchen ? u"empty_kitchen_userlist"_qs : u"empty_userlist"_qs, {}};
    QVariantList waiters;
    for (const Waiter &w : rows)
        waiters.append(QVariant::fromValue(w));
    co_return Result {{},
        {{u"roleView"_qs, role}, {u"waiters"_qs, waiters},
            {u"title"_qs, tr_(kitchen ? "selectkitchenmanager" : "selectcashier")}}};
}

QList<Waiter> DashboardStaff::fromVariantList(const QVariantList &list)
{
    QList<Waiter> out;
    for (const QVariant &v : list) {
        if (v.canConvert<Waiter>() && v.metaType() == QMetaType::fromType<Waiter>())
            out.append(v.value<Waiter>());
    }
    return out;
}
