/*
 * Adds barcode scanning to the shared add pattern. Each catalogue load rebuilds an index from
 * barcode to items; keyboard and camera scans both end in searchStockItem, which looks the code up
 * there and punches a fresh line per match. Scans before the first load find nothing.
 */
#include "inventory/AddStockState.h"

#include "core/AppLocalizations.h"
#include "itemmaster/cuisineDishAPI.h"
#include "platform/CameraScanner.h"
#include "platform/Platform.h"

#include <QPointer>

namespace {

AddEntryState<StockEntryForm>::AddSetup addStockSetup()
{
    using DoneWhen = StockWriteOutcome::DoneWhen;
    AddEntryState<StockEntryForm>::AddSetup s;
    s.form.setup.mode = QStringLiteral("add");
    s.form.setup.totalRow = true;
    s.form.setup.listKey = "stock_update";
    // add_stock and its purchase order carry restaurant_id alone.
    s.form.setup.restUniqueId = false;
    s.form.setup.post = {[](Json body, QObject *ctx) { return cuisineDishAPI::add_stock(std::move(body), ctx); },
        DoneWhen::Status200, QStringLiteral("stock_added"), true};
    s.form.lineJson = &StockItemPojo::addStockJson;
    s.withSupplier = {[](Json body, QObject *ctx) { return cuisineDishAPI::add_stock_supplier(std::move(body), ctx); },
        DoneWhen::Status200, QStringLiteral("stock_added"), true};
    s.messageKey = QStringLiteral("add_stock_alert_msg");
    // A pick still offers its note after the list has been unloaded, unlike on the recipe screen.
    s.noteWhenNotLoaded = true;
    s.forgetSuppliers = true;
    return s;
}

} // namespace

AddStockState::AddStockState(QObject *parent)
    : AddEntryState<StockEntryForm>(addStockSetup(), parent)
{ }

void AddStockState::loaded()
{
    // Replaces the whole index, so barcodes from an earlier read cannot match any more.
    m_byBarcode = barcodeIndex(catalogue());
    AddEntryState<StockEntryForm>::loaded();
}

// Items sharing a code are kept together in catalogue order: two items with "123" give one key
// with two entries, and one scan adds two lines. Items without a barcode are left out.
QHash<QString, QList<StockItemPojo>> AddStockState::barcodeIndex(const QList<CatInventoryPojo> &categories)
{
    QHash<QString, QList<StockItemPojo>> index;
    for (const CatInventoryPojo &category : categories)
        for (const StockItemPojo &item : category.inventoryItemData)
            if (!item.barcodeNo.isEmpty())
                index[item.barcodeNo].append(item);
    return index;
}

void AddStockState::wedgeScan(const QString &text, bool stripOnScreen)
{
    if (!stripOnScreen || text.isEmpty())
        return;
    searchStockItem(text);
}

QCoro::Task<void> AddStockState::cameraScan()
{
    // The state may go while the camera is open, so it is checked before the result is used.
    QPointer<EntryStateBase> self(this);
    const QString text = co_await Platform::cameraScanner().scan(tr_("cancel"));
    if (!self || text == CameraScanner::CANCELLED)
        co_return;
    searchStockItem(text);
}

void AddStockState::searchStockItem(const QString &code)
{
    if (code.isEmpty())
        return;
    // constFind leaves the index untouched, where operator[] would insert an empty entry for each
    // unknown code.
    const auto found = m_byBarcode.constFind(code);
    if (found == m_byBarcode.constEnd())
        return;
    for (const StockItemPojo &item : *found)
        punch(getItemStock(item));
}

// Works on a copy, so the indexed item keeps its own values for the next scan.
StockItemPojo AddStockState::getItemStock(const StockItemPojo &item)
{
    StockItemPojo line = item.asLine();
    line.addStock = QStringLiteral("1");
    line.stockDate = QString();
    line.totalPrice = QStringLiteral("0");
    line.batchNo = QString();
    line.mfgDate = QString();
    line.expDate = QString();
    line.comment = QString();
    // Items not sold by weight get an empty unit, so none is carried over from the catalogue item.
    line.unitId = item.isWeight() ? item.purchasedUnitId : QString();
    line.unitName = item.isWeight() ? item.purchasedUnitName : QString();
    return line;
}
