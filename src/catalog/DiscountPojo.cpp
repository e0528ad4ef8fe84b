#include "catalog/DiscountPojo.h"

std::optional<DiscountPojo> DiscountPojo::fromJson(const Json &obj, QString *error)
{
    bool ok = true;
    DiscountPojo d;
    d.id = JsonText::get(obj, "id");
    d.name = RecordText::string(obj, "name", ok);
    d.discountType = RecordText::string(obj, "discount_type", ok);
    d.discountPercentage = RecordText::string(obj, "discount_percentage", ok);
    d.discountAmt = RecordText::string(obj, "discount_amt", ok);
    d.billAmt = RecordText::string(obj, "bill_amt", ok);
    d.itemId = RecordText::string(obj, "item_id", ok);
    d.type = RecordText::textIfPresent(obj, "type");
    d.maxAmtDiscount = RecordText::textIfPresent(obj, "max_amt_discount");
    d.minimumLoyaltyBalance = RecordText::textIfPresent(obj, "minimum_loyalty_balance");
    if (!ok) {
        if (error)
            *error = QStringLiteral("offer %1: a text member is not a string").arg(*d.id);
        return std::nullopt;
    }
    return d;
}

DiscountPojo DiscountPojo::fromMap(const QVariantMap &row)
{
    DiscountPojo d;
    d.id = RecordText::fromColumn(row, QStringLiteral("dis_id"));
    d.name = RecordText::fromColumn(row, QStringLiteral("dis_name"));
    d.discountType = RecordText::fromColumn(row, QStringLiteral("dis_type"));
    d.discountAmt = RecordText::fromColumn(row, QStringLiteral("dis_val"));
    d.discountPercentage = RecordText::fromColumn(row, QStringLiteral("dis_per"));
    d.billAmt = RecordText::fromColumn(row, QStringLiteral("bill_amount"));
    d.itemId = RecordText::fromColumn(row, QStringLiteral("item_id"));
    // Rows of older files may lack these columns.
    if (row.contains(QStringLiteral("max_amount")))
        d.maxAmtDiscount = RecordText::fromColumn(row, QStringLiteral("max_amount"));
    if (row.contains(QStringLiteral("min_loyalty_bal")))
        d.minimumLoyaltyBalance = RecordText::fromColumn(row, QStringLiteral("min_loyalty_bal"));
    if (row.contains(QStringLiteral("offer_type")))
        d.type = RecordText::fromColumn(row, QStringLiteral("offer_type"));
    return d;
}

QVariantMap DiscountPojo::toMap() const
{
    QVariantMap m {{QStringLiteral("dis_id"), RecordText::column(id)},
        {QStringLiteral("dis_name"), RecordText::column(name)},
        {QStringLiteral("dis_per"), RecordText::column(discountPercentage)},
        {QStringLiteral("dis_val"), RecordText::column(discountAmt)},
        {QStringLiteral("dis_type"), RecordText::column(discountType)},
        {QStringLiteral("bill_amount"), RecordText::column(billAmt)},
        {QStringLiteral("item_id"), RecordText::column(itemId)}};
    const bool billKind = !type || *type == QLatin1String("bill_amt_wise");
    m.insert(QStringLiteral("offer_type"), billKind ? QString::fromLatin1(BILL_AMOUNT_KIND) : *type);
    if (RecordText::filled(maxAmtDiscount))
        m.insert(QStringLiteral("max_amount"), *maxAmtDiscount);
    if (RecordText::filled(minimumLoyaltyBalance))
        m.insert(QStringLiteral("min_loyalty_bal"), *minimumLoyaltyBalance);
    return m;
}

Json DiscountPojo::toJson() const
{
    Json j = Json::object();
    j["id"] = RecordText::json(id);
    j["name"] = RecordText::json(name);
    j["discount_type"] = RecordText::json(discountType);
    j["discount_percentage"] = RecordText::json(discountPercentage);
    j["discount_amt"] = RecordText::json(discountAmt);
    j["bill_amt"] = RecordText::json(billAmt);
    j["item_id"] = RecordText::json(itemId);
    j["max_amt_discount"] = RecordText::json(maxAmtDiscount);
    j["type"] = RecordText::json(type);
    j["minimum_loyalty_balance"] = RecordText::json(minimumLoyaltyBalance);
    return j;
}
