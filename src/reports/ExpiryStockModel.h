#pragma once

#include "core/Json.h"
#include "inventory/ExpiryStockRow.h"

#include <QAbstractListModel>
#include <QList>
#include <array>

// The batches of the expiry-date stock report, one row each in reply order: the three columns
// (item and days left, added and remaining stock, the two dates) of two lines each.
class ExpiryStockModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // A column's two lines, joined by a line break.
    enum Role { ItemRole = Qt::UserRole + 1, StockRole, DateRole };
    using Cells = std::array<ExpiryStockRow::Column, 3>;

    using QAbstractListModel::QAbstractListModel;

    void setRows(const Json &rows);
    const QList<Cells> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<Cells> m_rows;
};
