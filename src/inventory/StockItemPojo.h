#pragma once

#include "core/Json.h"

#include <QMetaType>
#include <QString>
#include <optional>

// A stock item of the service, and a stock line built from one. Every value is the text the
// service sent (ids and figures in their text form) or the text the line dialog took; numbers are
// read only where a line is turned into a write.
class StockItemPojo
{
public:
    QString stockItemId;
    QString stockItemName;
    QString barcodeNo;
    QString prodctNo;
    QString soldBy; // "weight", or counted by piece
    QString stockExpiryModule; // "on" in any case: tracked by batch and expiry date
    QString purchasedUnitId;
    QString purchasedUnitName;
    QString usedUnitId;
    QString usedUnitName;
    QString actualStock; // in the purchased unit; empty on a line

    // The line fields.
    QString addStock;
    QString stockDate; // yyyy-MM-dd
    QString totalPrice;
    OptText unitId; // the chosen unit of a weight item, "" for a piece item, absent on a catalogue item
    QString unitName;
    QString mfgDate;
    QString expDate;
    QString batchNo;
    QString comment;

    bool isWeight() const { return soldBy == u"weight"; }

    // A line of this item: every catalogue field but the stock figure, no line values yet.
    StockItemPojo asLine() const;

    static std::optional<StockItemPojo> fromJson(const Json &obj, QString *error = nullptr);

    // One line of each write, keys in the order the service reads them, every value a text.
    Json addStockJson() const;
    Json requestStockJson() const;
    Json minusStockJson() const;
    Json reconcileStockJson() const;

    // A value in its text form; missing or null give "" (the screens show it as it is).
    static QString textForm(JsonText::Reader &r, const char *key);
};

// Dialogs hand the line back in a QVariant; declared with the type, so every user sees it first.
Q_DECLARE_METATYPE(StockItemPojo)
