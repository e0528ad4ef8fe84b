// The demo back-office's cloud kitchen: three orders of the three ages whenever asked, a weighed
// line and two modifiers among them, served lines left out of the next fetch, and the kitchen
// manager's device code.
#include "DemoWorld.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "kitchen/KDSCard.h"
#include "kitchen/KDSOrderCard.h"
#include "kitchen/KitchenOrderPojo.h"
#include "orders/orderAPI.h"
#include "signin/SignInFlow.h"
#include "signin/authenticationAPI.h"

#include <QDateTime>

namespace {

// A reply that is not an array gives an empty list, and an entry that fromJson cannot read is left
// out. Either way the tests notice through the number of orders.
QList<KitchenOrderPojo> kitchenOrders(const Json &reply)
{
    QList<KitchenOrderPojo> out;
    if (reply.is_array())
        for (const Json &o : reply)
            if (std::optional<KitchenOrderPojo> k = KitchenOrderPojo::fromJson(o))
                out << *k;
    return out;
}

// Flattens the line ids of all orders into one list, in order; a line without an id adds an empty
// string.
QStringList lineIds(const QList<KitchenOrderPojo> &orders)
{
    QStringList out;
    for (const KitchenOrderPojo &o : orders)
        for (const OrderDetailPojo &l : o.lines)
            out << l.orderdetailid.value_or(QString());
    return out;
}

} // namespace

// Each test gets a new DemoWorld in init and drops it in cleanup, so lines served in one test are
// not missing in the next.
class TestDemoKitchen : public QObject
{
    Q_OBJECT
    std::unique_ptr<DemoWorld> d;

private slots:
    void init()
    {
        d = std::make_unique<DemoWorld>();
        KeyConst::saveString("rest_uniq_id", "DEMO-CAFE-4");
    }
    void cleanup() { d.reset(); }

    void threeOrdersOfTheThreeAges()
    {
        const QList<KitchenOrderPojo> orders = kitchenOrders(runTask(orderAPI::getKitchenOrder()));
        QCOMPARE(orders.size(), 3);
        // Taken after the fetch, so the orders' times are compared with a moment no earlier than
        // their creation.
        const QDateTime now = QDateTime::currentDateTime();
        QList<KDSCard::Age> ages;
        for (const KitchenOrderPojo &o : orders)
            ages << KDSCard::ageOf(o.orderTime.value_or(QString()), now);
        // The order of the list is checked too: the freshest order comes first and the late one
        // last.
        QCOMPARE(ages, (QList<KDSCard::Age> {KDSCard::Age::Fresh, KDSCard::Age::Older, KDSCard::Age::Late}));
        QStringList texts;
        for (const KitchenOrderPojo &o : orders)
            for (const OrderDetailPojo &l : o.lines)
                texts << KDSOrderCard::lineTitle(l) << KDSOrderCard::modifierText(l);
        // The weight follows the title after a tab. When a text is missing, the failure message
        // prints all texts found, joined by "|".
        QVERIFY2(texts.contains(QStringLiteral("1 x Steamed Rice\t0.5KG")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("1 X Large\n2 X Extra Cheese")), qPrintable(texts.join(u'|')));
    }

    void servedLinesStayOut()
    {
        const QList<KitchenOrderPojo> before = kitchenOrders(runTask(orderAPI::getKitchenOrder()));
        QCOMPARE(before.size(), 3);
        // Only the first line of the first order is served here. That order must still be listed
        // afterwards, so the demo data has to give it at least one more line.
        const QString one = before.at(0).lines.at(0).orderdetailid.value_or(QString());
        const Json served = runTask(orderAPI::orderServed({one}, nullptr));
        QCOMPARE(JsonText::get(served, "success"), QStringLiteral("1"));
        QList<KitchenOrderPojo> after = kitchenOrders(runTask(orderAPI::getKitchenOrder()));
        QVERIFY(!lineIds(after).contains(one));
        QCOMPARE(after.size(), 3);
        QStringList all;
        for (const OrderDetailPojo &l : after.at(1).lines)
            all << l.orderdetailid.value_or(QString());
        // Serving all lines of the second order takes the order itself out of the list, which
        // drops from three to two.
        runTask(orderAPI::orderServed(all, nullptr));
        after = kitchenOrders(runTask(orderAPI::getKitchenOrder()));
        QCOMPARE(after.size(), 2);
    }

    // The code the README gives is one the sign-in field takes.
    void theKitchenManagersDeviceCode()
    {
        // No value means the field has no complaint about the code.
        QCOMPARE(SignInFlow::validateDeviceCode(QStringLiteral("KDS001")), std::nullopt);
        const DeviceCode reply = runTask(authenticationAPI::deviceCodeLogin(QStringLiteral("KDS001")));
        QCOMPARE(reply.success, std::optional<qint64>(1));
        QCOMPARE(reply.memberRoleId, QStringLiteral("3"));
        QCOMPARE(reply.memberUsername, std::optional<QString>(QStringLiteral("kitchen1")));
    }
};

TAVIKORN_TEST_MAIN(TestDemoKitchen)
#include "tst_demokitchen.moc"
