#pragma once

#include "inventory/POPojo.h"

#include <QAbstractListModel>
#include <QList>

// The rows of the purchase-order list: the number, the date and the status as staff read it.
class POListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { NumberRole = Qt::UserRole + 1, DateRole, StatusRole, IdRole };

    using QAbstractListModel::QAbstractListModel;

    void setOrders(QList<POPojo> orders);
    const QList<POPojo> &orders() const { return m_orders; }
    // The order of a row, or none.
    const POPojo *order(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The status code's label ("1" pending, "5" dispatched, "2" partly received, "3" closed); an
    // unknown code as sent.
    static QString statusLabel(const QString &code);

private:
    QList<POPojo> m_orders;
};

// The read-only lines of a purchase order: the item, the ordered quantity (the received one once
// the order was received), the price and the total as money texts; a received line's total is
// what came times its price.
class POLinesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, QtyRole, PriceRole, TotalRole };

    using QAbstractListModel::QAbstractListModel;

    void setLines(QList<PurchaseDetails> lines, bool received = false);
    const QList<PurchaseDetails> &lines() const { return m_lines; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString quantity(const PurchaseDetails &line) const;
    QString total(const PurchaseDetails &line) const;

    QList<PurchaseDetails> m_lines;
    bool m_received = false;
};
