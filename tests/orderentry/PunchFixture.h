/*
 * Runs dish punching without the order screen widget and lets a test check the cart and the
 * dialogs it led to. The constructor fills the catalog, clears the shared cart and replaces the
 * line dialogs with scripted ones. A test sets the answers it wants, calls open to build the
 * state, and then punches dishes; each dialog logs its opening in one common list and returns its
 * preset answer. The cart itself is static, so it is reset on both construction and destruction.
 */
#pragma once

#include "FakeBackOffice.h"
#include "PlaceholderWindow.h"
#include "RecordingUiHook.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "catalog/DBDishes.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "orderentry/ItemPunchHelper.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/OrderValues.h"

#include <QStringList>
#include <QTest>
#include <memory>
#include <optional>

// Kept out of the test sources: moc cannot read raw strings holding "#" or quotes.
inline Json punchCatalog()
{
    // Each dish covers a different way through punching. Tea and Fish split their price into net
    // and tax, 9.52 + 0.48 = 10 and 95.24 + 4.76 = 100. Soup and Rice both have zero stock, but
    // only Soup tracks it. Sweet is sold by weight and has an all-digit product number. Other
    // tests count on these ids and values, and the parse result is dereferenced unchecked, so the
    // text must stay valid JSON.
    return *JsonText::parse(QByteArray(R"([
      {"dishid": 1, "cusineid": "1", "dishname": "Tea", "sold_by": "each", "price": "10",
       "price_without_tax": "9.52", "tax_amt": "0.48", "barcode_no": "0789", "prodct_no": "P0001",
       "preflag": "false", "combo_flag": "false", "discount_amount": "",
       "tax_data": [{"id": "1", "text": "GST", "value": "5", "tax_amount": "1"}]},
      {"dishid": 2, "cusineid": "1", "dishname": "Cake", "sold_by": "each", "price": "10",
       "price_without_tax": "8", "tax_amt": "2", "discount_amount": "15", "prodct_no": "P0002"},
      {"dishid": 3, "cusineid": "1", "dishname": "Pizza", "sold_by": "each", "price": "100", "preflag": "true",
       "pre": [{"preid": 7, "pretype": "10", "prenm": "Cheese", "preprice": "10"}],
       "modifier_cat": [{"cat_id": 10, "cat_name": "Toppings"}]},
      {"dishid": 4, "cusineid": "1", "dishname": "Meal", "sold_by": "each", "price": "150", "combo_flag": "true",
       "combo_item": [{"item_id": 1, "item_name": "Tea", "qty": "1"}]},
      {"dishid": 5, "cusineid": "1", "dishname": "Fish", "sold_by": "each", "price": "100",
       "price_without_tax": "95.24", "tax_amt": "4.76", "allow_open_price": "true",
       "tax_data": [{"id": "1", "text": "GST", "value": "5", "tax_amount": "1"}]},
      {"dishid": 6, "cusineid": "1", "dishname": "Massage", "sold_by": "each", "price": "500", "item_type": "service"},
      {"dishid": 7, "cusineid": "1", "dishname": "Party", "sold_by": "each", "price": "900", "item_type": "package",
       "package_flag": "true"},
      {"dishid": 8, "cusineid": "1", "dishname": "Sweet", "sold_by": "weight", "price": "1200",
       "prodct_no": "40215", "barcode_no": "555"},
      {"dishid": 9, "cusineid": "1", "dishname": "Soup", "sold_by": "each", "price": "40",
       "composite_item_track_stock": "true", "in_stock": "0"},
      {"dishid": 10, "cusineid": "1", "dishname": "Rice", "sold_by": "each", "price": "60",
       "composite_item_track_stock": "false", "in_stock": "0"},
      {"dishid": 11, "cusineid": "1", "dishname": "Juice", "sold_by": "each", "price": "30",
       "item_type": "normal", "prodct_no": "P0011"}
    ])"));
}

// A scale label: "#", the product number, the weight and a check digit.
inline QString punchLabel(const char *rest)
{
    // Only the "#" is added here; the caller passes the rest ready made, beginning with a product
    // number such as Sweet's 40215.
    return QStringLiteral("#") + QLatin1String(rest);
}

// The order screen's state without its widget, the catalog above, and the line dialogs scripted:
// each records how it was opened and answers what the test set.
struct PunchFixture {
    TestEnv env;
    RecordingUiHook hook;
    PlaceholderWindow window;
    // Null until open() is called. Declared after the window, so it is destroyed before the window
    // whose scope it was built on.
    std::unique_ptr<PlaceOrderState> state;
    // Counts requests to recalculate; it stays at 0 until open() hooks the counter in.
    int cals = 0;
    QStringList opened; // "<dialog> <dish or line>[ <detail>]"
    // An answer left unset is returned as no value, like a dialog closed without a result. Answers
    // are not used up: the same one is given each time until the test changes it.
    std::optional<QVariant> dishDetailAnswer;
    std::optional<QVariantMap> qtyPriceAnswer;
    std::optional<QVariant> weightAnswer;
    std::optional<QVariant> balanceAnswer;
    // Three outcomes: true, false, or no answer at all.
    std::optional<bool> questionAnswer;
    std::optional<QVariant> updateAnswer;
    // Run when a dialog that places its line itself says "added".
    std::function<void()> placeLine;

    PunchFixture()
    {
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        QString error;
        if (!DBDishes::addDishes(punchCatalog(), &error))
            qWarning() << "catalog not stored:" << error;
        // These flags are static, so a value left by an earlier test would otherwise carry over
        // into this one.
        OrderValues::isAppointment = false;
        OrderValues::taxRemoved = false;
        PlaceOrderState::newCartLists();
        installDialogs();
    }
    ~PunchFixture()
    {
        // The scripted dialogs capture this fixture and must be removed before its members go.
        ItemPunchHelper::setDialogs({});
        PlaceOrderState::newCartLists();
    }

