/*
 * Opens the dish detail page on a test screen, taps its chips, stepper, note and add button, and
 * checks what it shows and what it hands back. A test calls open(), which starts the page's task
 * and stores the page pointer, then wait() to run the timed choices on the fake clock, then the
 * taps, and finish() to collect the answer. A dish with option groups goes into the cart lists in
 * AppConst or, in coupon mode, to the current CartScreen, while a dish without them comes back as
 * a map of values. Those lists and the current screen are static, so cleanup() clears them between
 * tests.
 */
#include "FakeClock.h"
#include "OptionDishFixture.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "catalog/DBDishes.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "lineedit/CartScreen.h"
#include "lineedit/ComboUI.h"
#include "lineedit/DishDetail.h"
#include "lineedit/NoteDialog.h"
#include "lineedit/PreUI.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/controls/VelkoQty.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace OptionDish;

namespace {

// Stands in for the order screen: it keeps the coupon line the page hands over and counts the
// recounts, so a test can tell one cal() from none or two.
class CouponScreen : public CartScreen
{
public:
    // Empty until setCouponItem() is called, so a test can check that a line arrived before it
    // reads one.
    std::optional<DishOrderPojo> couponItem;
    int cals = 0;
    void setCouponItem(const DishOrderPojo &line) override { couponItem = line; }
    void cal() override { ++cals; }
};

// Each key gives the dish one feature to test on top of a price of 80. A key that matches no
// branch gives a dish without option groups.
DishPojo chipDish(const QString &key)
{
    DishPojo d = dish(QStringLiteral("Fries"), QStringLiteral("80"));
    if (key == u"sizes")
        addSizes(d);
    else if (key == u"0 and 10")
        addGroup(d, "4", "Dips", 2, 0, {{"41", "Ketchup", "0", "Multi"}, {"42", "Cheese dip", "10", "Multi"}});
    else if (key == u"two free")
        addGroup(d, "4", "Dips", 2, 0, {{"41", "Ketchup", "0", "Multi"}, {"42", "Mayo", "0.00", "Multi"}});
    else if (key == u"size sauce") {
        // The two numbers after the name are the group's maximum and minimum. Size takes exactly
        // one and Sauce one or two, so adding with nothing chosen falls short in both groups.
        addGroup(d, "1", "Size", 1, 1, {{"11", "Half", "0", "Multi"}, {"12", "Full", "40", "Multi"}});
        addGroup(d, "2", "Sauce", 2, 1, {{"21", "Pesto", "10", "Multi"}, {"22", "Arrabbiata", "10", "Multi"}});
    } else if (key == u"toppings")
        addToppings(d);
    return d;
}

} // namespace

