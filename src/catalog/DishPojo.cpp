/*
 * Converts a dish between the service's JSON, the struct in memory and a stored row whose column
 * names often differ from the JSON keys. One field table pairs member, key and column, and drives
 * both the JSON read and the row read. The row write and the JSON write name their columns and
 * keys by hand, so a new field has to be added there as well as in the table. Row reads from a map
 * and from a query share one template that takes columns by position. After the plain fields, that
 * template derives the untaxed price, parses the taxes and decides whether the offer stays.
 */
#include "catalog/DishPojo.h"

#include <QDebug>
#include <QSqlQuery>
#include <QSqlRecord>
#include <iterator>

namespace {

using DishRead = RecordText::Read;

// The dish's text members that its row keeps: service key, row column, how the key is read, and
// the text a missing key gives where the service may leave it out.
const RecordText::TextField<DishPojo> kDishRowFields[] = {
    {&DishPojo::dishid, "dishid", "dishid", DishRead::Form},
    {&DishPojo::cusineid, "cusineid", "cusineid", DishRead::Form},
    {&DishPojo::dishname, "dishname", "dishnmae", DishRead::String},
    {&DishPojo::dishimage, "dishimage", "dishimage", DishRead::String},
    {&DishPojo::colorCode, "color_code", "clr_code", DishRead::String},
    {&DishPojo::soldBy, "sold_by", "sold_by", DishRead::String},
    {&DishPojo::barcodeNo, "barcode_no", "barcode_no", DishRead::Form},
    {&DishPojo::batchNo, "batch_no", "batch_no", DishRead::Form},
    {&DishPojo::prodctNo, "prodct_no", "prodct_no", DishRead::Form},
    {&DishPojo::hsnNo, "hsn_no", "hsnno", DishRead::Form},
    {&DishPojo::itemType, "item_type", "extra2", DishRead::String},
    {&DishPojo::mrp, "mrp", "mrp", DishRead::FormIfPresent},
    {&DishPojo::savingAmt, "saving_amt", "saving_amt", DishRead::FormIfPresent},
    {&DishPojo::description, "description", "discription", DishRead::String},
    {&DishPojo::compositeItemTrackStock, "composite_item_track_stock", "trackstock", DishRead::Form},
    {&DishPojo::allowOpenPrice, "allow_open_price", "extra1", DishRead::Form},
    {&DishPojo::bestSellingItem, "best_selling_item", "best_selling", DishRead::Form},
    {&DishPojo::purchasedUnitId, "purchased_unit_id", "purchase_unit_id", DishRead::Form},
    {&DishPojo::purchasedUnitName, "purchased_unit_name", "purchase_unit", DishRead::String},
    {&DishPojo::usedUnitId, "used_unit_id", "used_unit_id", DishRead::Form},
    {&DishPojo::usedUnitName, "used_unit_name", "used_unit", DishRead::String},
    {&DishPojo::defaultSaleValue, "default_sale_value", "default_sale_WEIGHT", DishRead::Form},
    {&DishPojo::price, "price", "price", DishRead::Form},
    {&DishPojo::inStock, "in_stock", "currrentstock", DishRead::Form},
    {&DishPojo::allowOpenDishName, "allow_open_dish_name", "open_dish_name", DishRead::FormIfPresent},
    {&DishPojo::serviceDuration, "service_duration", "price_dis", DishRead::Form, "0"},
    {&DishPojo::bufferDuration, "buffer_duration", "price_wt_dis", DishRead::Form, "0"},
    {&DishPojo::offers, "offers", "offer", DishRead::Form, ""},
    {&DishPojo::discountAmount, "discount_amount", "discount", DishRead::Form, ""},
};

// The members only the service's JSON carries (the row derives or leaves them).
const RecordText::TextField<DishPojo> kDishJsonFields[] = {
    {&DishPojo::cusinenm, "cusinenm", nullptr, DishRead::String},
    {&DishPojo::dishimageUrl, "dishimage_url", nullptr, DishRead::String},
    {&DishPojo::timePeriod, "time_period", nullptr, DishRead::Form},
    {&DishPojo::priceWithoutTax, "price_without_tax", nullptr, DishRead::Form},
    {&DishPojo::lowStock, "low_stock", nullptr, DishRead::Form},
    {&DishPojo::type, "type", nullptr, DishRead::String, ""},
    {&DishPojo::taxAmt, "tax_amt", nullptr, DishRead::Form, "0"},
    {&DishPojo::preflag, "preflag", nullptr, DishRead::Form, "false"},
    {&DishPojo::comboFlag, "combo_flag", nullptr, DishRead::Form, "false"},
    {&DishPojo::packageFlag, "package_flag", nullptr, DishRead::Form, "false"},
};

} // namespace

