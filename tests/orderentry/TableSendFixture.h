/*
 * Sets up everything a table order send needs and runs the send to its end in a test. The
 * constructor stores the printer and restaurant settings, builds the order state and replaces the
 * send's dialogs with scripted ones. A test then loads a stored order into the cart, punches
 * further lines and passes the send's task to drive(). The cart lists and the dialogs are shared
 * by the whole process, so the destructor puts both back.
 */
#pragma once

#include "FakeClock.h"
#include "FakePrinter.h"
#include "KitchenFixtures.h"
#include "PrinterFixtures.h"
#include "RouteWindow.h"
#include "TableOrderFixtures.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/PlaceOrderState.h"
#include "orderentry/TableOrderSend.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"

#include <QTest>
#include <memory>

// The offer text of a buy-one-get-one free line; with a paid line's detail id when given.
inline QString bogoOffer(const QString &paidDish, const QString &referId = QString())
{
    // With no referId the key referODId is left out altogether, not written as an empty text.
    Json o = Json::object();
    o["discount_type"] = "bogo";
    o["paid_item_id"] = JsonText::toStd(paidDish);
    if (!referId.isEmpty())
        o["referODId"] = JsonText::toStd(referId);
    return JsonText::dump(o);
}

// An order screen state over an open table order, a kitchen printer on loopback, the dialogs
// scripted, and a send driven on the fake clock.
struct TableSendFixture {
    // Declared first so that it is destroyed last: the order state is built on its scope. The
    // server likewise stands before the order, whose host holds its address.
    std::unique_ptr<RouteWindow> w = std::make_unique<RouteWindow>();
    // The order screen's local order server, stopped unless a test starts it.
    KitchenFixtures::RecordingWaiterService server {false};
    std::unique_ptr<PlaceOrderState> order;
    FakePrinter kitchen;
    QStringList titles;
    QStringList asked; // the dialogs in the order they were opened
    // The answers the scripted dialogs give; a test changes them before it starts the send.
    bool pinGiven = true;
    bool listConfirmed = true;
    bool confirmYes = true;

    TableSendFixture()
    {
        // The printer is started before its network record is stored below.
        kitchen.start();
        KeyConst::saveString(SettingKey::BusinessType, QStringLiteral("3"));
        KeyConst::saveString(SettingKey::RestaurantName, QStringLiteral("Bistro Tavi"));
        KeyConst::saveString(SettingKey::KitchenPrinterInfo, PrinterFixtures::networkRecord(kitchen));
        KeyConst::saveVal(SettingKey::KitchenPrinterOn, true);
        KeyConst::saveVal(SettingKey::CategoryKitchenPrintersOn, false);
        // Called once the settings above are stored, so that the configuration is taken with them
        // in place.
        w->scope.placeOrderProvider().getConfig();
        PlaceOrderState::Host host;
        // The lambdas here and below hold this. The unique_ptr members and the destructor leave
        // the struct neither copyable nor movable, so the pointer stays good.
        host.titleChange = [this](const QString &t) { titles << t; };
        host.waiterService = &server;
        order = std::make_unique<PlaceOrderState>(w->scope, host);
        order->restaurantId = QStringLiteral("15");
        order->restUniqueId = QStringLiteral("u15");
        order->userId = QStringLiteral("3");
        order->userName = QStringLiteral("Asha");
        TableOrderSend::Dialogs d;
        // A scripted dialog notes that it was opened and answers at once; it awaits nothing, so no
        // event loop is needed for it.
        d.askPin = [this](QObject *, QString, QString, QString) -> QCoro::Task<bool> {
            asked << QStringLiteral("pin");
            co_return pinGiven;
        };
        d.newItems = [this](QObject *, QString title) -> QCoro::Task<bool> {
            asked << QStringLiteral("list:") + title;
            co_return listConfirmed;
        };
        d.confirm = [this](QObject *, QString title, QString) -> QCoro::Task<bool> {
            asked << QStringLiteral("confirm:") + title;
            co_return confirmYes;
        };
        // Has no flag of its own: a delete is confirmed each time.
        d.deleteAlert = [this](QObject *, QString, QString) -> QCoro::Task<bool> {
            asked << QStringLiteral("delete");
            co_return true;
        };
        TableOrderSend::setDialogs(std::move(d));
        PlaceOrderState::newCartLists();
    }
    ~TableSendFixture()
    {
        // The dialogs go first, as they point into this fixture; then the order state, and last
        // the cart it worked on.
        TableOrderSend::setDialogs({});
        order.reset();
        PlaceOrderState::newCartLists();
    }

    // Opens the stored order in the cart as the table screen's pick does.
    void load(const QString &orderId)
    {
        // QVERIFY leaves only this function when the lines cannot be read, so the calling test
        // runs on. Clearing isnew marks the lines as already sent, which sets them apart from
        // lines punched later.
        order->action = PlaceOrderState::DINEIN;
        order->detail = DBOfflineOrder::getOrderData(orderId);
        QVERIFY(DBOfflineOrderDetail::getOrderDetail(orderId));
        for (DishOrderPojo &line : AppConst::dishorederlist)
            line.isnew = false;
    }
    static DishOrderPojo dish(const QString &id, const QString &name, const QString &category = QStringLiteral("5"))
    {
        // One portion at 30 with no tax, as both prices are equal. Designated initializers must
        // keep the order in which the fields are declared.
        return DishOrderPojo {.dishid = id,
            .dishname = name,
            .qty = QStringLiteral("1"),
            .priceperdish = QStringLiteral("30"),
            .price = QStringLiteral("30"),
            .status = QStringLiteral("0"),
            .prefid = QStringLiteral("0"),
            .cusineid = category,
            .price_without_tax = QStringLiteral("30"),
            .priceper_without_tax = QStringLiteral("30")};
    }
    static void punch(const DishOrderPojo &line)
    {
        // The line and its dish id go into two parallel lists, which must stay in step.
        AppConst::dishorederlist << line;
        AppConst::selidlist << line.dishid->toInt();
    }
    // Runs the task to its end, moving the fake clock while sockets work.
    template <typename T> bool drive(QCoro::Task<T> &&task)
    {
        bool done = false;
        // The lambda captures nothing and takes the task as a parameter, because parameters live
        // in the coroutine's own frame while captures would not.
        auto run = [](QCoro::Task<T> t, bool *flag) -> QCoro::Task<void> {
            co_await std::move(t);
            *flag = true;
        }(std::move(task), &done);
        // Each round waits up to 10 ms of real time for the sockets, then moves the fake clock by
        // 100. After 1201 rounds it gives up and returns false.
        for (int t = 0; !done && t <= 120000; t += 100) {
            if (QTest::qWaitFor([&done] { return done; }, 10))
                break;
            w->env.clock->advance(100);
        }
        return done;
    }
    int storedLines(const QString &orderId) const { return DBOfflineOrderDetail::getCount(orderId); }
};
