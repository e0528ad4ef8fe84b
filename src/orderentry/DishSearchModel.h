#pragma once

#include "catalog/DishPojo.h"

#include <QAbstractListModel>
#include <QHash>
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
    // A found dish, read with its page of results when first asked for: a text found in most of a
    // large catalog lists at once, its rows read as they are shown.
    const DishPojo &dish(int row) const;

private:
    static constexpr int PAGE = 64;
    QList<qint64> m_rows; // the found dishes' row ids
    mutable QHash<int, QList<DishPojo>> m_pages; // by page number
};
