/*
 * Drives DeliveryOrderHelper the way a screen would: a test builds an order from the fixtures,
 * makes a helper for it, sends a button key through btnClick() and looks at what came out. Three
 * things are observed: the requests the fake back office received, the `opened` log of dialogs,
 * and the count of host refreshes. The dialogs are scripted coroutines that answer from members of
 * the test class, so a test sets its answers before the click. Dialogs, ports, payment page and
 * list hooks are set through static functions of the helper and outlive a single helper, which is
 * why init() and cleanup() set them anew around every data row.
 */
#include "FakeOrderScreen.h"
#include "OnlineOrderFixtures.h"
#include "ScreenFixture.h"
#include "checkout/OnlineOrderActionDialogs.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "dinein/WaiterLoginDialog.h"
#include "online/DeliveryOrderHelper.h"
#include "online/OrderStatusButtons.h"
#include "orders/GenerateToken.h"
#include "ui/controls/VelkoFilledButton.h"
#include "ui/theme/ColorHelper.h"

#include <QImage>
#include <QLabel>
#include <QScopeGuard>

using Reply = FakeBackOffice::Reply;
namespace Fx = OnlineOrderFixtures;

namespace {

// Saved under PinCancelOrderStatus this makes a cancel go through the PIN pad; cancelAsksFirst()
// saves "disable" there and gets the yes/no question instead.
const QString PIN_STATUS_ON = QStringLiteral("enable");

// The order of `orderType` (9204 of the fixtures) with `changes` laid over its fields.
Order_DetailPojo orderWith(const QString &orderType, const Json &changes = Json::object())
{
    // The overlay works on top-level keys only. A null in `changes` removes the key, so
    // {"order_type", nullptr} gives an order without a type and not one whose type is null or
    // empty.
    Json j = Fx::orderJson(orderType);
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().is_null())
            j.erase(it.key());
        else
            j[it.key()] = it.value();
    }
    // An order that does not read is a mistake in the test's own data, so the run is aborted.
    // QVERIFY is no choice here, as it returns without a value and this function must return an
    // order.
    const std::optional<Order_DetailPojo> o = Order_DetailPojo::fromJson(j);
    if (!o)
        qFatal("changed fixture order does not read");
    return *o;
}

// An absent field gives nullopt and an empty one gives an empty string, so a test can tell "not
// sent" from "sent empty". If a key was sent twice, the first one counts.
std::optional<QString> fieldOf(const FakeBackOffice::Request &request, const char *key)
{
    for (const auto &[k, v] : request.fields)
        if (k == key)
            return QString::fromStdString(v);
    return std::nullopt;
}

// Keeps the order of the buttons, so comparing with a key list checks their sequence as well as
// which ones are there.
QStringList keysOf(const QList<OrderStatusButton> &buttons)
{
    QStringList keys;
    for (const OrderStatusButton &b : buttons)
        keys << b.key;
    return keys;
}

} // namespace

// The actions of a server-held order: the buttons its state offers, and what each button does
// with its dialogs and the service.
class TestOrderActions : public QObject, ScreenFixture
{
    Q_OBJECT
    std::unique_ptr<PlaceOrderProvider> provider;
    // Counts calls of the host's refresh callback. It is not the `refreshes` of FakeOrderScreen,
    // which belongs to the pending count.
    int refreshes = 0;
    QStringList opened; // the dialogs in the order they opened, with what they were given
    // What the scripted dialogs answer.
    bool confirmYes = true;
    QStringList codesTyped; // the PIN pad's typed codes, in turn, until one passes
    // Nullopt plays a preparation time dialog closed without a choice.
    std::optional<QString> minutes;
    // Nullopt plays the rider dialog closed without a choice; a Choice holds either `self` or a
    // driver.
    std::optional<DispatchDialogState::Choice> rider;
    // The cancel dialog's result: true means the cancel was accepted and the follow-up must run,
    // false means the order stays as it is. The scripted dialog sends no request itself.
    bool cancelTaken = true;
    // The payment page's answer; nullopt plays the page closed without a payment.
    std::optional<Json> paid;
    // The amount due that the payment page was last opened with. It stays nullopt while no page
    // has opened, so a test that expects a number also fails when the page never came up.
    std::optional<double> remainingSeen;

