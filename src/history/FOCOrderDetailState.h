#pragma once

#include "core/Json.h"
#include "history/OrderDetailRows.h"
#include "orders/Order_DetailPojo.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

// One free-of-charge order as the service holds it: read only, its lines and its totals.
class FOCOrderDetailState : public QObject
{
    Q_OBJECT
public:
    // In the order of the pages of ReplyPages, then the screen's own.
    enum class Body { Busy, NoNetwork, Failed, Order };

    explicit FOCOrderDetailState(QString orderId, QObject *parent = nullptr);

    // The first load and the retry.
    void reload();

    Body body() const;
    const std::optional<Order_DetailPojo> &order() const { return m_order; }
    // Sub-total, taxes, extra charges, the discount when there is one, grand total; amounts formatted.
    QList<OrderDetailRows::Row> totals() const;
    int pendingReplies() const { return m_pending; }

    // The totals of an order; `reply` is the map it was read from ("total_amt" stands in for a
    // missing "amount").
    static QList<OrderDetailRows::Row> totalsOf(const Order_DetailPojo &order, const Json &reply);

signals:
    void changed();

private:
    QCoro::Task<void> getData();

    const QString m_orderId;
    std::optional<Json> m_reply;
    std::optional<Order_DetailPojo> m_order;
    int m_generation = 0;
    int m_pending = 0;
};
