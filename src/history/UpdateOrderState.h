#pragma once

#include "online/OrderLineText.h"
#include "orders/Order_DetailPojo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What remains of a server order once some of its lines are returned, handed to the updated
// totals dialog.
struct UpdateHandOver {
    double grand = 0; // the remaining lines' total less their discounts
    double sub = 0; // their total without tax
    double itemdisc = 0;
    std::optional<QString> offerId; // the remaining lines' offer ids joined with ","
    Order_DetailPojo order;
    QString orderId;
    QList<Tax> taxes;
    QString cancelIds; // the returned lines' ids joined with ","
    QString currency; // the order screen's currency text, shown before amounts
};

// The picking of returned lines of a server order, without the widgets: the lines still on it,
// the ones picked, and the totals of the rest. A line whose amounts do not read keeps its texts
// as stored; while it is among the rest the total is unknown and nothing goes on.
class UpdateOrderState
{
public:
    UpdateOrderState(Order_DetailPojo order, QString orderId, OrderLineText::Prices prices = {});

    // The order's lines that are not cancelled, in its order.
    const QList<OrderDetailPojo> &lines() const { return m_lines; }
    bool isPicked(int row) const;
    // Picks the line, or puts it back, and recomputes.
    void toggle(int row);
    const QStringList &returnedIds() const { return m_returned; }

    // The row's texts: the name (with its weight), quantity and unit price, modifiers, total and
    // saving.
    OrderLineText rowText(int row) const;

    // Recomputes the rest (the screen's `cal`).
    void cal();
    double remainingTotal() const { return m_total; }
    double remainingSubtotal() const { return m_subtotal; }
    double itemDiscount() const { return m_itemDiscount; }
    const std::optional<QString> &offerIds() const { return m_offerIds; }
    // False while a remaining line's amount does not read.
    bool readable() const { return m_readable; }
    // The total shown: the order's grand total until a line is picked.
    QString totalText() const;

    // The summed tax lines of the rest: by id, else by name and rate; an id met first merges
    // with an earlier tax of the same name and rate that had none. Every line is a new record.
    QList<Tax> taxCal() const;

    enum class Next {
        NothingPicked, // "select_min_one_item"
        Unreadable, // "order_amount_unreadable"
        EarlierDay, // "update_order_restriction_msg": the outlet refunds no earlier day's order
        CancelWhole, // every line returned: the whole order is cancelled
        Update,
    };
    Next next() const;
    UpdateHandOver handOver() const;

    const Order_DetailPojo &order() const { return m_order; }
    const QString &orderId() const { return m_orderId; }

private:
    const OrderDetailPojo *remaining(int row) const;

    Order_DetailPojo m_order;
    QString m_orderId;
    OrderLineText::Prices m_prices;
    QList<OrderDetailPojo> m_lines;
    QStringList m_returned;
    double m_total = 0;
    double m_subtotal = 0;
    double m_itemDiscount = 0;
    std::optional<QString> m_offerIds;
    bool m_readable = true;
    bool m_touched = false;
};
