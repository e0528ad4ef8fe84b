#pragma once

#include "FakeClock.h"
#include "PunchFixture.h"
#include "catalog/DBDiscount.h"
#include "catalog/DiscountPojo.h"
#include "core/SettingKeys.h"

// A buy-and-get offer as the dish row stores it.
inline QString bogoOffer(
    const char *id, const char *paid, Json minimum, const char *free, const char *perSet, bool automatic)
{
    Json o = Json::object();
    o["id"] = id;
    o["name"] = std::string("Offer ") + id;
    o["type"] = "item_wise";
    o["discount_type"] = "bogo";
    o["paid_item_id"] = paid;
    o["paid_item_min_qty"] = minimum;
    o["free_item_id"] = free;
    o["free_item_qty"] = perSet;
    o["auto_selection"] = automatic ? "true" : "false";
    return JsonText::fromStd(o.dump());
}

inline Json offerDish(int id, const char *name, const char *price, const char *priceWt, const QString &offer = {},
    const char *preflag = "false")
{
    Json d = Json::object();
    d["dishid"] = id;
    d["cusineid"] = "1";
    d["dishname"] = name;
    d["sold_by"] = "each";
    d["price"] = price;
    d["price_without_tax"] = priceWt;
    d["preflag"] = preflag;
    if (!offer.isEmpty())
        d["offers"] = JsonText::toStd(offer);
    return d;
}

// Tea buys Cake (minimum 2, chosen by itself); Pizza buys the dearer Steak; Soup lets the cashier
// pick Bread or Salad; Water's offer has no usable minimum; Juice buys a Cake of the same price;
// Coffee is one of two dishes that buy a Cake; two Burgers buy Chips, dearer than one Burger but not
// than two; two Buns buy the dearer Steak.
struct OfferFixture : PunchFixture {
    OfferFixture()
    {
        KeyConst::saveVal(SettingKey::AllowItemOffer, true);
        Json c = Json::array();
        c.push_back(offerDish(1, "Tea", "10", "8", bogoOffer("9", "1", 2, "2", "1", true)));
        c.push_back(offerDish(2, "Cake", "6", "5"));
        c.push_back(offerDish(3, "Pizza", "50", "40", bogoOffer("10", "3", "1", "4", "1", true)));
        c.push_back(offerDish(4, "Steak", "80", "70"));
        c.push_back(offerDish(5, "Soup", "20", "18", bogoOffer("11", "5", "1", "6,7", "3", false)));
        c.push_back(offerDish(6, "Bread", "5", "4", {}, "true"));
        c.push_back(offerDish(7, "Salad", "7", "6"));
        c.push_back(offerDish(8, "Water", "30", "28", bogoOffer("12", "8", 0, "2", "1", true)));
        c.push_back(offerDish(9, "Juice", "6", "5", bogoOffer("13", "9", 1, "2", "1", true)));
        c.push_back(offerDish(10, "Rice", "40", "35"));
        c.push_back(offerDish(11, "Coffee", "12", "10", bogoOffer("14", "11,12", 1, "2", "1", true)));
        c.push_back(offerDish(13, "Burger", "18", "16", bogoOffer("15", "13", 2, "14", "1", true)));
        c.push_back(offerDish(14, "Chips", "23", "21"));
        c.push_back(offerDish(15, "Bun", "5", "4", bogoOffer("16", "15", 2, "4", "1", true)));
        QString error;
        if (!DBDishes::addDishes(c, &error))
            qWarning() << "offer catalog not stored:" << error;
    }

    // A new cart line of the dish, added at its own time.
    DishOrderPojo add(const QString &id, int qty = 1)
    {
        env.clock->advance(7);
        DishOrderPojo line = DishOrderPojo::setData(dish(id));
        line.qty = QString::number(qty);
        AppConst::dishorederlist.append(line);
        AppConst::selidlist.append(id.toInt());
        return line;
    }
    static int last() { return int(AppConst::dishorederlist.size()) - 1; }
    static void setQty(int position, int qty) { AppConst::dishorederlist[position].qty = QString::number(qty); }

    // "Name xQty" per line; offer lines with their saving.
    static QStringList cartLines() { return cart(); }
    static QStringList offerLines()
    {
        QStringList out;
        for (const DishOrderPojo &l : std::as_const(OfferHelper::offerItemList))
            out.append(l.dishname.value_or(QString()) + u" x"_qs + l.qty.value_or(QString()) + u" -"_qs
                + l.tot_disc.value_or(QString()));
        return out;
    }
    // Both lists as long as each other, and each offer line's group at its entry.
    static bool parallel()
    {
        if (OfferHelper::offerIds.size() != OfferHelper::offerItemList.size())
            return false;
        for (qsizetype i = 0; i < OfferHelper::offerIds.size(); ++i)
            if (OfferHelper::offerItemList.at(i).bogoId.value_or(QString()) != OfferHelper::offerIds.at(i))
                return false;
        return AppConst::selidlist.size() == AppConst::dishorederlist.size();
    }

    // The outlet's Reelo offer row.
    static void reeloRecord()
    {
        DiscountPojo r;
        r.id = u"77"_qs;
        r.name = u"Reelo"_qs;
        r.type = u"reelo_offer"_qs;
        r.discountType = u"percentage"_qs;
        DBDiscount::addDiscount(r);
    }
    static QVariantMap coupon(const QString &dishId, int qty, const QString &kind, double value)
    {
        return {{u"products"_qs, QVariantList {QVariantMap {{u"_id"_qs, dishId}, {u"quantity"_qs, qty}}}},
            {u"discount_type"_qs, kind}, {u"discount_value"_qs, value}};
    }
};
