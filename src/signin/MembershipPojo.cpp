/*
 * Builds the outlet's configuration record from a reply, or from a bare code with the other fields
 * at their defaults. The reads all run first, and finish() settles the outcome once at the end.
 */
#include "signin/MembershipPojo.h"

#include "core/Restaurant.h"

std::optional<MembershipPojo> MembershipPojo::fromJson(const Json &j, QString *error)
{
    JsonText::Reader r(j);
    MembershipPojo m;
    m.success = r.form("success", QStringLiteral("1"));
    // Read only when present, so a reply without it keeps the default empty string.
    if (r.has("message"))
        m.message = r.text("message");
    m.decimalValue = r.form("decimal_value");
    m.urbanpiperStatus = r.text("urbanpiper_status");
    m.werafoodsStatus = r.text("werafoods_status");
    if (!r.isNull("werafood_merchant_id"))
        m.werafoodMerchantId = r.form("werafood_merchant_id");
    m.poStockApproval = r.text("po_stock_approval");
    for (const char *key : Restaurant::STOCK_MODULE_KEYS)
        if (r.has(key))
            m.stockModules.insert(QString::fromLatin1(key), r.text(key));
    return r.finish(std::move(m), "splashscreen reply", error);
}

MembershipPojo MembershipPojo::failure(int code)
{
    MembershipPojo m;
    m.success = QString::number(code);
    return m;
}
