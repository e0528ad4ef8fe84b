/*
 * Gives the entry screens what differs between stock items and recipe materials: how the catalogue
 * is fetched, read and searched, when two chosen lines become one, and what a row or a write
 * report says. `merge` relies on `sameKey` and on the number helpers of EntryMerge, while
 * `writeLine` joins a line to the stock that `stockFigure` finds. Nothing here keeps state, so
 * callers pass the catalogue in wherever a lookup is needed.
 */
#include "inventory/EntryForms.h"

#include "inventory/InvRowText.h"
#include "itemmaster/cuisineDishAPI.h"

#include <algorithm>
#include <cmath>

namespace {

// A typed figure as a number; none for a text without one (empty, ".", letters).
std::optional<double> entryFigure(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The digits a typed figure has after its point.
int entryDecimals(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype point = t.indexOf(u'.');
    // "1.25" has 4 characters and its point at 1, which gives 2; "5." gives 0.
    return point < 0 ? 0 : int(t.size() - point - 1);
}

QString entryUnit(const StockItemPojo &line)
{
    return line.unitId.value_or(QString());
}

} // namespace

namespace EntryMerge {

QString sumQuantity(const QString &a, const QString &b)
{
    return JsonText::number(entryFigure(a).value_or(0) + entryFigure(b).value_or(0));
}

QString sumTotal(const QString &a, const QString &b)
{
    const std::optional<double> x = entryFigure(a);
    const std::optional<double> y = entryFigure(b);
    if (!x && !y)
        return QString();
    // Only a text that reads as a number sets the decimals: "a.bc" and "12.5" give 1 decimal and
    // the sum "12.5".
    const int decimals = std::max(x ? entryDecimals(a) : 0, y ? entryDecimals(b) : 0);
    // The fixed format also rounds away binary noise: "0.1" and "0.2" give "0.3", not
    // 0.30000000000000004.
    return QString::number(x.value_or(0) + y.value_or(0), 'f', decimals);
}

bool samePrice(const QString &a, const QString &b)
{
    // Empty is handled before parsing, because `entryFigure` gives nothing for it, just as for
    // letters, and only the empty text may count as 0.
    const std::optional<double> x = a.trimmed().isEmpty() ? std::optional(0.0) : entryFigure(a);
    const std::optional<double> y = b.trimmed().isEmpty() ? std::optional(0.0) : entryFigure(b);
    // A text that is no number equals only the same text: "abc" matches " abc " but not "0" or "".
    if (!x || !y)
        return a.trimmed() == b.trimmed();
    return *x == *y;
}

} // namespace EntryMerge

QCoro::Task<Json> StockEntryForm::fetch()
{
    return cuisineDishAPI::getCatInventoryItem();
}

std::optional<CatInventoryPojo> StockEntryForm::read(const Json &element, QString *error)
{
    return CatInventoryPojo::fromJson(element, error);
}

QStringList StockEntryForm::searchTexts(const CatInventoryPojo &category)
{
    QStringList texts;
    // Room for the category name and three fields per item; empty fields are skipped, so this is
    // the upper bound.
    texts.reserve(1 + 3 * category.inventoryItemData.size());
    texts.append(category.cuisineName.toLower());
    for (const StockItemPojo &item : category.inventoryItemData)
        for (const QString *field : {&item.stockItemName, &item.barcodeNo, &item.prodctNo})
            if (!field->isEmpty())
                texts.append(field->toLower());
    return texts;
}

bool StockEntryForm::sameKey(const StockItemPojo &a, const StockItemPojo &b)
{
    if (a.stockItemId != b.stockItemId || a.stockDate != b.stockDate)
        return false;
    // Both lines are the same item by now, so asking `a` alone whether it is sold by weight is
    // enough.
    return !a.isWeight() || entryUnit(a) == entryUnit(b);
}

bool StockEntryForm::merge(StockItemPojo &into, const StockItemPojo &added)
{
    // The test comes before the first write, so a refused merge leaves `into` as it was.
    if (!sameKey(into, added))
        return false;
    // 2 for "30" and 3 for "50.25" become 5 for "80.25".
    into.addStock = EntryMerge::sumQuantity(into.addStock, added.addStock);
    // Both are what was paid for each part: the merged line cost their sum.
    into.totalPrice = EntryMerge::sumTotal(into.totalPrice, added.totalPrice);
    return true;
}

// The last field, the stock, stays empty: there is no catalogue here to look it up in.
EntryLineTexts StockEntryForm::texts(const StockItemPojo &line)
{
    return {line.stockItemName, InvRowText::withUnit(line.addStock, line.unitName), line.stockDate, line.totalPrice,
        QString()};
}

// The first item with the line's id wins, even if a later category lists it again. The result is
// the row's display text; `stockFigure` gives the bare figure.
QString StockEntryForm::stockOf(const QList<CatInventoryPojo> &catalogue, const StockItemPojo &line)
{
    for (const CatInventoryPojo &category : catalogue)
        for (const StockItemPojo &item : category.inventoryItemData)
            if (item.stockItemId == line.stockItemId)
                return InvRowText::itemStock(item);
    return QString();
}

QString StockEntryForm::stockFigure(const QList<CatInventoryPojo> &catalogue, const QString &itemId)
{
    for (const CatInventoryPojo &category : catalogue)
        for (const StockItemPojo &item : category.inventoryItemData)
            if (item.stockItemId == itemId)
                return item.actualStock;
    return QString();
}

// The stock figure is in the purchased unit, so the quantity, typed in the line's own unit, goes
// through `inStockUnit` with both unit ids of the item.
StockWriteOutcome::Line StockEntryForm::writeLine(const QList<CatInventoryPojo> &catalogue, const StockItemPojo &line)
{
    return {line.stockItemId, line.stockItemName, line.purchasedUnitName, stockFigure(catalogue, line.stockItemId),
        StockWriteOutcome::inStockUnit(line.addStock, entryUnit(line), line.purchasedUnitId, line.usedUnitId)};
}

QCoro::Task<Json> RecipeEntryForm::fetch()
{
    return cuisineDishAPI::get_recipe_item();
}

std::optional<ReceipeStockPojo> RecipeEntryForm::read(const Json &element, QString *error)
{
    return ReceipeStockPojo::fromJson(element, error);
}

QStringList RecipeEntryForm::searchTexts(const ReceipeStockPojo &material)
{
    // A material without a name matches no search.
    return material.recipeItemName.isEmpty() ? QStringList() : QStringList {material.recipeItemName.toLower()};
}

bool RecipeEntryForm::sameKey(const ReceipeStockPojo &a, const ReceipeStockPojo &b)
{
    // Unlike in the item form, the unit counts for every material, not just for weighed ones.
    return a.recipeItemId == b.recipeItemId && a.stockDate == b.stockDate && a.unitId == b.unitId;
}

bool RecipeEntryForm::merge(ReceipeStockPojo &into, const ReceipeStockPojo &added)
{
    // The price is per unit and stays as it is, so it holds for the sum only when both lines share
    // it: 2 at "25" and 3 at "25.0" become 5 at "25".
    if (!sameKey(into, added) || !EntryMerge::samePrice(into.price, added.price))
        return false;
    into.addStock = EntryMerge::sumQuantity(into.addStock, added.addStock);
    return true;
}

EntryLineTexts RecipeEntryForm::texts(const ReceipeStockPojo &line)
{
    return {line.recipeItemName, InvRowText::withUnit(line.addStock, line.unitName), line.stockDate, line.price,
        QString()};
}

QString RecipeEntryForm::stockOf(const QList<ReceipeStockPojo> &catalogue, const ReceipeStockPojo &line)
{
    for (const ReceipeStockPojo &material : catalogue)
        if (material.recipeItemId == line.recipeItemId)
            return InvRowText::recipeStock(material);
    return QString();
}

// The two unit ids decide which field is the stock: `inStock` when they are equal, else
// `actualStock`. It must follow the same choice as the row, or a report would name another figure
// than the screen.
QString RecipeEntryForm::stockFigure(const QList<ReceipeStockPojo> &catalogue, const QString &itemId)
{
    for (const ReceipeStockPojo &material : catalogue)
        if (material.recipeItemId == itemId)
            // The figure the row shows (InvRowText::recipeStock).
            return material.purchasedUnitId == material.usedUnitId ? material.inStock : material.actualStock;
    return QString();
}

StockWriteOutcome::Line RecipeEntryForm::writeLine(
    const QList<ReceipeStockPojo> &catalogue, const ReceipeStockPojo &line)
{
    return {line.recipeItemId, line.recipeItemName, line.purchasedUnitName, stockFigure(catalogue, line.recipeItemId),
        StockWriteOutcome::inStockUnit(line.addStock, line.unitId, line.purchasedUnitId, line.usedUnitId)};
}
