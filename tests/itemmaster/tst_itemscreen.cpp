/*
 * Works the item form the way staff do, from the item list or opened directly with a record, and
 * checks the fields, the unit and group choosers and the request that is sent. FormWindow sets up
 * the ids and standing replies; a test may replace a reply before it opens anything. Its form()
 * waits until the dialog is up, loaded and at rest, so it comes before the first tap in the form.
 * tapInForm() then scrolls to a control before tapping it, and standStillItem() follows steps that
 * change the form's height.
 */
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "ScreenFixture.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "itemmaster/ItemList.h"
#include "itemmaster/ItemScreen.h"
#include "itemmaster/ItemUI.h"
#include "itemmaster/UnitDialog.h"
#include "itemmaster/VariationDialog.h"
#include "platform/CameraScanner.h"
#include "platform/Platform.h"
#include "ui/controls/VelkoAddBtn.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/VelkoFieldFrame.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;

namespace {

// Starters comes first, and a new item's form starts with that category chosen.
Json screenCategories()
{
    return Json::array(
        {{{"cuisine_id", "1"}, {"cuisine_name", "Starters"}}, {{"cuisine_id", "2"}, {"cuisine_name", "Sweets"}}});
}

// One group is "Single" and two are "Multi", so the chooser's second chip lists two rows: Toppings
// (7), then Dips (8).
Json screenGroups()
{
    return Json::array({{{"id", "3"}, {"category_name", "Size"}, {"pref_type", "Single"}},
        {{"id", "7"}, {"category_name", "Toppings"}, {"pref_type", "Multi"}},
        {{"id", "8"}, {"category_name", "Dips"}, {"pref_type", "Multi"}}});
}

// Piece comes first and is what the purchase unit shows at the start. It is the one unit of type
// "count", so a chooser limited to "weight" offers 2 of the 3.
Json screenUnits()
{
    return Json::array({{{"id", "5"}, {"unit_name", "Piece"}, {"unit_type", "count"}},
        {{"id", "1"}, {"unit_name", "KILOGRAM"}, {"unit_type", "weight"}},
        {{"id", "2"}, {"unit_name", "GRAM"}, {"unit_type", "weight"}}});
}

// Answers each scan with the next scripted text.
class ScriptedScanner : public CameraScanner
{
public:
    explicit ScriptedScanner(QString answer)
        : m_answer(std::move(answer))
    { }
    // Gives the stored answer on each call and ignores its argument. It never suspends, so the
    // result is ready as soon as the form awaits it.
    QCoro::Task<QString> scan(const QString &) override { co_return m_answer; }

private:
    QString m_answer;
};

// The old text is selected so that the keys replace it. Typing key by key lets the field react to
// each character, as it does for staff.
void typeIn(VelkoTextField *field, const QString &text)
{
    field->lineEdit()->setFocus();
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), text);
}

