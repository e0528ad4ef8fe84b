/*
 * Checks which options a dish accepts, what they cost and what line is placed, without any
 * widgets. A table row names a dish built by optionDish(), run() plays its steps on a
 * DishDetailState, and the resulting line is compared field by field with the texts the row
 * expects. The remaining tests call the state directly to check where add() puts its result: at
 * the end of the cart, on the current CartScreen as a coupon line, or back to the caller as
 * values. The cart lists, the current screen and the decimal source are static, so they are put
 * back after use.
 */
#include "FakeClock.h"
#include "OptionDishFixture.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "lineedit/CartScreen.h"
#include "lineedit/DishDetailState.h"

#include <QMap>
#include <functional>

using namespace OptionDish;

namespace {

// The dishes of the table, by name.
DishPojo optionDish(const QString &key)
{
    // The keys match the "dish" column of chooseAndPrice_data(). A key that fits no branch ends in
    // an empty dish, so a misspelled one shows up as wrong values in its row.
    if (key == u"sizes") {
        DishPojo d = dish(QStringLiteral("Margherita"), QStringLiteral("80"));
        addSizes(d);
        return d;
    }
    if (key == u"pizza")
        return pizza();
    if (key.startsWith(u"toppings")) {
        // "toppings 0": no limit; "toppings unset": the service left the limit out.
        DishPojo d = dish(QStringLiteral("Garlic Bread"), QStringLiteral("80"));
        // Any other key starting with "toppings" gets a maximum of 2; -1 asks the fixture for a
        // group without a limit.
        addToppings(d, key == u"toppings 0" ? 0 : key == u"toppings unset" ? -1 : 2);
        return d;
    }
    // Extras has no minimum, so an option chosen there lets a row show that it does not make up
    // for the empty Size and Sauce.
    if (key == u"size sauce") {
        DishPojo d = dish(QStringLiteral("Pasta"), QStringLiteral("80"));
        addGroup(d, "1", "Size", 1, 1, {{"11", "Half", "0", "Multi"}, {"12", "Full", "40", "Multi"}});
        addGroup(d, "2", "Sauce", 2, 1, {{"21", "Pesto", "10", "Multi"}, {"22", "Arrabbiata", "10", "Multi"}});
        addGroup(d, "3", "Extras", 0, 0, {{"31", "Parmesan", "15", "Multi"}});
        return d;
    }
    if (key == u"empty group") {
        DishPojo d = dish(QStringLiteral("Garlic Bread"), QStringLiteral("80"));
        // A minimum of 1 with nothing to choose from: if this group were counted, the dish could
        // never be added.
        addGroup(d, "9", "Dips", 1, 1, {});
        addToppings(d);
        return d;
    }
    if (key.startsWith(u"cheese")) {
        // "cheese <rate>/<flag> at <price>", or "cheese untaxed at <price>".
        DishPojo d = dish(QStringLiteral("Toast"), QStringLiteral("100"));
        // "cheese 5/1 at 21" splits into "cheese", "5/1", "at" and "21": part 1 holds rate and
        // flag, part 3 the price. Flag 0 means the tax comes on top of the price, flag 1 that the
        // price includes it.
        const QStringList parts = key.split(u' ');
        if (parts.at(1) != u"untaxed") {
            const QStringList tax = parts.at(1).split(u'/');
            addTax(d, qPrintable(tax.at(0)), qPrintable(tax.at(1)));
        }
        addGroup(d, "2", "Extras", 0, 0, {{"21", "Cheese", qPrintable(parts.at(3)), "Multi"}});
        return d;
    }
    if (key == u"discount") {
        DishPojo d = dish(QStringLiteral("Garlic Bread"), QStringLiteral("20"));
        // The discount is larger than the dish's price of 20, so that the limit on it is put to
        // work.
        d.discountAmount = QStringLiteral("30");
        addToppings(d);
        return d;
    }
    if (key == u"open price") {
        // The price is given in its three parts, 76.19 plus 3.81 tax making 80, so a row can tell
        // the price with tax from the price without it.
        DishPojo d = dish(
            QStringLiteral("Chef's Pizza"), QStringLiteral("80"), QStringLiteral("76.19"), QStringLiteral("3.81"));
        d.allowOpenPrice = QStringLiteral("true");
        addTax(d, "5", "0");
        addToppings(d);
        return d;
    }
    if (key == u"bad price") {
        DishPojo d = dish(QStringLiteral("Garlic Bread"), QStringLiteral("80"));
        // One price is a word and the other a number, which shows that the bad one does not spoil
        // the sum.
        addGroup(d, "2", "Toppings", 2, 0, {{"21", "Cheese", "twenty", "Multi"}, {"22", "Olives", "30", "Multi"}});
        return d;
    }
    return {};
}

QString joined(const QList<VarPojo> &records, const std::function<OptText(const VarPojo &)> &field)
{
    QStringList out;
    for (const VarPojo &v : records)
        out.append(field(v).value_or(QStringLiteral("<none>")));
    return out.join(u',');
}

// Keeps each coupon line in the order received and counts the recounts, so the tests can see how
// often the state reached the screen as well as with what.
class RecordingCartScreen : public CartScreen
{
public:
    QList<DishOrderPojo> couponLines;
    int cals = 0;
    void setCouponItem(const DishOrderPojo &line) override { couponLines.append(line); }
    void cal() override { ++cals; }
};

} // namespace

