#pragma once

#include "core/Json.h"
#include "kitchen/KitchenOrderPojo.h"
#include "lan/LanProtocol.h"
#include "orders/OrderDetailPojo.h"

#include <QList>
#include <QString>
#include <optional>

// The kitchen-display JSON that KitchenHelper::addToDb takes: a whole order, or an action on one
// ("finishOrder", "cancelOrder", "removeItem"). Read whole, lines included, before anything is
// stored, so a map that does not read stores nothing. Texts must be texts; null reads as absent.
struct KitchenDisplayMessage {
    enum class Action { Order, Finish, Cancel, RemoveItem };

    // A line of "order": a changed line carries "isnew" false and the detail id of the stored
    // lines it changes; every other line is new.
    struct Line {
        bool changed = false;
        OrderDetailPojo detail;
    };

    Action action = Action::Order;
    // The order's identity in the store: its source's id ("0" without one) and its number.
    QString orderId;
    QString orderNo;
    QString orderTime;
    QString token; // with the display token in brackets
    QString userName;
    QString userId;
    QString orderType;
    QString customer; // name and/or phone, as the kitchen-ticket switches choose
    QString tableId; // table orders only
    QString tableName;
    OptText payModeText;
    // With "removeItem": the comma list of detail ids to remove; unset when the key is missing.
    OptText detailIds;
    QList<Line> lines;

    // The source of table orders, whose later sends merge into the stored order.
    static inline const QString TABLE_SOURCE = LanProtocol::TableOrderSource;

    bool endsOrder() const { return action == Action::Finish || action == Action::Cancel; }
    bool isDelivery() const { return orderType.compare(QLatin1String("delivery"), Qt::CaseInsensitive) == 0; }
    // The order row stored for it (aggregator orders show their payment text as the type).
    KitchenOrderPojo record() const;

    // None, with the reason in *error, when the text is not a map or a value is of the wrong kind.
    static std::optional<KitchenDisplayMessage> read(const QString &json, const QString &source, QString *error);
    // The same of a map already in hand.
    static std::optional<KitchenDisplayMessage> read(const Json &map, const QString &source, QString *error);
};
