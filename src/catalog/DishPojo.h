#pragma once

#include "catalog/CatalogJson.h"
#include "catalog/ComboItem.h"
#include "catalog/InventoryItem.h"
#include "catalog/ModifierCat.h"
#include "catalog/Pre.h"
#include "catalog/TaxData.h"

#include <QVariantMap>

// One dish of the catalog, values as the service sent them.
class DishPojo
{
public:
    Text dishid;
    Text cusineid;
    Text cusinenm;
    Text dishname;
    Text dishimage;
    Text dishimageUrl;
    Text colorCode;
    Text soldBy;
    Text barcodeNo;
    Text batchNo;
    Text prodctNo;
    Text hsnNo;
    Text itemType; // "package", "service" or unset
    Text type;
    Text mrp;
    Text savingAmt;
    Text timePeriod;
    Text serviceDuration;
    Text bufferDuration;
    Text description;
    Text compositeItemTrackStock;
    Text allowOpenPrice;
    Text bestSellingItem;
    Text purchasedUnitId;
    Text purchasedUnitName;
    Text usedUnitId;
    Text usedUnitName;
    Text defaultSaleValue;
    Text price;
    Text priceWithoutTax;
    Text taxAmt;
    Text inStock;
    Text lowStock;
    Text preflag;
    Text comboFlag;
    Text packageFlag;
    Text offers;
    Text discountAmount;
    Text allowOpenDishName;
    QList<TaxData> taxData;
    QList<Pre> pre;
    QList<ModifierCat> modifierCat;
    QList<ComboItem> comboItem;
    QList<ComboItem> packageItem;
    QList<InventoryItem> inventoryItem;

    // A mistyped member sets *error (the first one found); the dish must then not be stored.
    static DishPojo fromJson(const Json &obj, QString *error = nullptr);
    // A tblDishItemNew row; applyMembership keeps membership-card offers.
    static DishPojo fromMap(const QVariantMap &row, bool applyMembership);
    // The row to insert (column to value; absent columns stay NULL). The talve outlet's rows carry
    // no tax amount.
    QVariantMap toMap(bool talveOutlet = false) const;
    Json toJson() const;
};
