/*
 * Drives DeliveryOrderHelper through status changes against a fake back office and checks the
 * fields posted, the helper's own order, the saved settings, the kitchen tables, the prints and
 * the stock. Before each test, init builds the environment and a configured provider, installs
 * ports that write into a shared log and gives the three status endpoints a successful reply; a
 * test then overrides just what it is about. Helpers borrow the provider, and ports and list hooks
 * are set through static calls, so init and cleanup put them back between tests. Two tests swap
 * the recording ports for the application's real wiring and read what reached fake printers.
 */
#include "EscPosDecoder.h"
#include "FakeClock.h"
#include "FakePrinter.h"
#include "KitchenFixtures.h"
#include "OnlineOrderFixtures.h"
#include "PlatformFakes.h"
#include "PrinterFixtures.h"
#include "ScreenFixture.h"
#include "app/AppWiring.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBDishes.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "online/DeliveryOrderHelper.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

using Reply = FakeBackOffice::Reply;
using Status = DeliveryOrderHelper::Status;
namespace Fx = OnlineOrderFixtures;

// Lets a whole Status be a column of a QTest data table, since addColumn and QFETCH work through
// the meta-type system. It has to stand at global scope, ahead of the first addColumn<Status>.
Q_DECLARE_METATYPE(DeliveryOrderHelper::Status)

namespace {

// Decodes the most recent job alone. With no job yet it gives an empty string, because last() on
// an empty list is invalid, so it can also be used in a failure message.
QString printedText(const FakePrinter &printer)
{
    return printer.jobs().isEmpty() ? QString() : EscPosDecoder::decode(printer.jobs().last()).lines().join(u'\n');
}

// A dish that is not stored reads as an empty string, which makes a comparison fail instead of
// dereferencing an empty optional. The key is spelled with three r's, as in the row inserted by
// printsAndStockAsInstalled.
QString stockOf(const QString &dishId)
{
    return DBDishes::getItemById(dishId).value_or(QVariantMap()).value("currrentstock").toString();
}

// Sets an id and a name but no phone number, which is why the dispatch row of bodyByChannel
// expects an empty rider_number. The id matches the driverId given in that row.
Waiter driver(const QString &name)
{
    Waiter w;
    w.id = 71;
    w.userName = name;
    return w;
}

} // namespace

// The status post of a server-held order: the body by channel, and what the service's answer
// changes on the terminal.
class TestOrderStatusPost : public QObject, ScreenFixture
{
    Q_OBJECT
    std::unique_ptr<PlaceOrderProvider> provider;
    // Counts calls of the host's refresh action, for helpers made by helperFor. A taken status is
    // expected to raise it by exactly one, a status not taken by none.
    int refreshes = 0;
    QStringList printed; // "bill <order_no>", "kitchen <categories>", "stock <order_no>"

