/*
 * Holds the rules of the stock line form apart from its widgets. The constructor sets the opening
 * values from the item, the edit flag and the mode. The form then follows shows(), units() and the
 * date limits, and changes the public texts and, through setDate(), the dates. check() names the
 * fields that fail, and line() builds the result from the item and the current values.
 */
#include "inventory/StockDialogModel.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"

namespace {

const QString kStockDateFormat = QStringLiteral("yyyy-MM-dd");

// Empty text and text that is no real date both give none, so "2024-02-30" counts as not set
// instead of travelling on as an invalid QDate.
std::optional<QDate> stockDateOf(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QDate d = QDate::fromString(text, kStockDateFormat);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

bool stockOn(const QString &text)
{
    return text.toLower() == u"on";
}

} // namespace

StockDialogModel::StockDialogModel(StockItemPojo item, bool edit, QString mode, QDate today)
    : m_item(std::move(item))
    , m_edit(edit)
    , m_mode(std::move(mode))
    , m_today(today)
{
    // An edited line brings its own values back; a new one starts with today as its stock date, no
    // quantity and, for a weight item, the purchased unit.
    if (m_edit) {
        quantity = m_item.addStock;
        m_mfgDate = stockDateOf(m_item.mfgDate);
        m_expDate = stockDateOf(m_item.expDate);
        m_stockDate = stockDateOf(m_item.stockDate);
        price = m_item.totalPrice;
        batchNo = m_item.batchNo;
        comment = m_item.comment;
        if (m_item.isWeight())
            unitId = m_item.unitId.value_or(QString());
    } else {
        if (m_item.isWeight())
            unitId = m_item.purchasedUnitId;
        m_stockDate = m_today;
    }
    // Worked out once, so the batch fields cannot come or go on an open form when a setting
    // changes.
    m_expiryFields = m_mode == u"add" && stockOn(KeyConst::retriveString(SettingKey::StockExpiry))
        && stockOn(m_item.stockExpiryModule) && stockOn(KeyConst::retriveString(SettingKey::BrandStockExpiry));
}

QString StockDialogModel::title() const
{
    return m_item.stockItemName + u' ' + m_item.purchasedUnitName;
}

// For example, a weight item under "reconcile" gets quantity, unit and comment, while under
// "request" it gets the quantity alone.
bool StockDialogModel::shows(Field field) const
{
    const bool add = m_mode == u"add";
    switch (field) {
    case Field::Quantity:
        return true;
    case Field::Date:
        return add || m_mode == u"minus";
    case Field::Unit:
        return m_item.isWeight() && (m_mode == u"minus" || m_mode == u"reconcile");
    case Field::Price:
        return add;
    case Field::Batch:
    case Field::MfgDate:
    case Field::ExpDate:
        return add && m_expiryFields;
    case Field::Comment:
        return m_mode != u"request";
    }
    return false;
}

QList<StockDialogModel::Unit> StockDialogModel::units() const
{
    return unitsOf(m_item.purchasedUnitId, m_item.purchasedUnitName, m_item.usedUnitId, m_item.usedUnitName);
}

QList<StockDialogModel::Unit> StockDialogModel::unitsOf(
    const QString &purchasedId, const QString &purchasedName, const QString &usedId, const QString &usedName)
{
    QList<Unit> out {{purchasedId, purchasedName}};
    // Compared by id, so two units that share a name but not an id are both offered.
    if (usedId != purchasedId)
        out.append({usedId, usedName});
    return out;
}

// With a today of 2024-03-10 the expiry date may go up to 2044-03-10, the other dates up to
// 2024-03-11.
QDate StockDialogModel::lastDate(Field field) const
{
    return field == Field::ExpDate ? m_today.addYears(20) : m_today.addDays(1);
}

std::optional<QDate> StockDialogModel::date(Field field) const
{
    switch (field) {
    case Field::MfgDate:
        return m_mfgDate;
    case Field::ExpDate:
        return m_expDate;
    default:
        return m_stockDate;
    }
}

QDate StockDialogModel::initialDate(Field field) const
{
    return date(field).value_or(m_today);
}

// Both limits are inclusive. A date outside them is dropped without a message and the earlier
// value stays.
void StockDialogModel::setDate(Field field, QDate picked)
{
    if (!picked.isValid() || picked < firstDate() || picked > lastDate(field))
        return;
    if (field == Field::MfgDate)
        m_mfgDate = picked;
    else if (field == Field::ExpDate)
        m_expDate = picked;
    else
        m_stockDate = picked;
}

QString StockDialogModel::dateText(const std::optional<QDate> &d)
{
    return d ? d->toString(kStockDateFormat) : QString(u""_qs);
}

StockDialogModel::Errors StockDialogModel::check() const
{
    return checkLine(quantity, comment, m_mode);
}

// Tests for empty text only; whether the quantity is a number is not decided here.
StockDialogModel::Errors StockDialogModel::checkLine(
    const QString &quantity, const QString &comment, const QString &mode)
{
    Errors e;
    if (quantity.isEmpty())
        e.quantity = QStringLiteral("empty_qty");
    if (mode == u"reconcile" && comment.isEmpty())
        e.comment = QStringLiteral("empty_comment");
    return e;
}

StockItemPojo StockDialogModel::line() const
{
    // asLine() brings no line values, so each of them has to be set below.
    StockItemPojo l = m_item.asLine();
    l.addStock = quantity;
    l.stockDate = dateText(m_stockDate);
    l.mfgDate = dateText(m_mfgDate);
    l.expDate = dateText(m_expDate);
    l.batchNo = batchNo;
    l.comment = comment;
    l.totalPrice = price;
    if (m_item.isWeight()) {
        // Whatever is not the purchased unit counts as the used one: with purchased "3" and used
        // "7", a unitId of "7" gives the used id and name.
        const bool purchased = unitId == m_item.purchasedUnitId;
        l.unitId = purchased ? m_item.purchasedUnitId : m_item.usedUnitId;
        l.unitName = purchased ? m_item.purchasedUnitName : m_item.usedUnitName;
    } else {
        // Set but empty, which differs from absent: the minus and reconcile writes test for
        // presence, so a piece line sends an empty unit_id.
        l.unitId = QString(u""_qs);
        l.unitName = QString(u""_qs);
    }
    return l;
}
