/*
 * Tests the editor's load, pricing and save without a window. A test stores a dish in the catalog,
 * builds a cart line from it, and opens an UpdateDishState on that line through openOn(). It then
 * calls the methods or sets the fields the controls would, saves, and compares the line found in
 * the cart or among the offer lines. Many tests open the saved line a second time, because what
 * one save writes must load back as the same choices. Settings, catalog, cart and decimal format
 * are shared state, set in init() and cleared in cleanup().
 */
#include "OptionDishFixture.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "catalog/DBDishes.h"
#include "catalog/DBItemComment.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "lineedit/CartScreen.h"
#include "lineedit/UpdateDishState.h"
#include "orderentry/OfferHelper.h"

using namespace OptionDish;

namespace {

// Takes the place of the order screen and keeps the line it is handed, so a test can tell a coupon
// save from one into the offer list.
class CouponTaker : public CartScreen
{
public:
    std::optional<DishOrderPojo> couponItem;
    void setCouponItem(const DishOrderPojo &line) override { couponItem = line; }
    void cal() override { }
};

// A failed check here leaves only this helper; the test is marked failed but goes on to its next
// line.
void storeDish(const DishPojo &d)
{
    QString error;
    // The service sends the options with the dish; the dish's own form leaves them out.
    Json j = d.toJson();
    j["pre"] = JsonText::array(d.pre);
    QVERIFY2(DBDishes::addDishes(Json::array({j}), &error), qPrintable(error));
}

// A dish sold by the piece at `price`, without options, as the catalog holds it.
DishPojo plainDish(const QString &price, const QString &priceWt = {})
{
    DishPojo d = dish(QStringLiteral("Paneer Tikka"), price, priceWt);
    return d;
}

// The line a dish makes in the cart, at `qty`.
DishOrderPojo lineOf(const DishPojo &d, const QString &qty = QStringLiteral("1"))
{
    // The quantity is set after setData(), so the one asked for stands whatever the dish gave the
    // line.
    DishOrderPojo line = DishOrderPojo::setData(d);
    line.qty = qty;
    return line;
}

} // namespace