// The dish detail page driven as a cashier does: taps on its chips, stepper, note and add
// button, with the fake clock running the waits.
class TestDishDetail : public QObject, public ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<PlaceOrderProvider> provider;
    // Held in a member and not in the test, so that cleanup() can still end the dialog when a
    // failed check leaves the test early.
    std::optional<QCoro::Task<std::optional<QVariant>>> task;
    // Set by open() and cleared by finish() and cleanup(); the tap helpers use it without a null
    // check, so they may run only in between.
    DishDetail *page = nullptr;

    // Gives null when no dialog came up or the top one is of another kind, so wrapping the call in
    // QVERIFY stops the test before page is used.
    DishDetail *open(const DishPojo &dish, bool couponMode = false)
    {
        // The page works with *provider by reference, so the provider has to outlive the task. A
        // test that opens a second page calls finish() on the first before it comes here.
        task.emplace(DishDetail::open(screen.get(), dish, couponMode, *provider));
        settle();
        page = topDialog() ? qobject_cast<DishDetail *>(topDialog()->part()) : nullptr;
        return page;
    }

    // Runs the page's task to its end and gives its answer. The page must already be closing, by
    // the add button, the close button or dismiss(), or there is no answer to wait for.
    std::optional<QVariant> finish()
    {
        auto result = runTask(std::move(*task));
        // Moving out of the optional leaves it engaged, so it is reset here; otherwise cleanup()
        // would try to finish a task that has already run.
        task.reset();
        page = nullptr;
        return result;
    }

    // Time moves by the fake clock and not by sleeping; settle() then lets the page act on what
    // the advance set off.
    void wait(int ms)
    {
        env->clock->advance(ms);
        settle();
    }

    // A tap on a part of the page, scrolled into sight first.
    void tap(QWidget *w)
    {
        // QVERIFY returns from this helper alone: the failure is recorded, and the calling test
        // goes on with its next line.
        QVERIFY(w);
        page->scrollArea()->ensureWidgetVisible(w);
        tapThroughWindow(w);
        settle();
    }

    void tapChip(const QString &preid) { tap(page->preUI()->chip(preid)); }

    // Lists the ids in the order of the dish's options, not in the order of the taps: tapping 42
    // after 41, or 41 after 42, both read "41,42". Nothing chosen gives an empty string.
    QString chosen() const
    {
        QStringList ids;
        for (const Pre &o : page->state().options().options())
            if (o.selected)
                ids.append(*o.preid);
        return ids.join(u',');
    }

    QString stepperText() const
    {
        return page->qtyStepper()->findChild<QLabel *>(QStringLiteral("velkoQtyValue"))->text();
    }

    // Reads the last label found inside the chip, or gives an empty string for a chip without
    // labels.
    static QString chipText(QWidget *chip)
    {
        const QList<QLabel *> labels = chip->findChildren<QLabel *>();
        return labels.isEmpty() ? QString() : labels.last()->text();
    }

    // Opens the note from the note field and answers it: "submit" with `text`, or "close".
    void answerNote(const QString &answer, const QString &text = {})
    {
        // The note dialog opens over the page, so from here until it is answered topDialog() is
        // the note and not the page.
        tap(page->noteField()->editor());
        auto *note = qobject_cast<NoteDialog *>(topDialog()->part());
        QVERIFY(note);
        if (answer == u"submit") {
            note->field()->setText(text);
            tapThroughWindow(note->submitButton());
        } else {
            tapThroughWindow(note->closeButton());
        }
        settle();
        // Whichever way the note was answered, the same page must be on top again, since the later
        // taps go through it.
        QCOMPARE(qobject_cast<DishDetail *>(topDialog()->part()), page);
    }

