// The wallets against the demo back-office: a food court's bills are kept and come off the
// customer's wallet once each, a bill the wallet does not cover is refused, and a refund to the
// wallet goes back on the card with its ledger entry; all of it over a restart.
#include "DemoWorld.h"
#include "TestMain.h"
#include "core/SettingKeys.h"
#include "loyalty/walletAPI.h"
#include "orders/orderAPI.h"

#include <QTemporaryDir>
#include <memory>

namespace {

// Kabir Singh's wallet holds 198.00; Aarav Shah's card 500 holds 50.00.
constexpr const char *kKabir = "9820000005";

struct WalletDemo : DemoWorld {
    explicit WalletDemo(const QString &stateDir, const char *outlet, const char *restaurant)
        : DemoWorld(stateDir)
    {
        KeyConst::saveString(SettingKey::RestUniqId, QString::fromLatin1(outlet));
        KeyConst::saveString(SettingKey::RestId, QString::fromLatin1(restaurant));
        KeyConst::saveString(SettingKey::FoodCourtUniqId, u"DEMO-FC-31"_qs);
        KeyConst::saveString(SettingKey::WaiterId, u"41"_qs);
    }
};

// A kiosk bill paid from the food court's wallet (pay type 4), as the payment dialog builds it.
SendOrderPojo foodCourtBill(const QString &orderNo, const QString &amount)
{
    SendOrderPojo o = OrderFixtures::paidOrder(1, u"5"_qs, orderNo);
    o.restUniqueId = u"DEMO-KIOSK-5"_qs;
    o.orderTime = u"2026-12-15 12:00:00"_qs;
    o.payMode = u"4"_qs;
    o.payModeTxt = u"Food court wallet"_qs;
    o.grandTotal = amount;
    o.custName = u"Kabir Singh"_qs;
    o.custPhone = QString::fromLatin1(kKabir);
    return o;
}

QString foodCourtBalance()
{
    return JsonText::get(
        runTask(walletAPI::searchFoodCourtCust(QString::fromLatin1(kKabir))), "wallet_balance", QString());
}

bool taken(const Json &reply)
{
    return JsonText::get(reply, "status", QString()) == u"200";
}

QStringList todaysNumbers()
{
    QStringList out;
    for (const Json &row : runTask(orderAPI::getTodaysOrder(nullptr, u"today"_qs)))
        out << JsonText::get(row, "order_no", QString());
    return out;
}

// The card's balance and its ledger entries of that order: "type amount" each.
QString cardBalance(const QString &customer, const QString &card)
{
    return JsonText::get(runTask(walletAPI::checkBalance(customer, card)), "current_balance", QString());
}

QStringList ledgerOf(const QString &customer, const QString &orderNo)
{
    QStringList out;
    const Json rows = runTask(walletAPI::getLedgerInfo(customer, QDate(2000, 1, 1), QDate(2100, 1, 1)));
    for (const Json &e : rows.is_array() ? rows : Json::array())
        if (JsonText::get(e, "order_no", QString()) == orderNo)
            out << JsonText::get(e, "transaction_type", QString()) + u' ' + JsonText::get(e, "amount", QString())
                    + u" at "_qs + JsonText::get(e, "outlet_id", QString());
    return out;
}

} // namespace

class TestDemoWallets : public QObject
{
    Q_OBJECT
    QTemporaryDir m_state;
    std::unique_ptr<WalletDemo> d;

    void open(const char *outlet, const char *restaurant)
    {
        d.reset();
        d = std::make_unique<WalletDemo>(m_state.path(), outlet, restaurant);
    }

private slots:
    void init()
    {
        QVERIFY(m_state.isValid());
        QDir(m_state.path()).removeRecursively();
        QDir().mkpath(m_state.path());
        open("DEMO-KIOSK-5", "5");
    }
    void cleanup() { d.reset(); }

