#include "signin/MembershipPojo.h"

#include "core/Restaurant.h"

MembershipPojo MembershipPojo::fromJson(const Json &j)
{
    JsonText::requireObject(j, "splashscreen reply");
    MembershipPojo m;
    m.success = JsonText::get(j, "success", QStringLiteral("1"));
    if (JsonText::has(j, "message"))
        m.message = JsonText::textOrNull(j, "message");
    m.decimalValue = JsonText::get(j, "decimal_value");
    m.urbanpiperStatus = JsonText::textOrNull(j, "urbanpiper_status");
    m.werafoodsStatus = JsonText::textOrNull(j, "werafoods_status");
    if (!JsonText::isNull(j, "werafood_merchant_id"))
        m.werafoodMerchantId = JsonText::get(j, "werafood_merchant_id");
    m.poStockApproval = JsonText::textOrNull(j, "po_stock_approval");
    for (const char *key : Restaurant::STOCK_MODULE_KEYS)
        m.stockModules.insert(QString::fromLatin1(key), JsonText::textOrNull(j, key));
    return m;
}

MembershipPojo MembershipPojo::failure(int code)
{
    MembershipPojo m;
    m.success = QString::number(code);
    return m;
}