// Waits for three unchanged turns in a row, measured in window coordinates, and gives up quietly
// after 200. Use it after a step that shows, hides or adds fields, since a tap is aimed at where
// the control stands at that moment.
void standStillItem(QWidget *form)
{
    QRect last;
    for (int still = 0, turn = 0; still < 3 && turn < 200; ++turn) {
        settle();
        const QRect now(form->mapTo(form->window(), QPoint(0, 0)), form->size());
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

// Taps `part` after scrolling the form to it.
void tapInForm(QWidget *part)
{
    part->setFocus();
    // Climbs to the nearest scroll area around the control. When there is none, the control is
    // tapped where it stands.
    for (QWidget *w = part->parentWidget(); w; w = w->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
            scroll->ensureWidgetVisible(part);
            break;
        }
    // The scrolling has to take effect before the tap position is worked out, or the tap would
    // land where the control used to be.
    settle();
    tapThroughWindow(part);
}

void pickRow(QListWidget *list, const QString &text)
{
    // The text must match exactly: with KILOGRAM listed before GRAM, a search for rows containing
    // "GRAM" would pick the wrong unit.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) {
            // Scrolling comes first because visualItemRect() is in viewport coordinates and
            // changes with the scroll position.
            list->scrollToItem(list->item(i));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
            return;
        }
    QFAIL(qPrintable(u"no row "_qs + text));
}

struct FormWindow : RouteWindow {
    // These replies stand for the whole test, and the item list is empty unless a test puts a dish
    // in it. The ids and currency are stored here, before a screen exists that could read them.
    FormWindow()
    {
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        KeyConst::saveString("currency", "Rs");
        bo.setReply("get_cuisine_by_restaurant", Reply::json(screenCategories()));
        bo.setReply("get_all_variations", Reply::json(screenGroups()));
        bo.setReply("get_all_units", Reply::json(screenUnits()));
        bo.setReply("get_dish_by_cuisine_restaurant_modifier_new", Reply::json(Json::array()));
    }
    // Null means that the window did not show or that the page on top is not the item list.
    ItemList *open(QSize size)
    {
        if (!show(size))
            return nullptr;
        nav.pushNamed(u"ItemList"_qs);
        env.clock->advance(10);
        settle();
        return qobject_cast<ItemList *>(nav.currentPage());
    }
    // Returns null if no item form comes up within 200 turns, if it closes while loading, or if it
    // has not loaded after 5 seconds. Callers can therefore use the fields as soon as the result
    // passes QVERIFY.
    ItemScreen *form()
    {
        ItemScreen *form = nullptr;
        for (int turn = 0; !form && turn < 200; ++turn) {
            settle();
            form = topDialogPart<ItemScreen>();
        }
        if (!form)
            return nullptr;
        env.clock->advance(10);
        QPointer<ItemScreen> shown(form);
        // The QPointer is tested before loaded() is called, so a form deleted during the wait ends
        // it instead of being used.
        if (!QTest::qWaitFor([&shown] { return !shown || shown->loaded(); }, 5000) || !shown)
            return nullptr;
        standStillItem(form);
        return form->loaded() ? form : nullptr;
    }
};

} // namespace

