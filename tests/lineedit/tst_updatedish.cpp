/*
 * Tests the cart-line editor as a dialog on a real screen, from the taps to the line left in the
 * cart. punchPizza() puts a line in the cart through the dish detail state, open() starts the
 * editor on it, tap() works its controls, and finish() returns the answer, "updated", "removed" or
 * nothing. The cart, the offer lines and the current cart screen are static state shared with the
 * application, so cleanup() empties them between tests. The running task is ended before the
 * screen and the provider it was given are taken down.
 */
#include "../ui/GalleryLooks.h"
#include "FakeClock.h"
#include "OptionDishFixture.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "catalog/DBDishes.h"
#include "catalog/DBItemComment.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "lineedit/CartScreen.h"
#include "lineedit/CustomQtyPrice.h"
#include "lineedit/DishDetailState.h"
#include "lineedit/ItemCmtDialog.h"
#include "lineedit/LineEditorOpener.h"
#include "lineedit/PreUI.h"
#include "lineedit/UpdateDish.h"
#include "orderentry/OfferHelper.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoQty.h"
#include "ui/dialogs/CustomTextDialog.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace OptionDish;

namespace {

// A pizza with sizes and toppings that takes a changed name, as the catalog holds it.
DishPojo storedPizza()
{
    // The returned dish is the same one the catalog receives, so a test can punch it without
    // reading it back.
    DishPojo d = pizza();
    d.allowOpenDishName = QStringLiteral("true");
    Json j = d.toJson();
    // The service sends these with the dish; the dish's own form leaves them out.
    j["pre"] = JsonText::array(d.pre);
    // Without this field the stored dish would not offer the editor's name field, which
    // editsAPunchedLine() needs.
    j["allow_open_dish_name"] = "true";
    // QVERIFY works only in a function that returns nothing, so a failed store is logged here and
    // not checked.
    QString error;
    if (!DBDishes::addDishes(Json::array({j}), &error))
        qWarning().noquote() << "pizza not stored:" << error;
    return d;
}

void storeComments()
{
    // The first entry names the pair type and the second follows it. The order matters to
    // comments(), which taps row 1 and expects "Less oil" with id 7.
    for (const auto &[id, text] : {std::pair {"3", "Spicy"}, {"7", "Less oil"}}) {
        ItemCmtPojo c;
        c.id = QString::fromLatin1(id);
        c.comment = QString::fromLatin1(text);
        DBItemComment::addCMT(c);
    }
}

} // namespace

// The cart-line editor driven as a cashier drives it, on a line the dish detail page put in
// the cart: option chips, discount chips, the keypad, the name dialog, save and remove.
class TestUpdateDish : public QObject, public ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<PlaceOrderProvider> provider;
    // Engaged from open() until finish(). A test that stops early leaves it for cleanup() to end.
    std::optional<QCoro::Task<std::optional<QString>>> task;
    // Not owned: the dialog holds the editor, so the pointer is cleared as soon as the task has
    // ended.
    UpdateDish *box = nullptr;

    UpdateDish *open(int index, bool isOffer = false)
    {
        // The index counts in the list that isOffer picks. An index outside that list gives a
        // default line, because value() does not fail.
        const DishOrderPojo line
            = isOffer ? OfferHelper::offerItemList.value(index) : AppConst::dishorederlist.value(index);
        task.emplace(UpdateDish::open(screen.get(), line, index, isOffer, *provider));
        settle();
        box = topDialog() ? qobject_cast<UpdateDish *>(topDialog()->part()) : nullptr;
        return box;
    }

    // May be called once for each open(), since it takes the task out of the optional.
    std::optional<QString> finish()
    {
        auto result = runTask(std::move(*task));
        task.reset();
        box = nullptr;
        return result;
    }

    // The tap goes to a point of the window, so a control scrolled out of sight has to be brought
    // into view first. Needs box to be set, also when the editor was opened by other means than
    // open().
    void tap(QWidget *w)
    {
        QVERIFY(w);
        box->scrollArea()->ensureWidgetVisible(w);
        tapThroughWindow(w);
        settle();
    }

    QString stepperText() const
    {
        // Read from the label on the screen, which proves that the display follows the state.
        return box->qtyStepper()->findChild<QLabel *>(QStringLiteral("velkoQtyValue"))->text();
    }

    // The pizza punched through the dish detail page: Small with Cheese, quantity 2.
    void punchPizza()
    {
        // The pizza is stored first, because the editor later looks the dish up in the catalog.
        DishDetailState punched(storedPizza(), false);
        // selPre() gives back something only when it refuses a choice, so an empty answer means
        // the option was taken. Its second argument is not a number of portions: 21 is passed with
        // 2 and is still saved as one Cheese for each pizza.
        QVERIFY(!punched.selPre(QStringLiteral("11"), 1));
        QVERIFY(!punched.selPre(QStringLiteral("21"), 2));
        punched.plus();
        QCOMPARE(punched.add().kind, DishDetailState::AddResult::Added);
        QCOMPARE(AppConst::dishorederlist.size(), 1);
    }