// The option rules and the pricing of the dish detail dialog, driven step by step as the chips
// and fields would drive them, read off the line it would place.
class TestDishOptions : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    // Runs "tap <preid>" (with its group's maximum), "auto <group>" (the automatic choice),
    // "qty <n>", "price <typed>" and "add"; the last message is kept.
    static QString run(DishDetailState &state, const QStringList &steps, QString *result)
    {
        QString message;
        for (const QString &step : steps) {
            const QString verb = step.section(u' ', 0, 0);
            const QString arg = step.section(u' ', 1);
            if (verb == u"tap") {
                // selPre() takes the maximum from its caller, so it is looked up here through the
                // group whose catId is the option's pretype. It stays 0, meaning no limit, when no
                // group matches.
                int maximum = 0;
                for (const Pre &o : state.options().options())
                    if (o.preid == arg)
                        for (const ModifierCat &g : state.options().groups())
                            if (g.catId == o.pretype)
                                maximum = DishOptions::maximumOf(g);
                // selPre() gives a text when it refuses and nothing when it accepts, so an
                // accepted tap wipes the message of an earlier refusal.
                message = state.selPre(arg, maximum).value_or(QString());
            } else if (verb == u"auto") {
                // The argument is the group's position in the list, not its id: "auto 0" is the
                // first group.
                const ModifierCat &g = state.options().groups().at(arg.toInt());
                // A group that offers no automatic choice leaves both the selection and the last
                // message as they were.
                if (const auto preid = state.options().automaticChoice(g))
                    message = state.selPre(*preid, DishOptions::maximumOf(g)).value_or(QString());
            } else if (verb == u"qty") {
                state.qty = arg;
            } else if (verb == u"price") {
                state.price = arg;
            } else if (verb == u"add") {
                // This is the one step that writes *result, so a row without "add" keeps the
                // caller's empty string.
                const DishDetailState::AddResult r = state.add();
                message = r.message;
                *result = r.kind == DishDetailState::AddResult::Added ? QStringLiteral("added")
                    : r.kind == DishDetailState::AddResult::Refused   ? QStringLiteral("refused")
                                                                      : QStringLiteral("values");
            }
        }
        return message;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        // Fixes the number of decimals at 2, which expected texts such as "shown=42.00" and
        // "tot_discount=40.00" rely on.
        PrintFormat::setDecimalSource([] { return QStringLiteral("2"); });
    }
    // Whatever a test placed must not reach the next one, and the decimal source is taken away
    // before the environment goes.
    void cleanup()
    {
        AppConst::dishorederlist = {};
        AppConst::selidlist = {};
        PrintFormat::setDecimalSource({});
        env.reset();
    }

    void chooseAndPrice_data()
    {
        QTest::addColumn<QString>("dish");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expect"); // field=value; fields not named are not checked

        // The dish costs 80, but a chosen size sets the price itself: Small's 100 is the whole
        // price and not 180.
        QTest::newRow("sizes open at the first")
            << "sizes" << QStringList {"auto 0"} << QStringList {"selected=11", "price=100.0", "priceperdish=100.0"};
        // Tapping Large takes the choice from Small. Without tax, the prices with and without it
        // are the same 150.
        QTest::newRow("sizes move to the other")
            << "sizes" << QStringList {"auto 0", "tap 12"}
            << QStringList {"selected=12", "price=150.0", "p_wt=150.0", "per_wt=150.0", "prenm=1 X Large"};
        // No size is chosen here, yet the pizza's own price still does not count; only Cheese's 20
        // is left.
        QTest::newRow("a Single option in another group drops the dish price")
            << "pizza" << QStringList {"tap 21"} << QStringList {"selected=21", "price=20.0", "priceperdish=20.0"};
        // 80 plus 20 for Cheese and 30 for Olives is 130. The refused third option adds nothing,
        // and priceperdish stays at the dish's own 80.
        QTest::newRow("maximum 2 refuses a third")
            << "toppings" << QStringList {"tap 21", "tap 22", "tap 23"}
            << QStringList {"message=Maximum 2 allowed", "selected=21,22", "price=130.0", "priceperdish=80"};
        // Expecting an empty message is part of the check. The third option adds 10, so 80 + 20 +
        // 30 + 10 makes 140.
        QTest::newRow("maximum 0 allows any") << "toppings 0" << QStringList {"tap 21", "tap 22", "tap 23"}
                                              << QStringList {"message=", "selected=21,22,23", "price=140.0"};
        QTest::newRow("an unset maximum allows any") << "toppings unset" << QStringList {"tap 21", "tap 22", "tap 23"}
                                                     << QStringList {"message=", "selected=21,22,23"};
        QTest::newRow("a second tap takes the option back")
            << "toppings" << QStringList {"tap 21", "tap 21"} << QStringList {"selected=", "price=80.0", "prefid="};
        // One message names both groups that fall short, in the dish's order; the option tapped in
        // Extras helps neither.
        QTest::newRow("Size and Sauce below their minimum")
            << "size sauce" << QStringList {"tap 31", "add"}
            << QStringList {"message=Please select from Size,Sauce", "result=refused"};
        QTest::newRow("a group without options has no minimum")
            << "empty group" << QStringList {"add"} << QStringList {"message=", "result=added"};
        // The record takes over the line's quantity, while its amount stays the 20.0 of a single
        // unit.
        QTest::newRow("quantity 3 with Cheese")
            << "toppings" << QStringList {"tap 21", "qty 3"}
            << QStringList {"quantities=3", "prenm=3 X Cheese", "prefid=21", "amounts=20.0"};
        QTest::newRow("quantity 2 with Cheese and Olives")
            << "toppings" << QStringList {"tap 21", "tap 22", "qty 2"}
            << QStringList {"quantities=2,2", "prenm=2 X Cheese,2 X Olives", "prefid=21,22"};
        // 5 % of 20 is 1, so Cheese costs 21 with tax and 20 without; on top of the dish's 100
        // that makes 121 and 120.
        QTest::newRow("tax added: 5 % on 20 adds 21 and 20") << "cheese 5/0 at 20" << QStringList {"tap 21"}
                                                             << QStringList {"price=121.0", "p_wt=120.0", "tax_amt=1.0",
                                                                    "amounts=21.0", "amounts_wt=20.0", "tot_tax=5.0"};
        // The 21 already holds the tax: 21 / 1.05 is 20, so the totals come out as in the row
        // above.
        QTest::newRow("tax included: 5 % on 21 adds 21 and 20")
            << "cheese 5/1 at 21" << QStringList {"tap 21"}
            << QStringList {"price=121.0", "p_wt=120.0", "tax_amt=1.0", "amounts=21.0", "amounts_wt=20.0"};
        QTest::newRow("no tax: 20 adds 20 and 20") << "cheese untaxed at 20" << QStringList {"tap 21"}
                                                   << QStringList {"price=120.0", "p_wt=120.0", "tax_amt=0.0"};
        // 30 off a dish of 20 is cut to 20 a unit, and two units make 40.00.
        QTest::newRow("a discount of 30 a unit on 20 at quantity 2")
            << "discount" << QStringList {"qty 2"} << QStringList {"tot_discount=40.00", "disc_per=0"};
        // The typed 40 is taken as the price before tax: 5 % adds 2, giving 42. Cheese's 20 is no
        // longer charged, but its name stays on the line.
        QTest::newRow("an open price replaces dish and options")
            << "open price" << QStringList {"tap 21", "price 40"}
            << QStringList {"price=42.0", "p_wt=40.0", "tax_amt=2.0", "priceperdish=42.0", "per_wt=40.0", "shown=42.00",
                   "prenm=1 X Cheese"};
        // Counted as if nothing had been typed: 80 + 21 is 101 with tax, and 76.19 + 20 is 96.19
        // without.
        QTest::newRow("a price of only a point is no open price")
            << "open price" << QStringList {"tap 21", "price ."}
            << QStringList {"price=101.0", "priceperdish=80", "per_wt=76.19", "p_wt=96.19"};
        // "twenty" counts as 0, so 80 + 0 + 30 gives 110; the option still keeps its own record
        // with the amount 0.0.
        QTest::newRow("a price that is no number counts 0")
            << "bad price" << QStringList {"tap 21", "tap 22"} << QStringList {"price=110.0", "amounts=0.0,30.0"};
    }
    // Plays a row's steps on a fresh state and compares just the fields the row names, so a row
    // can stay silent about values it is not concerned with.
    void chooseAndPrice()
    {
        QFETCH(QString, dish);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expect);
        DishDetailState state(optionDish(dish), false);
        QString result;
        const QString message = run(state, steps, &result);
        // run() assigns qty and price directly, so the line is worked out anew before it is read.
        state.cal();
        const DishOrderPojo line = state.line();
        QStringList selected;
        for (const Pre &o : state.options().options())
            if (o.selected)
                selected.append(*o.preid);
        const QList<VarPojo> records = line.varPojoList.value_or(QList<VarPojo> {});
        const QMap<QString, QString> got {
            {"selected", selected.join(u',')},
            {"message", message},
            {"result", result},
            {"price", line.price.value_or("<none>")},
            {"p_wt", line.price_without_tax.value_or("<none>")},
            {"tax_amt", line.tax_amt.value_or("<none>")},
            {"tot_tax", line.tot_tax.value_or("<none>")},
            {"priceperdish", line.priceperdish.value_or("<none>")},
            {"per_wt", line.priceper_without_tax.value_or("<none>")},
            {"prenm", line.prenm.value_or("<none>")},
            {"prefid", line.prefid.value_or("<none>")},
            {"tot_discount", line.tot_disc.value_or("<none>")},
            {"disc_per", line.discper.value_or("<none>")},
            {"quantities", joined(records, [](const VarPojo &v) { return v.quantity; })},
            {"amounts", joined(records, [](const VarPojo &v) { return v.amount; })},
            {"amounts_wt", joined(records, [](const VarPojo &v) { return v.amountWt; })},
            {"shown", state.shownPrice(false)},
        };
        for (const QString &e : expect) {
            const QString field = e.section(u'=', 0, 0);
            // value() would give an empty string for an unknown key, so a misspelled field name is
            // caught here and does not pass as an empty value.
            QVERIFY2(got.contains(field), qPrintable(field));
            // The field's name is put in front on the left side too, so a failure says which field
            // differs.
            QCOMPARE(field + u'=' + got.value(field), e);
        }
    }

    // The line as the cart gets it, and the order screen told to recount.
    void addPlacesTheLineAtTheEndOfTheCart()
    {
        RecordingCartScreen screen;
        CartScreen::setCurrent(&screen);
        // One line and one id are there beforehand, so the checks below can tell adding at the end
        // from replacing or inserting in front.
        AppConst::dishorederlist = {DishOrderPojo {}};
        AppConst::selidlist = {99};
        DishPojo d = pizza();
        d.allowOpenDishName = QStringLiteral("true");
        d.cusinenm = QStringLiteral("Pizza");
        // The dish has a package member, yet the placed line is expected to carry no package list.
        d.packageItem = {member("5", "Cola", "1")};
        DishDetailState state(d, false);
        // An empty answer from selPre() means the tap was accepted, hence the negation.
        QVERIFY(!state.selPre(QStringLiteral("12"), 1));
        QVERIFY(!state.selPre(QStringLiteral("21"), 2));
        state.qty = QStringLiteral("2");
        state.name = QStringLiteral("Pizza for Asha");
        state.note = QStringLiteral("Well done");
        QCOMPARE(state.add().kind, DishDetailState::AddResult::Added);
        QCOMPARE(AppConst::selidlist, (QList<int> {99, 7}));
        QCOMPARE(AppConst::dishorederlist.size(), 2);
        QCOMPARE(screen.cals, 1);
        // A reference into the shared list; it holds only as long as the list is not changed, so
        // nothing is added after this point.
        const DishOrderPojo &line = AppConst::dishorederlist.last();
        QCOMPARE(line.qty, u"2"_qs);
        QCOMPARE(line.changename, u"Pizza for Asha"_qs);
        QCOMPARE(line.dish_comment, u"Well done"_qs);
        // 150 for Large and 20 for Cheese: the price of one unit, though the quantity is 2.
        QCOMPARE(line.price, u"170.0"_qs);
        QCOMPARE(line.prenm, u"2 X Large,2 X Cheese"_qs);
        QCOMPARE(line.status, u"0"_qs);
        QCOMPARE(line.isnew, true);
        QCOMPARE(line.cusinenm, u"Pizza"_qs);
        // The time comes from the fake clock, which stands still during the test, so an exact
        // comparison works.
        QCOMPARE(line.oi_time, QString::number(env->clock->now().toMSecsSinceEpoch()));
        // For a dish without a discount these fields are left unset, not set to zero.
        QVERIFY(!line.tot_disc && !line.discper);
        QVERIFY(!line.packagelist);
        // The whole option list goes with the line, with what was chosen on it.
        QCOMPARE(line.pre->size(), 5);
        QVERIFY(line.pre->at(1).selected && line.pre->at(1).selectedQty == 1);
        QVERIFY(!line.pre->at(0).selected);
        QVERIFY(line.pre->at(2).selected);
        const Json j = line.toJson();
        // The line keeps the five options, but its JSON carries just the two chosen ones.
        QCOMPARE(j.at("pre_array").size(), 2u);
        QCOMPARE(j.at("comment"), "Well done");
        // The screen is a local of this test, so the static pointer to it is cleared before it
        // goes out of scope.
        CartScreen::setCurrent(nullptr);
    }

    void couponModeReplacesTheCouponLine()
    {
        RecordingCartScreen screen;
        CartScreen::setCurrent(&screen);
        AppConst::selidlist = {99};
        DishPojo d = pizza();
        d.allowOpenPrice = QStringLiteral("true");
        // Each size gets its own state and its own add(), as if the cashier had opened the coupon
        // dish twice.
        for (const char *size : {"11", "12"}) {
            DishDetailState state(d, true);
            QVERIFY(!state.offersPrice());
            // Set although coupon mode does not offer a price; the last line must still cost
            // Large's 150.0 and not 5.
            state.price = QStringLiteral("5");
            QVERIFY(!state.selPre(QString::fromLatin1(size), 1));
            QCOMPARE(state.add().kind, DishDetailState::AddResult::Added);
        }
        QCOMPARE(screen.couponLines.size(), 2);
        QCOMPARE(screen.couponLines.last().price, u"150.0"_qs);
        QCOMPARE(screen.cals, 2);
        // Neither add reached the cart: the id from before stands alone and the line list is
        // empty.
        QCOMPARE(AppConst::selidlist, QList<int> {99});
        QVERIFY(AppConst::dishorederlist.isEmpty());
        CartScreen::setCurrent(nullptr);
    }

    void dishWithoutOptionsHandsBackItsValues_data()
    {
        QTest::addColumn<bool>("openName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("values");
        const QVariantMap plain {{"qty", "3"}, {"changePrice", "250"}, {"note", "No ice"}};
        // changeName joins the values only when the dish offers a name and one was typed; in the
        // other two rows the key must be missing, not empty.
        QVariantMap named = plain;
        named.insert("changeName", "Meal for two");
        QTest::newRow("name not offered") << false << "Meal for two" << plain;
        QTest::newRow("name offered, left empty") << true << "" << plain;
        QTest::newRow("name offered and typed") << true << "Meal for two" << named;
    }
    void dishWithoutOptionsHandsBackItsValues()
    {
        QFETCH(bool, openName);
        QFETCH(QString, name);
        QFETCH(QVariantMap, values);
        RecordingCartScreen screen;
        CartScreen::setCurrent(&screen);
        DishPojo d = combo();
        d.allowOpenPrice = QStringLiteral("true");
        if (openName)
            d.allowOpenDishName = QStringLiteral("true");
        DishDetailState state(d, false);
        // With no option groups to show, add() answers with Values, and nothing is placed here or
        // recounted.
        QVERIFY(!state.showsGroups());
        // From 1 the quantity goes to 2, 3, 2 and 3, which gives the "3" in the expected values.
        state.plus();
        state.plus();
        state.minus();
        state.plus();
        state.price = QStringLiteral("250");
        state.note = QStringLiteral("No ice");
        // Set in every row, even where the dish does not offer a name, to show that a name not
        // offered is left out.
        state.name = name;
        const DishDetailState::AddResult r = state.add();
        QCOMPARE(r.kind, DishDetailState::AddResult::Values);
        QCOMPARE(r.values, values);
        QVERIFY(AppConst::dishorederlist.isEmpty());
        QCOMPARE(screen.cals, 0);
        CartScreen::setCurrent(nullptr);
    }

    // Without an order screen the cart still gets the line; nothing else is asked.
    void addWithoutAnOrderScreen()
    {
        // The toppings have no minimum, so the dish can be added with nothing chosen.
        DishDetailState state(optionDish(QStringLiteral("toppings")), false);
        QCOMPARE(state.add().kind, DishDetailState::AddResult::Added);
        QCOMPARE(AppConst::selidlist, QList<int> {7});
    }

    // A new state starts at quantity 1, so a single minus is already at the lower limit and has to
    // leave it there.
    void minusStopsAtOne()
    {
        DishDetailState state(combo(), false);
        state.minus();
        QCOMPARE(state.qty, u"1"_qs);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output is
// included below, after the class.
TAVIKORN_TEST_MAIN(TestDishOptions)
#include "tst_dishoptions.moc"
