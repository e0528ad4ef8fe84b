/*
 * Checks how a cashier picks the free dishes of an offer and how the resulting offer lines are
 * drawn. The picking rules run first on OfferItemDialogState alone, then through the dialog
 * itself, which OfferHelper::getOffer() opens and waits on until Save or Close. The other tests
 * build CartOfferItem cards, directly or through the PlaceOrder hook, and read their parts by
 * object name. Cart, offer lines and installed hooks are static, so the tests that call
 * CartOfferItem::install() clear the hooks at their end.
 */
#include "OfferFixture.h"
#include "UiTestHelpers.h"
#include "checkout/CheckoutParts.h"
#include "core/AppLocalizations.h"
#include "orderentry/CartItem.h"
#include "orderentry/CartOfferItem.h"
#include "orderentry/OfferItemDialog.h"
#include "orderentry/PlaceOrder.h"
#include "ui/controls/VelkoQty.h"
#include "ui/host/VelkoDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The cashier's choice of free dishes, and the cards of the offer lines.
class TestOfferChoice : public QObject
{
    Q_OBJECT

    static Json choiceOffer(const char *allowed)
    {
        // The parsed value is dereferenced at once, so the text must be valid JSON. Dishes 6 and 7
        // are the free choices that run() calls A and B.
        return *JsonText::parse(bogoOffer("11", "5", "1", "6,7", allowed, false));
    }
    // "+A" and "-B" steps, answered with the chosen quantities "A2 B1" and any refusal.
    static QString run(OfferItemDialogState &s, const QStringList &steps, int *refusals)
    {
        for (const QString &step : steps) {
            // A is dish 6; any other letter is dish 7.
            const QString id = step.mid(1) == u"A"_qs ? u"6"_qs : u"7"_qs;
            if (step.startsWith(u'+')) {
                // plus() gives a value that tests true when the unit is refused. That value is the
                // message refusalNamesAllowedNumber() compares.
                if (s.plus(id))
                    ++*refusals;
            } else {
                s.minus(id);
            }
        }
        return u"A"_qs + QString::number(s.qtyOf(u"6"_qs)) + u" B"_qs + QString::number(s.qtyOf(u"7"_qs));
    }
    // An offer line of two Bread at 5 each. The price without tax is left empty on purpose,
    // because savingRow() checks what the card shows then.
    static DishOrderPojo offerLine(const QString &totDisc, const QString &offer = {})
    {
        DishOrderPojo l;
        l.dishid = u"6"_qs;
        l.dishname = u"Bread"_qs;
        l.qty = u"2"_qs;
        l.price = u"5"_qs;
        l.price_without_tax = u""_qs;
        l.tot_disc = totDisc;
        l.offer = offer;
        l.preflag = u"false"_qs;
        return l;
    }
    // Gives null when no such child exists, which is how the tests check that a card leaves a part
    // out.
    template <typename T> static T *named(QWidget *in, const char *name)
    {
        return in->findChild<T *>(QLatin1String(name));
    }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { CheckoutParts::install(); }
    // Qt Test runs choiceRules() once for each row here. Column names and types must match its
    // QFETCH calls, or the fetch fails at run time.
    void choiceRules_data()
    {
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("refusals");
        QTest::newRow("one: A") << "1" << QStringList {u"+A"_qs} << "A1 B0" << 0;
        // With a limit of 1, a plus on the other dish swaps the choice instead of being refused:
        // A1 B0 becomes A0 B1.
        QTest::newRow("one: B moves the choice") << "1" << QStringList {u"+A"_qs, u"+B"_qs} << "A0 B1" << 0;
        // The swap does not apply to the dish already chosen, so the second B is the one refusal.
        QTest::newRow("one: B twice") << "1" << QStringList {u"+A"_qs, u"+B"_qs, u"+B"_qs} << "A0 B1" << 1;
        QTest::newRow("three: A A B") << "3" << QStringList {u"+A"_qs, u"+A"_qs, u"+B"_qs} << "A2 B1" << 0;
        // Above a limit of 1 nothing is swapped: 2 + 1 fills the three units, and the fourth is
        // refused with the choice unchanged.
        QTest::newRow("three: a fourth") << "3" << QStringList {u"+A"_qs, u"+A"_qs, u"+B"_qs, u"+B"_qs} << "A2 B1" << 1;
        // A minus at 0 neither goes negative nor counts as a refusal.
        QTest::newRow("minus at 0") << "3" << QStringList {u"-A"_qs, u"+B"_qs, u"-A"_qs} << "A0 B1" << 0;
        QTest::newRow("minus frees a unit")
            << "2" << QStringList {u"+A"_qs, u"+A"_qs, u"-A"_qs, u"+B"_qs} << "A1 B1" << 0;
    }
    void choiceRules()
    {
        QFETCH(QString, allowed);
        QFETCH(QStringList, steps);
        QFETCH(QString, chosen);
        QFETCH(int, refusals);
        OfferFixture f;
        OfferItemDialogState s(choiceOffer(allowed.toLatin1().constData()));
        s.getData();
        QCOMPARE(s.dishes().size(), 2);
        int refused = 0;
        QCOMPARE(run(s, steps, &refused), chosen);
        QCOMPARE(refused, refusals);
    }