private slots:
    // The settings are saved before getConfig() so that the provider starts from them; the
    // expected texts such as "Rs 100.00" rest on this currency.
    void init()
    {
        QVERIFY(setUp(Hook | Screen));
        QVERIFY(KeyConst::saveString("currency", QStringLiteral("Rs")));
        QVERIFY(KeyConst::saveString("show_pricewt", QStringLiteral("false")));
        provider = std::make_unique<PlaceOrderProvider>();
        provider->getConfig();
    }
    // The order matters: the open task is finished while the screen and the provider it was given
    // still exist, and the provider goes last. The current screen is cleared because a
    // CouponScreen is a local of its test and is gone by now.
    void cleanup()
    {
        finishDialogTask(task);
        page = nullptr;
        CartScreen::setCurrent(nullptr);
        AppConst::dishorederlist = {};
        AppConst::selidlist = {};
        tearDown();
        provider.reset();
    }

    void tapsChipsStepperAndAdd()
    {
        QVERIFY(open(pizza()));
        // The price stays at zero until the first timed choice has been made.
        QCOMPARE(page->shownPrice()->text(), u"Rs 0.00"_qs);
        wait(PreUI::AUTOMATIC_CHOICE_MS);
        QCOMPARE(chosen(), u"11"_qs);
        QCOMPARE(page->shownPrice()->text(), u"Rs 100.00"_qs);
        tapChip("12");
        tapChip("21");
        QCOMPARE(chosen(), u"12,21"_qs);
        // Large replaces Small, so the price is 150 for the size plus 20 for Cheese, with nothing
        // left of the earlier 100.
        QCOMPARE(page->shownPrice()->text(), u"Rs 170.00"_qs);
        tap(page->qtyStepper()->plusButton());
        tap(page->qtyStepper()->plusButton());
        // The stepper goes 1, 2, 3, 2, 3, so both buttons have to work to reach 3.
        tap(page->qtyStepper()->minusButton());
        tap(page->qtyStepper()->plusButton());
        QCOMPARE(stepperText(), u"3"_qs);
        tap(page->addButton());
        QCOMPARE(finish(), QVariant(u"added"_qs));
        QCOMPARE(AppConst::dishorederlist.size(), 1);
        QCOMPARE(AppConst::dishorederlist.first().prenm, u"3 X Large,3 X Cheese"_qs);
        // The line's price is for one unit: it stays 170.0 at quantity 3, while the option names
        // carry the quantity.
        QCOMPARE(AppConst::dishorederlist.first().price, u"170.0"_qs);
        QCOMPARE(AppConst::selidlist, QList<int> {7});
    }

    // Taps and layouts of the chips, and what is chosen after each step ("= ids").
    void chipsChooseByThemselves_data()
    {
        QTest::addColumn<QString>("dish");
        QTest::addColumn<QStringList>("steps"); // "wait", "tap <id>", "layout", "= <chosen ids>"
        // The step "= " with nothing after it expects that no option is chosen.
        QTest::newRow("options at 0 and 10 get no automatic choice") << "0 and 10" << QStringList {"wait", "= "};
        // Waiting again after a choice must change nothing: the automatic choice fills an empty
        // group and leaves a filled one alone.
        QTest::newRow("two free options with maximum 2 keep both")
            << "two free" << QStringList {"wait", "= 41", "tap 42", "= 41,42", "wait", "= 41,42"};
        // The wait chooses 41, tapping 42 adds it, and tapping 41 and then 42 takes both back. The
        // group then stands empty until the next wait chooses 41 again.
        QTest::newRow("deselecting both leaves the group empty for one layout")
            << "two free" << QStringList {"wait", "tap 42", "tap 41", "= 42", "tap 42", "= ", "wait", "= 41"};
        QTest::newRow("a chosen Single chip ignores its tap")
            << "sizes" << QStringList {"wait", "= 11", "tap 12", "= 12", "tap 12", "= 12", "tap 11", "= 11"};
        // The refresh comes right after opening, before any time has passed, so two layouts
        // precede the first wait. The second wait checks that no late choice undoes 11.
        QTest::newRow("two quick layouts leave the first option chosen")
            << "sizes" << QStringList {"layout", "wait", "= 11", "wait", "= 11"};
    }
    // Plays the steps of a row in order on one open page. A step that is none of the known actions
    // is compared with the chosen ids, so a misspelled action fails the row.
    void chipsChooseByThemselves()
    {
        QFETCH(QString, dish);
        QFETCH(QStringList, steps);
        QVERIFY(open(chipDish(dish)));
        for (const QString &step : steps) {
            if (step == u"wait")
                wait(PreUI::AUTOMATIC_CHOICE_MS);
            else if (step == u"layout")
                page->preUI()->refresh();
            else if (step.startsWith(u"tap "))
                tapChip(step.mid(4));
            else
                QCOMPARE(u"= "_qs + chosen(), step);
        }
    }

    // A free option shows its name alone and a priced one adds the price. The heading of a group
    // with neither maximum nor minimum is just its name.
    void chipLabels()
    {
        DishPojo d = dish(QStringLiteral("Toast"), QStringLiteral("80"));
        addGroup(d, "2", "Extras", 0, 0, {{"21", "Butter", "0", "Multi"}, {"22", "Cheese", "20", "Multi"}});
        QVERIFY(open(d));
        QCOMPARE(chipText(page->preUI()->chip("21")), u"Butter"_qs);
        QCOMPARE(chipText(page->preUI()->chip("22")), u"Cheese Rs 20.00"_qs);
        const QLabel *heading = page->preUI()->findChild<QLabel *>(QStringLiteral("preGroupHeading"));
        QCOMPARE(heading->text(), u"Extras"_qs);
    }

    void refusalsLeaveThePageOpen()
    {
        QVERIFY(open(chipDish("toppings")));
        tapChip("21");
        tapChip("22");
        tapChip("23");
        // The whole list is compared, so this also proves that the two accepted taps gave no
        // message.
        QCOMPARE(hook->messages, QStringList {u"Maximum 2 allowed"_qs});
        QCOMPARE(chosen(), u"21,22"_qs);
        // The first page has to be closed and its task finished before open() can start the second
        // dish.
        topDialog()->dismiss();
        finish();

        QVERIFY(open(chipDish("size sauce")));
        // Added at once, without a wait, so no automatic choice has had time to fill a group.
        tap(page->addButton());
        QCOMPARE(hook->messages.last(), u"Please select from Size,Sauce"_qs);
        // The same page must still be on top after the refusal. It is left open here, and
        // cleanup() ends its task.
        QCOMPARE(qobject_cast<DishDetail *>(topDialog()->part()), page);
        QVERIFY(AppConst::dishorederlist.isEmpty());
    }

    void couponModeMakesTheCouponLine()
    {
        CouponScreen orderScreen;
        CartScreen::setCurrent(&orderScreen);
        AppConst::selidlist = {3};
        DishPojo d = pizza();
        d.allowOpenPrice = QStringLiteral("true");
        QVERIFY(open(d, true));
        // The dish allows an open price, yet coupon mode leaves the price field out.
        QVERIFY(!page->priceField());
        wait(PreUI::AUTOMATIC_CHOICE_MS);
        tap(page->addButton());
        QCOMPARE(finish(), QVariant(u"added"_qs));
        QVERIFY(orderScreen.couponItem);
        // No chip was tapped: Small comes from the automatic choice during the wait.
        QCOMPARE(orderScreen.couponItem->prenm, u"1 X Small"_qs);
        QCOMPARE(orderScreen.cals, 1);
        // The 3 put in beforehand is still alone, so a coupon line adds nothing to the cart's
        // lists.
        QCOMPARE(AppConst::selidlist, QList<int> {3});
        QVERIFY(AppConst::dishorederlist.isEmpty());
    }

    // A combo has no chips, so the page hands its values back to the caller and leaves the cart
    // lists untouched.
    void comboHandsBackTypedPriceNoteAndQuantity()
    {
        DishPojo d = combo();
        d.allowOpenPrice = QStringLiteral("true");
        d.allowOpenDishName = QStringLiteral("true");
        QVERIFY(open(d));
        QVERIFY(!page->preUI());
        const QList<QLabel *> members = page->comboMembers()->findChildren<QLabel *>(QStringLiteral("comboMember"));
        QCOMPARE(members.size(), 3);
        QCOMPARE(members.at(1)->text(), u"Fries\tQty: 2"_qs);
        QCOMPARE(page->shownPrice()->text(), u"Rs 0.00"_qs);
        wait(DishDetail::FIRST_PRICE_MS);
        QCOMPARE(page->shownPrice()->text(), u"Rs 299.00"_qs);
        // A letter in the price is refused with its message and holds the add until it goes.
        QTest::keyClicks(page->priceField()->lineEdit(), QStringLiteral("3x"));
        QCOMPARE(page->priceField()->error(), tr_("amount_not_a_number"));
        tap(page->addButton());
        // The null check makes a page that closed by mistake show up as a failed comparison and
        // not as a crash.
        QCOMPARE(topDialog() ? topDialog()->part() : nullptr, page);
        // Backspace takes away the x and leaves "3"; the 5 typed next makes the "35" expected in
        // changePrice.
        QTest::keyClick(page->priceField()->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(page->priceField()->lineEdit(), QStringLiteral("5"));
        QTest::keyClicks(page->nameField()->lineEdit(), QStringLiteral("Meal for two"));
        answerNote(QStringLiteral("submit"), QStringLiteral("No ice"));
        tap(page->qtyStepper()->plusButton());
        tap(page->addButton());
        QCOMPARE(finish(),
            QVariant(
                QVariantMap {{"qty", "2"}, {"changePrice", "35"}, {"note", "No ice"}, {"changeName", "Meal for two"}}));
        QVERIFY(AppConst::dishorederlist.isEmpty());
    }

    // The catalog keeps a package's members beside combo members, and reads them back as both.
    void packageShowsItsMembersOnce()
    {
        const Json stored = Json::array({{{"dishid", 40}, {"cusineid", "8"}, {"dishname", "Family Feast"},
            {"price", "999.00"}, {"price_without_tax", "951.43"}, {"tax_amt", "47.57"}, {"item_type", "package"},
            {"preflag", "false"}, {"combo_flag", "false"}, {"package_flag", "true"},
            {"package_item",
                Json::array({{{"item_id", 1}, {"item_name", "Butter Chicken"}, {"qty", "1"}},
                    {{"item_id", 2}, {"item_name", "Butter Naan"}, {"qty", "4"}}})}}});
        QString error;
        // The dish goes through the catalog and is read back by id, because it is the reading that
        // fills both member lists.
        QVERIFY2(DBDishes::addDishes(stored, &error), qPrintable(error));
        const std::optional<DishPojo> feast = DBDishes::getDishData(QStringLiteral("40"));
        QVERIFY(feast);
        QVERIFY(open(*feast));
        QVERIFY(!page->comboMembers());
        QVERIFY(page->packageMembers());
        // Searches the whole page and not just the package part, so members shown in both places
        // would count 4 and not 2.
        const QList<QLabel *> members = page->findChildren<QLabel *>(QStringLiteral("comboMember"));
        QCOMPARE(members.size(), 2);
        QCOMPARE(members.at(1)->text(), u"Butter Naan\tQty: 4"_qs);
        tap(page->addButton());
        // Untouched fields come back as empty strings, but changeName is missing altogether, as
        // this dish offers no name field.
        QCOMPARE(finish(), QVariant(QVariantMap {{"qty", "1"}, {"changePrice", ""}, {"note", ""}}));
    }

    void noteDialogAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("note");
        QTest::newRow("submitted empty clears the note") << "submit"
                                                         << "";
        QTest::newRow("close keeps it") << "close"
                                        << "Extra napkins";
    }
    // The first answer gives the field a note to lose, so that clearing it and keeping it can be
    // told apart. In the second, answerNote() falls back to its empty default text.
    void noteDialogAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, note);
        QVERIFY(open(combo()));
        answerNote(QStringLiteral("submit"), QStringLiteral("Extra napkins"));
        QCOMPARE(page->noteField()->text(), u"Extra napkins"_qs);
        answerNote(answer);
        QCOMPARE(page->noteField()->text(), note);
        tap(page->addButton());
        QCOMPARE(finish()->toMap().value("note").toString(), note);
    }

    // Five lines tall, seven at the most; a longer note scrolls.
    void noteFieldGrowsWithTheNote()
    {
        auto dlgTask = NoteDialog::open(screen.get(), QString());
        settle();
        auto *note = qobject_cast<NoteDialog *>(topDialog()->part());
        QVERIFY(note);
        QPlainTextEdit *edit = note->field()->textEdit();
        const int line = QFontMetrics(edit->font()).lineSpacing();
        // The height is whole text lines plus 16: with a line spacing of 20, five lines give 116
        // and six give 136.
        QCOMPARE(edit->height(), line * NoteDialog::LEAST_LINES + 16);
        note->field()->setText(QStringLiteral("1\n2\n3\n4\n5\n6"));
        settle();
        // QTRY_COMPARE keeps checking for a while, as the new height may arrive after settle() has
        // returned.
        QTRY_COMPARE(edit->height(), line * 6 + 16);
        note->field()->setText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10"));
        settle();
        QTRY_COMPARE(edit->height(), line * NoteDialog::MOST_LINES + 16);
        QVERIFY(edit->verticalScrollBar()->maximum() > 0);
        tapThroughWindow(note->submitButton());
        // Ten lines come back though seven show, so the height limit cuts nothing from the text.
        QCOMPARE(runTask(std::move(dlgTask)), QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10"));
    }

    // The note takes a line comment's length and no more, the bound a handheld's comment is cut to.
    void noteStopsAtALineCommentsLength()
    {
        auto dlgTask = NoteDialog::open(screen.get(), QString());
        settle();
        auto *note = qobject_cast<NoteDialog *>(topDialog()->part());
        QVERIFY(note);
        QPlainTextEdit *edit = note->field()->textEdit();
        edit->setFocus();
        // Typed key by key, starting one short of the limit: b takes the last place, and c and d
        // are refused.
        QTest::keyClicks(edit, QString(DishOrderPojo::COMMENT_MAX - 1, u'a') + QStringLiteral("bcd"));
        settle();
        tapThroughWindow(note->submitButton());
        QCOMPARE(runTask(std::move(dlgTask)), QString(DishOrderPojo::COMMENT_MAX - 1, u'a') + u'b');
    }

    void titleBarCloseHandsBackNothing()
    {
        QVERIFY(open(pizza()));
        // Waiting first means an option is already chosen, so this shows that closing drops a
        // choice that was ready to add.
        wait(PreUI::AUTOMATIC_CHOICE_MS);
        tap(page->titleBar()->findChild<QToolButton *>(QStringLiteral("velkoClose")));
        QCOMPARE(finish(), std::nullopt);
        QVERIFY(AppConst::dishorederlist.isEmpty());
    }
};

TAVIKORN_TEST_MAIN(TestDishDetail)
#include "tst_dishdetail.moc"