// Fills the dish from both field tables and then its lists, all through one reader. No read
// returns early: the finish call at the end alone decides between a dish and no result.
std::optional<DishPojo> DishPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    DishPojo d;
    RecordText::readFields(r, d, kDishRowFields);
    RecordText::readFields(r, d, kDishJsonFields);
    // Each list the reader gives no value for becomes an empty list, so the code below can loop
    // over the lists without testing for absence.
    d.taxData = r.list<TaxData>("tax_data", TaxData::fromJson).value_or(QList<TaxData>());
    d.pre = r.list<Pre>("pre", Pre::fromJson).value_or(QList<Pre>());
    d.modifierCat = r.list<ModifierCat>("modifier_cat", ModifierCat::fromJson).value_or(QList<ModifierCat>());
    d.comboItem = r.list<ComboItem>("combo_item", ComboItem::fromJson).value_or(QList<ComboItem>());
    d.packageItem = r.list<ComboItem>("package_item", ComboItem::fromJson).value_or(QList<ComboItem>());
    d.inventoryItem = r.list<InventoryItem>("inventory_item", InventoryItem::fromJson).value_or(QList<InventoryItem>());
    return r.finish(std::move(d), QStringLiteral("dish ") + *d.dishid, error);
}

// Hands each column and its value to the callback. A column skipped by one of the conditions is
// never passed on at all, not even as null, so the callback must not count on a fixed number of
// columns. For a talve outlet the row carries no separate tax: the untaxed price is the price
// itself and the tax amount is "0".
void DishPojo::writeRow(bool talveOutlet, const RecordText::RowPut &put) const
{
    // Column by column in the table's order.
    const auto col = [&put](const char *column, const QVariant &value) { put(QLatin1StringView(column), value); };
    col("dishid", RecordText::column(dishid));
    col("cusineid", RecordText::column(cusineid));
    col("dishnmae", RecordText::column(dishname));
    col("discription", RecordText::column(description));
    col("price", RecordText::column(price));
    // The column takes the image URL, not the dishimage member, yet a row read puts the column
    // into dishimage. A dish that went through the table therefore has its URL there.
    if (JsonText::filled(dishimageUrl))
        col("dishimage", *dishimageUrl);
    col("default_sale_WEIGHT", RecordText::column(defaultSaleValue));
    // Only a value that starts with # is stored; an empty text or a word such as "null" leaves the
    // column out.
    if (colorCode && colorCode->startsWith(u'#'))
        col("clr_code", *colorCode);
    // With price "118" and priceWithoutTax "100", a talve outlet's row gets "118" here and "0" as
    // tax_amt; another outlet's row gets "100" and the dish's own tax amount.
    col("pricewithouttax", RecordText::column(talveOutlet ? price : priceWithoutTax));
    // The taxes go into one column as the text of a JSON array, which readDishRow parses back.
    if (!taxData.isEmpty())
        col("tax_data", JsonText::dump(JsonText::array(taxData)));
    col("tax_amt", talveOutlet ? QVariant(QStringLiteral("0")) : RecordText::column(taxAmt));
    if (bestSellingItem)
        col("best_selling", *bestSellingItem);
    if (JsonText::filled(allowOpenDishName))
        col("open_dish_name", *allowOpenDishName);
    col("trackstock", RecordText::column(compositeItemTrackStock));
    col("currrentstock", RecordText::column(inStock));
    col("sold_by", RecordText::column(soldBy));
    col("purchase_unit", RecordText::column(purchasedUnitName));
    col("used_unit", RecordText::column(usedUnitName));
    col("purchase_unit_id", RecordText::column(purchasedUnitId));
    col("used_unit_id", RecordText::column(usedUnitId));
    col("batch_no", RecordText::column(batchNo));
    col("barcode_no", RecordText::column(barcodeNo));
    col("prodct_no", RecordText::column(prodctNo));
    if (hsnNo)
        col("hsnno", *hsnNo);
    // An absent flag reads as "null": the dish has no open price.
    const bool openPriceSet = JsonText::filled(allowOpenPrice) && *allowOpenPrice != QLatin1String("null");
    // This column is written for every dish: "true" stays "true", while an absent flag or the text
    // "null" becomes "false".
    col("extra1", openPriceSet ? *allowOpenPrice : QStringLiteral("false"));
    if (itemType)
        col("extra2", *itemType);
    // The two duration columns have price-like names, but the field table reads them back into
    // serviceDuration and bufferDuration. Both sides must keep using the same names.
    if (serviceDuration)
        col("price_dis", *serviceDuration);
    if (bufferDuration)
        col("price_wt_dis", *bufferDuration);
    if (JsonText::filled(savingAmt))
        col("saving_amt", *savingAmt);
    if (JsonText::filled(mrp))
        col("mrp", *mrp);
    // A price typed at sale takes no offer.
    const bool typedPrice = openPriceSet && *allowOpenPrice == QLatin1String("true");
    // Only the exact text "true" counts as a typed price. Offer and discount are then written as
    // empty texts rather than skipped, so the row still carries both columns.
    col("offer", typedPrice ? QVariant(QString()) : RecordText::column(offers));
    col("discount", typedPrice ? QVariant(QString()) : RecordText::column(discountAmount));
}