    // Builds a helper whose host has a refresh action but no print or kitchenPrint, so printing
    // falls through to the installed ports. The provider is passed as a raw pointer and stays
    // owned by the test: it must exist before this call and outlive the work the helper starts.
    std::unique_ptr<DeliveryOrderHelper> helperFor(
        const Order_DetailPojo &order, const QString &source = DeliveryOrderHelper::LIST)
    {
        DeliveryOrderHelper::Host host;
        host.context = this;
        host.provider = provider.get();
        host.refresh = [this] { ++refreshes; };
        return std::make_unique<DeliveryOrderHelper>(source, order, std::move(host));
    }
    // The setting is saved before getConfig because the provider was already configured in init;
    // without the second getConfig it would not have been told of the new type. Call it before the
    // status is posted.
    void useBusinessType(const QString &type)
    {
        KeyConst::saveString(SettingKey::BusinessType, type);
        provider->getConfig();
    }
    // What the prints and the stock were asked for, in the order asked.
    void recordPorts()
    {
        // These recorders finish without suspending, so an entry lands in the log at the moment
        // the port is called and the log's order is the call order. setPorts is static and
        // replaces what an earlier test installed, which is why init runs this every time.
        DeliveryOrderPorts ports;
        ports.printBill = [this](QObject *, const PlaceOrderProvider &, SendOrderPojo o) -> QCoro::Task<void> {
            printed << u"bill "_qs + o.orderNo.value_or(QString());
            co_return;
        };
        ports.printKitchen = [this](QObject *, SendOrderPojo, QString categories) -> QCoro::Task<void> {
            printed << u"kitchen "_qs + categories;
            co_return;
        };
        ports.lowerStock = [this](const SendOrderPojo &o) { printed << u"stock "_qs + o.orderNo.value_or(QString()); };
        DeliveryOrderHelper::setPorts(std::move(ports));
    }

private slots:
    // Runs before every data row, not just once per test function. A failed QVERIFY here makes
    // QTest skip the test itself, so the tests can use bo, env and hook unchecked.
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn, {"backoffice/request_timeout_ms=2000"}));
        // The id comes back as user_id=21 in the expected bodies, and the name as user_name on the
        // stored kitchen order.
        KeyConst::saveString(SettingKey::WaiterId, u"21"_qs);
        KeyConst::saveString(SettingKey::UserName, u"Asha"_qs);
        provider = std::make_unique<PlaceOrderProvider>();
        provider->getConfig();
        refreshes = 0;
        printed.clear();
        recordPorts();
        // All three status endpoints succeed by default, so a post sent to the wrong one still
        // gets an answer and is caught by the endpoint check in bodyByChannel, not by a timeout.
        for (const char *endpoint :
            {"outlet_online_order_update_status", "werafoods_update_online_order_status", "delivery_update_status"})
            bo->setReply(endpoint, Reply::json({{"success", 1}, {"message", "Updated"}}));
    }
    // The list hooks go first because they may hold references to locals of the test that has just
    // ended, such as the reload counter. The provider goes before tearDown takes away the
    // environment it was made in.
    void cleanup()
    {
        DeliveryOrderHelper::setOnlineOrderList({});
        provider.reset();
        tearDown();
    }

    // Each argument goes on its branch, in the order of the body, before the request function's
    // own fields; one not given adds nothing, one of the other branch is dropped.
    void bodyByChannel_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("status");
        QTest::addColumn<Status>("args");
        QTest::addColumn<QString>("listMinutes"); // the open list's minutes of the order; "" none
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QStringList>("sent");
        // Expected bodies are joined from parts: the arguments first, then the outlet's two
        // fields, then the order id and the state. The own-delivery row uses the outlet part
        // alone, as its order id goes under another key.
        const QStringList outlet {"restaurant_id=4", "rest_unique_id=R4"};
        const QStringList online = outlet + QStringList {"order_id=9204"};
        QTest::newRow("customer app acceptance")
            << "customer_app"
            << "android"
            << "1" << Status {.orderNo = u"N-77"_qs, .tok = u"12"_qs} << ""
            << "outlet_online_order_update_status"
            << QStringList {"order_no=N-77", "token=12"} + online + QStringList {"new_state=1", "user_id=21"};
        // The same N-77 and 12 are passed as in the row above, but the body must carry CAFE-9204
        // and 4, the numbers the order already holds.
        QTest::newRow("kiosk posts its own numbers")
            << "customer_app"
            << "kiosk_2"
            << "1" << Status {.orderNo = u"N-77"_qs, .tok = u"12"_qs} << ""
            << "outlet_online_order_update_status"
            << QStringList {"order_no=CAFE-9204", "token=4"} + online + QStringList {"new_state=1", "user_id=21"};
        // The minutes come from the Status argument here and go out as preparation_time, between
        // the token and the outlet's fields.
        QTest::newRow("werafood acceptance at 30 minutes")
            << "werafood"
            << ""
            << "1" << Status {.orderNo = u"N-77"_qs, .preparationTm = u"30"_qs, .tok = u"12"_qs} << ""
            << "werafoods_update_online_order_status"
            << QStringList {"order_no=N-77", "token=12", "preparation_time=30"} + online
                + QStringList {"new_state=1", "user_id=21"};
        // For this channel user_id is expected with the acceptance, as in the row above, but not
        // with status 7. The urban piper row for the same status does expect it.
        QTest::newRow("werafood ready carries no user")
            << "werafood"
            << ""
            << "7" << Status {} << ""
            << "werafoods_update_online_order_status" << online + QStringList {"new_state=7"};
        // One driver argument yields two fields, the name and the number. The number is sent even
        // though it is empty, unlike an argument that was not given at all.
        QTest::newRow("werafood dispatch names the rider")
            << "werafood"
            << ""
            << "5" << Status {.driver = driver(u"ramesh"_qs), .driverId = u"71"_qs} << ""
            << "werafoods_update_online_order_status"
            << QStringList {"driver_id=71", "rider_name=ramesh", "rider_number="} + online
                + QStringList {"new_state=5"};
        // No minutes are in the Status here; the 15 comes from the open list's prepTime hook and
        // goes out as prep_time_mins, a different key from the werafood one.
        QTest::newRow("urban piper card holding 15") << "urban_piper"
                                                     << ""
                                                     << "1" << Status {.orderNo = u"N-77"_qs, .tok = u"12"_qs} << "15"
                                                     << "outlet_online_order_update_status"
                                                     << QStringList {"order_no=N-77", "token=12", "prep_time_mins=15"}
                + online + QStringList {"new_state=1", "user_id=21"};
        // The minutes go with the acceptance only: later statuses would tell the platform the card's
        // minutes again, whatever was accepted.
        QTest::newRow("urban piper ready sends no minutes")
            << "urban_piper"
            << ""
            << "7" << Status {} << "10"
            << "outlet_online_order_update_status" << online + QStringList {"new_state=7", "user_id=21"};
        // Four arguments go in and two come out: the grand total and payment status are shared by
        // both branches, while the membership id and the part payment belong to own delivery and
        // are dropped.
        QTest::newRow("customer app drops the own-delivery keys")
            << "customer_app"
            << "android"
            << "3"
            << Status {.grand = u"650.00"_qs, .memberId = u"5"_qs, .partPayAmt = u"[]"_qs, .paymentStatus = u"paid"_qs}
            << ""
            << "outlet_online_order_update_status"
            << QStringList {"grand_total=650.00", "payment_status=paid"} + online
                + QStringList {"new_state=3", "user_id=21"};
        // The mirror case: order number, token and preparation time are given and must vanish, and
        // so must the list's 12 minutes. The keys differ too, with orderid and status in place of
        // order_id and new_state, and no user_id.
        QTest::newRow("own delivery part-paid completion")
            << "delivery"
            << ""
            << "3"
            << Status {.cash = u"300"_qs,
                   .grand = u"650.00"_qs,
                   .memberId = u"CARD-9"_qs,
                   .orderNo = u"N-77"_qs,
                   .partPayAmt = u"[{\"amount\":\"300.00\"}]"_qs,
                   .partTm = u"2026-12-16 17:00:00"_qs,
                   .payMode = u"-2"_qs,
                   .preparationTm = u"30"_qs,
                   .rJSON = u"{\"cash_rounding\":\"0.50\"}"_qs,
                   .retCash = u"0"_qs,
                   .tok = u"12"_qs,
                   .txnId = u"T-5"_qs}
            << "12"
            << "delivery_update_status"
            << QStringList {"txn_id=T-5", "cash=300", "return_cash=0", "pay_mode=-2",
                   "rounding_json={\"cash_rounding\":\"0.50\"}", "grand_total=650.00",
                   "part_payment_amt=[{\"amount\":\"300.00\"}]", "part_pay_last_updated_at=2026-12-16 17:00:00",
                   "customer_membership_id=CARD-9"}
                + outlet + QStringList {"orderid=9204", "status=3"};
    }
    void bodyByChannel()
    {
        QFETCH(QString, orderType);
        QFETCH(QString, platform);
        QFETCH(QString, status);
        QFETCH(Status, args);
        QFETCH(QString, listMinutes);
        QFETCH(QString, endpoint);
        QFETCH(QStringList, sent);
        // Rows without minutes install no hook at all, so they also cover a status posted while no
        // list is open.
        if (!listMinutes.isEmpty()) {
            OnlineOrderListHooks list;
            list.prepTime
                = [listMinutes](const QString &id) { return id == u"9204" ? OptText(listMinutes) : OptText(); };
            // The hook answers for id 9204 alone. A lookup by another id, or by the order number,
            // would get no minutes, and the prep_time_mins row would fail.
            DeliveryOrderHelper::setOnlineOrderList(std::move(list));
        }
        auto helper = helperFor(Fx::order(orderType, platform));
        runTask(helper->updateOrderStatus(status, args));
        // One status post; an acceptance then asks the pending count for the badge.
        const bool accepted = status == u"1";
        // The total is checked beside the named count so that a second status post, or a request
        // to some other endpoint, cannot slip through.
        QCOMPARE(bo->requests().size(), size_t(accepted ? 2 : 1));
        QCOMPARE(bo->count("get_online_order_count"), accepted ? 1 : 0);
        const auto request = bo->last(endpoint.toStdString());
        QVERIFY(request);
        // Both sides are lists, so the order of the fields is compared as well as their values.
        QCOMPARE(Fx::sentFields(*request), sent);
        QCOMPARE(helper->order().status, OptText(status));
        QCOMPARE(refreshes, 1);
    }

    // An accepted order takes the posted numbers (an empty platform too), keeps them as the last
    // order number, prints its bill, then its kitchen tickets unless the outlet prints none, and
    // reaches the kitchen display for business types "1" and "3". A kiosk keeps its own.
    void acceptance_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("businessType");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("orderToken");
        QTest::addColumn<QStringList>("prints");
        QTest::addColumn<QStringList>("kitchen");
        // The two categories are those of the fixture order's lines, joined in line order; the
        // same order gives the two dish names checked in the test body.
        const QStringList both {"bill N-77", "kitchen 4,15"};
        QTest::newRow("self-order dining") << "android"
                                           << "1"
                                           << "N-77"
                                           << "12"
                                           << "N-77" << both << QStringList {"N-77"};
        QTest::newRow("table service") << "android"
                                       << "3"
                                       << "N-77"
                                       << "12"
                                       << "N-77" << both << QStringList {"N-77"};
        // Types 2 and 4 differ from the others twice over: no kitchen ticket is asked for, and no
        // order is stored for the kitchen display.
        QTest::newRow("business 2: bill only") << "android"
                                               << "2"
                                               << "N-77"
                                               << "12"
                                               << "N-77" << QStringList {"bill N-77"} << QStringList {};
        QTest::newRow("business 4: bill only") << "android"
                                               << "4"
                                               << "N-77"
                                               << "12"
                                               << "N-77" << QStringList {"bill N-77"} << QStringList {};
        QTest::newRow("empty platform adopts the posted numbers") << ""
                                                                  << "1"
                                                                  << "N-77"
                                                                  << "12"
                                                                  << "N-77" << both << QStringList {"N-77"};
        // Tickets and display are decided separately. With an empty type the tickets still print,
        // yet nothing is stored for the display.
        QTest::newRow("another business type: no kitchen display") << "android"
                                                                   << ""
                                                                   << "N-77"
                                                                   << "12"
                                                                   << "N-77" << both << QStringList {};
        // N-77 and 12 are posted here as well, but the order, its bill and its kitchen entry stay
        // on CAFE-9204, and the saved last order number stays empty.
        QTest::newRow("kiosk keeps its own")
            << "kiosk_2"
            << "1"
            << "CAFE-9204"
            << "4"
            << "" << QStringList {"bill CAFE-9204", "kitchen 4,15"} << QStringList {"CAFE-9204"};
    }
    void acceptance()
    {
        QFETCH(QString, platform);
        QFETCH(QString, businessType);
        QFETCH(QString, number);
        QFETCH(QString, token);
        QFETCH(QString, orderToken);
        QFETCH(QStringList, prints);
        QFETCH(QStringList, kitchen);
        useBusinessType(businessType);
        auto helper = helperFor(Fx::order(u"customer_app"_qs, platform));
        runTask(helper->updateOrderStatus(u"1"_qs, {.orderNo = u"N-77"_qs, .tok = u"12"_qs}));
        QCOMPARE(helper->order().order_no, OptText(number));
        QCOMPARE(helper->order().token, OptText(token));
        // Despite its name this setting holds the order number, not the token: N-77 after an
        // ordinary acceptance, while the token is 12.
        QCOMPARE(KeyConst::retriveString(SettingKey::OrderToken), orderToken);
        // Retried, because the post can finish before the kitchen tickets do.
        QTRY_COMPARE(printed, prints);
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_no"), kitchen);
        // The columns come back as one entry per stored row: a single order row, but one dish row
        // per order line. Rows that expect no kitchen order have nothing further to compare.
        if (!kitchen.isEmpty()) {
            QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_id"), QStringList {"9204"});
            QCOMPARE(KitchenFixtures::kitchenOrderColumn("user_name"), QStringList {"Asha"});
            QCOMPARE(KitchenFixtures::kitchenColumn("dnm"), (QStringList {"Farmhouse", "Virgin Mojito"}));
        }
        QCOMPARE(refreshes, 1);
    }

    // The kitchen tickets start only once the bill has printed; the post does not wait for them.
    void kitchenTicketsFollowTheBill()
    {
        useBusinessType(u"3"_qs);
        DeliveryOrderPorts ports;
        // Waits on the fake clock before recording, so the bill stays unfinished until the test
        // advances time by 500 ms.
        ports.printBill = [this](QObject *, const PlaceOrderProvider &, SendOrderPojo) -> QCoro::Task<void> {
            co_await Platform::clock().delay(500);
            printed << u"bill"_qs;
        };
        // Records first and then waits 60000 ms, far more than the clock is ever advanced here.
        // The tickets are therefore still running when the post is seen to finish, which proves
        // that it does not wait for them.
        ports.printKitchen = [this](QObject *, SendOrderPojo, QString) -> QCoro::Task<void> {
            printed << u"kitchen"_qs;
            co_await Platform::clock().delay(60000);
        };
        DeliveryOrderHelper::setPorts(std::move(ports));
        auto helper = helperFor(Fx::order(u"customer_app"_qs));
        bool posted = false;
        // The helper and the flag are parameters, not captures. A coroutine copies its parameters
        // into its frame, whereas captures live in the lambda object, a temporary that is gone
        // after this statement while the coroutine is still suspended.
        auto task = [](DeliveryOrderHelper *h, bool *done) -> QCoro::Task<void> {
            co_await h->updateOrderStatus(u"1"_qs, {.orderNo = u"N-77"_qs, .tok = u"12"_qs});
            *done = true;
        }(helper.get(), &posted);
        // The refresh comes while the bill is still waiting on the clock, so the screen is updated
        // without waiting for the printer. The log is still empty at this point, tickets included.
        QTRY_COMPARE(refreshes, 1);
        QCOMPARE(printed, QStringList {});
        env->clock->advance(500);
        QTRY_VERIFY(posted);
        QCOMPARE(printed, (QStringList {"bill", "kitchen"}));
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_no"), QStringList {"N-77"});
    }

    // The host's own actions run in place of the helper's, each with its key.
    void hostActionsReplaceTheOwn()
    {
        useBusinessType(u"1"_qs);
        // Declared before the helper, whose host actions hold a reference to it, so that it is
        // destroyed after the helper.
        QStringList asked;
        DeliveryOrderHelper::Host host;
        // This host gives no context and no refresh action, so the acceptance must also work
        // without them.
        host.provider = provider.get();
        host.print = [&asked](QString key) -> QCoro::Task<void> {
            asked << u"print "_qs + key;
            co_return;
        };
        host.kitchenPrint = [&asked](QString key) -> QCoro::Task<void> {
            asked << u"kitchen "_qs + key;
            co_return;
        };
        DeliveryOrderHelper helper(DeliveryOrderHelper::DETAIL, Fx::order(u"customer_app"_qs), std::move(host));
        runTask(helper.updateOrderStatus(u"1"_qs, {.orderNo = u"N-77"_qs, .tok = u"12"_qs}));
        // Each entry is a label followed by the key received: the bill action gets "print" and the
        // ticket action "kitchen_print", the key that kitchenPrintCategories passes to btnClick.
        QTRY_COMPARE(asked, (QStringList {"print print", "kitchen kitchen_print"}));
        // The recording ports from init are still installed; an empty log shows that the host's
        // actions replaced them and did not run in addition.
        QCOMPARE(printed, QStringList {});
    }

    // The kitchen tickets are asked for the categories of the order's lines, in line order.
    void kitchenPrintCategories_data()
    {
        QTest::addColumn<QStringList>("lineCategories");
        QTest::addColumn<QString>("asked");
        // A repeated category is kept, so 4, 15, 4 is asked for as it stands and not reduced to
        // 4,15.
        QTest::newRow("every line has one") << QStringList {"4", "15", "4"} << "4,15,4";
        // The empty string marks a line whose category is unset. It is skipped whole, leaving no
        // empty place between the commas: 4,15 and not 4,,15.
        QTest::newRow("a later line without one") << QStringList {"4", "", "15"} << "4,15";
    }
    void kitchenPrintCategories()
    {
        QFETCH(QStringList, lineCategories);
        QFETCH(QString, asked);
        Order_DetailPojo order = Fx::order(u"customer_app"_qs);
        QList<OrderDetailPojo> lines;
        for (const QString &category : lineCategories) {
            // Every line is a copy of the fixture's first one with just the category changed, so
            // the fixture order must have at least one line.
            OrderDetailPojo line = order.order_details->first();
            line.cusineid = category.isEmpty() ? OptText() : OptText(category);
            lines << line;
        }
        order.order_details = lines;
        auto helper = helperFor(order);
        runTask(helper->btnClick(u"kitchen_print"_qs));
        QCOMPARE(printed, QStringList {u"kitchen "_qs + asked});
    }

    // Completing an order marks it paid, takes it off the kitchen display and lowers the stock once.
    void completion()
    {
        useBusinessType(u"1"_qs);
        // Two orders are put on the display: 9204 is the one being completed, and 9300 must
        // survive, which shows that the removal goes by order id and does not clear the table.
        QVERIFY(!KitchenFixtures::storeKitchenOrder(u"9204"_qs, u"CAFE-9204"_qs, {u"70014"_qs}).isEmpty());
        QVERIFY(!KitchenFixtures::storeKitchenOrder(u"9300"_qs, u"CAFE-9300"_qs).isEmpty());
        Order_DetailPojo order = Fx::order(u"delivery"_qs, QString());
        // Starts as unpaid so that the "paid" checked below can only come from the completion.
        order.payment_status = u"unpaid"_qs;
        auto helper = helperFor(order);
        runTask(helper->updateOrderStatus(u"3"_qs, {.txnId = u"T-5"_qs}));
        QCOMPARE(helper->order().payment_status, OptText("paid"));
        QCOMPARE(helper->order().txn_id, OptText("T-5"));
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_no"), QStringList {"CAFE-9300"});
        // The whole log is compared, so one stock entry and no bill or kitchen entry is the full
        // expected effect.
        QCOMPARE(printed, QStringList {"stock CAFE-9204"});
    }

    // As the terminal runs: the accepted order's bill on the cash printer and its ticket on the
    // kitchen printer; completed, its tracked dishes' stock goes down once.
    void printsAndStockAsInstalled()
    {
        // Installs the application's own ports over the recording ones from init. From here on the
        // results are read from the printers and the database, not from the log.
        AppWiring::install();
        useBusinessType(u"1"_qs);
        FakePrinter cash;
        FakePrinter kitchen;
        QVERIFY(cash.start() && kitchen.start());
        KeyConst::saveString(SettingKey::CashPrinterInfo, PrinterFixtures::networkRecord(cash));
        KeyConst::saveVal(SettingKey::CashPrinterOn, true);
        KeyConst::saveString(SettingKey::KitchenPrinterInfo, PrinterFixtures::networkRecord(kitchen));
        KeyConst::saveVal(SettingKey::KitchenPrinterOn, true);
        // With printers per category switched off, the lines of both categories go to the one
        // kitchen printer set above, which is why a single ticket job is expected.
        KeyConst::saveVal(SettingKey::CategoryKitchenPrintersOn, false);
        // Both dishes must exist with stock tracking on before the completion, as their stock is
        // what it lowers.
        for (const auto &[id, stock] : {std::pair {"32", "10"}, {"141", "6"}})
            QVERIFY(CatalogSql::insert("tblDishItemNew",
                        {{"dishid", id}, {"dishnmae", "Dish"}, {"trackstock", "true"}, {"sold_by", "each"},
                            {"extra2", "composite_item"}, {"currrentstock", stock}})
                > 0);

        auto helper = helperFor(Fx::order(u"customer_app"_qs));
        runTask(helper->updateOrderStatus(u"1"_qs, {.orderNo = u"N-77"_qs, .tok = u"12"_qs}));
        QTRY_COMPARE(cash.jobs().size(), 1);
        QVERIFY2(printedText(cash).contains(u"N-77"_qs), qPrintable(printedText(cash)));
        QTRY_COMPARE(kitchen.jobs().size(), 1);
        QVERIFY2(printedText(kitchen).contains(u"Virgin Mojito"_qs), qPrintable(printedText(kitchen)));

        // The same helper goes on to completion, so this step starts from the accepted order with
        // its new number and its stored kitchen entry.
        runTask(helper->updateOrderStatus(u"3"_qs));
        // Dish 32 goes from 10 to 9 and dish 141 from 6 to 4. Lowering the stock at the acceptance
        // as well, or twice at completion, would give smaller figures.
        QCOMPARE(stockOf(u"32"_qs), u"9"_qs);
        QCOMPARE(stockOf(u"141"_qs), u"4"_qs);
        // Still the one job from the acceptance: completing the order prints no second bill.
        QCOMPARE(cash.jobs().size(), 1);
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_no"), QStringList {});
    }

    // An accepted delivery order's bill carries its delivery charge, so its rows add up to its
    // total; the money is the platform's or the rider's, so the counter's drawer stays shut.
    void acceptedDeliveryBill()
    {
        AppWiring::install();
        // Type 2 prints the bill alone, so no kitchen printer has to be set up.
        useBusinessType(u"2"_qs);
        FakePrinter cash;
        QVERIFY(cash.start());
        KeyConst::saveString(SettingKey::CashPrinterInfo, PrinterFixtures::networkRecord(cash));
        KeyConst::saveVal(SettingKey::CashPrinterOn, true);
        // The fixture's lines come to 629.00; with the charge of 40.00 the total must be 669.00,
        // so both fields are changed together before parsing.
        Json j = Fx::orderJson(u"customer_app"_qs);
        j["delivery_charge"] = "40.00";
        j["grand_total"] = "669.00";
        QString why;
        const std::optional<Order_DetailPojo> order = Order_DetailPojo::fromJson(j, &why);
        QVERIFY2(order, qPrintable(why));

        auto helper = helperFor(*order);
        runTask(helper->updateOrderStatus(u"1"_qs, {.orderNo = u"N-77"_qs, .tok = u"12"_qs}));
        QTRY_COMPARE(cash.jobs().size(), 1);
        const EscPosDecoder bill = EscPosDecoder::decode(cash.jobs().last());
        QStringList rows;
        // Collapses the padding between the label and the amount, so rows can be compared as text
        // without depending on the paper's column width.
        for (const QString &line : bill.lines())
            rows << line.simplified();
        const qsizetype sub = rows.indexOf(u"SUBTOTAL 629.00"_qs);
        // Checked before the index is used: a missing row gives -1, and sub + 1 would then
        // silently point at the first line of the bill.
        QVERIFY2(sub >= 0, qPrintable(rows.join(u'\n')));
        // Taking mid of one row and not indexing means that a subtotal on the last line gives an
        // empty list and a failed comparison, not an invalid access. The charge must follow the
        // subtotal directly.
        QCOMPARE(rows.mid(sub + 1, 1), QStringList {u"Delivery charges 40.00"_qs});
        QVERIFY2(rows.contains(u"TOTAL 669.00"_qs), qPrintable(rows.join(u'\n')));
        // The decoder lists the drawer pulses found in the job; an empty list means the bill did
        // not open the drawer.
        QCOMPARE(bill.pulses(), QList<int> {});
    }

    // A refusal, no network and a failure change nothing; only the last two say so.
    void notTaken_data()
    {
        QTest::addColumn<int>("answer"); // 0 refused with a message, 101 no network, 102 failure
        QTest::addColumn<QStringList>("said");
        QTest::newRow("refused") << 0 << QStringList {};
        QTest::newRow("no network") << 101 << QStringList {tr_("api_no_net_msg")};
        QTest::newRow("failure") << 102 << QStringList {tr_("api_catch_error_msg")};
    }
    void notTaken()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, said);
        useBusinessType(u"1"_qs);
        // The refusal is a well-formed reply with success 0, the failure a status 500 with a plain
        // text body. For no network the successful reply from init stays in place, so an unchanged
        // order shows that it was not used.
        if (answer == 0)
            bo->setReply("outlet_online_order_update_status",
                Reply::json({{"success", 0}, {"message", "Order already accepted"}}));
        else if (answer == 101)
            env->reachability->connected = false;
        else
            bo->setReply("outlet_online_order_update_status", Reply::raw("down", "text/plain", 500));
        auto helper = helperFor(Fx::order(u"customer_app"_qs));
        runTask(helper->updateOrderStatus(u"1"_qs, {.orderNo = u"N-77"_qs, .tok = u"12"_qs}));
        // Status 6 and CAFE-9204 are the fixture's starting values, so the posted status and
        // numbers must not be written to the order until the service has accepted them.
        QCOMPARE(helper->order().status, OptText("6"));
        QCOMPARE(helper->order().order_no, OptText("CAFE-9204"));
        QCOMPARE(KeyConst::retriveString(SettingKey::OrderToken), QString());
        QCOMPARE(refreshes, 0);
        QCOMPARE(printed, QStringList {});
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_no"), QStringList {});
        // A refusal shows no message, not even the text the service sent with it.
        QCOMPARE(hook->messages, said);
        // Every progress indicator that was opened must be closed again on these paths too; a
        // depth above 0 would mean one was left on screen.
        QCOMPARE(hook->progressDepth, 0);
    }

    // The detail screen's change reloads the open list beside it; a card's does not.
    void detailReloadsTheListBesideIt_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("reloads");
        QTest::newRow("detail") << DeliveryOrderHelper::DETAIL << 1;
        QTest::newRow("list") << DeliveryOrderHelper::LIST << 0;
    }
    void detailReloadsTheListBesideIt()
    {
        QFETCH(QString, source);
        QFETCH(int, reloads);
        int reloaded = 0;
        OnlineOrderListHooks list;
        // Captures a local by reference, so the hook must not outlive this test; cleanup replaces
        // the hooks with empty ones.
        list.refreshBesideDetail = [&reloaded] { ++reloaded; };
        DeliveryOrderHelper::setOnlineOrderList(std::move(list));
        auto helper = helperFor(Fx::order(u"customer_app"_qs), source);
        runTask(helper->updateOrderStatus(u"7"_qs));
        QCOMPARE(reloaded, reloads);
    }

    // The post and its effects outlive a host that rebuilds its helpers while the post runs.
    void helperGoneWhilePosting()
    {
        useBusinessType(u"1"_qs);
        auto helper = helperFor(Fx::order(u"customer_app"_qs));
        // The call runs up to its first suspension before it returns, so the post is already under
        // way when the helper is destroyed on the next line. The provider and the host's context
        // belong to the test and live on.
        auto task = helper->updateOrderStatus(u"1"_qs, {.orderNo = u"N-77"_qs, .tok = u"12"_qs});
        helper.reset();
        runTask(std::move(task));
        // The order can no longer be read through the helper, so the effects are checked where
        // they outlast it: the saved number, the log and the kitchen table.
        QCOMPARE(KeyConst::retriveString(SettingKey::OrderToken), u"N-77"_qs);
        QCOMPARE(printed, (QStringList {"bill N-77", "kitchen 4,15"}));
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_no"), QStringList {"N-77"});
    }
};

// Supplies the program's entry point for this test class. As the Q_OBJECT class is defined in a
// source file, its generated moc code has to be included here, after the class.
TAVIKORN_TEST_MAIN(TestOrderStatusPost)
#include "tst_orderstatuspost.moc"
