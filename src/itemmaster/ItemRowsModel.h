#pragma once

#include "core/Json.h"

#include <QAbstractListModel>
#include <functional>

// Item records (as the service sent them) as rows: the name as Display, and at the right the
// currency text followed by the price exactly as received.
class ItemRowsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { PriceRole = Qt::UserRole + 1 };

    // `currency` is asked at every read: the outlet's settings may change under the list.
    explicit ItemRowsModel(std::function<QString()> currency, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void setItems(Json items);
    const Json &items() const { return m_items; }
    // None outside the rows.
    const Json *item(int row) const;

    // "Rs " and 120.5 -> "Rs 120.5": no rounding, no formatting.
    static QString priceText(const Json &item, const QString &currency);

private:
    std::function<QString()> m_currency;
    Json m_items = Json::array();
};
