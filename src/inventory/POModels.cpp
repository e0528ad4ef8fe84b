/*
 * Two flat, read-only list models, one for the orders and one for the lines of an order. Their
 * setters replace the whole content inside a model reset, so views drop what they held and ask
 * again. The roles give ready texts, and the display role joins the same texts with spaces.
 */
#include "inventory/POModels.h"

#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"

#include <cmath>

void POListModel::setOrders(QList<POPojo> orders)
{
    beginResetModel();
    m_orders = std::move(orders);
    endResetModel();
}

// The pointer leads into the model's own list and holds until the next setOrders(); copy what is
// needed for longer.
const POPojo *POListModel::order(int row) const
{
    return row >= 0 && row < m_orders.size() ? &m_orders.at(row) : nullptr;
}

int POListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_orders.size());
}

QVariant POListModel::data(const QModelIndex &index, int role) const
{
    const POPojo *o = index.isValid() ? order(index.row()) : nullptr;
    if (!o)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Missing values still take their place in the join, so an order without a date has two
        // spaces between number and status.
        return QStringList {o->purchaseOrderNo.value_or(QString()), o->dateTime.value_or(QString()),
            statusLabel(o->status.value_or(QString()))}
            .join(u' ');
    case NumberRole:
        return o->purchaseOrderNo.value_or(QString());
    case DateRole:
        return o->dateTime.value_or(QString());
    case StatusRole:
        return statusLabel(o->status.value_or(QString()));
    case IdRole:
        return o->id;
    default:
        return {};
    }
}

QString POListModel::statusLabel(const QString &code)
{
    // The reverse of the table in POListState::statusOf(), where pending is the fallback. A code
    // changed in one has to change in the other, or the filter and the shown status disagree.
    static const std::pair<const char *, const char *> labels[]
        = {{"1", "txt_pending"}, {"5", "txt_dispatched"}, {"2", "partially_received"}, {"3", "closed"}};
    for (const auto &[status, key] : labels)
        if (code == QLatin1String(status))
            return tr_(key);
    return code;
}

void POLinesModel::setLines(QList<PurchaseDetails> lines, bool received)
{
    beginResetModel();
    m_lines = std::move(lines);
    // Changed within the same reset as the lines, so a view does not see new lines with the old
    // choice of quantity.
    m_received = received;
    endResetModel();
}

QString POLinesModel::quantity(const PurchaseDetails &line) const
{
    // A received order may have a line with no received quantity; that line falls back to the
    // ordered one.
    return m_received && !line.receivedQty.isEmpty() ? line.receivedQty : line.orderQty;
}

// With 10 ordered, 8 received and a price of 2.50, the total is 8 times 2.50, or 20, whatever the
// service sent. If a number does not parse or the product is not finite, the service's own total
// is shown.
QString POLinesModel::total(const PurchaseDetails &line) const
{
    if (m_received && !line.receivedQty.isEmpty()) {
        // The service may keep the ordered total on a line of which less came.
        const std::optional<double> came = PrintFormat::parseNumber(line.receivedQty);
        const std::optional<double> price = PrintFormat::parseNumber(line.price);
        if (came && price && std::isfinite(*came * *price))
            return PrintFormat::money(*came * *price);
    }
    return PrintFormat::setFormat(line.total);
}

int POLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant POLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const PurchaseDetails &l = m_lines.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QStringList {l.itemName.value_or(QString()), quantity(l), PrintFormat::setFormat(l.price), total(l)}
            .join(u' ');
    case NameRole:
        return l.itemName.value_or(QString());
    case QtyRole:
        return quantity(l);
    case PriceRole:
        return PrintFormat::setFormat(l.price);
    case TotalRole:
        return total(l);
    default:
        return {};
    }
}
