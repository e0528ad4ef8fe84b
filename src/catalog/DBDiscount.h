#pragma once

#include "catalog/DiscountPojo.h"

#include <QList>

// The outlet's bill-amount and loyalty offers.
class DBDiscount
{
public:
    static constexpr const char *TABLE = "tbldiscount";
    static constexpr const char *CREATE_DIS
        = "CREATE TABLE IF NOT EXISTS tbldiscount(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "dis_id TEXT, dis_name TEXT, dis_val TEXT, dis_per TEXT, max_amount TEXT, "
          "min_loyalty_bal TEXT, dis_type TEXT, offer_type TEXT, item_id TEXT, bill_amount TEXT)";

    static bool deleteAll();
    static qint64 addDiscount(const DiscountPojo &offer);
    // Bill-amount offers whose threshold the amount reaches; dine-in bills get no free-item or
    // complementary offer.
    static QList<DiscountPojo> discountList(double billAmount);
    static QList<DiscountPojo> discountListDinIn(double billAmount);
    static QList<DiscountPojo> getLoyaltyOffers(double points, bool isDinein = false);
    // Offers of the outside loyalty services.
    static QList<DiscountPojo> getDiscountByType();
    static QList<DiscountPojo> getBingage();
    static bool isBingageExist();
    static QList<DiscountPojo> getVolm();
};
