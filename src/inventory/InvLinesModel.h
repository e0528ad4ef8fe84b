#pragma once

#include "inventory/EntryForms.h"

#include <QAbstractListModel>
#include <QList>

// The chosen lines of an entry screen as rows: the name and the quantity, then the date and the
// price. A change of the lines tells the view only what changed (a line added, replaced or
// removed), so the list keeps its place.
class InvLinesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, QuantityRole, DateRole, PriceRole, StockRole };

    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<EntryLineTexts> rows);
    const QList<EntryLineTexts> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<EntryLineTexts> m_rows;
};
