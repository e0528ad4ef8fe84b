/*
 * Hands the supplier list to InvPickList and returns its answer unchanged, empty ones included.
 */
#include "inventory/SupplierDialog.h"

#include "core/AppLocalizations.h"
#include "inventory/InvPickList.h"

QCoro::Task<std::optional<Json>> SupplierDialog::open(QWidget *context, Json suppliers)
{
    co_return co_await InvPickList::pick(context, tr_("select_supplier"), std::move(suppliers), "supplier_name");
}
