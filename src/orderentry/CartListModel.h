#pragma once

#include "catalog/DishOrderPojo.h"

#include <QAbstractListModel>
#include <optional>

// The cart list's rows over the shared cart lists: every cart line in cart order (new lines and
// lines already sent to the kitchen), then the extra rows: the offer lines, then the coupon line.
// The lists are read again at each reload; between reloads the rows stand as they were read.
class CartListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Kind { NewLine, SentLine, ExtraLine };
    enum Role { KindRole = Qt::UserRole + 1, PositionRole };

    explicit CartListModel(QObject *parent = nullptr);

    // Reads the cart lines, the offer lines and the given coupon line.
    void reload(const std::optional<DishOrderPojo> &couponItem);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    Kind kind(int row) const { return m_rows.at(row).kind; }
    // The line's position in the cart list, or among the extra rows for an extra row (the offer
    // lines' count is the coupon line).
    int position(int row) const { return m_rows.at(row).position; }
    const DishOrderPojo &line(int row) const { return m_rows.at(row).line; }

private:
    struct Row {
        Kind kind;
        int position;
        DishOrderPojo line;
    };
    QList<Row> m_rows;
};
