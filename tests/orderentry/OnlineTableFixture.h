/*
 * Prepares a table order that already exists on the server, so that tests can change the cart and
 * check what is posted and printed. The constructor swaps the print port for a recorder, turns on
 * the online dine-in setting, and gives the state a header, a server order and one loaded cart
 * line. Tests add or change lines with loaded and punched, then read the last update request or
 * the number of requests from the fake back office.
 */
#pragma once

#include "TableSendFixture.h"
#include "orderentry/OnlineTableOrder.h"

// A server-held table order open in the cart: one loaded line, KOTs recorded, the update
// endpoint on the fake back-office.
struct OnlineTableFixture : TableSendFixture {
    // What one print call was given; only the number of lines is kept, not the lines themselves.
    struct Print {
        QString catIds;
        int lines = 0;
    };
    QList<Print> prints;

    OnlineTableFixture()
    {
        OnlineTableOrder::Ports p;
        p.printKot = [this](QObject *, OfflineOrder, QString catIds, QList<DishOrderPojo> lines) -> QCoro::Task<void> {
            prints << Print {catIds, int(lines.size())};
            co_return;
        };
        OnlineTableOrder::setPorts(std::move(p));
        // The setting must be stored before getConfig reads the configuration. If the state then
        // does not report online dine-in, QVERIFY leaves the constructor and the order and cart
        // below are not filled.
        KeyConst::saveVal(SettingKey::DineinView, true);
        w->scope.placeOrderProvider().getConfig();
        QVERIFY(order->dineinOnline);
        order->action = PlaceOrderState::DINEIN;
        order->detail = header();
        Order_DetailPojo server;
        // The same id as in header(), so both views name one order.
        server.order_id = QStringLiteral("9001");
        order->onlineDetail = server;
        // The cart and the list of selected ids run in parallel; 3 is the dish id of the loaded
        // line.
        AppConst::dishorederlist << loaded(QStringLiteral("2"));
        AppConst::selidlist << 3;
    }
    // The recorder captures this fixture, so it must not stay installed after the fixture is gone.
    ~OnlineTableFixture() { OnlineTableOrder::setPorts({}); }

    static OfflineOrder header()
    {
        OfflineOrder h;
        h.id = QStringLiteral("9001");
        h.table_id = QStringLiteral("4");
        h.tblnm = QStringLiteral("T4");
        h.order_no = QStringLiteral("A-9");
        h.token_number = QStringLiteral("9");
        return h;
    }
    // A line the order held when it was opened, now at `qty`; prices are line totals.
    static DishOrderPojo loaded(const QString &qty)
    {
        DishOrderPojo l = dish(QStringLiteral("3"), QStringLiteral("Tea"), QStringLiteral("6"));
        l.isnew = false;
        l.orderdetailid = QStringLiteral("501");
        l.qty = qty;
        // Fixed at 2 whatever `qty` is: loaded("3") stands for a line raised by one unit, while
        // loaded("2") is unchanged. The prices do not follow `qty` either.
        l.tempQty = QStringLiteral("2");
        l.price = QStringLiteral("60");
        l.price_without_tax = QStringLiteral("50");
        return l;
    }
    // A punched line of two units at 35 (modifiers in), 29 without tax.
    static DishOrderPojo punched()
    {
        DishOrderPojo l = dish(QStringLiteral("7"), QStringLiteral("Chai"), QStringLiteral("5"));
        l.qty = QStringLiteral("2");
        l.price = QStringLiteral("35");
        l.price_without_tax = QStringLiteral("29");
        // The unit price before modifiers: 25 plus 2 x 1.5 for Milk and 1 x 1 for Sugar gives the
        // 29 above.
        l.priceper_without_tax = QStringLiteral("25");
        l.tot_disc = QStringLiteral("4");
        // Lists the ids of the entries in varPojoList below, in the same order.
        l.prefid = QStringLiteral("11,12");
        l.dish_comment = QStringLiteral("hot");
        l.offer = QStringLiteral(R"({"id":"44","name":"Tea time"})");
        l.varPojoList = QList<VarPojo> {
            VarPojo {QStringLiteral("11"), QStringLiteral("Milk"), QStringLiteral("2"), QStringLiteral("1.5"),
                QStringLiteral("2")},
            VarPojo {QStringLiteral("12"), QStringLiteral("Sugar"), QStringLiteral("1"), QStringLiteral("1"),
                QStringLiteral("1")}};
        TaxData gst;
        gst.id = QStringLiteral("1");
        gst.text = QStringLiteral("GST");
        gst.value = QStringLiteral("5");
        gst.taxValue = QStringLiteral("1.4");
        l.taxlist = QList<TaxData> {gst};
        return l;
    }
    // Empty when no update was posted, and also when the recorded request holds no JSON.
    std::optional<Json> lastPost() const
    {
        const auto last = w->bo.last("dizurezi_update_order");
        return last ? last->json : std::nullopt;
    }
    // The order screen's page under the screens it opens.
    void homePage() { auto home = w->nav.push(new QWidget, QStringLiteral("HomeScreen")); }
    int posts() const { return w->bo.count("dizurezi_update_order"); }
};
