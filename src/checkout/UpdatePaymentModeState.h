#pragma once

#include "checkout/SettlementTotals.h"
#include "history/UpdateOrderState.h"

#include <QList>
#include <QObject>
#include <QString>

// The new totals of a server order once some lines are returned, without the widgets: one
// bill-amount offer or, where none applies, a bill discount by percent or amount on what the rest
// of the lines cost, then the charges the order already carries (packaging, service, delivery and
// the pay-mode charges), then cash rounding. The refund is what the order cost less that; an
// update never charges the customer more.
class UpdatePaymentModeState : public QObject
{
    Q_OBJECT
public:
    explicit UpdatePaymentModeState(UpdateHandOver handOver, QObject *parent = nullptr);

    // Reads the settings and the offers in reach, then computes the totals without a discount.
    void getData();

    // The discount section's and offers' controls, and the figures they change.
    SettlementTotals &totals() { return m_totals; }
    const SettlementTotals &totals() const { return m_totals; }
    const UpdateHandOver &handOver() const { return m_handOver; }

    // The order's charges that are not 0, as label and amount text, in their order.
    struct Row {
        QString label;
        QString value;
    };
    QList<Row> chargeRows() const;
    // False when a charge, a tax value or the order's grand total does not read.
    bool readable() const { return m_readable; }
    // The new grand total as shown (the error text when something does not read), the new
    // subtotal, and the discount shown (bill and item discounts together).
    QString grandTotalText() const;
    double subtotal() const;
    double shownDiscount() const { return m_totals.dis_amt + m_handOver.itemdisc; }
    // The order's grand total less the new one.
    double refund() const;
    // The tax lines after the discount.
    QList<Tax> taxLines() const;

    // What stops continue ("order_amount_unreadable", "refund_below_zero"); none when it may go.
    std::optional<QString> refusal() const;
    // The "update_order" body before the cancel and update dialog adds its keys.
    Json body() const;

signals:
    void changed();

private:
    UpdateHandOver m_handOver;
    SettlementTotals m_totals;
    QList<Row> m_charges;
    bool m_readable = true;
};
