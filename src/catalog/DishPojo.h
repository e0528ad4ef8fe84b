#pragma once

#include "catalog/ComboItem.h"
#include "catalog/InventoryItem.h"
#include "catalog/ModifierCat.h"
#include "catalog/Pre.h"
#include "catalog/RecordText.h"
#include "catalog/TaxData.h"

#include <QVariantMap>
#include <vector>

class QSqlQuery;
class QSqlRecord;

// One dish of the catalog, values as the service sent them.
class DishPojo
{
public:
    OptText dishid;
    OptText cusineid;
    OptText cusinenm;
    OptText dishname;
    OptText dishimage;
    OptText dishimageUrl;
    OptText colorCode;
    OptText soldBy;
    OptText barcodeNo;
    OptText batchNo;
    OptText prodctNo;
    OptText hsnNo;
    OptText itemType; // "package", "service" or unset
    OptText type;
    OptText mrp;
    OptText savingAmt;
    OptText timePeriod;
    OptText serviceDuration;
    OptText bufferDuration;
    OptText description;
    OptText compositeItemTrackStock;
    OptText allowOpenPrice;
    OptText bestSellingItem;
    OptText purchasedUnitId;
    OptText purchasedUnitName;
    OptText usedUnitId;
    OptText usedUnitName;
    OptText defaultSaleValue;
    OptText price;
    OptText priceWithoutTax;
    OptText taxAmt;
    OptText inStock;
    OptText lowStock;
    OptText preflag;
    OptText comboFlag;
    OptText packageFlag;
    OptText offers;
    OptText discountAmount;
    OptText allowOpenDishName;
    QList<TaxData> taxData;
    QList<Pre> pre;
    QList<ModifierCat> modifierCat;
    QList<ComboItem> comboItem;
    QList<ComboItem> packageItem;
    QList<InventoryItem> inventoryItem;

    // Nullopt, the first mistyped member in *error, when a member has the wrong kind: the dish
    // must then not be stored.
    static std::optional<DishPojo> fromJson(const Json &obj, QString *error = nullptr);
    // A tblDishItemNew row; applyMembership keeps membership-card offers.
    static DishPojo fromMap(const QVariantMap &row, bool applyMembership);

    // Where a select's dish columns are, found by name once for all its rows.
    class RowColumns
    {
    public:
        explicit RowColumns(const QSqlRecord &record);

    private:
        friend class DishPojo;
        std::vector<int> m_at; // in the reader's order; -1 for a column the select does not give
    };
    // The row a running select is on, read as fromMap reads it, its columns taken by position.
    static DishPojo fromRow(const QSqlQuery &row, const RowColumns &columns, bool applyMembership);
    // The row to insert (column to value; absent columns stay NULL). The talve outlet's rows carry
    // no tax amount.
    QVariantMap toMap(bool talveOutlet = false) const;
    // The same row given column by column, in the table's order.
    void writeRow(bool talveOutlet, const RecordText::RowPut &put) const;
    Json toJson() const;
};
