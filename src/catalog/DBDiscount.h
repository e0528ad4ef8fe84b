#pragma once

#include "catalog/DiscountPojo.h"
#include "core/DbSchema.h"

#include <QList>

// The outlet's bill-amount and loyalty offers.
class DBDiscount
{
public:
    static constexpr const char *TABLE = DbSchema::Discount.name;
    static constexpr const char *CREATE_DIS = DbSchema::Discount.create;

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
