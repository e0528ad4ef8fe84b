/*
 * Reads the last quick-mode order back from the JSON text kept under one settings key, for the
 * strip that shows it.
 */
#include "orderentry/LastQuickOrder.h"

#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

LastQuickOrder LastQuickOrder::read()
{
    LastQuickOrder order;
    const QString text = KeyConst::retriveString(SettingKey::LastQuickOrder);
    if (text.isEmpty())
        return order;
    const std::optional<Json> j = JsonText::parse(text);
    if (!j || !j->is_object())
        return order;
    order.amount = JsonText::get(*j, "amount", order.amount, true);
    // An order number that ends up empty makes shown() false, so the strip stays hidden even with
    // an amount and a token.
    order.orderNo = JsonText::get(*j, "order_no", QString(), true);
    order.token = JsonText::get(*j, "token", QString(), true);
    return order;
}
