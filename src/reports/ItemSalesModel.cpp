/*
 * Serves sold lines to a list view, one text per role, with the texts built from the stored
 * records when a view asks for them. A missing field counts as empty text, so an incomplete record
 * still takes its row. setLines() and clear() swap the records inside a model reset, which makes
 * attached views drop their old indexes.
 */
#include "reports/ItemSalesModel.h"

#include "core/PrintFormat.h"

int ItemSalesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant ItemSalesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const RItemSalePojo &line = m_lines.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case FirstLineRole:
        return firstLine(line);
    case OrderNoRole:
        return line.orderNo.value_or(QString());
    case PriceRole:
        return priceText(line);
    case PayModeRole:
        return line.payMode.value_or(QString());
    default:
        return {};
    }
}

void ItemSalesModel::setLines(QList<RItemSalePojo> lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void ItemSalesModel::clear()
{
    if (m_lines.isEmpty())
        return;
    beginResetModel();
    m_lines.clear();
    endResetModel();
}

QString ItemSalesModel::firstLine(const RItemSalePojo &line)
{
    // Dish "Tea" with number "12" and quantity "3" reads "Tea(12)  x 3".
    QString text = line.dishName.value_or(QString());
    if (JsonText::filled(line.prodctNo))
        text += u'(' + *line.prodctNo + u')';
    return text + QStringLiteral("  x ") + line.quantity.value_or(QString());
}

QString ItemSalesModel::priceText(const RItemSalePojo &line)
{
    return PrintFormat::setFormat(line.price.value_or(QString()));
}
