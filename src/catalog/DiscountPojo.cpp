#include "catalog/DiscountPojo.h"

std::optional<DiscountPojo> DiscountPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    DiscountPojo d;
    d.id = r.form("id");
    d.name = r.text("name");
    d.discountType = r.text("discount_type");
    d.discountPercentage = r.text("discount_percentage");
    d.discountAmt = r.text("discount_amt");
    d.billAmt = r.text("bill_amt");
    d.itemId = r.text("item_id");
    d.type = r.formIfPresent("type");
    d.maxAmtDiscount = r.formIfPresent("max_amt_discount");
    d.minimumLoyaltyBalance = r.formIfPresent("minimum_loyalty_balance");
    return r.finish(std::move(d), QStringLiteral("offer ") + *d.id, error);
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
    if (JsonText::filled(maxAmtDiscount))
        m.insert(QStringLiteral("max_amount"), *maxAmtDiscount);
    if (JsonText::filled(minimumLoyaltyBalance))
        m.insert(QStringLiteral("min_loyalty_bal"), *minimumLoyaltyBalance);
    return m;
}

Json DiscountPojo::toJson() const
{
    Json j = Json::object();
    j["id"] = JsonText::of(id);
    j["name"] = JsonText::of(name);
    j["discount_type"] = JsonText::of(discountType);
    j["discount_percentage"] = JsonText::of(discountPercentage);
    j["discount_amt"] = JsonText::of(discountAmt);
    j["bill_amt"] = JsonText::of(billAmt);
    j["item_id"] = JsonText::of(itemId);
    j["max_amt_discount"] = JsonText::of(maxAmtDiscount);
    j["type"] = JsonText::of(type);
    j["minimum_loyalty_balance"] = JsonText::of(minimumLoyaltyBalance);
    return j;
}
