#pragma once

#include "core/Json.h"

#include <QMetaType>
#include <QString>
#include <optional>

// A row of the transfer item list, and a chosen transfer line made from one. Ids are held in their
// text form ("null" when the service left them out); the other values are texts or absent.
class ItemPojo
{
public:
    QString itemId; // sent as stock_item_id
    OptText itemName;
    OptText soldBy; // "weight": the unit is part of the line
    QString purchasedUnitId; // "0": none
    QString usedUnitId;
    OptText purchasedUnitName;
    OptText usedUnitName;
    QString unitId; // on a line: the chosen unit, "" when the unit is not part of the line
    OptText unitName;
    OptText transferStock; // on a line: the quantity
    OptText stockExpiryModule; // "on" in any case: the stock is held in batches
    OptText batchId; // on a line: the chosen batch
    OptText barcodeNo;
    OptText actualStock; // on a list row: what this outlet holds, in the purchased unit

    bool isWeight() const { return soldBy == u"weight"; }
    QString name() const { return itemName.value_or(QString()); }

    // Never fails on a map: a number under a text key is taken in its text form (only a value that
    // is not a map is refused).
    static std::optional<ItemPojo> fromJson(const Json &obj, QString *error = nullptr);

    // The line's object of a transfer post: stock_item_id, stock ("0" when empty), unit_id ("0"
    // when empty) and batch_id only when the line has one, every value a text.
    Json transferJson() const;
};

// Dialogs hand the line back in a QVariant; declared with the type, so every user sees it first.
Q_DECLARE_METATYPE(ItemPojo)
