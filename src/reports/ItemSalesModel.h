#pragma once

#include "orders/RItemSalePojo.h"

#include <QAbstractListModel>
#include <QList>

// The sold lines of the item-wise sales report, one row each in reply order (a day can hold
// thousands). The first line is the dish with its product number in brackets when it has one,
// then "  x " and the quantity; under it the order number. The price is in the outlet's decimal
// places of the moment, with no currency; under it the pay mode.
class ItemSalesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { FirstLineRole = Qt::UserRole + 1, OrderNoRole, PriceRole, PayModeRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void setLines(QList<RItemSalePojo> lines);
    void clear();
    const QList<RItemSalePojo> &lines() const { return m_lines; }

    static QString firstLine(const RItemSalePojo &line);
    static QString priceText(const RItemSalePojo &line);

private:
    QList<RItemSalePojo> m_lines;
};
