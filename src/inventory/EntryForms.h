#pragma once

#include "core/Json.h"
#include "inventory/CatInventoryPojo.h"
#include "inventory/ReceipeStockPojo.h"
#include "inventory/StockItemPojo.h"
#include "inventory/StockWriteOutcome.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

// The texts of a chosen line's row: the name and the quantity with its unit, then the date when
// there is one and the price.
struct EntryLineTexts {
    QString name;
    QString quantity;
    QString date;
    QString price;
    QString stock; // the item's stock as last read, shown after a write of unknown fate; else ""
};

// How chosen lines add up when a new line meets one of the same key.
namespace EntryMerge {

// Two quantities read as decimals, written as the screens write a computed quantity ("3.0").
// A text that reads as no number counts 0.
QString sumQuantity(const QString &a, const QString &b);
// Two line totals added, written with the longer decimals of the two ("30" and "50.25" give
// "80.25", "30" and "50" give "80"). An empty total (or a lone ".") counts 0; two of them stay "".
QString sumTotal(const QString &a, const QString &b);
// Two unit prices read as numbers ("25" and "25.0" are one price; empty counts 0).
bool samePrice(const QString &a, const QString &b);

} // namespace EntryMerge

// The item form of the entry screens: categories of stock items from
// get_inventory_item_category_wise, StockDialog lines.
struct StockEntryForm {
    using Line = StockItemPojo;
    using Entry = CatInventoryPojo;

    // A map reply keeps the categories of the last list.
    static constexpr bool emptiesOnAnyReply = false;

    static QCoro::Task<Json> fetch();
    static std::optional<Entry> read(const Json &element, QString *error);
    // The lower-cased texts the search looks in: the category name, then each item's name,
    // barcode and product number.
    static QStringList searchTexts(const Entry &category);
    // Same item and date, and the same unit for an item sold by weight.
    static bool sameKey(const Line &a, const Line &b);
    // `added` merged into `into` when their keys are equal: quantities and totals added, every
    // other field of `into` kept. False (nothing changed) when they may not merge.
    static bool merge(Line &into, const Line &added);
    static QString quantity(const Line &line) { return line.addStock; }
    static EntryLineTexts texts(const Line &line);
    // The stock of the line's item in the catalogue as read ("" when it is not there).
    static QString stockOf(const QList<Entry> &catalogue, const Line &line);
    // The item's stock figure as read, in its purchased unit ("" when it is not there).
    static QString stockFigure(const QList<Entry> &catalogue, const QString &itemId);
    // The line as the stock tells of it, its item's stock as the catalogue has it.
    static StockWriteOutcome::Line writeLine(const QList<Entry> &catalogue, const Line &line);
};

// The recipe form: the flat list of raw materials from get_recipe_item, ReceipeDialog lines.
struct RecipeEntryForm {
    using Line = ReceipeStockPojo;
    using Entry = ReceipeStockPojo;

    // Any reply first empties the list.
    static constexpr bool emptiesOnAnyReply = true;

    static QCoro::Task<Json> fetch();
    static std::optional<Entry> read(const Json &element, QString *error);
    // The name only.
    static QStringList searchTexts(const Entry &material);
    // Same material, date and unit.
    static bool sameKey(const Line &a, const Line &b);
    // Quantities added; unit prices cannot be, so lines of different prices do not merge.
    static bool merge(Line &into, const Line &added);
    static QString quantity(const Line &line) { return line.addStock; }
    static EntryLineTexts texts(const Line &line);
    static QString stockOf(const QList<Entry> &catalogue, const Line &line);
    static QString stockFigure(const QList<Entry> &catalogue, const QString &itemId);
    static StockWriteOutcome::Line writeLine(const QList<Entry> &catalogue, const Line &line);
};
