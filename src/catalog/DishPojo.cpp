#include "catalog/DishPojo.h"

#include <QDebug>

DishPojo DishPojo::fromJson(const Json &obj, QString *error)
{
    CatalogReader r(error);
    using R = CatalogReader;
    DishPojo d;
    d.dishid = R::text(obj, "dishid");
    d.cusineid = R::text(obj, "cusineid");
    if (JsonText::has(obj, "cusinenm"))
        d.cusinenm = r.string(obj, "cusinenm");
    d.dishname = r.string(obj, "dishname");
    d.dishimage = r.string(obj, "dishimage");
    d.dishimageUrl = r.string(obj, "dishimage_url");
    d.colorCode = r.string(obj, "color_code");
    d.soldBy = r.string(obj, "sold_by");
    d.barcodeNo = R::text(obj, "barcode_no");
    d.batchNo = R::text(obj, "batch_no");
    d.prodctNo = R::text(obj, "prodct_no");
    d.hsnNo = R::text(obj, "hsn_no");
    d.itemType = r.string(obj, "item_type");
    d.type = JsonText::has(obj, "type") ? r.string(obj, "type") : Text(QString());
    d.mrp = R::textIfPresent(obj, "mrp");
    d.savingAmt = R::textIfPresent(obj, "saving_amt");
    d.timePeriod = R::text(obj, "time_period");
    d.serviceDuration = R::text(obj, "service_duration", QStringLiteral("0"));
    d.bufferDuration = R::text(obj, "buffer_duration", QStringLiteral("0"));
    d.description = r.string(obj, "description");
    d.compositeItemTrackStock = R::text(obj, "composite_item_track_stock");
    d.allowOpenPrice = R::text(obj, "allow_open_price");
    d.bestSellingItem = R::text(obj, "best_selling_item");
    d.purchasedUnitId = R::text(obj, "purchased_unit_id");
    d.purchasedUnitName = r.string(obj, "purchased_unit_name");
    d.usedUnitId = R::text(obj, "used_unit_id");
    d.usedUnitName = r.string(obj, "used_unit_name");
    d.defaultSaleValue = R::text(obj, "default_sale_value");
    d.price = R::text(obj, "price");
    d.priceWithoutTax = R::text(obj, "price_without_tax");
    d.taxAmt = R::text(obj, "tax_amt", QStringLiteral("0"));
    d.inStock = R::text(obj, "in_stock");
    d.lowStock = R::text(obj, "low_stock");
    d.preflag = R::text(obj, "preflag", QStringLiteral("false"));
    d.comboFlag = R::text(obj, "combo_flag", QStringLiteral("false"));
    d.packageFlag = R::text(obj, "package_flag", QStringLiteral("false"));
    d.offers = R::text(obj, "offers", QString());
    d.discountAmount = R::text(obj, "discount_amount", QString());
    d.allowOpenDishName = R::textIfPresent(obj, "allow_open_dish_name");
    d.taxData = r.list<TaxData>(obj, "tax_data");
    d.pre = r.list<Pre>(obj, "pre");
    d.modifierCat = r.list<ModifierCat>(obj, "modifier_cat");
    d.comboItem = r.list<ComboItem>(obj, "combo_item");
    d.packageItem = r.list<ComboItem>(obj, "package_item");
    d.inventoryItem = r.list<InventoryItem>(obj, "inventory_item");
    return d;
}

