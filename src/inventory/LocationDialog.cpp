/*
 * Opens the shared pick list over the locations and passes its answer on, empty or not.
 */
#include "inventory/LocationDialog.h"

#include "core/AppLocalizations.h"
#include "inventory/InvPickList.h"

QCoro::Task<std::optional<Json>> LocationDialog::open(QWidget *context, Json locations)
{
    co_return co_await InvPickList::pick(context, tr_("select_location"), std::move(locations), "name");
}
