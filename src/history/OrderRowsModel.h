#pragma once

#include "core/Json.h"
#include "history/OrderListModel.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <optional>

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

    // The rows of a list reply: each element that reads as a `Pojo` gives `makeRow(pojo)`, one that
    // does not is logged under `what` and left out. `kept` takes an empty object for a list, and
    // anything else (a refusal) as it came where it is an object.
    template <class Pojo, class MakeRow>
    static QList<Row> rowsOf(const Json &reply, std::optional<Json> &kept, const QString &what, MakeRow makeRow)
    {
        QList<Row> rows;
        if (!reply.is_array()) {
            // A refusal or any other value: no rows.
            kept = reply.is_object() ? reply : Json::object();
            return rows;
        }
        kept = Json::object();
        for (const Json &element : reply) {
            QString why;
            std::optional<Pojo> o = Pojo::fromJson(element, &why);
            if (o)
                rows.append(makeRow(std::move(*o)));
            else
                logLeftOut(what, why);
        }
        return rows;
    }

private:
    static void logLeftOut(const QString &what, const QString &why);

    QList<Row> m_rows;
};
