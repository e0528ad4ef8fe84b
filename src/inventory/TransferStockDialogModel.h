#pragma once

#include "core/Json.h"
#include "inventory/ItemPojo.h"

#include <QList>
#include <QString>
#include <optional>

// The transfer line dialog without its widgets: the quantity, the unit of an item sold by weight,
// the batch of an item held in batches, the check on confirm and the line it returns.
class TransferStockDialogModel
{
public:
    struct Unit {
        QString id;
        QString name;
    };

    // `item`: a row of the item list (a new line) or the chosen line itself (edit).
    TransferStockDialogModel(ItemPojo item, bool edit);

    const ItemPojo &item() const { return m_item; }
    bool isEdit() const { return m_edit; }
    // The item's name, a blank and its purchased unit's name.
    QString title() const;

    // Batches apply when stock_expiry, brand_stock_expiry and the item's module are all "on", in
    // any case; only then are they asked for.
    bool batchesApply() const { return m_batchFlag; }
    // The reply of get_item_wise_batch_list: a list gives the batches (and the chosen one), any
    // other reply none.
    void setBatches(const Json &reply);
    const QList<Json> &batches() const { return m_batches; }
    const std::optional<Json> &chosenBatch() const { return m_chosen; }
    void chooseBatch(const Json &batch) { m_chosen = batch; }
    bool showsBatch() const { return m_batchFlag && !m_batches.isEmpty(); }
    // A batch as the field and the picker show it: batch_no, "-", quantity, then `suffix`.
    static QString batchText(const Json &batch, const QString &suffix);
    // The purchased unit's name for an item sold by weight (a batch counts in it), else "".
    QString batchSuffix() const;
    QString chosenBatchText() const;

    // Only an item sold by weight with a purchase unit takes a unit; the other unit shows when it
    // is another one.
    bool showsUnits() const;
    QList<Unit> units() const;

    QString quantity;
    QString unitId; // the selected unit of an item sold by weight

    // "empty_qty" for an empty quantity or a lone point, else "".
    QString quantityProblem() const;
    ItemPojo line() const;

private:
    ItemPojo m_item;
    bool m_edit;
    bool m_batchFlag = false;
    QList<Json> m_batches;
    std::optional<Json> m_chosen;
};
