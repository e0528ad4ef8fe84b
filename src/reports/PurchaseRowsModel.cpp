/*
 * Holds the purchase rows as the JSON array they came in and turns a row into display texts when a
 * view asks for a role. Nothing is cached, so a new prefix needs only a repaint.
 */
#include "reports/PurchaseRowsModel.h"

#include "core/PrintFormat.h"
#include "reports/ReportText.h"

int PurchaseRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PurchaseRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_rows.size())
        return {};
    const Json &row = m_rows.at(size_t(index.row()));
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return ReportText::plain(row, "stock_item_name");
    case StartLinesRole:
        return startLines(row);
    case EndLinesRole:
        return endLines(row, m_prefix);
    default:
        return {};
    }
}

void PurchaseRowsModel::setRows(Json rows)
{
    beginResetModel();
    // Anything but an array becomes an empty one, so rowCount() and data() can rely on an array.
    m_rows = rows.is_array() ? std::move(rows) : Json::array();
    endResetModel();
}

void PurchaseRowsModel::clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows = Json::array();
    endResetModel();
}

void PurchaseRowsModel::setPrefix(const QString &prefix)
{
    if (prefix == m_prefix)
        return;
    m_prefix = prefix;
    // Only the end lines carry the prefix. Without rows there is no last index to name.
    if (!m_rows.empty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {EndLinesRole});
}

QStringList PurchaseRowsModel::startLines(const Json &row)
{
    QStringList lines;
    // A missing line leaves no hole: with only "created_at" filled, the date is the first and
    // single line.
    for (const char *key : {"prodct_no", "purchase_order_no", "created_at"}) {
        const QString text = ReportText::plain(row, key);
        if (!text.isEmpty())
            lines << text;
    }
    return lines;
}

QStringList PurchaseRowsModel::endLines(const Json &row, const QString &prefix)
{
    const QString unit = ReportText::plain(row, "purchase_stock_unit");
    // Quantity 5, unit "kg" and price 20 give "5 kg" and "20/kg". The list has three entries even
    // when fields are empty.
    return {ReportText::plain(row, "purchase_stock") + u' ' + unit,
        ReportText::plain(row, "per_unit_price") + u'/' + unit,
        prefix + PrintFormat::setFormat(ReportText::plain(row, "purchase_total_price"))};
}
