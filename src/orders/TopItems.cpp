/*
 * Reads a favourite dish from JSON and writes it back. The three figures come through
 * CustStatisticsPojo::figure and are held as plain text, so toJson writes them as texts, while
 * dish_name may be unset.
 */
#include "orders/TopItems.h"

#include "orders/CustStatisticsPojo.h"

std::optional<TopItems> TopItems::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    TopItems t;
    t.dish_name = r.text("dish_name");
    t.quantity = CustStatisticsPojo::figure(r, "quantity");
    t.total_amount = CustStatisticsPojo::figure(r, "total_amount");
    t.total_average = CustStatisticsPojo::figure(r, "total_average");
    return r.finish(t, QStringLiteral("top item"), error);
}

Json TopItems::toJson() const
{
    return Json {{"dish_name", JsonText::of(dish_name)}, {"quantity", JsonText::toStd(quantity)},
        {"total_amount", JsonText::toStd(total_amount)}, {"total_average", JsonText::toStd(total_average)}};
}
