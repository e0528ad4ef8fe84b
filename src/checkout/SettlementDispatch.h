#pragma once

#include "checkout/OrderRecordBuilder.h"
#include "checkout/SettlementOutcome.h"
#include "core/Json.h"
#include "orders/LoyaltyPosts.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class PaymentDialogState;
class SettlementPorts;

// The end of a counter settlement: builds the order record from the cart and the payment
// dialog's state, then stores it in the outbox or posts it to the service, prints it and hands it
// to the kitchen display and the loyalty services. The object outlives each call.
class SettlementDispatch
{
public:
    using Outcome = SettlementOutcome;

    // `screen` shows the spinners and messages of the posts (may be null: silent).
    SettlementDispatch(PaymentDialogState &state, SettlementPorts &ports, QObject *screen = nullptr);

    QCoro::Task<Outcome> buildjson(SettlementInputs in);

    // The coupon line of the order screen; unset: the order screen's own.
    std::optional<std::optional<DishOrderPojo>> couponLine;

    // The category list of the kitchen tickets: every line's, later empty ones left out.
    static QString categoryList(const QList<Order> &lines);

private:
    struct Run;
    QCoro::Task<std::optional<DishOrderPojo>> complementaryLine(OptText chosenDishId);
    QCoro::Task<Outcome> dispatch(OrderRecordBuilder::Built built);
    QCoro::Task<Outcome> deliveryPost(Run run);
    QCoro::Task<Outcome> store(Run run, bool sent, std::optional<double> focUsed);
    QCoro::Task<Outcome> bookingPost(Run run, std::optional<double> focUsed);
    QCoro::Task<Outcome> focPost(Run run);
    // The bills the printer took.
    QCoro::Task<int> printAll(const Run &run, bool withLabels, bool showProgress);
    // Keeps the Bingage sale and, with `awards`, the VOLM transaction or else the Reelo award.
    bool keepLoyalty(const Run &run, const LoyaltyPosts::OrderRef &ref, bool awards);
    // The same for an order the service has accepted.
    void keepOnService(const Run &run);
    void loyaltyKept(const Run &run);

    QPointer<PaymentDialogState> m_state;
    SettlementPorts &m_ports;
    QPointer<QObject> m_screen;
    // The free line a complimentary offer added on an earlier attempt, and the bill discount
    // that attempt left with it in.
    std::optional<DishOrderPojo> m_freeLine;
    QString m_freeOfferId;
    double m_disAmtWithFree = 0;
};
