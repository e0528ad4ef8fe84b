#pragma once

#include "DemoBackOffice.h"
#include "FakeClock.h"
#include "OrderFixtures.h"
#include "RecordingUiHook.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/api_service.h"
#include "orders/orderAPI.h"

#include <QDate>
#include <QString>

// A fresh terminal talking to the demo back-office with its sample outlets, signed in to outlet 4
// of brand 7; a test sets the outlet's unique id and the staff it needs. For programs linked with
// the demo back-office.
struct DemoWorld {
    TestEnv env;
    RecordingUiHook ui;
    DemoBackOffice demo;
    // What the demo keeps goes into stateDir when given.
    explicit DemoWorld(const QString &stateDir = QString())
        : demo(DemoBackOffice::defaultDataDir(), stateDir.toStdString())
    {
        // The demo's today is the day the test clock starts on, so the sample and the terminal meet.
        demo.setToday(env.clock->now().date().toString(Qt::ISODate).toStdString());
        demo.start(0);
        env.writeInstallation({"backoffice/base_url=" + demo.server().baseUrl(), "backoffice/request_timeout_ms=5000"});
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("brand_id", "7");
    }
    // A paid counter order of the cafe (two lines, 2100.00), by its cashier, as the upload sends it.
    static SendOrderPojo cafeOrder(const QString &orderNo, const QString &at, const QString &payMode = u"1"_qs,
        const QString &payModeText = u"Cash"_qs, const QString &userId = u"21"_qs)
    {
        SendOrderPojo o = OrderFixtures::paidOrder(2, u"4"_qs, orderNo);
        o.restUniqueId = u"DEMO-CAFE-4"_qs;
        o.orderTime = at;
        o.payMode = payMode;
        o.payModeTxt = payModeText;
        o.userId = userId;
        return o;
    }
    // Posts the order as the upload does; true when the demo took it.
    static bool upload(const SendOrderPojo &order)
    {
        const Json reply = runTask(api_service::apiObjPostHeaderService(
            u"take_away_order_add"_qs, orderAPI::takeAwayBody(order), QString(), {}));
        return JsonText::get(reply, "status", QString()) == u"200";
    }
    // The demo's day `daysAgo` days before its today, "yyyy-MM-dd".
    QString day(int daysAgo = 0) const { return env.clock->now().date().addDays(-daysAgo).toString(Qt::ISODate); }
};
