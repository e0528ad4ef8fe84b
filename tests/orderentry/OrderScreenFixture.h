#pragma once

#include "FakeClock.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "home/HomeScreen.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/OrderActionUI.h"
#include "orderentry/PlaceOrder.h"
#include "orderentry/PlaceOrderState.h"
#include "orderentry/SearchDish.h"
#include "orders/OrderValues.h"

#include <QSize>
#include <QStringList>

// Kept out of the test sources: moc cannot read raw strings holding quotes.
// "ch" sits in three names, a barcode, a batch number and a product number; Tea has none.
inline Json searchCatalog()
{
    return *JsonText::parse(QByteArray(R"([
      {"dishid": 1, "cusineid": "1", "dishname": "Chicken Roll", "sold_by": "each", "price": "120"},
      {"dishid": 2, "cusineid": "1", "dishname": "Masala Chai", "sold_by": "each", "price": "30"},
      {"dishid": 3, "cusineid": "1", "dishname": "Cheese Toast", "sold_by": "each", "price": "80"},
      {"dishid": 4, "cusineid": "1", "dishname": "Tea", "sold_by": "each", "price": "20", "barcode_no": "9CH01"},
      {"dishid": 5, "cusineid": "1", "dishname": "Lassi", "sold_by": "each", "price": "50", "batch_no": "BATCH7"},
      {"dishid": 6, "cusineid": "1", "dishname": "Idli", "sold_by": "each", "price": "40", "prodct_no": "ach-6"},
      {"dishid": 7, "cusineid": "1", "dishname": "Coffee", "sold_by": "each", "price": "35"},
      {"dishid": 8, "cusineid": "1", "dishname": "Chef's \"Special\"", "sold_by": "each", "price": "300"},
      {"dishid": 9, "cusineid": "1", "dishname": "Chefs Salad", "sold_by": "each", "price": "90"},
      {"dishid": 10, "cusineid": "1", "dishname": "Paneer", "sold_by": "weight", "price": "400",
       "purchased_unit_id": "1", "purchased_unit_name": "kg", "used_unit_id": "2", "used_unit_name": "g",
       "in_stock": "2500", "composite_item_track_stock": "true"}
    ])"));
}

// The dish whose name holds both quote characters, and texts that search for them.
inline QString quotedDishName()
{
    return QStringLiteral("Chef's \"Special\"");
}
inline QString singleQuoteText()
{
    return QStringLiteral("f's");
}
inline QString doubleQuoteText()
{
    return QStringLiteral("\"S");
}

// A signed-in cashier's home screen, with the real order screen and its action bar and dish
// search, over the catalog above, in a window whose navigator builds the real screens.
struct OrderScreenFixture : RouteWindow {
    explicit OrderScreenFixture(const QString &businessType = u"3"_qs, const QString &menuUi = u"vertical"_qs)
    {
        OrderActionUI::install();
        SearchDish::install();
        for (const auto &[key, value] : {std::pair {"rest_id", "4"}, {"rest_uniq_id", "R4"}, {"waiterid", "11"},
                 {"restaurant_name", "Cafe"}, {"username", "Asha"}})
            KeyConst::saveString(key, value);
        KeyConst::saveString("type", businessType);
        KeyConst::saveString("menu_ui", menuUi);
        bo.setReply("check_waiter_login", FakeBackOffice::Reply::json({{"user_exist", "yes"}}));
        CuisinePojo c;
        c.cuisineId = u"1"_qs;
        c.cuisineName = u"Snacks"_qs;
        DBCuisine::addCuisine(c);
        QString error;
        if (!DBDishes::addDishes(searchCatalog(), &error))
            qWarning() << "catalog not stored:" << error;
        OrderValues::isAppointment = false;
        PlaceOrderState::newCartLists();
    }
    ~OrderScreenFixture() { PlaceOrderState::newCartLists(); }

    // Shows the home screen past its service start; the order screen in it.
    PlaceOrder *open(QSize size = QSize(1366, 768))
    {
        if (!show(size))
            return nullptr;
        nav.pushNamed(u"HomeScreen"_qs);
        env.clock->advance(600);
        settle();
        auto *home = qobject_cast<HomeScreen *>(nav.currentPage());
        return home ? home->placeOrder() : nullptr;
    }
    template <typename T = QWidget> T *find(const QString &name) const { return window.findChild<T *>(name); }

    static QStringList cart()
    {
        QStringList out;
        for (const DishOrderPojo &line : std::as_const(AppConst::dishorederlist))
            out.append(line.dishname.value_or(QString()) + u" x"_qs + line.qty.value_or(QString()));
        return out;
    }
};
