/*
 * Turns the outlets into JSON rows for the shared pick list and rebuilds the tapped one from its
 * row; an empty answer comes back as nullopt.
 */
#include "inventory/OutletsDialog.h"

#include "core/AppLocalizations.h"
#include "inventory/InvPickList.h"

QCoro::Task<std::optional<RestaurantPojo>> OutletsDialog::pick(QWidget *context, QList<RestaurantPojo> outlets)
{
    Json rows = Json::array();
    for (const RestaurantPojo &o : outlets)
        rows.push_back(o.toJson());
    const std::optional<Json> picked = co_await InvPickList::pick(context, tr_("select_outlet"), rows, "name");
    if (!picked)
        co_return std::nullopt;
    co_return RestaurantPojo::fromJson(*picked);
}
