#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

// The read-only rows of an inventory list: a name and, after it, a detail (a unit, a stock figure).
// A reload or a search replaces the rows at once; the view draws them with InventoryRowDelegate.
class InventoryRowsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, DetailRole };
    struct Row {
        QString name;
        QString detail;
    };

    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<Row> rows);
    const QList<Row> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<Row> m_rows;
};