QVariantMap DishPojo::toMap(bool talveOutlet) const
{
    QVariantMap m;
    // Each column is put at most once, so no insert overwrites another. The map sorts by column
    // name, which drops the order of writeRow.
    writeRow(talveOutlet, [&m](QLatin1StringView column, const QVariant &value) { m.insert(column, value); });
    return m;
}

namespace {

// The columns a dish row is read from, in this order: those of kDishRowFields, then these.
const char *const kDishDerivedColumns[] = {"pricewithouttax", "tax_amt", "tax_data"};
constexpr size_t kDishRowFieldCount = std::size(kDishRowFields);
// Positions of the derived columns, following straight on from the table's fields. With 29 fields
// they are 29, 30 and 31, and the count is 32. The enumerators must stay in the order of
// kDishDerivedColumns, or a value would be read from the wrong column.
enum : size_t { PriceWithoutTaxAt = kDishRowFieldCount, TaxAmtAt, TaxDataAt, DishColumnCount };

// Gives the column name for a position, which must be below DishColumnCount as nothing checks it
// here. With 29 table fields, position 30 is entry 1 of the derived names, tax_amt.
const char *dishColumnName(size_t i)
{
    return i < kDishRowFieldCount ? kDishRowFields[i].column : kDishDerivedColumns[i - kDishRowFieldCount];
}

// The dish of a row whose i-th column (in the order above) column(i) gives.
template <typename Column> DishPojo readDishRow(const Column &column, bool applyMembership)
{
    DishPojo d;
    // This loop has to run first: the untaxed price falls back on d.price, and the offer checks
    // work on d.offers.
    for (size_t i = 0; i < kDishRowFieldCount; ++i)
        d.*kDishRowFields[i].member = RecordText::fromColumn(column(i));
    // A download without the key stores its text form "null", which is no price either.
    const OptText withoutTax = RecordText::fromColumn(column(PriceWithoutTaxAt));
    // A row with price "118" and no usable untaxed price gives "118" for both.
    d.priceWithoutTax = JsonText::filled(withoutTax) && *withoutTax != u"null" ? withoutTax : d.price;
    const OptText taxAmt = RecordText::fromColumn(column(TaxAmtAt));
    d.taxAmt = JsonText::filled(taxAmt) ? taxAmt : OptText(QStringLiteral("0"));
    // None of the columns read holds these flags, so each dish from a row starts with them off.
    d.preflag = d.comboFlag = d.packageFlag = QStringLiteral("false");

    if (const OptText taxes = RecordText::fromColumn(column(TaxDataAt))) {
        // Most dishes of a catalog share one set of taxes, so a page reads each set once.
        thread_local QString lastText;
        // The cache is per thread, so it needs no lock. QList shares its data until one copy is
        // changed, so handing the list to many dishes is cheap and a later change to one dish's
        // taxes leaves the cache alone.
        thread_local QList<TaxData> lastList;
        // The raw texts are compared whole, so the same taxes written with other spacing are
        // parsed again.
        if (!taxes->isEmpty() && *taxes == lastText) {
            d.taxData = lastList;
        } else if (const auto list = JsonText::parse(*taxes); list && list->is_array()) {
            // An entry that is no valid tax is left out and the others are kept; the cached list
            // is the shortened one too.
            for (const Json &t : *list)
                if (const std::optional<TaxData> tax = TaxData::fromJson(t))
                    d.taxData.append(*tax);
            // Text and list are stored together, and only after a successful parse. An unreadable
            // text never enters the cache, so each dish that has it logs its own warning.
            lastText = *taxes;
            lastList = d.taxData;
        } else {
            qWarning().noquote() << "dish" << d.dishid.value_or(QString()) << "has unreadable taxes; read without them";
        }
    }

    // Without an offer there is nothing to decide, and the discount stays as the row gave it.
    if (!JsonText::filled(d.offers))
        return d;
    const auto offer = JsonText::parse(*d.offers);
    if (!offer || !offer->is_object()) {
        qWarning().noquote() << "dish" << d.dishid.value_or(QString()) << "has an unreadable offer; read without it";
        // Both are set to an empty text, not to null, the same form writeRow gives a dish with a
        // typed price.
        d.offers = QString();
        d.discountAmount = QString();
        return d;
    }
    // A quick search of the raw text lets other offers through unchanged. The words could stand
    // anywhere in the text, so the keys themselves are checked below.
    if (!d.offers->contains(QLatin1String("membership_card_wise")) && !d.offers->contains(QLatin1String("bogo")))
        return d;
    // The presence of "type" picks the branch. An offer {"type":"membership_card_wise"} loses
    // offer and discount when applyMembership is false and keeps both when it is true. The bogo
    // check is reached only by an offer without that key.
    if (offer->contains("type")) {
        if (JsonText::text(offer->at("type")) == QLatin1String("membership_card_wise") && !applyMembership) {
            d.offers = QString();
            d.discountAmount = QString();
        }
    } else if (JsonText::get(*offer, "discount_type") == QLatin1String("bogo")) {
        // Only the offer text is emptied here; the discount amount keeps the value read from the
        // row.
        d.offers = QString();
    }
    return d;
}

} // namespace

