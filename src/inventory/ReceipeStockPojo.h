#pragma once

#include "core/Json.h"

#include <QMetaType>
#include <QString>
#include <optional>

// A recipe raw material of the service, and a recipe line built from one; values as text.
class ReceipeStockPojo
{
public:
    QString recipeItemId;
    QString recipeItemName;
    QString purchasedUnitId;
    QString purchasedUnitName;
    QString usedUnitId;
    QString usedUnitName;
    QString unitId; // on a line: the chosen unit
    QString unitName;
    QString inStock; // shown when the purchased and used units are one unit
    QString actualStock; // shown when they differ
    QString price; // unit price; the add dialog offers it
    QString addStock;
    QString comment;
    QString stockDate; // yyyy-MM-dd

    // A line of this material: its ids, name and units, no line values yet.
    ReceipeStockPojo asLine() const;

    static std::optional<ReceipeStockPojo> fromJson(const Json &obj, QString *error = nullptr);

    // One line of each write, keys in the order the service reads them, every value a text.
    Json addRecipeJson() const;
    Json minusRecipeJson() const;
    Json reconcileRecipeJson() const;
};

// Dialogs hand the line back in a QVariant; declared with the type, so every user sees it first.
Q_DECLARE_METATYPE(ReceipeStockPojo)