QVariantMap DishPojo::toMap(bool talveOutlet) const
{
    QVariantMap m;
    m.insert(QStringLiteral("dishid"), rowValue(dishid));
    m.insert(QStringLiteral("cusineid"), rowValue(cusineid));
    m.insert(QStringLiteral("dishnmae"), rowValue(dishname));
    m.insert(QStringLiteral("discription"), rowValue(description));
    m.insert(QStringLiteral("price"), rowValue(price));
    m.insert(QStringLiteral("pricewithouttax"), rowValue(talveOutlet ? price : priceWithoutTax));
    if (filled(dishimageUrl))
        m.insert(QStringLiteral("dishimage"), *dishimageUrl);
    m.insert(QStringLiteral("currrentstock"), rowValue(inStock));
    m.insert(QStringLiteral("trackstock"), rowValue(compositeItemTrackStock));
    m.insert(QStringLiteral("batch_no"), rowValue(batchNo));
    m.insert(QStringLiteral("barcode_no"), rowValue(barcodeNo));
    m.insert(QStringLiteral("prodct_no"), rowValue(prodctNo));
    m.insert(QStringLiteral("sold_by"), rowValue(soldBy));
    m.insert(QStringLiteral("purchase_unit"), rowValue(purchasedUnitName));
    m.insert(QStringLiteral("used_unit"), rowValue(usedUnitName));
    m.insert(QStringLiteral("purchase_unit_id"), rowValue(purchasedUnitId));
    m.insert(QStringLiteral("used_unit_id"), rowValue(usedUnitId));
    m.insert(QStringLiteral("default_sale_WEIGHT"), rowValue(defaultSaleValue));
    if (!taxData.isEmpty()) {
        Json list = Json::array();
        for (const TaxData &t : taxData)
            list.push_back(t.toJson());
        m.insert(QStringLiteral("tax_data"), JsonText::dump(list));
    }
    m.insert(QStringLiteral("tax_amt"), talveOutlet ? QVariant(QStringLiteral("0")) : rowValue(taxAmt));
    m.insert(QStringLiteral("offer"), rowValue(offers));
    m.insert(QStringLiteral("discount"), rowValue(discountAmount));
    if (hsnNo)
        m.insert(QStringLiteral("hsnno"), *hsnNo);
    // An absent flag reads as "null": the dish has no open price.
    if (filled(allowOpenPrice) && *allowOpenPrice != QLatin1String("null")) {
        m.insert(QStringLiteral("extra1"), *allowOpenPrice);
        if (*allowOpenPrice == QLatin1String("true")) {
            // The price is typed at sale, so no offer applies to it.
            m.insert(QStringLiteral("offer"), QString());
            m.insert(QStringLiteral("discount"), QString());
        }
    } else {
        m.insert(QStringLiteral("extra1"), QStringLiteral("false"));
    }
    if (itemType)
        m.insert(QStringLiteral("extra2"), *itemType);
    if (serviceDuration)
        m.insert(QStringLiteral("price_dis"), *serviceDuration);
    if (bufferDuration)
        m.insert(QStringLiteral("price_wt_dis"), *bufferDuration);
    if (bestSellingItem)
        m.insert(QStringLiteral("best_selling"), *bestSellingItem);
    if (colorCode && colorCode->startsWith(u'#'))
        m.insert(QStringLiteral("clr_code"), *colorCode);
    if (filled(allowOpenDishName))
        m.insert(QStringLiteral("open_dish_name"), *allowOpenDishName);
    if (filled(mrp))
        m.insert(QStringLiteral("mrp"), *mrp);
    if (filled(savingAmt))
        m.insert(QStringLiteral("saving_amt"), *savingAmt);
    return m;
}

DishPojo DishPojo::fromMap(const QVariantMap &row, bool applyMembership)
{
    auto col = [&row](const char *name) { return rowText(row.value(QLatin1String(name))); };
    DishPojo d;
    d.dishid = col("dishid");
    d.price = col("price");
    d.priceWithoutTax = filled(col("pricewithouttax")) ? col("pricewithouttax") : d.price;
    d.taxAmt = filled(col("tax_amt")) ? col("tax_amt") : Text(QStringLiteral("0"));
    d.cusineid = col("cusineid");
    d.dishname = col("dishnmae");
    d.dishimage = col("dishimage");
    d.description = col("discription");
    d.compositeItemTrackStock = col("trackstock");
    d.inStock = col("currrentstock");
    d.barcodeNo = col("barcode_no");
    d.batchNo = col("batch_no");
    d.prodctNo = col("prodct_no");
    d.soldBy = col("sold_by");
    d.purchasedUnitId = col("purchase_unit_id");
    d.purchasedUnitName = col("purchase_unit");
    d.usedUnitId = col("used_unit_id");
    d.usedUnitName = col("used_unit");
    d.defaultSaleValue = col("default_sale_WEIGHT");
    d.hsnNo = col("hsnno");
    d.allowOpenPrice = col("extra1");
    d.offers = col("offer");
    d.discountAmount = col("discount");
    d.bestSellingItem = col("best_selling");
    d.colorCode = col("clr_code");
    d.itemType = col("extra2");
    d.serviceDuration = col("price_dis");
    d.bufferDuration = col("price_wt_dis");
    d.allowOpenDishName = col("open_dish_name");
    d.mrp = col("mrp");
    d.savingAmt = col("saving_amt");
    d.preflag = d.comboFlag = d.packageFlag = QStringLiteral("false");

    if (const Text taxes = col("tax_data")) {
        const auto list = JsonText::parse(*taxes);
        if (list && list->is_array()) {
            for (const Json &t : *list)
                if (t.is_object())
                    d.taxData.append(TaxData::fromJson(t));
        } else {
            qWarning().noquote() << "dish" << d.dishid.value_or(QString()) << "has unreadable taxes; read without them";
        }
    }

    if (!filled(d.offers))
        return d;
    const auto offer = JsonText::parse(*d.offers);
    if (!offer || !offer->is_object()) {
        qWarning().noquote() << "dish" << d.dishid.value_or(QString()) << "has an unreadable offer; read without it";
        d.offers = QString();
        d.discountAmount = QString();
        return d;
    }
    if (!d.offers->contains(QLatin1String("membership_card_wise")) && !d.offers->contains(QLatin1String("bogo")))
        return d;
    if (offer->contains("type")) {
        if (JsonText::text(offer->at("type")) == QLatin1String("membership_card_wise") && !applyMembership) {
            d.offers = QString();
            d.discountAmount = QString();
        }
    } else if (JsonText::get(*offer, "discount_type") == QLatin1String("bogo")) {
        d.offers = QString();
    }
    return d;
}