    // The host holds a bare pointer to `provider`, so a helper must be gone before cleanup()
    // resets it; locals and temporaries of a test function are. In
    // runTask(helperFor(o)->btnClick(key)) the temporary helper lives until the end of the full
    // expression, so it is still there while runTask() works on the task.
    std::unique_ptr<DeliveryOrderHelper> helperFor(
        const Order_DetailPojo &order, const QString &source = DeliveryOrderHelper::DETAIL, bool rtl = false)
    {
        DeliveryOrderHelper::Host host;
        host.context = this;
        host.provider = provider.get();
        host.refresh = [this] { ++refreshes; };
        host.rtl = rtl;
        return std::make_unique<DeliveryOrderHelper>(source, order, std::move(host));
    }
    // The lambdas capture `this` and read the members when they are called, not when they are
    // installed. That is why init() can install them once and a test can still change `rider` or
    // `paid` afterwards. None of them awaits anything, so each gives its answer without going back
    // to the event loop.
    void scriptDialogs()
    {
        DeliveryOrderDialogs d;
        d.confirm = [this](QObject *, QString title, QString message) -> QCoro::Task<bool> {
            opened << u"confirm "_qs + title + u" / "_qs + message;
            co_return confirmYes;
        };
        // Stands for a pad that stays open on a wrong code: `check` gets each typed code until one
        // passes, and the codes after that are not tried. With no codes typed it answers false
        // without calling `check`, as if the pad had been closed.
        d.pinPad = [this](QObject *, QString title, std::function<bool(const QString &)> check) -> QCoro::Task<bool> {
            opened << u"pin "_qs + title;
            for (const QString &code : codesTyped) {
                if (check(code)) {
                    opened << u"pin accepted "_qs + code;
                    co_return true;
                }
            }
            co_return false;
        };
        d.preparationTime = [this](QObject *) -> QCoro::Task<std::optional<QString>> {
            opened << u"preparation"_qs;
            co_return minutes;
        };
        // Logs how many drivers were handed over. The driver list set in init() has one entry, so
        // "dispatch 1" shows that the list was fetched and reached the dialog.
        d.dispatch = [this](QObject *, QList<Waiter> drivers,
                         Order_DetailPojo) -> QCoro::Task<std::optional<DispatchDialogState::Choice>> {
            opened << u"dispatch "_qs + QString::number(drivers.size());
            co_return rider;
        };
        // QString::number() drops trailing zeros, so a refund of 650.00 is logged as "650" and one
        // of 50.50 as "50.5". The expected strings in the cancel tests rely on this.
        d.cancelOrder = [this](QObject *, Order_DetailPojo, QString orderId, double refund) -> QCoro::Task<bool> {
            opened << u"cancel "_qs + orderId + u' ' + QString::number(refund);
            co_return cancelTaken;
        };
        DeliveryOrderHelper::setDialogs(std::move(d));
        DeliveryOrderHelper::setPaymentPage([this](QObject *, const PlaceOrderProvider *, Order_DetailPojo,
                                                double remaining) -> QCoro::Task<std::optional<Json>> {
            opened << u"payment "_qs + QString::number(remaining);
            remainingSeen = remaining;
            co_return paid;
        });
    }
    // Has the id 71 of the one driver in the get_driver_list reply, so a posted driver_id of "71"
    // can be traced to this choice.
    static Waiter driver()
    {
        Waiter w;
        w.id = 71;
        w.userName = u"Ramesh Pawar"_qs;
        return w;
    }

private slots:
    // Runs before every data row. All test functions share one object, so whatever a test changed
    // must be put back here; a new member that tests write to needs its reset here too.
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn, {"backoffice/request_timeout_ms=2000"}));
        KeyConst::saveString(SettingKey::WaiterId, u"21"_qs);
        provider = std::make_unique<PlaceOrderProvider>();
        provider->getConfig();
        refreshes = 0;
        opened.clear();
        confirmYes = true;
        codesTyped.clear();
        minutes.reset();
        rider.reset();
        cancelTaken = true;
        paid.reset();
        remainingSeen.reset();
        scriptDialogs();
        // Empty ports, so that print callbacks installed by one test are not called in another,
        // when the locals they captured are gone.
        DeliveryOrderHelper::setPorts({});
        // The status endpoints accept by default. A test for "nothing is posted" therefore has to
        // look at the request count, as an unwanted post would be answered with success and go
        // unnoticed.
        for (const char *endpoint :
            {"outlet_online_order_update_status", "werafoods_update_online_order_status", "delivery_update_status"})
            bo->setReply(endpoint, Reply::json({{"success", 1}, {"message", "Updated"}}));
        bo->setReply("get_driver_list", Reply::json(Json::array({{{"user_id", 71}, {"user_name", "Ramesh Pawar"}}})));
        bo->setReply("reelo_revert_points_delete_bill", Reply::json({{"success", 1}}));
    }
    void cleanup()
    {
        // The list hooks installed by listRefetches() are static to the helper and would otherwise
        // still act in the next test.
        DeliveryOrderHelper::setOnlineOrderList({});
        provider.reset();
        tearDown();
    }

    // The workflow table by channel and status; "2", "3" and "4" offer nothing.
    void buttonTable_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("keys");
        // The pending state "6" offers the same two buttons in all five channels, in this order.
        const QStringList acceptCancel {"accept_order", "cancel_order"};
        for (const char *type : {"customer_app", "urban_piper", "werafood", "delivery", "appointment"})
            QTest::addRow("%s pending", type) << type << "6"
                                              << "Flat 4" << acceptCancel;
        QTest::newRow("app in process") << "customer_app"
                                        << "1"
                                        << "Flat 4" << QStringList {"ready"};
        // For an app order in state "7" the address decides: with one the order still has to go
        // out, so "dispatch" is offered; without one the next step is "delivered" straight away.
        QTest::newRow("app ready with an address") << "customer_app"
                                                   << "7"
                                                   << "Flat 4" << QStringList {"dispatch"};
        QTest::newRow("app ready without an address") << "customer_app"
                                                      << "7"
                                                      << "" << QStringList {"delivered"};
        QTest::newRow("app dispatched") << "customer_app"
                                        << "5"
                                        << "Flat 4" << QStringList {"delivered"};
        // These two channels keep "cancel_order" in states "1" and "5" but lose it in "7". They go
        // to "delivered" without a "dispatch" step, and the address is left empty in these rows.
        for (const char *type : {"urban_piper", "werafood"}) {
            QTest::addRow("%s in process", type) << type << "1"
                                                 << "" << QStringList {"ready", "cancel_order"};
            QTest::addRow("%s ready", type) << type << "7"
                                            << "" << QStringList {"delivered"};
            QTest::addRow("%s dispatched", type) << type << "5"
                                                 << "" << QStringList {"delivered", "cancel_order"};
        }
        // An own delivery goes from "1" straight to "dispatch", where the other channels have
        // "ready". That is why its state "7" offers no button in the next row.
        QTest::newRow("own delivery in process") << "delivery"
                                                 << "1"
                                                 << "Flat 4" << QStringList {"dispatch"};
        QTest::newRow("own delivery ready") << "delivery"
                                            << "7"
                                            << "Flat 4" << QStringList {};
        QTest::newRow("own delivery dispatched") << "delivery"
                                                 << "5"
                                                 << "Flat 4" << QStringList {"delivered", "cancel_order"};
        for (const char *type : {"customer_app", "urban_piper", "delivery"})
            for (const char *status : {"2", "3", "4"})
                QTest::addRow("%s in %s", type, status) << type << status << "Flat 4" << QStringList {};
    }
    void buttonTable()
    {
        QFETCH(QString, orderType);
        QFETCH(QString, status);
        QFETCH(QString, address);
        QFETCH(QStringList, keys);
        const auto helper = helperFor(orderWith(orderType,
            {{"status", JsonText::toStd(status)}, {"cust_address", JsonText::toStd(address)}}));
        QCOMPARE(keysOf(helper->statusBtn()), keys);
    }

    // The aggregator flag is the order's channel when the helper was made: a fresh copy of another
    // type changes nothing.
    void aggregatorFixedAtCreation()
    {
        // The null takes the type out of the order altogether; an order without a channel must not
        // count as an aggregator's.
        const auto absent = helperFor(orderWith(u"urban_piper"_qs, {{"order_type", nullptr}}));
        QVERIFY(!absent->isAggregator());
        const auto agg = helperFor(orderWith(u"urban_piper"_qs, {{"status", "1"}}));
        QVERIFY(agg->isAggregator());
        QCOMPARE(keysOf(agg->statusBtn()), (QStringList {"ready", "cancel_order"}));
    }

    // Labels upper-cased, accept in the main colour and the rest orange, the gap on the leading side.
    void buttonLooks_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void buttonLooks()
    {
        QFETCH(bool, rtl);
        const auto helper = helperFor(orderWith(u"delivery"_qs), DeliveryOrderHelper::DETAIL, rtl);
        const QList<OrderStatusButton> b = helper->statusBtn();
        QCOMPARE(b.size(), 2);
        QCOMPARE(b[0].label, tr_("accept").toUpper());
        QCOMPARE(b[0].fill, OrderStatusButton::Fill::Main);
        // The first button has no neighbour on its leading side, so it carries no gap in either
        // direction.
        QCOMPARE(b[0].gapLeft + b[0].gapRight, 0);
        QCOMPARE(b[1].label, tr_("status_cancel").toUpper());
        QCOMPARE(b[1].fill, OrderStatusButton::Fill::Orange);
        // Only one side of the second button carries the gap: the left one in left-to-right, the
        // right one in right-to-left. With both set the space between the two buttons would shift
        // the row.
        QCOMPARE(b[1].gapLeft, rtl ? 0 : DeliveryOrderHelper::BUTTON_GAP);
        QCOMPARE(b[1].gapRight, rtl ? DeliveryOrderHelper::BUTTON_GAP : 0);
    }

    // The host's row: equal widths, the gap between neighbours, laid out from the right in
    // right-to-left, each tap handing on its key.
    void buttonRow_data() { buttonLooks_data(); }
    void buttonRow()
    {
        QFETCH(bool, rtl);
        const auto helper = helperFor(orderWith(u"delivery"_qs), DeliveryOrderHelper::DETAIL, rtl);
        QStringList pressed;
        OrderStatusButtons row(helper->statusBtn(), helper->isRtl(), [&pressed](const QString &key) { pressed << key; });
        row.resize(400, 60);
        row.show();
        // The geometry is read further down, so the row has to be on screen and laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        const QList<VelkoFilledButton *> b = row.buttons();
        QCOMPARE(b.size(), 2);
        // One pixel of difference is allowed, since the width left after the gap may not divide
        // evenly by two.
        QVERIFY(qAbs(b[0]->width() - b[1]->width()) <= 1);
        const QRect first = b[0]->geometry();
        const QRect second = b[1]->geometry();
        // QRect::right() is left + width - 1, hence the extra 1. For example, a button at 0 with
        // width 190 has right() 189; with its neighbour at 200 the gap is 200 - 189 - 1 = 10.
        if (rtl)
            QCOMPARE(first.left() - second.right() - 1, DeliveryOrderHelper::BUTTON_GAP);
        else
            QCOMPARE(second.left() - first.right() - 1, DeliveryOrderHelper::BUTTON_GAP);
        QCOMPARE(b[0]->fill(), ColorHelper::color(ColorHelper::BASECLR));
        QCOMPARE(b[1]->fill(), ColorHelper::color(ColorHelper::ORANGE));
        QCOMPARE(b[0]->text(), tr_("accept").toUpper());
        // The second button is clicked first, so the logged keys show that each button hands on
        // its own key and not just the next one in the row.
        QTest::mouseClick(b[1], Qt::LeftButton);
        QTest::mouseClick(b[0], Qt::LeftButton);
        QCOMPARE(pressed, (QStringList {"cancel_order", "accept_order"}));
    }

    // The modes are spelled in mixed, lower and upper case on purpose, as the picture is found
    // whatever the case. A mode that is no channel gives an empty name.
    void channelPicture_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("file");
        QTest::newRow("zomato") << "Zomato"
                                << "img_zomato.jpeg";
        QTest::newRow("foodpanda") << "foodpanda"
                                   << "img_foodpanda.jpeg";
        QTest::newRow("swiggy") << "SWIGGY"
                                << "img_swiggy.png";
        QTest::newRow("ubereats") << "ubereats"
                                  << "img_ubereats.png";
        QTest::newRow("cash") << "Cash"
                              << "";
    }
    void channelPicture()
    {
        QFETCH(QString, mode);
        QFETCH(QString, file);
        QCOMPARE(helperFor(orderWith(u"urban_piper"_qs, {{"payment_mode", JsonText::toStd(mode)}}))->imgTxt(), file);
        // Loads the file as well, so a picture that is named in the code but missing from the
        // folder or unreadable fails here. Without a name there is nothing to load.
        if (!file.isEmpty())
            QVERIFY(!QImage(DeliveryOrderHelper::PICTURE_FOLDER + file).isNull());
    }

    // Accepting posts "1" with the numbers a fresh generator gives.
    void acceptPostsFreshNumbers()
    {
        // The expected numbers have to be taken before the click, because the accept moves the
        // order on. The comparison works because asking a generator does not use the numbers up: a
        // second one, asked afterwards by the helper, gives the same pair.
        GenerateToken generator;
        const QMap<QString, QString> expected = runTask(generator.generateToken());
        runTask(helperFor(orderWith(u"customer_app"_qs))->btnClick(u"accept_order"_qs));
        const auto sent = bo->last("outlet_online_order_update_status");
        QVERIFY(sent);
        QCOMPARE(fieldOf(*sent, "new_state"), u"1"_qs);
        QCOMPARE(fieldOf(*sent, "order_no"), expected.value(u"orderno"_qs));
        QCOMPARE(fieldOf(*sent, "token"), expected.value(u"token"_qs));
        // Makes sure that the number the order came with is not simply sent back.
        QVERIFY(fieldOf(*sent, "order_no") != u"CAFE-9204"_qs);
        QVERIFY(opened.isEmpty());
        QCOMPARE(refreshes, 1);
    }

    // An accept asks the pending count at once: the badge takes it, 0 included; an unreadable or
    // failed count leaves the badge as it stood.
    void acceptBringsTheBadgeDown_data()
    {
        QTest::addColumn<Reply>("count");
        QTest::addColumn<int>("badge");
        QTest::newRow("none left") << Reply::json({{"pending_order_count", 0}}) << 0;
        QTest::newRow("one more waits") << Reply::json({{"pending_order_count", 1}}) << 1;
        QTest::newRow("no whole number") << Reply::json({{"pending_order_count", "x"}}) << 2;
        QTest::newRow("count failed") << Reply::json({{"message", "Internal error"}}, 500) << 2;
    }
    void acceptBringsTheBadgeDown()
    {
        QFETCH(Reply, count);
        QFETCH(int, badge);
        FakeOrderScreen screen;
        // Starts at 2, a value that no readable reply in the table gives, so a badge left alone
        // can be told from one set to 0 or 1.
        screen.badge = 2;
        PendingCountService::setOrderScreen(&screen);
        // The service keeps a pointer to the local `screen`. QCOMPARE returns from the function
        // when it fails, so only a scope guard clears the pointer on every way out.
        const auto unset = qScopeGuard([] { PendingCountService::setOrderScreen(nullptr); });
        bo->setReply("get_online_order_count", count);
        runTask(helperFor(orderWith(u"customer_app"_qs))->btnClick(u"accept_order"_qs));
        QCOMPARE(bo->count("get_online_order_count"), 1);
        QCOMPARE(screen.badge, badge);
        // Nothing else of the poll: no sound, alert or list refresh.
        QCOMPARE(screen.alerts, 0);
        QCOMPARE(screen.refreshes, 0);
    }

    // WeraFoods asks the preparation time first; closed without a choice it still accepts.
    void weraFoodAcceptance_data()
    {
        QTest::addColumn<std::optional<QString>>("chosen");
        QTest::addColumn<std::optional<QString>>("sent");
        QTest::newRow("45 minutes") << std::optional<QString>(u"45"_qs) << std::optional<QString>(u"45"_qs);
        QTest::newRow("closed") << std::optional<QString>() << std::optional<QString>();
    }
    void weraFoodAcceptance()
    {
        QFETCH(std::optional<QString>, chosen);
        QFETCH(std::optional<QString>, sent);
        minutes = chosen;
        runTask(helperFor(orderWith(u"werafood"_qs))->btnClick(u"accept_order"_qs));
        // The preparation dialog is the only one in both rows; closing it is not taken as a
        // refusal of the order.
        QCOMPARE(opened, QStringList {"preparation"});
        const auto post = bo->last("werafoods_update_online_order_status");
        QVERIFY(post);
        QCOMPARE(fieldOf(*post, "new_state"), u"1"_qs);
        // For the row "closed" both sides are nullopt: the field is left out of the post and not
        // sent empty.
        QCOMPARE(fieldOf(*post, "preparation_time"), sent);
    }

    // Collected at the counter and paid: dispatch completes it, no rider asked.
    void paidTakeawayDispatchCompletes()
    {
        // The amounts fit together: 700.00 handed over less 50.00 change is the total of 650.00
        // that is checked below. Cash and change are sent on as the order holds them.
        const Order_DetailPojo o = orderWith(u"delivery"_qs,
            {{"status", "1"}, {"delivery_type", "takeaway"}, {"pay_mode", "1"}, {"cash", "700.00"},
                {"change_cash", "50.00"}});
        runTask(helperFor(o)->btnClick(u"dispatch"_qs));
        QVERIFY(opened.isEmpty());
        // The drivers are not even fetched, so the rider question is skipped before any request
        // for it goes out.
        QCOMPARE(bo->count("get_driver_list"), 0);
        const auto post = bo->last("delivery_update_status");
        QVERIFY(post);
        QCOMPARE(fieldOf(*post, "status"), u"3"_qs);
        QCOMPARE(fieldOf(*post, "pay_mode"), u"1"_qs);
        QCOMPARE(fieldOf(*post, "cash"), u"700.00"_qs);
        QCOMPARE(fieldOf(*post, "return_cash"), u"50.00"_qs);
        QCOMPARE(fieldOf(*post, "grand_total"), u"650.00"_qs);
    }

    // An order whose payments cover its total is completed with them, never offered payment again:
    // a paid own order collected at the counter (its type no "delivery"), a paid one sent out by
    // the outlet itself, and one whose parts add up to the total.
    void paidNeverAskedAgain_data()
    {
        QTest::addColumn<Json>("changes");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QString>("payMode");
        QTest::addColumn<QString>("parts"); // "": none sent
        // 400.00 + 250.00 = 650.00, exactly the total of the fixture order. This is what makes the
        // order count as paid although its payment_status says "unpaid".
        const QString parts = uR"([{"amount":"400.00"},{"amount":"250.00"}])"_qs;
        QTest::newRow("paid takeaway-type order, counter pickup")
            << Json {{"order_type", "takeaway"}, {"status", "1"}, {"delivery_type", "takeaway"}, {"pay_mode", "1"}}
            << "dispatch" << QStringList() << "1"
            << "";
        // The rider dialog does open here, since the order is to be delivered. Choosing "self"
        // would lead an unpaid order to the payment page; a paid one is completed at once.
        QTest::newRow("paid, self delivery chosen")
            << Json {{"status", "1"}, {"delivery_type", "delivery"}, {"pay_mode", "1"}} << "dispatch"
            << QStringList {"dispatch 1"} << "1"
            << "";
        QTest::newRow("parts cover the total") << Json {{"status", "5"}, {"payment_status", "unpaid"},
            {"pay_mode", "-2"}, {"part_payment_flag", "yes"}, {"part_payment_amt", JsonText::toStd(parts)}}
                                               << "delivered" << QStringList() << "-2" << parts;
    }
    void paidNeverAskedAgain()
    {
        QFETCH(Json, changes);
        QFETCH(QString, key);
        QFETCH(QString, payMode);
        QFETCH(QString, parts);
        // Set for all rows, but only read where the rider dialog opens. In the other rows an
        // unexpected dialog would show up in `opened`.
        rider = DispatchDialogState::Choice {.self = true, .driver = std::nullopt};
        // The order type is an argument of orderWith(), so it is taken from the row when the row
        // names one and is "delivery" otherwise.
        const QString type = JsonText::get(changes, "order_type", u"delivery"_qs);
        runTask(helperFor(orderWith(type, changes))->btnClick(key));
        QTEST(opened, "dialogs");
        const auto post = bo->last("delivery_update_status");
        QVERIFY(post);
        QCOMPARE(fieldOf(*post, "status"), u"3"_qs);
        QCOMPARE(fieldOf(*post, "pay_mode"), payMode);
        QCOMPARE(fieldOf(*post, "grand_total"), u"650.00"_qs);
        QCOMPARE(fieldOf(*post, "part_payment_amt"), parts.isEmpty() ? std::nullopt : std::optional<QString>(parts));
    }

    // A rider chosen: the app's order goes out with its pay mode, the own delivery without.
    void dispatchWithDriver_data()
    {
        // The two endpoints name the status field differently, "new_state" for the app order and
        // "status" for the own delivery, so the name is a column of the table. A nullopt pay mode
        // means that the field must be absent.
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("statusKey");
        QTest::addColumn<std::optional<QString>>("payMode");
        QTest::newRow("ready app order") << "customer_app"
                                         << "7"
                                         << "outlet_online_order_update_status"
                                         << "new_state" << std::optional<QString>(u"3"_qs);
        QTest::newRow("own delivery") << "delivery"
                                      << "1"
                                      << "delivery_update_status"
                                      << "status" << std::optional<QString>();
    }
    void dispatchWithDriver()
    {
        QFETCH(QString, orderType);
        QFETCH(QString, status);
        QFETCH(QString, endpoint);
        QFETCH(QString, statusKey);
        QFETCH(std::optional<QString>, payMode);
        rider = DispatchDialogState::Choice {.self = false, .driver = driver()};
        // The driver_id "0" is laid over the order so that the "71" in the post can only come from
        // the rider dialog.
        const Order_DetailPojo o = orderWith(orderType,
            {{"status", JsonText::toStd(status)}, {"cust_address", "Flat 4"}, {"driver_id", "0"}});
        runTask(helperFor(o)->btnClick(u"dispatch"_qs));
        QCOMPARE(opened, QStringList {"dispatch 1"});
        const auto post = bo->last(endpoint.toStdString());
        QVERIFY(post);
        QCOMPARE(fieldOf(*post, statusKey.toLatin1().constData()), u"5"_qs);
        QCOMPARE(fieldOf(*post, "driver_id"), u"71"_qs);
        QCOMPARE(fieldOf(*post, "pay_mode"), payMode);
    }

    // The rider dialog closed without a choice posts nothing; "self" goes to the payment.
    void dispatchWithoutDriver()
    {
        // The order is dispatched twice with different answers. `rider` is still nullopt from
        // init() in the first round, and `opened` keeps growing, so the second comparison lists
        // the dialogs of both rounds.
        const Order_DetailPojo o = orderWith(u"delivery"_qs, {{"status", "1"}, {"payment_status", "unpaid"}});
        runTask(helperFor(o)->btnClick(u"dispatch"_qs));
        QCOMPARE(opened, QStringList {"dispatch 1"});
        rider = DispatchDialogState::Choice {.self = true, .driver = std::nullopt};
        runTask(helperFor(o)->btnClick(u"dispatch"_qs));
        // The page gets 0 because nothing was paid in parts: remainingDue() gives a rest only for
        // part-paid orders, and 0 is not the total due. `paid` is nullopt, so the page counts as
        // closed and no status is posted.
        QCOMPARE(opened, (QStringList {"dispatch 1", "dispatch 1", "payment 0"}));
        QCOMPARE(bo->count("delivery_update_status"), 0);
    }

    // Unpaid own delivery: the payment page; a part payment sends its entries and their time.
    void deliveredUnpaidTakesPayment()
    {
        const QString entries = uR"([{"payment_mode":"1","amount":"650.00"}])"_qs;
        // The page's answer uses other names than the request: changeCash is posted as
        // return_cash, partArray as part_payment_amt and lastUpdate as part_pay_last_updated_at.
        paid = Json {{"cash", "700"}, {"changeCash", "50.0"}, {"partArray", JsonText::toStd(entries)},
            {"lastUpdate", "2026-12-16 17:00:00"}, {"payMode", "-2"}, {"grand", "650.0"}};
        const Order_DetailPojo o = orderWith(u"delivery"_qs, {{"status", "5"}, {"payment_status", "unpaid"}});
        runTask(helperFor(o)->btnClick(u"delivered"_qs));
        QCOMPARE(opened, QStringList {"payment 0"});
        const auto post = bo->last("delivery_update_status");
        QVERIFY(post);
        QCOMPARE(fieldOf(*post, "status"), u"3"_qs);
        QCOMPARE(fieldOf(*post, "cash"), u"700"_qs);
        QCOMPARE(fieldOf(*post, "return_cash"), u"50.0"_qs);
        QCOMPARE(fieldOf(*post, "pay_mode"), u"-2"_qs);
        QCOMPARE(fieldOf(*post, "part_payment_amt"), entries);
        QCOMPARE(fieldOf(*post, "part_pay_last_updated_at"), u"2026-12-16 17:00:00"_qs);
        // Only the presence of the total is checked here, not how it is written. The
        // payment_status must be missing, as this endpoint does not get it, while the app order's
        // endpoint does.
        QVERIFY(fieldOf(*post, "grand_total"));
        QVERIFY(!fieldOf(*post, "payment_status"));
    }

    // An unpaid app order settled at delivery: its entries stand for the pay mode when there are any,
    // the order's grand total goes as it stands, and it is marked paid.
    void deliveredUnpaidAppOrder_data()
    {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("payMode");
        QTest::newRow("part payment") << R"([{"amount":"650.00"}])" << R"([{"amount":"650.00"}])";
        QTest::newRow("one mode") << ""
                                  << "2";
    }
    void deliveredUnpaidAppOrder()
    {
        QFETCH(QString, entries);
        QFETCH(QString, payMode);
        // The page answers pay mode "2" in both rows. With entries present the posted pay_mode
        // must be the entries' text and the "2" must not appear.
        paid = Json {{"cash", ""}, {"changeCash", ""}, {"payMode", "2"}, {"grand", "650.0"}, {"txn_id", "T-9"}};
        // For the row "one mode" the key is left out completely, so the answer has no entries at
        // all.
        if (!entries.isEmpty())
            (*paid)["partArray"] = JsonText::toStd(entries);
        // The entries of the order itself are removed, so those in the post can only come from the
        // payment page. State "7" without an address is where "delivered" is offered.
        const Order_DetailPojo o = orderWith(u"customer_app"_qs,
            {{"status", "7"}, {"cust_address", ""}, {"payment_status", "unpaid"}, {"part_payment_amt", nullptr}});
        runTask(helperFor(o)->btnClick(u"delivered"_qs));
        QCOMPARE(opened, QStringList {"payment 0"});
        const auto post = bo->last("outlet_online_order_update_status");
        QVERIFY(post);
        QCOMPARE(fieldOf(*post, "new_state"), u"3"_qs);
        QCOMPARE(fieldOf(*post, "pay_mode"), payMode);
        // The page answered "650.0" and the order holds "650.00"; the extra zero shows that the
        // order's own text was sent.
        QCOMPARE(fieldOf(*post, "grand_total"), u"650.00"_qs);
        QCOMPARE(fieldOf(*post, "payment_status"), u"paid"_qs);
        QCOMPARE(fieldOf(*post, "txn_id"), u"T-9"_qs);
    }

    // The payment page closed posts nothing.
    void paymentClosedPostsNothing()
    {
        const Order_DetailPojo o = orderWith(u"delivery"_qs, {{"status", "5"}, {"payment_status", "unpaid"}});
        runTask(helperFor(o)->btnClick(u"delivered"_qs));
        QCOMPARE(opened, QStringList {"payment 0"});
        QCOMPARE(bo->count("delivery_update_status"), 0);
        QCOMPARE(refreshes, 0);
    }

    // A paid app order: its payment entries stand for its pay mode, absent ones send no pay mode.
    void deliveredPaidAppOrder_data()
    {
        QTest::addColumn<std::optional<QString>>("entries");
        QTest::newRow("with entries") << std::optional<QString>(uR"([{"amount":"650.00"}])"_qs);
        QTest::newRow("without") << std::optional<QString>();
    }
    void deliveredPaidAppOrder()
    {
        QFETCH(std::optional<QString>, entries);
        Json changes {{"status", "7"}, {"cust_address", ""}, {"payment_status", "paid"}};
        // A default Json is null and orderWith() erases keys set to null, so the row "without"
        // tests an order that lacks the field.
        changes["part_payment_amt"] = entries ? Json(JsonText::toStd(*entries)) : Json();
        runTask(helperFor(orderWith(u"customer_app"_qs, changes))->btnClick(u"delivered"_qs));
        QVERIFY(opened.isEmpty());
        const auto post = bo->last("outlet_online_order_update_status");
        QVERIFY(post);
        QCOMPARE(fieldOf(*post, "new_state"), u"3"_qs);
        QCOMPARE(fieldOf(*post, "pay_mode"), entries);
        QCOMPARE(fieldOf(*post, "payment_status"), u"paid"_qs);
        QCOMPARE(fieldOf(*post, "grand_total"), u"650.00"_qs);
    }

    // What a part-paid order still owes: every entry counts, never below 0.
    void remainingDue_data()
    {
        // A rest is worked out when either the pay mode is "-2" or the flag is "yes". In the row
        // "two entries" 100 - 30 - 20 = 50, with one amount as text and one as a number; in "over
        // paid" 100 - 80 - 40 = -20 is raised to 0.
        QTest::addColumn<QString>("payMode");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<double>("due");
        QTest::newRow("one entry") << "-2"
                                   << "yes" << R"([{"amount":"30.00"}])" << 70.0;
        QTest::newRow("two entries") << "-2"
                                     << "yes" << R"([{"amount":"30.00"},{"amount":20}])" << 50.0;
        QTest::newRow("flag only") << "1"
                                   << "yes" << R"([{"amount":"30.00"},{"amount":"20.00"}])" << 50.0;
        QTest::newRow("pay mode only") << "-2"
                                       << "no" << R"([{"amount":"30.00"},{"amount":"20.00"}])" << 50.0;
        QTest::newRow("over paid") << "-2"
                                   << "yes" << R"([{"amount":"80.00"},{"amount":"40.00"}])" << 0.0;
        QTest::newRow("not part paid") << "1"
                                       << "no" << R"([{"amount":"30.00"}])" << 0.0;
        // Without readable entries the result is 0 and not the full 100, both for an empty text
        // here and for broken JSON in the next row. Callers must not read 0 as "paid in full".
        QTest::newRow("no entries") << "-2"
                                    << "yes"
                                    << "" << 0.0;
        QTest::newRow("junk") << "-2"
                              << "yes"
                              << "[{" << 0.0;
    }
    void remainingDue()
    {
        QFETCH(QString, payMode);
        QFETCH(QString, flag);
        QFETCH(QString, entries);
        QFETCH(double, due);
        const Order_DetailPojo o = orderWith(u"delivery"_qs,
            {{"grand_total", "100.00"}, {"pay_mode", JsonText::toStd(payMode)},
                {"part_payment_flag", JsonText::toStd(flag)}, {"part_payment_amt", JsonText::toStd(entries)}});
        // QCOMPARE on doubles allows a tiny relative difference, but an expected 0.0 is only met
        // by exactly 0.
        QCOMPARE(DeliveryOrderHelper::remainingDue(o), due);
    }

    // Paid 30 and 20 of 100: the payment page opens with 50 still due.
    void twoPartPaymentsOpenWithTheRest()
    {
        // `paid` stays nullopt, so the page closes without a payment; the test looks only at the
        // amount the page was opened with.
        const Order_DetailPojo o = orderWith(u"delivery"_qs,
            {{"status", "5"}, {"payment_status", "unpaid"}, {"grand_total", "100.00"}, {"pay_mode", "-2"},
                {"part_payment_flag", "yes"},
                {"part_payment_amt", R"([{"amount":"30.00"},{"amount":"20.00"}])"}});
        runTask(helperFor(o)->btnClick(u"delivered"_qs));
        QCOMPARE(remainingSeen, 50.0);
    }

    // Without the PIN: the yes/no alert, then on "yes" the cancel dialog.
    void cancelAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void cancelAsksFirst()
    {
        QFETCH(bool, yes);
        KeyConst::saveString(SettingKey::PinCancelOrderStatus, u"disable"_qs);
        confirmYes = yes;
        // The cancel dialog declines in both rows, so no follow-up runs and the refresh count must
        // stay 0 even after "yes".
        cancelTaken = false;
        runTask(helperFor(orderWith(u"delivery"_qs))->btnClick(u"cancel_order"_qs));
        QStringList expected {u"confirm "_qs + tr_("alert_titlecancel_order") + u" / "_qs + tr_("alert_msg_cancel_order")};
        // For an order that was not paid in parts the refund offered is its whole total, here 650
        // for order 9204.
        if (yes)
            expected << u"cancel 9204 650"_qs;
        QCOMPARE(opened, expected);
        QCOMPARE(refreshes, 0);
    }

    // With the PIN: a wrong code says so and keeps the pad; the right one opens the cancel dialog.
    // With no PIN stored the installation's default counts; with neither no code passes.
    void cancelBehindPin_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("defaultPin");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("passes"); // "" none
        QTest::newRow("stored") << "4321"
                                << "" << QStringList {"1111", "4321"} << "4321";
        QTest::newRow("default") << ""
                                 << "2468" << QStringList {"4321", "2468"} << "2468";
        // The empty code is typed on purpose: with no PIN stored and no default, an empty entry
        // equals the empty setting and must still be turned down.
        QTest::newRow("none") << ""
                              << "" << QStringList {"", "0000", "1234"} << "";
    }
    void cancelBehindPin()
    {
        QFETCH(QString, stored);
        QFETCH(QString, defaultPin);
        QFETCH(QStringList, typed);
        QFETCH(QString, passes);
        // The base URL is written together with the PIN so that requests keep going to the fake
        // back office.
        if (!defaultPin.isEmpty())
            env->writeInstallation({"backoffice/base_url=" + bo->baseUrl(), "security/default_pin=" + defaultPin});
        KeyConst::saveString(SettingKey::PinCancelOrderStatus, PIN_STATUS_ON);
        if (!stored.isEmpty())
            KeyConst::saveString(SettingKey::PinCancelOrder, stored);
        codesTyped = typed;
        cancelTaken = false;
        runTask(helperFor(orderWith(u"delivery"_qs))->btnClick(u"cancel_order"_qs));
        QStringList expected {u"pin "_qs + tr_("type_outlet_pin")};
        if (!passes.isEmpty())
            expected << u"pin accepted "_qs + passes << u"cancel 9204 650"_qs;
        QCOMPARE(opened, expected);
        // The index of the code that passes equals the number of wrong ones before it: in {"1111",
        // "4321"} the code "4321" is at 1, so one message is expected. Where none passes, each
        // typed code gives a message.
        const qsizetype wrong = passes.isEmpty() ? typed.size() : typed.indexOf(passes);
        QCOMPARE(hook->messages, QStringList(qsizetype(wrong), tr_("invalid_pwd")));
    }

    // The application's pad over the host screen, titled as asked: a wrong code leaves it open with
    // the message, the right one closes it and the cancel dialog follows.
    void appPinPadKeepsAWrongCode()
    {
        QWidget host;
        host.resize(1000, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        KeyConst::saveString(SettingKey::PinCancelOrderStatus, PIN_STATUS_ON);
        KeyConst::saveString(SettingKey::PinCancelOrder, u"1122"_qs);
        // Takes the scripted dialogs and swaps in only the application's PIN pad, so the cancel
        // dialog still logs to `opened` and answers from `cancelTaken`. The next init() puts the
        // scripted pad back.
        DeliveryOrderDialogs d = DeliveryOrderHelper::dialogs();
        d.pinPad = onlineOrderActionDialogs().pinPad;
        DeliveryOrderHelper::setDialogs(d);
        cancelTaken = false;
        DeliveryOrderHelper::Host h;
        h.context = &host;
        DeliveryOrderHelper helper(DeliveryOrderHelper::DETAIL, orderWith(u"delivery"_qs), h);
        const auto type = [](WaiterLoginDialog *pad, const QString &digits) {
            for (QChar k : digits)
                tapThroughWindow(pad->digitKey(k.digitValue()));
            settle();
        };
        // The task is kept and not handed to runTask() yet: it waits for the pad, and the test
        // itself has to press the pad's keys in the meantime.
        auto task = helper.btnClick(u"cancel_order"_qs);
        QTRY_VERIFY(topDialogPart<WaiterLoginDialog>());
        WaiterLoginDialog *pad = topDialogPart<WaiterLoginDialog>();
        bool titled = false;
        for (QLabel *label : pad->findChildren<QLabel *>())
            titled = titled || label->text() == tr_("type_outlet_pin");
        QVERIFY(titled);
        type(pad, u"0000"_qs);
        QCOMPARE(hook->messages, QStringList {tr_("invalid_pwd")});
        // Comparing the pointers shows that the same pad stayed open, not that it was closed and a
        // new one shown.
        QCOMPARE(topDialogPart<WaiterLoginDialog>(), pad);
        QVERIFY(opened.isEmpty());
        // Takes back the four wrong digits before the right code is typed.
        for (int i = 0; i < 4; ++i)
            tapThroughWindow(pad->deleteKey());
        type(pad, u"1122"_qs);
        // The waiting action goes on through the event loop after the pad closes, so the cancel
        // dialog is waited for. The PIN lines are missing from `opened` because the scripted pad
        // is not in use.
        QTRY_COMPARE(opened, QStringList {u"cancel 9204 650"_qs});
        QVERIFY(!topDialogPart<WaiterLoginDialog>());
        // Lets the action finish while `helper` and `host`, which it works with, still exist.
        runTask(std::move(task));
    }

    // An accepted cancel: the order shows cancelled, the host reloads, and for an own "delivery"
    // order with Reelo on the bill's points go back.
    void cancelledFollowUp_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<bool>("reelo");
        QTest::addColumn<bool>("reverted");
        QTest::newRow("delivery with reelo") << "delivery" << true << true;
        QTest::newRow("delivery without reelo") << "delivery" << false << false;
        QTest::newRow("app order with reelo") << "customer_app" << true << false;
        QTest::newRow("appointment with reelo") << "appointment" << true << false;
    }
    void cancelledFollowUp()
    {
        QFETCH(QString, orderType);
        QFETCH(bool, reelo);
        QFETCH(bool, reverted);
        // Only the row with both the type "delivery" and Reelo on expects the points to go back;
        // each other row lacks one of the two. The dialogs answer yes, as init() set them.
        KeyConst::saveVal(SettingKey::Reelo, reelo);
        // The helper is kept in a variable because its own copy of the order is read after the
        // click; `orderWith()` returned a separate value that does not change.
        const auto helper = helperFor(orderWith(orderType));
        runTask(helper->btnClick(u"cancel_order"_qs));
        QCOMPARE(helper->order().status, u"4"_qs);
        QCOMPARE(helper->order().status_text, tr_("status_cancel"));
        QCOMPARE(refreshes, 1);
        QCOMPARE(bo->count("reelo_revert_points_delete_bill"), reverted ? 1 : 0);
        // The points are given back under the bill's number, not under the order id 9204.
        if (reverted)
            QCOMPARE(fieldOf(*bo->last("reelo_revert_points_delete_bill"), "transaction_id"), u"CAFE-9204"_qs);
    }

    // A refused cancel changes nothing.
    void refusedCancelChangesNothing()
    {
        // Reelo is on and the order is an own delivery, so the missing request is due to the
        // refusal and not to the setting.
        KeyConst::saveVal(SettingKey::Reelo, true);
        cancelTaken = false;
        const auto helper = helperFor(orderWith(u"delivery"_qs));
        runTask(helper->btnClick(u"cancel_order"_qs));
        QCOMPARE(helper->order().status, u"6"_qs);
        QCOMPARE(refreshes, 0);
        QCOMPARE(bo->count("reelo_revert_points_delete_bill"), 0);
    }

    // The refund of a part-paid order is what was paid in parts, whichever of its pay mode "-2"
    // and its flag says it was paid so.
    void cancelRefundsPartPayments_data()
    {
        QTest::addColumn<QString>("payMode");
        QTest::addColumn<QString>("flag");
        QTest::newRow("flagged") << "1"
                                 << "yes";
        QTest::newRow("part pay mode, flag not set") << "-2"
                                                     << "no";
    }
    void cancelRefundsPartPayments()
    {
        QFETCH(QString, payMode);
        QFETCH(QString, flag);
        // The entries add up to 30.00 + 20.50 = 50.5, far from the order's total, so a refund of
        // the full total would be noticed.
        const Order_DetailPojo o = orderWith(u"delivery"_qs,
            {{"pay_mode", payMode.toStdString()}, {"part_payment_flag", flag.toStdString()},
                {"part_payment_amt", R"([{"amount":"30.00"},{"amount":"20.50"}])"}});
        cancelTaken = false;
        runTask(helperFor(o)->btnClick(u"cancel_order"_qs));
        // Looks at the last entry only, since the question before the cancel dialog is logged too.
        QCOMPARE(opened.last(), u"cancel 9204 50.5"_qs);
    }

    // From the list the order is fetched again (its id kept) and the detail panel closes first; a
    // failed fetch acts on the card's order.
    void listRefetches_data()
    {
        QTest::addColumn<bool>("fetched");
        QTest::newRow("fresh copy") << true;
        QTest::newRow("fetch failed") << false;
    }
    void listRefetches()
    {
        QFETCH(bool, fetched);
        // The fresh copy differs from the card's order in id, state and number. The id 1 must be
        // dropped in favour of 9204, while the state "5" and the number "CAFE-9204B" must be taken
        // over.
        Json fresh = Fx::orderJson(u"delivery"_qs);
        fresh["order_id"] = 1;
        fresh["status"] = "5";
        fresh["order_no"] = "CAFE-9204B";
        if (fetched)
            bo->setReply("get_delivery_order_details", Reply::json(fresh));
        else
            bo->setReply("get_delivery_order_details", Reply::closedUnanswered());
        OnlineOrderListHooks list;
        list.hideDetail = [this] { opened << u"hide detail"_qs; };
        DeliveryOrderHelper::setOnlineOrderList(list);
        // The cancel is declined so that the state is not overwritten with "4"; "5" or "6" then
        // shows which copy the helper acted on.
        cancelTaken = false;
        const auto helper = helperFor(orderWith(u"delivery"_qs), DeliveryOrderHelper::LIST);
        runTask(helper->btnClick(u"cancel_order"_qs));
        const auto asked = bo->last("get_delivery_order_details");
        QVERIFY(asked);
        QCOMPARE(fieldOf(*asked, "order_id"), u"9204"_qs);
        QCOMPARE(opened.first(), u"hide detail"_qs);
        QCOMPARE(helper->order().order_id, u"9204"_qs);
        QCOMPARE(helper->order().order_no, fetched ? u"CAFE-9204B"_qs : u"CAFE-9204"_qs);
        QCOMPARE(helper->order().status, fetched ? u"5"_qs : u"6"_qs);
    }

    // The detail screen's helper acts on its order as it is.
    void detailDoesNotRefetch()
    {
        runTask(helperFor(orderWith(u"customer_app"_qs, {{"status", "1"}}))->btnClick(u"ready"_qs));
        QCOMPARE(bo->count("get_delivery_order_details"), 0);
        const auto post = bo->last("outlet_online_order_update_status");
        QVERIFY(post);
        QCOMPARE(fieldOf(*post, "new_state"), u"7"_qs);
    }

    // A second tap while the first action still runs is not a second acceptance.
    void secondTapWhileRunning()
    {
        // The reply is held back for 300 ms, so the first action is still waiting for its order
        // when the second tap comes.
        bo->setReply("get_delivery_order_details", Reply::json(Fx::orderJson(u"customer_app"_qs)).after(300));
        const auto helper = helperFor(orderWith(u"customer_app"_qs), DeliveryOrderHelper::LIST);
        // A QCoro task starts running when it is called, up to its first wait, so the first action
        // is already under way here although nobody awaits it yet.
        QCoro::Task<void> first = helper->btnClick(u"accept_order"_qs);
        runTask(helper->btnClick(u"accept_order"_qs));
        runTask(std::move(first));
        // One fetch shows that the second tap was dropped before it did anything, not just before
        // the status was posted.
        QCOMPARE(bo->count("get_delivery_order_details"), 1);
        QCOMPARE(bo->count("outlet_online_order_update_status"), 1);
    }

    // The detail screen hands its own btnClick in as the print actions: the acceptance's bill and
    // kitchen tickets still print through it while the acceptance runs.
    void hostPrintsDuringAcceptance()
    {
        QStringList printed;
        DeliveryOrderPorts ports;
        ports.printBill = [&printed](QObject *, const PlaceOrderProvider &, SendOrderPojo) -> QCoro::Task<void> {
            printed << u"bill"_qs;
            co_return;
        };
        ports.printKitchen = [&printed](QObject *, SendOrderPojo, QString) -> QCoro::Task<void> {
            printed << u"kitchen"_qs;
            co_return;
        };
        DeliveryOrderHelper::setPorts(std::move(ports));
        // The host has to be complete before the helper is made, yet its print action needs that
        // helper. The action captures `self` by reference and reads it when called, so it is
        // enough to set it before the click.
        DeliveryOrderHelper *self = nullptr;
        DeliveryOrderHelper::Host host;
        host.context = this;
        host.provider = provider.get();
        // Calls btnClick() again while the accept is still running. The guard that stops a second
        // accept must let these print keys through; otherwise neither the bill nor the kitchen
        // ticket would be logged.
        const DeliveryOrderHelper::Action viaHost = [&self](QString key) -> QCoro::Task<void> {
            co_await self->btnClick(key);
        };
        host.print = viaHost;
        host.kitchenPrint = viaHost;
        DeliveryOrderHelper helper(DeliveryOrderHelper::DETAIL, orderWith(u"customer_app"_qs), host);
        self = &helper;
        runTask(helper.btnClick(u"accept_order"_qs));
        // Waits, as the printing may end after the accept itself. The bill must come before the
        // kitchen ticket.
        QTRY_COMPARE(printed, (QStringList {"bill", "kitchen"}));
        // The ports refer to the local `printed`, so they are removed before it goes. If a check
        // above fails and returns early, the next init() clears them.
        DeliveryOrderHelper::setPorts({});
    }
};

TAVIKORN_TEST_MAIN(TestOrderActions)
#include "tst_orderactions.moc"