// The item form as staff use it, from the item list.
class TestItemScreen : public QObject, ScreenFixture
{
    Q_OBJECT

private slots:
    void aNewWeighedItemWithClicks_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("portrait") << QSize(800, 1280);
        QTest::newRow("landscape") << QSize(1280, 800);
    }
    // One item from the empty form to the sent request, in both orientations. It moves from
    // refused saves through units and groups to a save that goes through, so later checks build on
    // what earlier steps left in the form.
    void aNewWeighedItemWithClicks()
    {
        QFETCH(QSize, size);
        FormWindow w;
        w.bo.setReply("add_item", Reply::json({{"success", 1}, {"msg", "Item added"}}));
        ItemList *list = w.open(size);
        QVERIFY(list);
        QTRY_VERIFY(list->addButton()->isVisible());
        tapThroughWindow(list->addButton());
        ItemScreen *form = w.form();
        QVERIFY(form);
        QCOMPARE(form->categoryField()->lineEdit()->text(), u"Starters"_qs);
        QVERIFY(!form->purchaseUnitField()->isVisible());
        QVERIFY(!form->lowStockField()->isVisible());
        QVERIFY(form->saveButton()->isVisible());

        // Nothing goes out without a name and a price.
        tapInForm(form->saveButton());
        settle();
        QCOMPARE(form->nameField()->error(), tr_("empty_item_name"));
        QCOMPARE(form->priceField()->error(), tr_("empty_price"));
        typeIn(form->nameField(), u"Kaju Katli"_qs);
        // A lone point is not empty but is no number either, so the error changes from empty_price
        // to invalid_amount. This attempt goes through the done icon, which has to refuse just as
        // the save button did.
        typeIn(form->priceField(), u"."_qs);
        tapInForm(form->doneIcon());
        settle();
        QCOMPARE(form->priceField()->error(), tr_("invalid_amount"));
        QVERIFY(w.bo.requests("add_item").empty());

        // Sold by weight: the unit choosers, the used one offering the purchase unit's type only.
        tapInForm(form->soldWeight());
        standStillItem(form);
        QVERIFY(form->purchaseUnitField()->isVisible());
        QCOMPARE(form->purchaseUnitField()->lineEdit()->text(), u"Piece"_qs);
        tapInForm(form->purchaseUnitField()->lineEdit());
        UnitDialog *units = nullptr;
        // The assignment sits inside the condition, so each poll looks for the dialog again and
        // the pointer is set once the wait succeeds.
        QTRY_VERIFY((units = topDialogPart<UnitDialog>()));
        QCOMPARE(units->list()->count(), 3);
        pickRow(units->list(), u"KILOGRAM"_qs);
        QTRY_VERIFY(!topDialogPart<UnitDialog>());
        standStillItem(form);
        // Choosing the purchase unit also moves the used unit from Piece to KILOGRAM, which keeps
        // both of the same type. The price label takes the purchase unit as well.
        QCOMPARE(form->usedUnitField()->lineEdit()->text(), u"KILOGRAM"_qs);
        QCOMPARE(form->priceField()->frame()->labelWidget()->text(), tr_("price") + u"/KILOGRAM"_qs);
        tapInForm(form->usedUnitField()->lineEdit());
        QTRY_VERIFY((units = topDialogPart<UnitDialog>()));
        QCOMPARE(units->list()->count(), 2);
        pickRow(units->list(), u"GRAM"_qs);
        QTRY_VERIFY(!topDialogPart<UnitDialog>());
        standStillItem(form);
        QCOMPARE(form->usedUnitField()->lineEdit()->text(), u"GRAM"_qs);
        typeIn(form->priceField(), u"1200"_qs);
        typeIn(form->defaultSaleField(), u"500"_qs);

        // A group, which an item sold by weight does not send.
        tapInForm(form->assignLink());
        VariationDialog *groups = nullptr;
        QTRY_VERIFY((groups = topDialogPart<VariationDialog>()));
        settle();
        tapThroughWindow(groups->chips().at(1));
        QTRY_COMPARE(groups->rows().size(), 2);
        settle();
        tapThroughWindow(groups->rows().at(0));
        // The size is tested before at(0) because the wait polls while the rows may be changing,
        // and an index into an empty list would stop the test.
        QTRY_VERIFY(groups->rows().size() == 2 && groups->rows().at(0)->isTicked());
        tapThroughWindow(groups->submitButton());
        QTRY_VERIFY(!topDialogPart<VariationDialog>());
        standStillItem(form);
        QCOMPARE(form->groupNames()->text(), u"Toppings"_qs);
        saveScreenshot(form->window(),
            size.width() > size.height() ? u"113-item-form-landscape"_qs : u"113-item-form-portrait"_qs);

        // Counted before saving, so that closing the form must cause exactly one more read of the
        // categories by the list behind it.
        const size_t reads = w.bo.requests("get_cuisine_by_restaurant").size();
        tapInForm(form->saveButton());
        QTRY_COMPARE(w.bo.requests("add_item").size(), size_t(1));
        const auto sent = w.bo.requests("add_item").front();
        QCOMPARE(sent.qfield("dish_name"), u"Kaju Katli"_qs);
        QCOMPARE(sent.qfield("sold_by"), u"weight"_qs);
        QCOMPARE(sent.qfield("price"), u"1200"_qs);
        // Toppings is chosen and shown in the form, yet the field goes out empty because the item
        // is sold by weight. The units go out as ids: KILOGRAM is 1 and GRAM is 2.
        QCOMPARE(sent.qfield("modifier_cat_id"), QString());
        QCOMPARE(sent.qfield("purchased_unit_id"), u"1"_qs);
        QCOMPARE(sent.qfield("used_unit_id"), u"2"_qs);
        QCOMPARE(sent.qfield("default_sale_value"), u"500"_qs);
        QTRY_VERIFY(!topDialogPart<ItemScreen>());
        QTRY_COMPARE(w.bo.requests("get_cuisine_by_restaurant").size(), reads + 1);
        QCOMPARE(w.hook.messages.last(), u"Item added"_qs);
    }

    // With success 0 the service's own message is shown and the form stays open with what was
    // typed, so staff can correct it and save again.
    void aRefusalKeepsTheInput()
    {
        FormWindow w;
        w.bo.setReply("add_item", Reply::json({{"success", 0}, {"msg", "That barcode is taken"}}));
        ItemList *list = w.open(QSize(1280, 800));
        QVERIFY(list);
        QTRY_VERIFY(list->addButton()->isVisible());
        tapThroughWindow(list->addButton());
        ItemScreen *form = w.form();
        QVERIFY(form);
        typeIn(form->nameField(), u"Samosa"_qs);
        typeIn(form->priceField(), u"25"_qs);
        tapInForm(form->doneIcon());
        QTRY_COMPARE(w.bo.requests("add_item").size(), size_t(1));
        QTRY_VERIFY(w.hook.messages.contains(u"That barcode is taken"_qs));
        settle();
        QCOMPARE(topDialogPart<ItemScreen>(), form);
        QCOMPARE(form->nameField()->text(), u"Samosa"_qs);
        dismissAllDialogs();
    }

    void noCategoriesOffersNoSave()
    {
        FormWindow w;
        // Replaces the standing reply from the constructor, and must do so before open(), because
        // the categories are read from then on.
        w.bo.setReply("get_cuisine_by_restaurant", Reply::json(Json::array()));
        ItemList *list = w.open(QSize(1280, 800));
        QVERIFY(list);
        QTRY_VERIFY(list->addButton()->isVisible());
        tapThroughWindow(list->addButton());
        // The form is picked up while it is the top dialog; once it has loaded, the alert covers
        // it and topDialogPart<ItemScreen>() would no longer find it.
        QTRY_VERIFY(topDialogPart<ItemScreen>());
        ItemScreen *form = topDialogPart<ItemScreen>();
        w.env.clock->advance(10);
        QTRY_VERIFY(form->loaded());
        QTRY_VERIFY(topDialog() && topDialog()->part() != form);
        bool alert = false;
        for (QLabel *label : topDialog()->part()->findChildren<QLabel *>())
            alert = alert || label->text() == tr_("empty_categor_alert_title");
        QVERIFY(alert);
        QVERIFY(!form->saveButton()->isVisible());
        QVERIFY(!form->doneIcon()->isVisible());
        // Loading stops at the empty category list, so the groups are never asked for.
        QVERIFY(w.bo.requests("get_all_variations").empty());
        dismissAllDialogs();
    }

    // Two groups open ticked; "Close" keeps them, unticking one and "Submit" keeps the other.
    void theGroupChooser()
    {
        FormWindow w;
        // The groups are given as 8, then 7. The ids keep that order in the state, while the names
        // shown follow the group list: "Toppings,Dips".
        const Json record = Json::parse(R"({"dishid": 12, "dishname": "Nachos", "cusineid": "1", "price": "150",
            "sold_by": "each", "modifier_cat": [{"cat_id": "8"}, {"cat_id": "7"}]})");
        w.bo.setReply("get_dish_by_cuisine_restaurant_modifier_new", Reply::json(Json::array({record})));
        ItemList *list = w.open(QSize(1280, 800));
        QVERIFY(list);
        QTRY_VERIFY(!list->rows().isEmpty());
        auto *tile = qobject_cast<CategoryTile *>(list->rows().first());
        QVERIFY(tile);
        // The dish rows are hidden until their category tile is opened, so the header is tapped
        // first and the row clicked once the view is visible.
        tapThroughWindow(tile->header());
        QTRY_VERIFY(tile->rowsView()->isVisible());
        settle();
        QTest::mouseClick(tile->rowsView()->viewport(), Qt::LeftButton, {}, tile->rowsView()->rowRect(0).center());
        ItemScreen *form = w.form();
        QVERIFY(form);
        QCOMPARE(form->groupNames()->text(), u"Toppings,Dips"_qs);
        QVERIFY(form->removeAllLink()->isVisible());
        // Close has to come first: it must drop the change, so the second round finds both rows
        // ticked again. Unticking Dips (8) and submitting then leaves only "7".
        for (const bool submit : {false, true}) {
            tapInForm(form->assignLink());
            VariationDialog *groups = nullptr;
            QTRY_VERIFY((groups = topDialogPart<VariationDialog>()));
            settle();
            tapThroughWindow(groups->chips().at(1));
            QTRY_COMPARE(groups->rows().size(), 2);
            settle();
            QVERIFY(groups->rows().at(0)->isTicked());
            QVERIFY(groups->rows().at(1)->isTicked());
            tapThroughWindow(groups->rows().at(1));
            QTRY_VERIFY(groups->rows().size() == 2 && !groups->rows().at(1)->isTicked());
            tapThroughWindow(submit ? groups->submitButton() : groups->closeButton());
            QTRY_VERIFY(!topDialogPart<VariationDialog>());
            standStillItem(form);
            // The parentheses around the two-item list keep the macro from taking its comma as a
            // separator between arguments.
            QCOMPARE(form->state().groupIds, submit ? QStringList {"7"} : (QStringList {"8", "7"}));
        }
        QCOMPARE(form->groupNames()->text(), u"Toppings"_qs);
        tapInForm(form->removeAllLink());
        standStillItem(form);
        QVERIFY(form->state().groupIds.isEmpty());
        QVERIFY(!form->groupNames()->isVisible());
        dismissAllDialogs();
    }

    void theBrandThatKeepsNames_data()
    {
        QTest::addColumn<bool>("modifying");
        QTest::newRow("modifying") << true;
        QTest::newRow("new") << false;
    }
    // With this brand id stored, the name of an existing item is read-only while a new item's name
    // can be typed. The read-only name must still go out with the update.
    void theBrandThatKeepsNames()
    {
        QFETCH(bool, modifying);
        FormWindow w;
        KeyConst::saveString(SettingKey::BrandId, u"gravi174"_qs);
        w.bo.setReply("update_item", Reply::json({{"success", 1}}));
        if (!w.show(QSize(1280, 800)))
            QFAIL("not shown");
        // An empty record makes the form one for a new item; a filled one makes it an edit, which
        // is saved through update_item.
        std::optional<Json> record;
        if (modifying)
            record = Json::parse(R"({"dishid": 12, "dishname": "Nachos", "cusineid": "1", "price": "150"})");
        auto *form = new ItemScreen(record, &w.window);
        velkoAlert::openAlertDialog(&w.window, form);
        QVERIFY(w.form());
        QCOMPARE(form->nameField()->lineEdit()->isReadOnly(), modifying);
        if (!modifying) {
            dismissAllDialogs();
            return;
        }
        tapInForm(form->saveButton());
        QTRY_COMPARE(w.bo.requests("update_item").size(), size_t(1));
        QCOMPARE(w.bo.requests("update_item").front().qfield("dish_name"), u"Nachos"_qs);
    }

    void aScanFillsTheBarcode_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("barcode");
        QTest::newRow("cancelled") << CameraScanner::CANCELLED << "8901";
        QTest::newRow("scanned") << "4006381333931"
                                 << "4006381333931";
    }
    // The form starts with barcode "8901". A scanned text replaces it, while the CANCELLED answer
    // must leave it alone and not end up in the field as text.
    void aScanFillsTheBarcode()
    {
        QFETCH(QString, answer);
        QFETCH(QString, barcode);
        FormWindow w;
        // The scanner is installed before the form is built, and ownership moves to Platform, so
        // the test keeps no pointer to it.
        Platform::setCameraScanner(std::make_unique<ScriptedScanner>(answer));
        if (!w.show(QSize(1280, 800)))
            QFAIL("not shown");
        auto *form
            = new ItemScreen(Json::parse(R"({"dishid": 12, "dishname": "Nachos", "barcode_no": "8901"})"), &w.window);
        velkoAlert::openAlertDialog(&w.window, form);
        QVERIFY(w.form());
        tapInForm(form->scanButton());
        // In the cancelled case the expected barcode is the one already shown, so the comparison
        // would pass at once; settling first gives the scan time to finish and a wrong change time
        // to appear.
        settle();
        QTRY_COMPARE(form->barcodeField()->text(), barcode);
        dismissAllDialogs();
    }
};

TAVIKORN_TEST_MAIN(TestItemScreen)

#include "tst_itemscreen.moc"