    PlaceOrderState &open()
    {
        // The configuration is loaded first, so settings a test wants in force have to be saved
        // before it calls open().
        window.scope.placeOrderProvider().getConfig();
        // Calling open() again replaces the state, so a reference from the first call is no longer
        // valid; the count in cals carries on.
        state = std::make_unique<PlaceOrderState>(window.scope, PlaceOrderState::Host());
        // Takes the place of the recalculation hook, so a test sees that totals were asked for
        // without any being worked out here.
        state->later.cal = [this] { ++cals; };
        return *state;
    }

    // An unknown id gives an empty dish instead of failing, so a mistyped id shows up later as a
    // line without a name.
    static DishPojo dish(const QString &id) { return DBDishes::getDishData(id).value_or(DishPojo()); }

    void installDialogs()
    {
        // None of the coroutines below awaits anything, so each one finishes within its call,
        // while its reference parameters still exist.
        ItemPunchHelper::Dialogs d;
        d.dishDetail = [this](QWidget *, const DishPojo &dish, bool) -> QCoro::Task<std::optional<QVariant>> {
            opened.append(u"detail "_qs + dish.dishname.value_or(QString()));
            // The line is placed before the answer is returned, so the caller already finds it in
            // the cart when it reads "added". Any other answer, or no placeLine, leaves the cart
            // alone.
            if (dishDetailAnswer && dishDetailAnswer->toString() == u"added"_qs && placeLine)
                placeLine();
            co_return dishDetailAnswer;
        };
        d.customQtyPrice
            = [this](QWidget *, const DishPojo &dish, bool showQty, bool) -> QCoro::Task<std::optional<QVariantMap>> {
            // Logs "qtyprice Fish qty" when the quantity is asked for too, otherwise "qtyprice
            // Fish".
            opened.append(u"qtyprice "_qs + dish.dishname.value_or(QString()) + (showQty ? u" qty"_qs : u""_qs));
            co_return qtyPriceAnswer;
        };
        d.weightDialog = [this](QWidget *, const DishPojo &dish, OptText weight,
                             OptText count) -> QCoro::Task<std::optional<QVariant>> {
            // A missing weight or count is logged as "none", which keeps it apart from an empty
            // text: "weight Sweet none none".
            opened.append(u"weight "_qs + dish.dishname.value_or(QString()) + u" "_qs + weight.value_or(u"none"_qs)
                + u" "_qs + count.value_or(u"none"_qs));
            if (weightAnswer && weightAnswer->toString() == u"added"_qs && placeLine)
                placeLine();
            co_return weightAnswer;
        };
        d.updateDish = [this](QWidget *, const DishOrderPojo &line, int position,
                           bool isOffer) -> QCoro::Task<std::optional<QVariant>> {
            // Logs for example "update Tea 0", with " offer" added for an offer line. The line
            // itself is not changed here.
            opened.append(u"update "_qs + line.dishname.value_or(QString()) + u" "_qs + QString::number(position)
                + (isOffer ? u" offer"_qs : u""_qs));
            co_return updateAnswer;
        };
        d.openingBalance = [this](QWidget *) -> QCoro::Task<std::optional<QVariant>> {
            opened.append(u"balance"_qs);
            co_return balanceAnswer;
        };
        d.message = [this](QWidget *, const QString &title, const QString &message) -> QCoro::Task<void> {
            opened.append(u"message "_qs + title + u" / "_qs + message);
            co_return;
        };
        d.question
            = [this](QWidget *, const QString &title, const QString &message) -> QCoro::Task<std::optional<bool>> {
            opened.append(u"question "_qs + title + u" / "_qs + message);
            co_return questionAnswer;
        };
        // Installs the whole set at once. A derived fixture can read it back with dialogs(), wrap
        // a single entry and set it again.
        ItemPunchHelper::setDialogs(std::move(d));
    }

    // Punches the dish to its end, on a helper of its own unless one is given.
    void punch(const QString &id, ItemPunchHelper *helper = nullptr,
        ItemPunchHelper::PunchOptions options = ItemPunchHelper::PunchOptions())
    {
        // Lives until runTask has driven the punch to its end, which the member coroutine needs.
        // Passing one helper to several punches lets them share whatever it keeps between calls.
        ItemPunchHelper own;
        runTask((helper ? helper : &own)->dishClick(dish(id), nullptr, std::move(options)));
    }
    // Takes the dish itself rather than an id, so a test can punch one that it altered or that the
    // catalog does not hold.
    void punchDish(const DishPojo &d)
    {
        ItemPunchHelper own;
        runTask(own.dishClick(d, nullptr));
    }

    // The dialog that answers "added" places a line of the dish itself.
    void placeOnAdded(const QString &dishId, const QString &qty = u"1"_qs)
    {
        // Copies the id and quantity, because the function runs later, when a dialog answers
        // "added". It has no effect unless the test also sets that answer.
        placeLine = [dishId, qty] {
            DishOrderPojo line = DishOrderPojo::setData(dish(dishId));
            line.qty = qty;
            AppConst::dishorederlist.append(line);
            // Both lists grow together, since an entry in one belongs to the line at the same
            // position in the other.
            AppConst::selidlist.append(dishId.toInt());
        };
    }

    static QStringList cart()
    {
        // One text per line in cart order, such as "Tea x2"; a missing name or quantity appears as
        // nothing, not as an error.
        QStringList out;
        for (const DishOrderPojo &line : std::as_const(AppConst::dishorederlist))
            out.append(line.dishname.value_or(QString()) + u" x"_qs + line.qty.value_or(QString()));
        return out;
    }
};
