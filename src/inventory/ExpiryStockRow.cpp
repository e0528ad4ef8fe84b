/*
 * Turns one stock batch entry into three columns of two text lines, each value read by its key as
 * a string and set after a translated label.
 */
#include "inventory/ExpiryStockRow.h"

#include "core/AppLocalizations.h"

namespace {

QString expiryValue(const Json &entry, const char *key)
{
    return JsonText::get(entry, key, QString(), true);
}

} // namespace

std::array<ExpiryStockRow::Column, 3> ExpiryStockRow::cells(const Json &entry)
{
    // The quantity and its unit stand together: "10kg".
    const QString unit = expiryValue(entry, "unit");
    // The outer braces are the std::array and the inner ones its built-in array; the nested
    // columns need both to initialise.
    return {{
        {expiryValue(entry, "item_name"),
            tr_("expiring_in_days") + u": "_qs + expiryValue(entry, "expiring_in_days") + u' ' + tr_("txt_days")},
        {tr_("txt_added") + u" :"_qs + expiryValue(entry, "added_stock") + unit,
            tr_("remaining") + u" :"_qs + expiryValue(entry, "remaining_stock") + unit},
        {tr_("txt_mfg") + u':' + expiryValue(entry, "mfg_date"),
            tr_("txt_exp") + u':' + expiryValue(entry, "exp_date")},
    }};
}