private slots:
    void init()
    {
        // The settings below are written into the environment this sets up, so it has to come
        // first.
        QVERIFY(setUp(Hook | Screen));
        QVERIFY(KeyConst::saveString(SettingKey::Currency, QStringLiteral("Rs")));
        // The editor shows its discount chips only while this setting is on.
        QVERIFY(KeyConst::saveVal(SettingKey::ItemDiscount, true));
        provider = std::make_unique<PlaceOrderProvider>();
        provider->getConfig();
        storeComments();
    }
    void cleanup()
    {
        // Comes first because an open editor still works on the screen, the lists and the provider
        // released below.
        finishDialogTask(task);
        box = nullptr;
        CartScreen::setCurrent(nullptr);
        AppConst::dishorederlist = {};
        AppConst::selidlist = {};
        OfferHelper::offerItemList = {};
        tearDown();
        provider.reset();
    }

    void editsAPunchedLine()
    {
        punchPizza();
        QVERIFY(open(0));
        QCOMPARE(stepperText(), u"2"_qs);
        // The option at index 0 is Small, reopened from the saved line.
        QVERIFY(box->state().options().options().at(0).selected);
        // Large instead of Small, then chip 10.
        tap(box->preUI()->chip(QStringLiteral("12")));
        // The percentage chips do not exist until the percentage radio is chosen.
        QVERIFY(!box->chip(QStringLiteral("10")));
        tap(box->perRadio());
        tap(box->chip(QStringLiteral("10")));
        QCOMPARE(box->state().chosenChip, u"10"_qs);
        // The keypad from 2 to 5.
        tap(box->keypadButton());
        auto *keypad = qobject_cast<CustomQtyPrice *>(topDialog()->part());
        QVERIFY(keypad);
        // The keypad opened from the editor leaves the name out; the editor has its own field for
        // it.
        QVERIFY(!keypad->nameField());
        for (int i = 0; i < 3; ++i) {
            tapThroughWindow(keypad->qtyStepper()->plusButton());
            settle();
        }
        tapThroughWindow(keypad->addButton());
        settle();
        // Closing the keypad uncovers the same editor, so the choices made before it are still
        // there.
        QCOMPARE(qobject_cast<UpdateDish *>(topDialog()->part()), box);
        QCOMPARE(stepperText(), u"5"_qs);
        // A changed name through its dialog.
        tap(box->nameField()->editor());
        // A tap on the name field opens a dialog for the text.
        auto *named = qobject_cast<CustomTextDialog *>(topDialog()->part());
        QVERIFY(named);
        named->field()->setText(QStringLiteral("Pizza for Ravi"));
        tapThroughWindow(named->submitButton());
        settle();
        QCOMPARE(box->nameField()->text(), u"Pizza for Ravi"_qs);
        tap(box->saveButton());
        QCOMPARE(finish(), u"updated"_qs);

        // Taken only after finish(), when the save has replaced the line in the cart.
        const DishOrderPojo &line = AppConst::dishorederlist.first();
        QCOMPARE(line.qty, u"5"_qs);
        QCOMPARE(line.prenm, u"5 X Large,5 X Cheese"_qs);
        // The price is for one pizza with its options. Ten per cent of 170 is 17, and five pizzas
        // make the 85.00 below.
        QCOMPARE(line.price, u"170.0"_qs);
        QCOMPARE(line.discper, u"10.0"_qs);
        QCOMPARE(line.tot_disc, u"85.00"_qs);
        QCOMPARE(line.changename, u"Pizza for Ravi"_qs);
    }

    void stepperAndRemove()
    {
        punchPizza();
        // Starts the line at 1 so that the minus button is tried at its lowest value, where it
        // must change nothing.
        AppConst::dishorederlist[0].qty = QStringLiteral("1");
        QVERIFY(open(0));
        tap(box->qtyStepper()->minusButton());
        QCOMPARE(stepperText(), u"1"_qs);
        tap(box->qtyStepper()->plusButton());
        QCOMPARE(stepperText(), u"2"_qs);
        tap(box->removeButton());
        // The editor only answers "removed". The line stays in the cart until the caller acts on
        // that answer.
        QCOMPARE(finish(), u"removed"_qs);
        // The opener removes it.
        QCOMPARE(AppConst::dishorederlist.size(), 1);
    }

    void comments()
    {
        punchPizza();
        QVERIFY(open(0));
        // With nothing chosen the link carries its plain label; afterwards it lists the chosen
        // texts.
        QCOMPARE(qobject_cast<QPushButton *>(box->commentLink())->text(), tr_("txt_comment"));
        tap(box->commentLink());
        auto *cmt = qobject_cast<ItemCmtDialog *>(topDialog()->part());
        QVERIFY(cmt);
        tapThroughWindow(cmt->row(1));
        settle();
        tapThroughWindow(cmt->submitButton());
        settle();
        QCOMPARE(qobject_cast<QPushButton *>(box->commentLink())->text(), u"Selected comments: Less oil"_qs);
        tap(box->saveButton());
        QCOMPARE(finish(), u"updated"_qs);
        QCOMPARE(AppConst::dishorederlist.first().dish_comment, u"Less oil"_qs);
        // The id travels beside the text, so the choice can be matched to the catalog again.
        QCOMPARE(AppConst::dishorederlist.first().cmt_ids, u"7"_qs);
    }

    void offerRowHidesItsControls()
    {
        punchPizza();
        // The offer list gets its own copy of the line, and index 0 below refers to that list.
        OfferHelper::offerItemList = {AppConst::dishorederlist.first()};
        QVERIFY(open(0, true));
        QVERIFY(!box->removeButton());
        QVERIFY(!box->discountSection());
        QVERIFY(!box->complimentarySwitch());
        // The stepper is still there but has no plus button. The keypad stays available for the
        // quantity.
        QVERIFY(!box->qtyStepper()->plusButton());
        QVERIFY(box->keypadButton());
        tap(box->saveButton());
        QCOMPARE(finish(), u"updated"_qs);
    }

    void typedAmountStopsAtThePrice()
    {
        DishPojo d = dish(QStringLiteral("Paneer Tikka"), QStringLiteral("200"));
        QVERIFY(DBDishes::addDishes(Json::array({d.toJson()})));
        AppConst::dishorederlist = {DishOrderPojo::setData(d)};
        QVERIFY(open(0));
        QCOMPARE(box->titlePrice()->text(), u"Rs 200.00"_qs);
        tap(box->amountRadio());
        QVERIFY(box->amountField());
        // The keys arrive one by one: 2 and 25 are below the price and stay as typed, then 250
        // passes it and the field turns to 200.0.
        QTest::keyClicks(box->amountField()->lineEdit(), QStringLiteral("250"));
        settle();
        QCOMPARE(box->amountField()->lineEdit()->text(), u"200.0"_qs);
        // Complimentary hides the discount and shows 0. Switching it off brings the typed amount
        // back, so the save still takes off 200, which is 100 per cent.
        tap(box->complimentarySwitch());
        QVERIFY(!box->discountSection());
        QCOMPARE(box->titlePrice()->text(), u"Rs 0.00"_qs);
        tap(box->complimentarySwitch());
        tap(box->saveButton());
        QCOMPARE(finish(), u"updated"_qs);
        QCOMPARE(AppConst::dishorederlist.first().tot_disc, u"200.00"_qs);
        QCOMPARE(AppConst::dishorederlist.first().discper, u"100.0"_qs);
    }

    void dishGoneOffersOnlyRemove()
    {
        DishOrderPojo line = DishOrderPojo::setData(dish(QStringLiteral("Old Soup"), QStringLiteral("60")));
        // No dish is stored under this id, so the editor cannot find one and falls back on what
        // the line itself holds.
        line.dishid = QStringLiteral("404");
        AppConst::dishorederlist = {line};
        QVERIFY(open(0));
        QVERIFY(box->notFound());
        QVERIFY(!box->saveButton());
        QVERIFY(box->removeButton());
        QCOMPARE(box->titlePrice()->text(), u"Rs 60.00"_qs);
        tap(box->removeButton());
        QCOMPARE(finish(), u"removed"_qs);
    }

    // Order entry opens the editor through the opener the order screen sets, and only while
    // that screen lives.
    void openerEndsWithItsOwner()
    {
        punchPizza();
        auto owner = std::make_unique<QObject>();
        // The function is tied to owner and not to the test object, which lets the test end its
        // life by hand.
        LineEditorOpener::set(owner.get(), [this](const DishOrderPojo &line, int index, bool isOffer) {
            return UpdateDish::open(screen.get(), line, index, isOffer, *provider);
        });
        auto opened = LineEditorOpener::open(AppConst::dishorederlist.first(), 0, false);
        settle();
        // This editor was not opened by open(), so box is set here for tap() to use.
        box = qobject_cast<UpdateDish *>(topDialog()->part());
        QVERIFY(box);
        tap(box->saveButton());
        QCOMPARE(runTask(std::move(opened)), u"updated"_qs);

        owner.reset();
        // With the owner gone the opener answers nothing at once and puts no dialog on the screen.
        QCOMPARE(runTask(LineEditorOpener::open(AppConst::dishorederlist.first(), 0, false)), std::nullopt);
        QVERIFY(!topDialog());
    }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("portrait") << QSize(800, 1280);
        QTest::newRow("landscape") << QSize(1280, 800);
    }
    void pictures()
    {
        QFETCH(QSize, size);
        // Resized before the editor opens, so it is laid out for this size from the start.
        screen->resize(size);
        settle();
        punchPizza();
        QVERIFY(open(0));
        tap(box->perRadio());
        tap(box->chip(QStringLiteral("10")));
        // On a low screen the save button may lie below the fold, as long as the content can be
        // scrolled to it.
        QVERIFY(wholeInWindow(box->saveButton()) || box->scrollArea()->verticalScrollBar()->maximum() > 0);
        QVERIFY(GalleryLooks::save(
            screen.get(), QStringLiteral("updatedish-%1").arg(QString::fromLatin1(QTest::currentDataTag()))));
        // A dismissed editor answers nothing, unlike a save or a remove.
        topDialog()->dismiss();
        QCOMPARE(finish(), std::nullopt);
    }
};

TAVIKORN_TEST_MAIN(TestUpdateDish)
#include "tst_updatedish.moc"
