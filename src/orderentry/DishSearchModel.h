#pragma once

#include "catalog/DishPojo.h"

#include <QAbstractListModel>
#include <QList>

// The dishes of the local catalog that match the search text, in table order.
class DishSearchModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int MIN_CHARS = 2;
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The results emptied, then, from two characters on, every dish whose name, batch number,
    // barcode or product number holds the text. The catalog is read synchronously, so the results
    // always belong to the text as it stands.
    void filterDish(const QString &text);
    const DishPojo &dish(int row) const { return m_results.at(row); }
    const QList<DishPojo> &results() const { return m_results; }

private:
    QList<DishPojo> m_results;
};
