#pragma once

#include "PlatformFakes.h"
#include "PunchFixture.h"
#include "UiTestHelpers.h"
#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "lineedit/CartScreen.h"
#include "orderentry/CouponUI.h"
#include "orderentry/PlaceOrder.h"
#include "ui/fields/VelkoFieldFrame.h"
#include "ui/fields/VelkoTextField.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// A reply of the coupon endpoint by name: "<dish id>@<offer price>" accepts a coupon for that
// dish, "refused" (with the service's reason), "refused bare" (without), "no offer" (accepted
// without offer_data) and "unknown dish" change nothing.
inline Json couponReply(const QString &kind)
{
    if (kind == u"refused")
        return Json {{"success", 0}, {"message", "Coupon expired"}};
    if (kind == u"refused bare")
        return Json {{"success", 0}};
    if (kind == u"no offer")
        return Json {{"success", 1}};
    if (kind == u"unknown dish")
        return Json {{"success", 1}, {"offer_data", {{"name", "Ghost"}, {"item_id", "99"}, {"offer_item_price", 1}}}};
    const QStringList parts = kind.split(u'@');
    // The back office sends the id as a number and the price as text, or the other way round.
    Json offer = Json::object();
    offer["id"] = "77";
    offer["name"] = JsonText::toStd(u"Coupon on "_qs + parts.value(0));
    offer["item_id"] = parts.value(0).toInt();
    offer["offer_item_price"] = JsonText::toStd(parts.value(1));
    return Json {{"success", 1}, {"offer_data", offer}};
}

// The real order screen over the punch catalog, with the coupon box in its layout, for an outlet
// of the coupon firm, against the fake back office.
struct CouponFixture : PunchFixture {
    FakeBackOffice bo;
    QWidget frame;
    PlaceOrder *screen = nullptr;
    QList<bool> detailCouponModes; // how the dish detail dialog was opened, in order
    std::optional<DishPojo> detailDish;

    CouponFixture()
    {
        bo.start();
        env.writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        KeyConst::saveString("waiterid", "11");
        KeyConst::saveString("brand_id", "gravi174");
        CuisinePojo c;
        c.cuisineId = u"1"_qs;
        c.cuisineName = u"Drinks"_qs;
        DBCuisine::addCuisine(c);
        CouponUI::install();
        // The detail dialog as the test scripts it, remembering the dish it was given.
        ItemPunchHelper::Dialogs d = ItemPunchHelper::dialogs();
        auto recorded = d.dishDetail;
        d.dishDetail = [this, recorded](QWidget *context, const DishPojo &dish, bool couponMode) {
            detailCouponModes.append(couponMode);
            detailDish = dish;
            return recorded(context, dish, couponMode);
        };
        ItemPunchHelper::setDialogs(std::move(d));
    }
    ~CouponFixture()
    {
        delete screen;
        PlaceOrder::parts().couponBox = {};
    }

    PlaceOrder &show(QSize size = QSize(1366, 768))
    {
        window.scope.placeOrderProvider().getConfig();
        frame.resize(size);
        screen = new PlaceOrder(window.scope, PlaceOrderState::Host(), &frame);
        screen->resize(size);
        frame.show();
        if (!QTest::qWaitForWindowExposed(&frame))
            qWarning() << "the order screen did not show";
        settle();
        return *screen;
    }
    PlaceOrderState &state() { return screen->state(); }
    template <typename T = QWidget> T *find(const QString &name) const { return screen->findChild<T *>(name); }
    CouponUI *box() const { return find<CouponUI>(u"couponBox"_qs); }

    // Types the code into the box and presses "apply"; waits for the answer when one is sent.
    void typeAndApply(const QString &code)
    {
        QLineEdit *edit = box()->field()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, code);
        tapThroughWindow(box()->applyButton());
    }

    // The coupon line as the scripted detail dialog builds it: the dish with one option chosen.
    void placeCouponOnAdded()
    {
        placeLine = [] {
            DishOrderPojo line = DishOrderPojo::setData(dish(u"3"_qs));
            VarPojo cheese;
            cheese.id = u"7"_qs;
            cheese.name = u"Cheese"_qs;
            cheese.quantity = u"1"_qs;
            line.varPojoList = QList<VarPojo> {cheese};
            line.prefid = u"7"_qs;
            line.prenm = u"1 X Cheese"_qs;
            CartScreen::current()->setCouponItem(line);
            CartScreen::current()->cal();
        };
    }
};