    void refusalNamesAllowedNumber()
    {
        OfferFixture f;
        OfferItemDialogState s(choiceOffer("1"));
        s.plus(u"6"_qs);
        // The first unit fills the limit of 1, so this second one returns the message with the
        // number filled in.
        QCOMPARE(s.plus(u"6"_qs), tr_("item_select_error_msg").replace(u"{{no}}"_qs, u"1"_qs));
        QCOMPARE(
            s.title(), tr_("select_items") + u" ("_qs + tr_("allow_items").replace(u"{{no}}"_qs, u"1"_qs) + u")"_qs);
    }

    // Save adds every chosen dish with its own quantity per set; Close adds nothing.
    void dialogButtons_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QStringList>("offers");
        QTest::newRow("save") << true << QStringList {u"Bread x2 -10.00"_qs, u"Salad x1 -7.00"_qs};
        QTest::newRow("close") << false << QStringList {};
    }
    void dialogButtons()
    {
        QFETCH(bool, save);
        QFETCH(QStringList, offers);
        OfferFixture f;
        QVERIFY(f.window.show(QSize(1024, 600)));
        CartOfferItem::install();
        f.add(u"5"_qs);
        OfferHelper engine(&f.window.stack);
        // The task is kept rather than awaited, because it cannot finish before the dialog is
        // answered below. The engine has to outlive it.
        auto task = engine.getOffer(0);
        QTRY_VERIFY(topDialogPart<OfferItemDialog>());
        OfferItemDialog *dialog = topDialogPart<OfferItemDialog>();
        VelkoQty *a = dialog->findChild<VelkoQty *>(u"offerItemQty_6"_qs);
        VelkoQty *b = dialog->findChild<VelkoQty *>(u"offerItemQty_7"_qs);
        QVERIFY(a && b);
        QVERIFY(a->plusButton()->height() >= 44);
        a->plusButton()->click();
        // Each control is looked up again before its click, so the test does not rely on a widget
        // surviving the previous one.
        dialog->findChild<VelkoQty *>(u"offerItemQty_6"_qs)->plusButton()->click();
        dialog->findChild<VelkoQty *>(u"offerItemQty_7"_qs)->plusButton()->click();
        dialog->findChild<VelkoQty *>(u"offerItemQty_7"_qs)->plusButton()->click();
        // Four clicks give one message: two Bread and one Salad are taken and the second Salad is
        // refused, hence x2 and x1 in the save row.
        QCOMPARE(f.hook.messages.size(), 1);
        dialog->findChild<QPushButton *>(save ? u"offerItemSave"_qs : u"offerItemClose"_qs)->click();
        QTRY_VERIFY(task.isReady());
        QCOMPARE(f.offerLines(), offers);
        // The offer lines and their group ids must still match, whether the dialog was saved or
        // closed.
        QVERIFY(f.parallel());
        PlaceOrder::parts().extraLine = {};
        OfferHelper::setChoiceDialog({});
    }

    void savingRow_data()
    {
        QTest::addColumn<QString>("totDisc");
        QTest::addColumn<QString>("offer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("saving") << "10"
                                << "" << true;
        QTest::newRow("zero") << "0"
                              << "" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
        // The same total of 10 shows a saving without an offer, but not when the offer is a
        // membership card one.
        QTest::newRow("card member") << "10"
                                     << "{\"type\":\"membership_card_wise\"}" << false;
    }
    void savingRow()
    {
        QFETCH(QString, totDisc);
        QFETCH(QString, offer);
        QFETCH(bool, shown);
        OfferFixture f;
        CartOfferItem card(offerLine(totDisc, offer), {}, {u"Rs "_qs, false, true});
        QCOMPARE(bool(named<QLabel>(&card, "offerCardSaving")), shown);
        // An empty price without tax falls back to the price.
        QCOMPARE(named<QLabel>(&card, "offerCardPrice")->text(), u"Rs 5.00"_qs);
        // The quantity of this card cannot be raised by hand, so its control has no plus button.
        QVERIFY(named<VelkoQty>(&card, "offerCardQty")->plusButton() == nullptr);
    }

    // Only a free dish with options opens the line editor, as an offer line.
    void tapOpensEditor_data()
    {
        QTest::addColumn<QString>("preflag");
        QTest::addColumn<QStringList>("opened");
        // The expected text holds the line's position, 0, and the word "offer", which tells an
        // offer line from a cart line.
        QTest::newRow("options") << "true" << QStringList {u"update Bread 0 offer"_qs};
        QTest::newRow("no options") << "false" << QStringList {};
    }
    void tapOpensEditor()
    {
        QFETCH(QString, preflag);
        QFETCH(QStringList, opened);
        OfferFixture f;
        CartOfferItem::install();
        PlaceOrder screen(f.window.scope, PlaceOrderState::Host());
        DishOrderPojo line = offerLine(u"10"_qs);
        line.preflag = preflag;
        // The hook returns a bare pointer, so the test takes ownership of the card.
        std::unique_ptr<QWidget> card(PlaceOrder::parts().extraLine(screen, line, 0));
        QCOMPARE(named<QLabel>(card.get(), "offerCardOptions") != nullptr, preflag == u"true"_qs);
        // The card is in no layout, so it needs a size that contains the click at (20, 20).
        card->resize(300, 80);
        QTest::mouseClick(card.get(), Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_COMPARE(f.opened, opened);
        PlaceOrder::parts().extraLine = {};
        OfferHelper::setChoiceDialog({});
    }

    // A paid line, its free line and a Reelo line as the cart column shows them.
    void cardsInColumn()
    {
        OfferFixture f;
        OfferFixture::reeloRecord();
        f.add(u"1"_qs, 2);
        OfferHelper engine;
        runTask(engine.getOffer(0));
        f.add(u"10"_qs, 3);
        // The coupon takes one of the three Rice units, which gives a second offer line after the
        // free Cake.
        engine.addReeloOfferItems(OfferFixture::coupon(u"10"_qs, 1, u"fixed"_qs, 5));
        QWidget column;
        auto *l = new QVBoxLayout(&column);
        l->addWidget(new CartItem(AppConst::dishorederlist.first(), 0, {}, {u"Rs "_qs, false, false}));
        QStringList savings;
        for (const DishOrderPojo &line : std::as_const(OfferHelper::offerItemList)) {
            auto *card = new CartOfferItem(line, {}, {u"Rs "_qs, false, false});
            // Adding a card to the layout makes it a child of the column, which deletes it.
            l->addWidget(card);
            savings.append(named<QLabel>(card, "offerCardSaving")->text());
        }
        // Savings come in the order of the offer lines: 6.00 for the Cake, then 5.00 for the
        // coupon.
        QCOMPARE(savings, (QStringList {tr_("txt_save") + u": Rs 6.00"_qs, tr_("txt_save") + u": Rs 5.00"_qs}));
        column.resize(420, 360);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        saveScreenshot(&column, u"offer-cards"_qs);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it.
TAVIKORN_TEST_MAIN(TestOfferChoice)
#include "tst_offerchoice.moc"