// The cart-line editor's load and save, driven as its controls drive them, read off the line the
// save puts in the cart.
class TestUpdateDishState : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    // Puts the line in the cart and opens the editor on it.
    static UpdateDishState openOn(const DishOrderPojo &line, bool isOffer = false, int index = 0)
    {
        // An offer line must already be in OfferHelper::offerItemList, put there by the test. For
        // a cart line the whole cart is replaced, so opening a second line in one test drops the
        // first.
        if (!isOffer)
            AppConst::dishorederlist = {line};
        UpdateDishState s(line, index, isOffer);
        // The constructor only takes the line; the fields hold its values after setData().
        s.setData();
        return s;
    }

    // For cart lines only, since it reads the cart at the state's index. After a refused save it
    // logs the message and returns the line as it was before, so the comparisons that follow fail
    // on the old values.
    static DishOrderPojo saved(UpdateDishState &s)
    {
        const UpdateDishState::SaveResult r = s.save();
        if (!r.saved)
            qWarning().noquote() << "not saved:" << r.message;
        return AppConst::dishorederlist.value(s.index());
    }

    // Writes the selected options as id, x and portions for one dish: Cheese taken twice reads
    // "21x2". The order is that of the dish's options, not of the taps.
    static QString chosen(const UpdateDishState &s)
    {
        QStringList out;
        for (const Pre &o : s.options().options())
            if (o.selected)
                out.append(*o.preid + u'x' + QString::number(o.selectedQty));
        return out.join(u',');
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        // Fixes amounts at two decimals, which is why the totals below read "60.00". The source is
        // global and is taken out again in cleanup().
        PrintFormat::setDecimalSource([] { return QStringLiteral("2"); });
        QVERIFY(KeyConst::saveVal(SettingKey::ItemDiscount, true));
        // The usual case, a discount on the price with tax. discounts() overrides it for the row
        // that needs the other one.
        QVERIFY(KeyConst::saveVal(SettingKey::DiscountPriceWithoutTax, false));
    }
    void cleanup()
    {
        AppConst::dishorederlist = {};
        AppConst::selidlist = {};
        OfferHelper::offerItemList = {};
        // offerRowsKeepTheirOfferValues() registers a screen that lives on its own stack, so the
        // pointer must not reach the next test.
        CartScreen::setCurrent(nullptr);
        PrintFormat::setDecimalSource({});
        env.reset();
    }

    void quantitySteps()
    {
        const DishPojo d = plainDish(QStringLiteral("100"));
        storeDish(d);
        UpdateDishState s = openOn(lineOf(d));
        QCOMPARE(s.qty, u"1"_qs);
        // At 1 the minus step does nothing; a line is taken away by removing it, never by counting
        // down to 0.
        s.minus();
        QCOMPARE(s.qty, u"1"_qs);
        s.plus();
        QCOMPARE(s.qty, u"2"_qs);
        s.setQty(QStringLiteral("5"));
        QCOMPARE(s.qty, u"5"_qs);
        // What is no whole number from 1 leaves the quantity.
        for (const char *bad : {"0", "", "2.5", "-3", "abc"})
            s.setQty(QString::fromLatin1(bad));
        QCOMPARE(s.qty, u"5"_qs);
        QCOMPARE(saved(s).qty, u"5"_qs);
    }

    void optionsReopenAndSave()
    {
        DishPojo d = dish(QStringLiteral("Garlic Bread"), QStringLiteral("80"));
        addToppings(d, 0);
        storeDish(d);
        DishOrderPojo line = lineOf(d, QStringLiteral("3"));
        VarPojo cheese;
        cheese.id = QStringLiteral("21");
        cheese.name = QStringLiteral("Cheese");
        cheese.amount = QStringLiteral("20.0");
        cheese.amountWt = QStringLiteral("20.0");
        // The record counts portions for the whole line: 6 on a quantity of 3 is 2 for each dish,
        // and that is how it reopens.
        cheese.quantity = QStringLiteral("6");
        line.varPojoList = QList<VarPojo> {cheese};
        line.prefid = QStringLiteral("21");
        UpdateDishState s = openOn(line);
        QCOMPARE(chosen(s), u"21x2"_qs);
        // picked counts chosen options and not portions, so Cheese taken twice is still one.
        QCOMPARE(s.options().groups().first().picked, 1);
        // The portions for each dish stay at 2, so four dishes need 8.
        s.qty = QStringLiteral("4");
        const DishOrderPojo out = saved(s);
        QCOMPARE(out.varPojoList->size(), 1);
        QCOMPARE(out.varPojoList->first().quantity, u"8"_qs);
        QCOMPARE(out.prenm, u"8 X Cheese"_qs);
        QCOMPARE(out.prefid, u"21"_qs);
        // 80 and two portions of 20.
        QCOMPARE(out.price, u"120.0"_qs);
        // The dish's own price without the toppings is kept beside the full one.
        QCOMPARE(out.priceperdish, u"80"_qs);

        // Without records the ids reopen, each once.
        line.varPojoList = QList<VarPojo>();
        // Ids carry no portions, so both toppings come back with one each.
        line.prefid = QStringLiteral("21,22");
        UpdateDishState again = openOn(line);
        QCOMPARE(chosen(again), u"21x1,22x1"_qs);
        QCOMPARE(again.options().groups().first().picked, 2);
    }

    void optionRules()
    {
        DishPojo d = dish(QStringLiteral("Pasta"), QStringLiteral("80"));
        // Both groups ask for at least one choice and allow at most one. Full adds 40 and each
        // sauce adds 10 to the base of 80.
        addGroup(d, "1", "Size", 1, 1, {{"11", "Half", "0", "Multi"}, {"12", "Full", "40", "Multi"}});
        addGroup(d, "2", "Sauce", 1, 1, {{"21", "Pesto", "10", "Multi"}, {"22", "Arrabbiata", "10", "Multi"}});
        storeDish(d);
        UpdateDishState s = openOn(lineOf(d));
        // A refused save names every group still short of its minimum and leaves the state usable,
        // so the same object is filled in and saved further down.
        const UpdateDishState::SaveResult r = s.save();
        QVERIFY(!r.saved);
        QCOMPARE(r.message, u"Please select from Size,Sauce"_qs);
        QVERIFY(!s.selPre(QStringLiteral("12"), 1));
        QVERIFY(!s.selPre(QStringLiteral("21"), 1));
        // Maximum 1 moves the choice.
        QVERIFY(!s.selPre(QStringLiteral("22"), 1));
        QCOMPARE(chosen(s), u"12x1,22x1"_qs);
        const DishOrderPojo out = saved(s);
        // 80 for the dish, 40 for Full and 10 for the sauce left after the move.
        QCOMPARE(out.price, u"130.0"_qs);
        QCOMPARE(out.prenm, u"1 X Full,1 X Arrabbiata"_qs);
    }

    void singleOptionPricesTheLine()
    {
        DishPojo d = pizza();
        storeDish(d);
        UpdateDishState s = openOn(lineOf(d, QStringLiteral("2")));
        QVERIFY(!s.selPre(QStringLiteral("12"), 1));
        QVERIFY(!s.selPre(QStringLiteral("21"), 2));
        const DishOrderPojo out = saved(s);
        // The price is for one pizza, although the quantity is 2; only the option names are
        // multiplied by it.
        QCOMPARE(out.price, u"170.0"_qs);
        // With a size chosen, the price for one dish follows the full price, unlike the dish in
        // optionsReopenAndSave(), which keeps its bare 80.
        QCOMPARE(out.priceperdish, u"170.0"_qs);
        QCOMPARE(out.prenm, u"2 X Large,2 X Cheese"_qs);
    }

    void openPriceUnderAddedTax()
    {
        // 84 is 80 and the 5 per cent tax of 4 on top of it.
        DishPojo d
            = dish(QStringLiteral("Chef's Pizza"), QStringLiteral("84"), QStringLiteral("80"), QStringLiteral("4"));
        d.allowOpenPrice = QStringLiteral("true");
        addTax(d, "5", "0");
        addToppings(d);
        storeDish(d);
        DishOrderPojo line = lineOf(d);
        UpdateDishState s = openOn(line);
        QVERIFY(!s.selPre(QStringLiteral("21"), 2));
        // The typed price is before tax and replaces the dish and its options together: 40 and 5
        // per cent make 42. Cheese is still named on the line but adds nothing.
        s.price = QStringLiteral("40");
        DishOrderPojo out = saved(s);
        QCOMPARE(out.price, u"42.0"_qs);
        QCOMPARE(out.price_without_tax, u"40.0"_qs);
        QCOMPARE(out.tax_amt, u"2.0"_qs);
        QCOMPARE(out.priceperdish, u"42.0"_qs);
        QCOMPARE(out.prenm, u"1 X Cheese"_qs);

        // Saved again unchanged, the price stays: the field holds the price before tax.
        UpdateDishState again = openOn(out);
        // If the field reopened with 42, the next save would add the tax again and give 44.1.
        QCOMPARE(again.price, u"40.0"_qs);
        const DishOrderPojo twice = saved(again);
        QCOMPARE(twice.price, u"42.0"_qs);
        QCOMPARE(twice.price_without_tax, u"40.0"_qs);

        // "." is no open price: the dish and its options.
        UpdateDishState dot = openOn(out);
        dot.price = QStringLiteral(".");
        // The price falls back to 80 and the Cheese at 20, so 100 before tax and 105 with it.
        QCOMPARE(saved(dot).price, u"105.0"_qs);
    }

    void commentsSplitBackOutOfTheNote()
    {
        for (const auto &[id, text] : {std::pair {"3", "Spicy"}, {"7", "Less oil"}, {"9", "No onion"}}) {
            ItemCmtPojo c;
            c.id = QString::fromLatin1(id);
            c.comment = QString::fromLatin1(text);
            QVERIFY(DBItemComment::addCMT(c) >= 0);
        }
        const DishPojo d = plainDish(QStringLiteral("100"));
        storeDish(d);
        UpdateDishState s = openOn(lineOf(d));
        QVERIFY(s.hasComments);
        QCOMPARE(s.comments.size(), 3);
        // A copy is marked, as the chooser dialog does, and handed back whole with the joined
        // text. The flags give the ids and the text gives the label.
        QList<ItemCmtPojo> list = s.comments;
        list[0].selected = true;
        list[1].selected = true;
        s.takeComments(list, QStringLiteral("Spicy,Less oil"));
        QCOMPARE(s.commentLabel, u"Selected comments: Spicy,Less oil"_qs);
        s.note = QStringLiteral("Extra napkins");
        const DishOrderPojo out = saved(s);
        // The free note comes first and the chosen comments follow, all joined by commas in one
        // field.
        QCOMPARE(out.dish_comment, u"Extra napkins,Spicy,Less oil"_qs);
        QCOMPARE(out.cmt_ids, u"3,7"_qs);

        UpdateDishState again = openOn(out);
        // On loading, the comments known from the catalog are taken out of the joined text, and
        // what remains is the note. Without that, each save would add them once more.
        QCOMPARE(again.note, u"Extra napkins"_qs);
        QCOMPARE(again.commentLabel, tr_("selected_comment") + u": Spicy,Less oil"_qs);
        QCOMPARE(again.comments.at(0).selected, true);
        QCOMPARE(again.comments.at(1).selected, true);
        QCOMPARE(again.comments.at(2).selected, false);

        // Only comments: nothing of the note is left.
        again.note = QString();
        const DishOrderPojo bare = saved(again);
        // An emptied note leaves no comma in front of the comments.
        QCOMPARE(bare.dish_comment, u"Spicy,Less oil"_qs);
        QCOMPARE(openOn(bare).note, QString());
    }

    void noCommentsInTheCatalog()
    {
        const DishPojo d = plainDish(QStringLiteral("100"));
        storeDish(d);
        DishOrderPojo line = lineOf(d);
        line.dish_comment = QStringLiteral("Extra napkins");
        UpdateDishState s = openOn(line);
        // With no comments to choose from, the whole text is the note and no ids are saved.
        QVERIFY(!s.hasComments);
        QCOMPARE(s.note, u"Extra napkins"_qs);
        QCOMPARE(saved(s).cmt_ids, QString());
    }

    // Item discount and complimentary: the entries of one save, then what the saved line
    // reopens with.
    void discounts_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("priceWt");
        QTest::addColumn<QString>("dishDiscount");
        QTest::addColumn<bool>("onPriceWt");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QStringList>("steps"); // "chip <c>", "kind <k>", "amount <t>", "per <p>", "free"
        QTest::addColumn<QString>("totDiscount");
        QTest::addColumn<QString>("discPer");
        QTest::addColumn<QString>("reopened"); // "chip <c>", "amount <t>", "free" or ""

        // Ten per cent of 200 is 20, and three pieces make 60.00. The line reopens on the same
        // chip.
        QTest::newRow("chip 10 on 200 at 3") << "200"
                                             << ""
                                             << "" << false << "3" << QStringList {"kind per", "chip 10"} << "60.00"
                                             << "10.0"
                                             << "chip 10";
        // The tenth is taken from the price before tax: 19.0476 a piece, times 3, rounds to 57.14.
        QTest::newRow("chip 10 on the price without tax")
            << "200"
            << "190.47619047619045"
            << "" << true << "3" << QStringList {"kind per", "chip 10"} << "57.14"
            << "10.0"
            << "chip 10";
        // An amount is taken off each piece: 25 times 2 is 50.00, and 25 of 200 is the 12.5 per
        // cent saved beside it.
        QTest::newRow("amount 25 on 200 at 2")
            << "200"
            << ""
            << "" << false << "2" << QStringList {"kind amount", "amount 25"} << "50.00"
            << "12.5"
            << "amount 25.0";
        // An amount above the price is cut to the price, so a line cannot fall below 0.
        QTest::newRow("amount 250 on 200 is 200")
            << "200"
            << ""
            << "" << false << "1" << QStringList {"kind amount", "amount 250"} << "200.00"
            << "100.0"
            << "amount 200.0";
        // 12.5 per cent of 80 is 10. The line does not come back as a custom percentage but as the
        // money it took off.
        QTest::newRow("custom 12.5 on 80 reopens as an amount")
            << "80"
            << ""
            << "" << false << "1" << QStringList {"kind per", "chip CUSTOM", "per 12.5"} << "10.00"
            << "12.5"
            << "amount 10.0";
        // Cut to 100 per cent, the discount is 80 a piece and 160.00 for two. The reopened amount
        // is again for one piece, 160 divided by 2.
        QTest::newRow("150 per cent is 100")
            << "80"
            << ""
            << "" << false << "2" << QStringList {"kind per", "chip CUSTOM", "per 150"} << "160.00"
            << "100.0"
            << "amount 80.0";
        // The chip chosen earlier no longer counts once the kind has changed. The dish's own
        // discount of 30 applies instead, cut to the price of 20, so two pieces give 40.00. It
        // reopens with no kind chosen, as it was not entered by hand.
        QTest::newRow("an emptied amount leaves the dish discount")
            << "20"
            << ""
            << "30" << false << "2" << QStringList {"kind per", "chip 10", "kind amount", "amount "} << "40.00"
            << "0"
            << "";
        // A lone point is no number, and this dish has no discount to fall back on, so both fields
        // stay empty.
        QTest::newRow("an amount of . is none") << "20"
                                                << ""
                                                << "" << false << "2" << QStringList {"kind amount", "amount ."} << ""
                                                << ""
                                                << "";
        // Complimentary wins over the chip and over the dish's own 15: the price is 0 and no
        // discount is recorded.
        QTest::newRow("complimentary") << "120"
                                       << ""
                                       << "15" << false << "2" << QStringList {"kind per", "chip 20", "free"} << "0"
                                       << "0"
                                       << "free";
    }
    void discounts()
    {
        QFETCH(QString, price);
        QFETCH(QString, priceWt);
        QFETCH(QString, dishDiscount);
        QFETCH(bool, onPriceWt);
        QFETCH(QString, qty);
        QFETCH(QStringList, steps);
        QFETCH(QString, totDiscount);
        QFETCH(QString, discPer);
        QFETCH(QString, reopened);
        // Stored before the state is opened, so that the load and the save work under the same
        // rule.
        QVERIFY(KeyConst::saveVal(SettingKey::DiscountPriceWithoutTax, onPriceWt));
        DishPojo d = plainDish(price, priceWt);
        d.discountAmount = dishDiscount;
        // The tax lies within the price here: 200 divided by 1.05 gives the 190.476 of the data
        // row.
        if (onPriceWt)
            addTax(d, "5", "1");
        storeDish(d);
        UpdateDishState s = openOn(lineOf(d, qty));
        QVERIFY(s.showsDiscount());
        QVERIFY(s.showsComplimentary());
        // The test steps name this chip by its text, so a different label would make them miss it.
        QCOMPARE(s.customChip(), u"CUSTOM"_qs);
        for (const QString &step : steps) {
            // The first word is the action and all after the first space its value. "amount "
            // therefore types an empty text, which is how the field is cleared.
            const QString verb = step.section(u' ', 0, 0);
            const QString arg = step.section(u' ', 1);
            if (verb == u"kind")
                s.chooseKind(arg);
            else if (verb == u"chip")
                s.chooseChip(arg);
            else if (verb == u"per")
                s.discPer = arg;
            else if (verb == u"amount")
                s.typeAmount(arg);
            else if (verb == u"free")
                s.complimentary = true;
        }
        const DishOrderPojo out = saved(s);
        // An unset field and an empty one count as the same here; both mean no discount.
        QCOMPARE(out.tot_disc.value_or(QString()), totDiscount);
        QCOMPARE(out.discper.value_or(QString()), discPer);
        // The price fields go to 0 but the price for one dish is kept, so the line still knows
        // what it would have cost.
        if (s.complimentary) {
            for (const OptText &f : {out.price, out.price_without_tax, out.tax_amt})
                QCOMPARE(f, u"0"_qs);
            QCOMPARE(out.priceperdish, price);
        }

        // Loads from the saved line alone, so the result depends only on what the save wrote.
        UpdateDishState again = openOn(out);
        QString shown;
        // Asked first, because a complimentary line counts as free whatever kind of discount it
        // may hold. With no kind set, shown stays empty and matches the rows that expect "".
        if (again.complimentary)
            shown = QStringLiteral("free");
        else if (again.discKind == u"per")
            shown = u"chip "_qs + again.chosenChip;
        else if (again.discKind == u"amount")
            shown = u"amount "_qs + again.discAmount;
        QCOMPARE(shown, reopened);
    }

    void typedAmountIsCapped()
    {
        DishPojo d = plainDish(QStringLiteral("200"));
        d.allowOpenPrice = QStringLiteral("true");
        storeDish(d);
        UpdateDishState s = openOn(lineOf(d));
        // The return value is the text the field should show: rewritten as "200.0" when cut, left
        // as typed when it is within the price.
        QCOMPARE(s.typeAmount(QStringLiteral("250")), u"200.0"_qs);
        QCOMPARE(s.typeAmount(QStringLiteral("150")), u"150"_qs);
        s.price = QStringLiteral("120");
        // The limit follows the open price. 150 was accepted under 200 and is cut to 120.0 once
        // the price is 120.
        QCOMPARE(s.typeAmount(QStringLiteral("150")), u"120.0"_qs);
        // A point alone is left as typed, so that an amount such as .5 can be begun.
        QCOMPARE(s.typeAmount(QStringLiteral(".")), u"."_qs);
    }

    void sectionsThatDoNotShow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("discount");
        QTest::addColumn<bool>("complimentary");
        // In each row one condition differs from a plain line of two pieces, for which both
        // sections would show.
        QTest::newRow("dorven outlet") << "dorven" << false << false;
        QTest::newRow("item offer") << "offer" << false << true;
        QTest::newRow("weighed line") << "weight" << true << false;
        QTest::newRow("item discount off") << "setting off" << false << true;
        QTest::newRow("offer row") << "offer row" << false << false;
    }
    void sectionsThatDoNotShow()
    {
        QFETCH(QString, kind);
        QFETCH(bool, discount);
        QFETCH(bool, complimentary);
        // Settings are stored before openOn(), since they decide what the opened state shows.
        if (kind == u"dorven")
            QVERIFY(KeyConst::saveString(SettingKey::BrandId, QStringLiteral("dorve267")));
        if (kind == u"setting off")
            QVERIFY(KeyConst::saveVal(SettingKey::ItemDiscount, false));
        DishPojo d = plainDish(QStringLiteral("40"));
        d.discountAmount = QStringLiteral("5");
        if (kind == u"weight")
            d.soldBy = QStringLiteral("weight");
        storeDish(d);
        DishOrderPojo line = lineOf(d, QStringLiteral("2"));
        if (kind == u"offer")
            line.offer = QStringLiteral(R"({"offer_id":"4"})");
        const bool offerRow = kind == u"offer row";
        if (offerRow)
            OfferHelper::offerItemList = {line};
        // The offer row is in the offer list at index 0; every other row goes into the cart by
        // openOn().
        UpdateDishState s = openOn(line, offerRow);
        QCOMPARE(s.showsDiscount(), discount);
        QCOMPARE(s.showsComplimentary(), complimentary);
        // The save of this weighed line is refused with the fill-in message, so the discount
        // checks below do not apply to it.
        if (kind == u"weight") {
            const UpdateDishState::SaveResult r = s.save();
            QVERIFY(!r.saved);
            QCOMPARE(r.message, tr_("txt_fill_data"));
            return;
        }
        // A chosen chip left behind by a hidden section does nothing; the dish's discount applies.
        s.chooseKind(QStringLiteral("per"));
        s.chooseChip(QStringLiteral("10"));
        QVERIFY(s.save().saved);
        const DishOrderPojo out = offerRow ? OfferHelper::offerItemList.first() : AppConst::dishorederlist.first();
        if (!offerRow) {
            // The dish's 5 times 2 is 10.00. The leftover chip would have given 8.00, a tenth of
            // 40 for each of two pieces, so the total shows which one was used.
            QCOMPARE(out.tot_disc, u"10.00"_qs);
            QCOMPARE(out.discper, u"0"_qs);
        }
    }

    void offerRowsKeepTheirOfferValues()
    {
        const DishPojo d = plainDish(QStringLiteral("90"));
        storeDish(d);
        // A free line as an offer makes it: price 0 with the discount written out, tied to its
        // offer by several fields.
        DishOrderPojo free = lineOf(d);
        free.price = QStringLiteral("0");
        free.discper = QStringLiteral("100");
        free.tot_disc = QStringLiteral("90.00");
        free.max_qty = QStringLiteral("2");
        free.offer = QStringLiteral(R"({"offer_id":"12"})");
        free.bogoId = QStringLiteral("12");
        free.oi_time = QStringLiteral("1765843200000");
        OfferHelper::offerItemList = {free};
        UpdateDishState s = openOn(free, true, 0);
        // The price, the stepper and the remove button are not offered on an offer row, because
        // the offer decides these.
        QVERIFY(!s.offersPrice());
        QVERIFY(!s.showsStepper());
        QVERIFY(!s.showsRemove());
        // A free line opens complimentary and stays at 0.
        QVERIFY(s.complimentary);
        // The quantity can still be set directly, as the keypad does. Only the quantity changes:
        // the discount total stays 90.00 and is not worked out again for two.
        s.setQty(QStringLiteral("2"));
        QVERIFY(s.save().saved);
        const DishOrderPojo out = OfferHelper::offerItemList.first();
        QCOMPARE(out.qty, u"2"_qs);
        QCOMPARE(out.price, u"0"_qs);
        QCOMPARE(out.discper, u"100"_qs);
        QCOMPARE(out.tot_disc, u"90.00"_qs);
        QCOMPARE(out.max_qty, u"2"_qs);
        QCOMPARE(out.offer, free.offer);
        QCOMPARE(out.bogoId, u"12"_qs);
        QCOMPARE(out.oi_time, free.oi_time);

        // At the end of the offer lines the row is the coupon line.
        CouponTaker screen;
        CartScreen::setCurrent(&screen);
        // Index 1 is one past the single offer line, and that position stands for the coupon line.
        // Its save goes to the current cart screen and leaves the offer list at its one entry.
        UpdateDishState coupon = openOn(free, true, 1);
        QVERIFY(coupon.save().saved);
        QVERIFY(screen.couponItem);
        QCOMPARE(screen.couponItem->max_qty, u"2"_qs);
        QCOMPARE(OfferHelper::offerItemList.size(), 1);
    }

    void savedLineKeepsWhatTiesItToOrdersAndOffers()
    {
        DishPojo d = plainDish(QStringLiteral("150"));
        d.cusinenm = QStringLiteral("Starters");
        storeDish(d);
        DishOrderPojo line = lineOf(d, QStringLiteral("2"));
        // These fields do not come from the catalog dish. A save that rebuilt the line from the
        // dish alone would lose them, and with them the link to an order already placed.
        line.orderdetailid = QStringLiteral("88412");
        line.bogoId = QStringLiteral("5");
        line.oi_time = QStringLiteral("1765843200000");
        line.cusinenm = QStringLiteral("Starters");
        UpdateDishState s = openOn(line);
        s.plus();
        const DishOrderPojo out = saved(s);
        QCOMPARE(out.qty, u"3"_qs);
        QCOMPARE(out.orderdetailid, u"88412"_qs);
        QCOMPARE(out.bogoId, u"5"_qs);
        QCOMPARE(out.oi_time, u"1765843200000"_qs);
        QCOMPARE(out.cusinenm, u"Starters"_qs);
        // Checked in the JSON form too, where the id has to be present as text; a missing key
        // would give the empty default.
        QCOMPARE(out.toJson().value("orderdetailid", std::string()), std::string("88412"));
    }

    void dishNoLongerInTheCatalog()
    {
        // Left out of the catalog on purpose: the line exists in the cart but its dish cannot be
        // found.
        const DishPojo d = plainDish(QStringLiteral("150"));
        DishOrderPojo line = lineOf(d);
        UpdateDishState s = openOn(line);
        QVERIFY(!s.dishFound());
        QVERIFY(!s.showsSave());
        // Removing needs no dish data, so it is the one action left.
        QVERIFY(s.showsRemove());
        QVERIFY(!s.showsDiscount());
        const UpdateDishState::SaveResult r = s.save();
        QVERIFY(!r.saved);
        QCOMPARE(r.message, tr_("item_not_in_menu"));
        // A refused save must not touch the cart, so the old price still stands.
        QCOMPARE(AppConst::dishorederlist.first().price, line.price);
    }
};

TAVIKORN_TEST_MAIN(TestUpdateDishState)
#include "tst_updatedishstate.moc"
