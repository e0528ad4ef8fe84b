#include "catalog/DBDiscount.h"

#include "catalog/CatalogSql.h"

#include <QRegularExpression>

namespace {

const QString kLoyaltyKind = QStringLiteral("loyalty_points_wise");
const QString kComplementary = QStringLiteral("complementary");
const QString kFreeItems = QStringLiteral("free_items");

// A threshold is a decimal number once blanks are trimmed; anything else (NULL, empty, "abc",
// "12abc") is reached by no amount, rather than counting as 0 and reaching every bill.
bool reaches(const QVariant &threshold, double amount)
{
    if (threshold.isNull())
        return false;
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)$"));
    const QString text = threshold.toString().trimmed();
    if (!decimal.match(text).hasMatch())
        return false;
    return text.toDouble() <= amount;
}

QList<DiscountPojo> offers(const QString &kind, const char *thresholdColumn, double amount, bool dineIn)
{
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE offer_type = ?").arg(DBDiscount::TABLE);
    QVariantList values {kind};
    if (dineIn) {
        sql += QStringLiteral(" AND IFNULL(dis_type, '') NOT IN (?, ?)");
        values << kComplementary << kFreeItems;
    }
    sql += QStringLiteral(" ORDER BY id");
    QList<DiscountPojo> list;
    for (const QVariantMap &row : CatalogSql::select(sql, values))
        if (reaches(row.value(QLatin1String(thresholdColumn)), amount))
            list.append(DiscountPojo::fromMap(row));
    return list;
}

QList<DiscountPojo> ofKind(const QString &kind)
{
    QList<DiscountPojo> list;
    const auto rows = CatalogSql::select(
        QStringLiteral("SELECT * FROM %1 WHERE offer_type = ? ORDER BY id").arg(DBDiscount::TABLE), {kind});
    for (const QVariantMap &row : rows)
        list.append(DiscountPojo::fromMap(row));
    return list;
}

} // namespace

bool DBDiscount::deleteAll()
{
    return CatalogSql::deleteAll(TABLE);
}

qint64 DBDiscount::addDiscount(const DiscountPojo &offer)
{
    return CatalogSql::insert(TABLE, offer.toMap());
}

QList<DiscountPojo> DBDiscount::discountList(double billAmount)
{
    return offers(QString::fromLatin1(DiscountPojo::BILL_AMOUNT_KIND), "bill_amount", billAmount, false);
}

QList<DiscountPojo> DBDiscount::discountListDinIn(double billAmount)
{
    return offers(QString::fromLatin1(DiscountPojo::BILL_AMOUNT_KIND), "bill_amount", billAmount, true);
}

QList<DiscountPojo> DBDiscount::getLoyaltyOffers(double points, bool isDinein)
{
    return offers(kLoyaltyKind, "min_loyalty_bal", points, isDinein);
}

QList<DiscountPojo> DBDiscount::getDiscountByType()
{
    return ofKind(QStringLiteral("reelo_offer"));
}

QList<DiscountPojo> DBDiscount::getBingage()
{
    return ofKind(QStringLiteral("bingage_offer"));
}

bool DBDiscount::isBingageExist()
{
    return CatalogSql::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE offer_type = ?").arg(TABLE),
               {QStringLiteral("bingage_offer")})
               .toInt()
        > 0;
}

QList<DiscountPojo> DBDiscount::getVolm()
{
    return ofKind(QStringLiteral("volm_offer"));
}