Json DishPojo::toJson() const
{
    Json o = Json::object();
    o["dishid"] = jsonOf(dishid);
    o["cusineid"] = jsonOf(cusineid);
    o["dishname"] = jsonOf(dishname);
    o["dishimage"] = jsonOf(dishimage);
    o["dishimage_url"] = jsonOf(dishimageUrl);
    o["color_code"] = jsonOf(colorCode);
    o["sold_by"] = jsonOf(soldBy);
    o["barcode_no"] = jsonOf(barcodeNo);
    o["batch_no"] = jsonOf(batchNo);
    o["prodct_no"] = jsonOf(prodctNo);
    o["hsn_no"] = jsonOf(hsnNo);
    o["item_type"] = jsonOf(itemType);
    o["type"] = jsonOf(type);
    o["time_period"] = jsonOf(timePeriod);
    o["service_duration"] = jsonOf(serviceDuration);
    o["buffer_duration"] = jsonOf(bufferDuration);
    o["description"] = jsonOf(description);
    o["composite_item_track_stock"] = jsonOf(compositeItemTrackStock);
    o["allow_open_price"] = jsonOf(allowOpenPrice);
    o["best_selling_item"] = jsonOf(bestSellingItem);
    o["purchased_unit_id"] = jsonOf(purchasedUnitId);
    o["purchased_unit_name"] = jsonOf(purchasedUnitName);
    o["used_unit_id"] = jsonOf(usedUnitId);
    o["used_unit_name"] = jsonOf(usedUnitName);
    o["default_sale_value"] = jsonOf(defaultSaleValue);
    o["price"] = jsonOf(price);
    o["price_without_tax"] = jsonOf(priceWithoutTax);
    o["tax_amt"] = jsonOf(taxAmt);
    o["in_stock"] = jsonOf(inStock);
    o["low_stock"] = jsonOf(lowStock);
    auto listOf = [](const auto &items) {
        Json a = Json::array();
        for (const auto &i : items)
            a.push_back(i.toJson());
        return a;
    };
    o["tax_data"] = listOf(taxData);
    o["inventory_item"] = listOf(inventoryItem);
    o["combo_item"] = listOf(comboItem);
    o["package_item"] = listOf(packageItem);
    o["modifier_cat"] = listOf(modifierCat);
    o["preflag"] = jsonOf(preflag);
    o["combo_flag"] = jsonOf(comboFlag);
    o["package_flag"] = jsonOf(packageFlag);
    o["offers"] = jsonOf(offers);
    o["discount_amount"] = jsonOf(discountAmount);
    o["cusinenm"] = jsonOf(cusinenm);
    if (filled(mrp))
        o["mrp"] = JsonText::toStd(*mrp);
    if (filled(savingAmt))
        o["saving_amt"] = JsonText::toStd(*savingAmt);
    return o;
}