    // Two bills of 140 for one customer: the first comes off the wallet, the second is refused
    // with the service's message; the first stays in the kiosk's history and off the wallet once,
    // sent again or after a restart.
    void foodCourtBillsComeOffTheWalletOnce()
    {
        QCOMPARE(foodCourtBalance(), u"198.00"_qs);
        QVERIFY(taken(runTask(orderAPI::sendFoodCourtOrder(foodCourtBill(u"KIOSK-1"_qs, u"140.00"_qs), this))));
        QCOMPARE(foodCourtBalance(), u"58.00"_qs);
        const Json refused = runTask(orderAPI::sendFoodCourtOrder(foodCourtBill(u"KIOSK-2"_qs, u"140.00"_qs), this));
        QVERIFY(!taken(refused));
        QCOMPARE(JsonText::get(refused, "message", QString()), u"Insufficient wallet balance"_qs);
        QCOMPARE(d->ui.messages, QStringList {u"Order not send"_qs});
        QCOMPARE(foodCourtBalance(), u"58.00"_qs);
        // The reply of the first lost on its way: it goes again and is the same bill.
        QVERIFY(taken(runTask(orderAPI::sendFoodCourtOrder(foodCourtBill(u"KIOSK-1"_qs, u"140.00"_qs), this))));
        QCOMPARE(foodCourtBalance(), u"58.00"_qs);
        QVERIFY(todaysNumbers().contains(u"KIOSK-1"_qs));
        QVERIFY(!todaysNumbers().contains(u"KIOSK-2"_qs));
        QCOMPARE(ledgerOf(u"105"_qs, u"KIOSK-1"_qs), QStringList {u"debit 140.00 at 5"_qs});

        open("DEMO-KIOSK-5", "5");
        QCOMPARE(foodCourtBalance(), u"58.00"_qs);
        QVERIFY(todaysNumbers().contains(u"KIOSK-1"_qs));
        QVERIFY(taken(runTask(orderAPI::sendFoodCourtOrder(foodCourtBill(u"KIOSK-3"_qs, u"58.00"_qs), this))));
        QCOMPARE(foodCourtBalance(), u"0.00"_qs);
    }

    // A wallet order of 45 takes Aarav's card from 50 to 5; what its cancel or update pays back
    // to the wallet goes on the card with a ledger entry of the outlet, a refund in cash does not.
    void aRefundToTheWalletIsCredited_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("refundMode");
        QTest::addColumn<QString>("refund");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("ledger");
        QTest::newRow("cancelled to the wallet") << true << "-6"
                                                 << "45.00"
                                                 << "50.00" << QStringList {"debit 45.00 at 4", "credit 45.00 at 4"};
        QTest::newRow("updated to the wallet") << false << "-6"
                                               << "20.00"
                                               << "25.00" << QStringList {"debit 45.00 at 4", "credit 20.00 at 4"};
        QTest::newRow("cancelled in cash") << true << "1"
                                           << "45.00"
                                           << "5.00" << QStringList {"debit 45.00 at 4"};
    }
    void aRefundToTheWalletIsCredited()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, refundMode);
        QFETCH(QString, refund);
        open("DEMO-CAFE-4", "4");
        SendOrderPojo order = DemoWorld::cafeOrder(u"RUN-W"_qs, u"2026-12-15 10:00:00"_qs, u"-6"_qs, u"Wallet"_qs);
        order.grandTotal = u"45.00"_qs;
        order.customerMembershipId = u"500"_qs;
        order.custPhone = u"9820000001"_qs;
        QVERIFY(DemoWorld::upload(order));
        QCOMPARE(cardBalance(u"101"_qs, u"500"_qs), u"5.00"_qs);
        QString id;
        for (const Json &row : runTask(orderAPI::getTodaysOrder(nullptr, u"today"_qs)))
            if (JsonText::get(row, "order_no", QString()) == u"RUN-W")
                id = JsonText::get(row, "order_id", QString());
        QVERIFY(!id.isEmpty());
        if (cancel) {
            const Json r = runTask(orderAPI::cancelorder(id, u"Left"_qs, refund, refundMode, nullptr));
            QCOMPARE(JsonText::get(r, "success", QString()), u"0"_qs);
            // A second cancel pays nothing back again.
            runTask(orderAPI::cancelorder(id, u"Left"_qs, refund, refundMode, nullptr));
        } else {
            const Json body {{"refund_amount", refund.toStdString()}, {"order_detail_ids", ""}, {"total_amt", "23.81"},
                {"grand_total", "25.00"}, {"order_id", id.toStdString()}, {"rest_unique_id", "DEMO-CAFE-4"},
                {"restaurant_id", "4"}, {"cancellation_reason", "Left"},
                {"refund_amt_pay_mode", refundMode.toStdString()}};
            QCOMPARE(JsonText::get(runTask(orderAPI::updateOrderDetail(body, nullptr)), "success", QString()), u"1"_qs);
        }
        QTEST(cardBalance(u"101"_qs, u"500"_qs), "card");
        QTEST(ledgerOf(u"101"_qs, u"RUN-W"_qs), "ledger");

        open("DEMO-CAFE-4", "4");
        QTEST(cardBalance(u"101"_qs, u"500"_qs), "card");
        QTEST(ledgerOf(u"101"_qs, u"RUN-W"_qs), "ledger");
    }
};

TAVIKORN_TEST_MAIN(TestDemoWallets)
#include "tst_demowallets.moc"