// Looks each column up by name. A name the map lacks gives an invalid QVariant, the same as a
// column missing from a query in fromRow.
DishPojo DishPojo::fromMap(const QVariantMap &row, bool applyMembership)
{
    return readDishRow([&row](size_t i) { return row.value(QString::fromLatin1(dishColumnName(i))); }, applyMembership);
}

// Resolves the column names to record positions once, so that reading many rows needs no name
// lookup per row. Entry i belongs to position i of dishColumnName, and a column the record lacks
// is kept as -1 to hold its place.
DishPojo::RowColumns::RowColumns(const QSqlRecord &record)
{
    m_at.reserve(DishColumnCount);
    for (size_t i = 0; i < DishColumnCount; ++i)
        m_at.push_back(record.indexOf(QLatin1String(dishColumnName(i))));
}

// The query must stand on a valid row, and the columns must have been built from a record with the
// same column layout, since values are fetched by number alone.
DishPojo DishPojo::fromRow(const QSqlQuery &row, const RowColumns &columns, bool applyMembership)
{
    return readDishRow(
        [&](size_t i) {
            const int at = columns.m_at[i];
            return at < 0 ? QVariant() : row.value(at);
        },
        applyMembership);
}

// Each key written here is one that fromJson reads, and these are the service's keys, not the
// row's column names. A key renamed here has to be renamed in the field tables too.
Json DishPojo::toJson() const
{
    Json o = Json::object();
    o["dishid"] = JsonText::of(dishid);
    o["cusineid"] = JsonText::of(cusineid);
    o["dishname"] = JsonText::of(dishname);
    o["dishimage"] = JsonText::of(dishimage);
    o["dishimage_url"] = JsonText::of(dishimageUrl);
    o["color_code"] = JsonText::of(colorCode);
    o["sold_by"] = JsonText::of(soldBy);
    o["barcode_no"] = JsonText::of(barcodeNo);
    o["batch_no"] = JsonText::of(batchNo);
    o["prodct_no"] = JsonText::of(prodctNo);
    o["hsn_no"] = JsonText::of(hsnNo);
    o["item_type"] = JsonText::of(itemType);
    o["type"] = JsonText::of(type);
    o["time_period"] = JsonText::of(timePeriod);
    o["service_duration"] = JsonText::of(serviceDuration);
    o["buffer_duration"] = JsonText::of(bufferDuration);
    o["description"] = JsonText::of(description);
    o["composite_item_track_stock"] = JsonText::of(compositeItemTrackStock);
    o["allow_open_price"] = JsonText::of(allowOpenPrice);
    o["best_selling_item"] = JsonText::of(bestSellingItem);
    o["purchased_unit_id"] = JsonText::of(purchasedUnitId);
    o["purchased_unit_name"] = JsonText::of(purchasedUnitName);
    o["used_unit_id"] = JsonText::of(usedUnitId);
    o["used_unit_name"] = JsonText::of(usedUnitName);
    o["default_sale_value"] = JsonText::of(defaultSaleValue);
    o["price"] = JsonText::of(price);
    o["price_without_tax"] = JsonText::of(priceWithoutTax);
    o["tax_amt"] = JsonText::of(taxAmt);
    o["in_stock"] = JsonText::of(inStock);
    o["low_stock"] = JsonText::of(lowStock);
    o["tax_data"] = JsonText::array(taxData);
    o["inventory_item"] = JsonText::array(inventoryItem);
    o["combo_item"] = JsonText::array(comboItem);
    o["package_item"] = JsonText::array(packageItem);
    o["modifier_cat"] = JsonText::array(modifierCat);
    o["preflag"] = JsonText::of(preflag);
    o["combo_flag"] = JsonText::of(comboFlag);
    o["package_flag"] = JsonText::of(packageFlag);
    o["offers"] = JsonText::of(offers);
    o["discount_amount"] = JsonText::of(discountAmount);
    o["cusinenm"] = JsonText::of(cusinenm);
    // fromJson reads these two as FormIfPresent, so they are handled apart from the members
    // written above.
    JsonText::putFilled(o, "mrp", mrp);
    JsonText::putFilled(o, "saving_amt", savingAmt);
    return o;
}
