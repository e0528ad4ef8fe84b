#pragma once

#include "printing/DBKP.h"

#include <QAbstractListModel>

// The KOT log as a list: each row's order number above its time. Only the row ids and these two
// texts are read; a ticket itself is read when its entry opens.
class KotListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, OrderNoRole, OrderTimeRole };

    using QAbstractListModel::QAbstractListModel;

    // Reads the log again.
    void load();
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The stored entry of a row; none for a row that is not there (any more).
    std::optional<KOPojo> entry(int row) const;

private:
    QList<DBKP::Heading> m_rows;
};
