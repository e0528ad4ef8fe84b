/*
 * Builds in-memory orders from fixed texts and stores the outlet settings a bill is printed from.
 * The order builders make their lines through one helper, and the long order starts as the full
 * one with its lines replaced. Amounts are ready-made strings that nothing here adds up, so a
 * changed figure must be carried through by hand.
 */
#pragma once

#include "core/KeyConst.h"
#include "orders/SendOrderPojo.h"

#include <QMetaType>
#include <QString>
#include <functional>

// Orders and outlet settings for the cash-printer tests and the bill benchmark (which links no
// test library).
namespace BillFixtures {

// The outlet's texts the bill and the slips print.
inline void saveOutlet()
{
    const std::pair<const char *, const char *> texts[] = {{"brandname", "Tavikorn Cafe"},
        {"restaurant_name", "MG Road"}, {"restaurant_address", "12 MG Road, Bengaluru"},
        {"restaurant_phone", "080 1234 5678"}, {"gstno", "29ABCDE1234F1Z5"}, {"username", "Asha"},
        {"footer_phone", "080 9999 0000"}, {"custom_service_charge", "Service"}};
    for (const auto &[key, value] : texts)
        KeyConst::saveString(QString::fromLatin1(key), QString::fromUtf8(value));
}

// `rate` goes to pricePerDish and `amount`, the whole line's, to price. Nothing multiplies them,
// so the caller passes a matching set, such as 2 at 60.00 making 120.00.
inline Order line(
    const QString &id, const QString &name, const QString &qty, const QString &rate, const QString &amount)
{
    return Order {.dishid = id,
        .dishnm = name,
        .price = amount,
        .pricePerDish = rate,
        .quantity = qty,
        .status = QStringLiteral("0")};
}

// An order with modifiers, a combo, an HSN number, line and order taxes, split and part
// payments and a loyalty redemption.
inline SendOrderPojo fixtureOrder()
{
    Order dosa = line(QStringLiteral("11"), QStringLiteral("Masala Dosa"), QStringLiteral("2"), QStringLiteral("60.00"),
        QStringLiteral("120.00"));
    dosa.hsnNo = QStringLiteral("996331");
    VarPojo chutney;
    chutney.name = QStringLiteral("Extra Chutney");
    chutney.amount = QStringLiteral("10");
    dosa.preferencesData = QList<VarPojo> {chutney};
    // 2.5 percent of the line's 120.00 is 3; the chutney's 10 is outside that base.
    dosa.taxesData = QList<Tax> {
        {.taxName = QStringLiteral("CGST"), .taxPer = QStringLiteral("2.5"), .taxValue = QStringLiteral("3")}};
    Order thali = line(QStringLiteral("12"), QStringLiteral("Thali Combo"), QStringLiteral("1"),
        QStringLiteral("250.00"), QStringLiteral("250.00"));
    thali.combo = QStringLiteral("Dal,Rice,Roti");
    Order coffee = line(QStringLiteral("13"), QStringLiteral("Filter Coffee"), QStringLiteral("3"),
        QStringLiteral("30.00"), QStringLiteral("90.00"));
    coffee.prenm = QStringLiteral("Less sugar");

    SendOrderPojo o;
    o.orderTime = QStringLiteral("2026-03-05 19:42:10");
    o.orderNo = QStringLiteral("1024");
    o.token = QStringLiteral("17");
    o.payMode = QStringLiteral("-2");
    o.payModeTxt = QStringLiteral("Part payment");
    o.orderType = QStringLiteral("takeaway");
    o.orderStatus = QStringLiteral("1");
    o.custName = QStringLiteral("Ravi Kumar");
    o.custPhone = QStringLiteral("9876543210");
    // The line amounts 120.00 + 250.00 + 90.00 make 460.00; two taxes of 11.50 bring it to 483.00.
    // The loyalty amount is not taken off.
    o.totalAmt = QStringLiteral("460.00");
    o.grandTotal = QStringLiteral("483.00");
    o.taxes = QList<Tax> {
        {.taxName = QStringLiteral("CGST"), .taxPer = QStringLiteral("2.5"), .taxValue = QStringLiteral("11.50")},
        {.taxName = QStringLiteral("SGST"), .taxPer = QStringLiteral("2.5"), .taxValue = QStringLiteral("11.50")}};
    o.redeemPoints = QStringLiteral(R"({"redeem_points":"50","redeem_amount":"5","points_per_one_currency":"10"})");
    o.balLoyaltyPoint = QStringLiteral("120");
    // Splits and part payments each cover the grand total: 200 + 283 and 300 + 183 are both 483.
    // The second split leaves its mode name unset.
    o.splitData = QList<SplitPojo> {{.paymentMode = QStringLiteral("1"),
                                        .splitAmount = QStringLiteral("200"),
                                        .paymentModeName = QStringLiteral("Cash")},
        {.paymentMode = QStringLiteral("2"), .splitAmount = QStringLiteral("283")}};
    o.partPaymentAmt
        = QStringLiteral(R"([{"amount":"300","payment_mode_text":"Cash"},{"amount":"183","payment_mode_text":"UPI"}])");
    o.order = QList<Order> {dosa, thali, coffee};
    return o;
}

// A plain order of `lines` lines, for timing.
inline SendOrderPojo longOrder(int lines)
{
    SendOrderPojo o = fixtureOrder();
    QList<Order> many;
    for (int i = 0; i < lines; ++i) {
        Order l = line(QString::number(100 + i), QStringLiteral("Paneer Butter Masala with Garlic Naan %1").arg(i),
            QStringLiteral("2"), QStringLiteral("125.00"), QStringLiteral("250.00"));
        l.prenm = QStringLiteral("1 X Extra butter");
        many << l;
    }
    // Only the lines are swapped: totals, taxes and payments stay those of the three-line order
    // whatever `lines` is. Zero gives an order without lines.
    o.order = many;
    return o;
}

} // namespace BillFixtures

// A change to the fixture order, for a test row.
using OrderChange = std::function<void(SendOrderPojo &)>;
// Stands outside the namespace because the macro specialises a Qt template; it lets the function
// travel in a QVariant.
Q_DECLARE_METATYPE(OrderChange)
