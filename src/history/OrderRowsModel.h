#pragma once

#include "history/OrderListModel.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

// Rows of a server list drawn by OrderRowDelegate, already turned into texts: the roles are
// those of OrderListModel. Each row keeps the id of its order.
class OrderRowsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    struct Row {
        QString orderId;
        OrderListModel::RowTexts texts;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void setRows(QList<Row> rows);
    void clear() { setRows({}); }
    // The row, or none.
    const Row *row(int at) const;

private:
    QList<Row> m_rows;
};
