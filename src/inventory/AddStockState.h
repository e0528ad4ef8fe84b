#pragma once

#include "inventory/AddEntryState.h"

#include <QHash>

// The add item stock screen's state (route "AddItemStock"): the add pattern over the categories,
// and scans. A scanned code adds a line for each item that carries it.
class AddStockState : public AddEntryState<StockEntryForm>
{
public:
    explicit AddStockState(QObject *parent = nullptr);

    // A keyboard-wedge scan; taken only while the strip behind the search field is on screen.
    void wedgeScan(const QString &text, bool stripOnScreen);
    // One camera scan; a cancelled one changes nothing.
    QCoro::Task<void> cameraScan();
    // A line of quantity 1 for each item whose barcode is exactly `code`.
    void searchStockItem(const QString &code);
    // The line a scan adds: quantity "1", no date, price "0", a weight item in its purchase unit.
    static StockItemPojo getItemStock(const StockItemPojo &item);
    // The items of the catalogue by barcode, made once per read.
    const QHash<QString, QList<StockItemPojo>> &byBarcode() const { return m_byBarcode; }
    static QHash<QString, QList<StockItemPojo>> barcodeIndex(const QList<CatInventoryPojo> &categories);

protected:
    void loaded() override;

private:
    QHash<QString, QList<StockItemPojo>> m_byBarcode;
};
