/*
 * Holds the answers of the transfer line dialog and turns them into the line it returns. The
 * constructor settles from the item and the settings whether batches apply; setBatches() then
 * takes the service's reply and picks a starting batch, which chooseBatch() may replace. quantity
 * and unitId are public fields set from outside, and line() reads them together with the chosen
 * batch, so it belongs after the last edit.
 */
#include "inventory/TransferStockDialogModel.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"

namespace {

bool transferOn(const QString &text)
{
    return text.toLower() == u"on";
}

// A batch value as text; a missing or null one shows as nothing.
QString batchValue(const Json &batch, const char *key)
{
    return JsonText::get(batch, key, QString(u""_qs), true);
}

} // namespace

TransferStockDialogModel::TransferStockDialogModel(ItemPojo item, bool edit)
    : m_item(std::move(item))
    , m_edit(edit)
{
    // Reads m_item, because item has already been moved from here.
    if (m_edit)
        quantity = m_item.transferStock.value_or(QString());
    if (m_item.isWeight())
        unitId = m_edit ? m_item.unitId : m_item.purchasedUnitId;
    // The test that stockExpiryModule holds a value must stay ahead of its dereference; an item
    // without one gets no batches.
    m_batchFlag = transferOn(KeyConst::retriveString(SettingKey::StockExpiry)) && m_item.stockExpiryModule
        && transferOn(*m_item.stockExpiryModule) && transferOn(KeyConst::retriveString(SettingKey::BrandStockExpiry));
}

QString TransferStockDialogModel::title() const
{
    return m_item.name() + u' ' + m_item.purchasedUnitName.value_or(QString());
}

void TransferStockDialogModel::setBatches(const Json &reply)
{
    // Cleared before the checks, so a reply that is no list also drops the earlier batches and the
    // earlier choice.
    m_batches.clear();
    m_chosen.reset();
    if (!m_batchFlag || !reply.is_array())
        return;
    for (const Json &row : reply)
        if (row.is_object())
            m_batches.append(row);
    if (m_edit && m_item.batchId) {
        for (const Json &b : std::as_const(m_batches)) {
            // Ids are compared as text, the form in which batchId is held.
            if (b.contains("id") && JsonText::text(b.at("id")) == *m_item.batchId) {
                m_chosen = b;
                break;
            }
        }
    }
    // A new line, a line without a batch, or a batch that is gone: the first one.
    if (!m_chosen && !m_batches.isEmpty())
        m_chosen = m_batches.first();
}

QString TransferStockDialogModel::batchText(const Json &batch, const QString &suffix)
{
    // batch_no B7, quantity 12 and suffix kg read as B7-12kg.
    return batchValue(batch, "batch_no") + u'-' + batchValue(batch, "quantity") + suffix;
}

QString TransferStockDialogModel::batchSuffix() const
{
    // A batch holds its quantity in the unit the stock is kept in, the purchased one.
    return m_item.isWeight() ? m_item.purchasedUnitName.value_or(QString()) : QString();
}

QString TransferStockDialogModel::chosenBatchText() const
{
    return m_chosen ? batchText(*m_chosen, batchSuffix()) : QString();
}

bool TransferStockDialogModel::showsUnits() const
{
    return m_item.isWeight() && m_item.purchasedUnitId != u"0";
}

QList<TransferStockDialogModel::Unit> TransferStockDialogModel::units() const
{
    QList<Unit> out {{m_item.purchasedUnitId, m_item.purchasedUnitName.value_or(QString())}};
    // One entry when both unit ids are equal, otherwise two with the purchased unit first.
    if (m_item.usedUnitId != m_item.purchasedUnitId)
        out.append({m_item.usedUnitId, m_item.usedUnitName.value_or(QString())});
    return out;
}

QString TransferStockDialogModel::quantityProblem() const
{
    return quantity.isEmpty() || quantity == u"." ? QStringLiteral("empty_qty") : QString();
}

ItemPojo TransferStockDialogModel::line() const
{
    // Starts from a fresh ItemPojo: a field that is not copied here does not reach the returned
    // line.
    ItemPojo l;
    l.itemId = m_item.itemId;
    l.itemName = m_item.itemName;
    l.purchasedUnitId = m_item.purchasedUnitId;
    l.purchasedUnitName = m_item.purchasedUnitName;
    l.usedUnitId = m_item.usedUnitId;
    l.usedUnitName = m_item.usedUnitName;
    l.soldBy = m_item.soldBy;
    l.stockExpiryModule = m_item.stockExpiryModule;
    l.transferStock = quantity;
    if (m_item.isWeight()) {
        // Any unitId other than the purchased one gives the used unit, id and name together.
        const bool purchased = unitId == m_item.purchasedUnitId;
        l.unitId = purchased ? m_item.purchasedUnitId : m_item.usedUnitId;
        l.unitName = (purchased ? m_item.purchasedUnitName : m_item.usedUnitName).value_or(QString());
    } else {
        l.unitId = QString(u""_qs);
        l.unitName = QString(u""_qs);
    }
    if (m_chosen && m_chosen->contains("id"))
        l.batchId = JsonText::text(m_chosen->at("id"));
    return l;
}
