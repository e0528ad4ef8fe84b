/*
 * Compares each new list of row texts with the one it holds and reports the narrowest change it
 * recognises: changed rows, one row appended, one row removed, or a full reset for anything else.
 * Views then read the texts back through data(), one role per text.
 */
#include "inventory/InvLinesModel.h"

namespace {

bool sameLineTexts(const EntryLineTexts &a, const EntryLineTexts &b)
{
    return a.name == b.name && a.quantity == b.quantity && a.date == b.date && a.price == b.price && a.stock == b.stock;
}

// The first row from which two lists differ.
qsizetype firstLineDifference(const QList<EntryLineTexts> &a, const QList<EntryLineTexts> &b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && sameLineTexts(a.at(i), b.at(i)))
        ++i;
    return i;
}

} // namespace

void InvLinesModel::setRows(QList<EntryLineTexts> rows)
{
    const qsizetype from = firstLineDifference(m_rows, rows);
    if (rows.size() == m_rows.size()) {
        if (from == rows.size())
            return;
        m_rows = std::move(rows);
        emit dataChanged(index(int(from)), index(int(m_rows.size() - 1)));
        return;
    }
    // Only a row added at the end counts as an insert; one added higher up falls through to the
    // reset.
    if (rows.size() == m_rows.size() + 1 && from == m_rows.size()) {
        beginInsertRows({}, int(from), int(from));
        m_rows = std::move(rows);
        endInsertRows();
        return;
    }
    // Skipping the first differing old row must make the rest match: A B C to A C gives from 1,
    // and C against C matches for 1 = 2 - 1 rows.
    if (rows.size() + 1 == m_rows.size()
        && firstLineDifference(m_rows.mid(from + 1), rows.mid(from)) == rows.size() - from) {
        beginRemoveRows({}, int(from), int(from));
        m_rows = std::move(rows);
        endRemoveRows();
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int InvLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant InvLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const EntryLineTexts &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Joins the texts with blanks; simplified() closes the gaps that empty ones leave.
        return QStringList {row.name, row.quantity, row.date, row.price, row.stock}.join(u' ').simplified();
    case NameRole:
        return row.name;
    case QuantityRole:
        return row.quantity;
    case DateRole:
        return row.date;
    case PriceRole:
        return row.price;
    case StockRole:
        return row.stock;
    default:
        return {};
    }
}
