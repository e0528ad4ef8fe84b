// Item-wise recipe consumption against the fake back-office: the search over the dishes, the
// dialog's fields by dish, the posted form, the checks and the replies.
#include "ConsumptionFixtures.h"
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "catalog/DBDishes.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/IRConsumptionDialog.h"
#include "inventory/ItemRecipeConsumptionScreen.h"
#include "platform/Platform.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/theme/DimenHelper.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;

// Each test gets a new RouteWindow from init(), with its own back-office replies, and then goes
// through openScreen() and mostly tapDish() before it acts on the dialog. The helpers return null
// on failure, so callers check the pointer with QVERIFY before using it.
class TestIRConsumption : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;

    // Gives null when the window does not show, the current page is of another type, or the body
    // index has not reached 3 within ten seconds. The wait belongs here because the tests read the
    // dishes straight after this call.
    ItemRecipeConsumptionScreen *openScreen(QSize size = {1280, 800})
    {
        if (!w->show(size))
            return nullptr;
        w->nav.pushNamed(u"ItemRecipeConsumptionStock"_qs);
        settle();
        auto *s = qobject_cast<ItemRecipeConsumptionScreen *>(w->nav.currentPage());
        if (s && !QTest::qWaitFor([s] { return s->bodyIndex() == 3; }, 10000))
            return nullptr;
        return s;
    }
    // A dish without a name gives an empty string instead of being skipped, so that a position in
    // this list stays equal to the dish's position in shown().
    static QStringList shownNames(ItemRecipeConsumptionScreen *s)
    {
        QStringList out;
        for (const auto &dish : s->state().shown())
            out << dish->dishname.value_or(QString());
        return out;
    }
    // Opens the dialog of the shown dish by a tap on its row.
    IRConsumptionDialog *tapDish(ItemRecipeConsumptionScreen *s, const QString &name)
    {
        const QStringList names = shownNames(s);
        // The position among the shown names is used as the model row, which holds as long as the
        // model lists the dishes in the order of shown(). With two dishes of the same name the
        // first one is taken.
        const int row = int(names.indexOf(name));
        if (row < 0)
            return nullptr;
        const QModelIndex index = s->list()->model()->index(row, 0);
        // visualRect is in viewport coordinates, so the row has to be scrolled into view before
        // its centre can be tapped.
        s->list()->scrollTo(index);
        tapThroughWindow(s->list()->viewport(), s->list()->visualRect(index).center());
        IRConsumptionDialog *d = nullptr;
        // The dialog may appear some time after the tap. The condition stores it in d on each
        // poll, and ten seconds without one count as failure.
        if (!QTest::qWaitFor([&d] { return (d = topDialogPart<IRConsumptionDialog>()) != nullptr; }, 10000))
            return nullptr;
        return d;
    }
    // Replaces the text of a field through key events, so that the field's own input rules apply,
    // which setting the text directly could bypass. The old text is selected and deleted first,
    // because the quantity starts at 1 and typing 250 would otherwise be added to it. An empty
    // text just leaves the field cleared, as checks() needs.
    static void type(VelkoTextField *field, const QString &text)
    {
        QWidget *editor = field->editor();
        tapThroughWindow(editor);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->selectAll();
        else if (auto *multi = qobject_cast<QPlainTextEdit *>(editor))
            multi->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        if (!text.isEmpty())
            QTest::keyClicks(editor, text);
    }
    // Finds a modifier by its visible text; null when the dialog does not offer it.
    static VelkoCheckBox *box(IRConsumptionDialog *d, const QString &label)
    {
        for (VelkoCheckBox *b : d->modifierBoxes())
            if (b->text() == label)
                return b;
        return nullptr;
    }
    static VelkoRadio *radio(IRConsumptionDialog *d, const QString &label)
    {
        for (VelkoRadio *r : d->unitRadios())
            if (r->text() == label)
                return r;
        return nullptr;
    }
    // Writes the newest post as "name=value" strings in the order of fieldNames(). Comparing the
    // whole list catches a missing, extra or reordered field as well as a wrong value. At least
    // one post must have arrived, since back() on an empty list is undefined, so callers wait for
    // the count first.
    QStringList lastPost() const
    {
        QStringList out;
        const FakeBackOffice::Request r = w->bo.requests("item_wise_recipe_consumption").back();
        for (const std::string &name : r.fieldNames())
            out << QString::fromStdString(name) + u'=' + r.qfield(name);
        return out;
    }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        // These two values return in the posted form as restaurant_id=4 and rest_unique_id=R4.
        KeyConst::saveString(SettingKey::RestId, "4");
        KeyConst::saveString(SettingKey::RestUniqId, "R4");
        // The replies have to be set before a screen is opened, because the dish list is requested
        // on opening. A test that needs another answer to the post replaces the second one before
        // it taps DONE.
        w->bo.setReply("get_item_list_for_recipe_consumption", Reply::json(ConsumptionFixtures::dishes()));
        w->bo.setReply("item_wise_recipe_consumption", Reply::json({{"success", 1}, {"message", "saved"}}));
    }
    void cleanup()
    {
        // Dialogs still open after a test, failed ones included, are closed while their window
        // exists; only then is the window destroyed.
        dismissAllDialogs();
        w.reset();
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // Masala Dosa has a modifier called Paneer but is not expected here, so modifier names are
        // not part of the search.
        QTest::newRow("capitals find small letters") << u"PANEER"_qs << QStringList {u"paneer tikka"_qs};
        QTest::newRow("small letters find capitals") << u"dosa"_qs << QStringList {u"Masala Dosa"_qs};
        QTest::newRow("barcode") << u"890101"_qs << QStringList {u"paneer tikka"_qs};
        QTest::newRow("product number in any case") << u"pt-11"_qs << QStringList {u"paneer tikka"_qs};
        QTest::newRow("nothing") << u"pizza"_qs << QStringList();
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        ItemRecipeConsumptionScreen *s = openScreen();
        QVERIFY(s);
        QCOMPARE(s->state().shown().size(), 5);
        QTest::keyClicks(s->searchField()->lineEdit(), text);
        // Compared without waiting: the list must already be filtered when the last key event
        // returns. The model is checked as well as the state, so that the two cannot drift apart.
        QCOMPARE(shownNames(s), names);
        QCOMPARE(s->list()->model()->rowCount(), names.size());
    }

    // Clearing the search shows every dish again, the list taken back to the top.
    void clearingShowsAllFromTheTop()
    {
        // The window is only 300 high so that five dishes do not fit and the list has something to
        // scroll.
        ItemRecipeConsumptionScreen *s = openScreen({1024, 300});
        QVERIFY(s);
        QScrollBar *bar = s->list()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // Starting from the bottom gives the final check its meaning, since a bar that never moved
        // would be at 0 anyway.
        bar->setValue(bar->maximum());
        QTest::keyClicks(s->searchField()->lineEdit(), u"a"_qs);
        s->searchField()->lineEdit()->clear();
        QCOMPARE(s->state().shown().size(), 5);
        QTRY_COMPARE(bar->value(), 0);
        // Rows shown in the reply's order, with the purchased unit after the name.
        QCOMPARE(s->list()->model()->index(2, 0).data().toString(), u"Kaju Katli kg"_qs);
    }

    // What each kind of dish offers and posts: the unit only for a weighed dish, the modifiers only
    // for a counted one that has them.
    void posts_data()
    {
        QTest::addColumn<QString>("dish");
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<QString>("unitTap");
        QTest::addColumn<QStringList>("modifiers");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("unitId");
        QTest::addColumn<QString>("modifierId");
        // A dish that is counted posts unit_id 0, and with nothing ticked the modifier_id field is
        // still sent, empty.
        QTest::newRow("counted, no modifiers")
            << u"paneer tikka"_qs << QStringList() << QString() << QStringList() << QStringList() << u"2"_qs << u"0"_qs
            << QString();
        // Cheese is ticked before Paneer, yet the ids are posted as 32,33: they follow the order
        // of the dish's modifiers, not the order of the taps.
        QTest::newRow("two of three modifiers")
            << u"Masala Dosa"_qs << QStringList() << QString() << QStringList {u"Aloo"_qs, u"Paneer"_qs, u"Cheese"_qs}
            << QStringList {u"Cheese"_qs, u"Paneer"_qs} << u"1"_qs << u"0"_qs << u"32,33"_qs;
        // The first unit, kg, is selected on opening. Tapping g changes the posted unit_id from 1
        // to 2.
        QTest::newRow("weighed, the used unit chosen")
            << u"Kaju Katli"_qs << QStringList {u"kg"_qs, u"g"_qs} << u"g"_qs << QStringList() << QStringList()
            << u"250"_qs << u"2"_qs << QString();
        // No radio is tapped here, so unit_id 1 comes from the unit selected at the start. The
        // quantity 0 is posted too: the check refuses an empty quantity, not a zero.
        QTest::newRow("weighed in one unit, modifiers never")
            << u"Rasgulla Tin"_qs << QStringList {u"kg"_qs} << QString() << QStringList() << QStringList() << u"0"_qs
            << u"1"_qs << QString();
    }
    void posts()
    {
        QFETCH(QString, dish);
        QFETCH(QStringList, units);
        QFETCH(QString, unitTap);
        QFETCH(QStringList, modifiers);
        QFETCH(QStringList, ticks);
        QFETCH(QString, qty);
        QFETCH(QString, unitId);
        QFETCH(QString, modifierId);
        ItemRecipeConsumptionScreen *s = openScreen();
        QVERIFY(s);
        IRConsumptionDialog *d = tapDish(s, dish);
        QVERIFY(d);
        // The dialog proposes a quantity of 1 before anything is typed.
        QCOMPARE(d->qtyField()->text(), u"1"_qs);
        QStringList shownUnits;
        for (VelkoRadio *r : d->unitRadios())
            shownUnits << r->text();
        QCOMPARE(shownUnits, units);
        if (!units.isEmpty())
            QVERIFY(d->unitRadios().first()->isSelected());
        QStringList shownModifiers;
        for (VelkoCheckBox *b : d->modifierBoxes())
            shownModifiers << b->text();
        QCOMPARE(shownModifiers, modifiers);
        if (!unitTap.isEmpty())
            tapThroughWindow(radio(d, unitTap));
        for (const QString &tick : ticks)
            tapThroughWindow(box(d, tick));
        type(d->qtyField(), qty);
        type(d->commentField(), u"Spilled"_qs);
        tapThroughWindow(d->doneButton());
        QTRY_COMPARE(w->bo.count("item_wise_recipe_consumption"), 1);
        // The date field is not touched in this test, so the post must carry the current day. It
        // is read from the Platform clock, the same source dateRange() uses for the dialog's
        // starting date.
        const QString today = Platform::clock().now().date().toString(u"yyyy-MM-dd"_qs);
        // The position is found among the shown names but used on the full dish list. That works
        // only because no search has been typed, so both lists hold the same dishes in the same
        // order.
        const QString id = s->state().dishes().at(int(shownNames(s).indexOf(dish)))->dishid.value_or(QString());
        QCOMPARE(lastPost(),
            QStringList({u"restaurant_id=4"_qs, u"rest_unique_id=R4"_qs, u"consumption_date="_qs + today,
                u"item_id="_qs + id, u"qty="_qs + qty, u"unit_id="_qs + unitId, u"stock_comment=Spilled"_qs,
                u"modifier_id="_qs + modifierId}));
        // A successful booking closes the dialog without any further tap.
        QTRY_VERIFY(!topDialogPart<IRConsumptionDialog>());
        QVERIFY(w->hook.messages.contains(tr_("recipe_consumption_booked")));
        // The list is not read again.
        QCOMPARE(w->bo.count("get_item_list_for_recipe_consumption"), 1);
    }

    // A dish whose own categories are empty shows those of the catalog's modifier table.
    void categoriesFromTheCatalog()
    {
        // The catalog is filled before the screen and the dialog open, because the boxes are read
        // as soon as the dialog is there.
        QVERIFY(DBDishes::addDishes(ConsumptionFixtures::catalogThali()));
        ItemRecipeConsumptionScreen *s = openScreen();
        QVERIFY(s);
        IRConsumptionDialog *d = tapDish(s, u"Veg Thali"_qs);
        QVERIFY(d);
        QCOMPARE(d->modifierBoxes().size(), 1);
        QCOMPARE(d->modifierBoxes().first()->text(), u"Extra Roti"_qs);
    }

    void checks_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("qtyError");
        QTest::addColumn<QString>("commentError");
        QTest::newRow("no quantity") << QString() << u"Used"_qs << tr_("empty_qty") << QString();
        QTest::newRow("no comment") << u"3"_qs << QString() << QString() << tr_("empty_comment");
        // Both errors are expected at once, so the check of the comment must still run after the
        // quantity has failed. In the other rows an empty expected text means that the valid field
        // shows no error.
        QTest::newRow("neither") << QString() << QString() << tr_("empty_qty") << tr_("empty_comment");
    }
    void checks()
    {
        QFETCH(QString, qty);
        QFETCH(QString, comment);
        QFETCH(QString, qtyError);
        QFETCH(QString, commentError);
        ItemRecipeConsumptionScreen *s = openScreen();
        QVERIFY(s);
        IRConsumptionDialog *d = tapDish(s, u"paneer tikka"_qs);
        QVERIFY(d);
        type(d->qtyField(), qty);
        type(d->commentField(), comment);
        tapThroughWindow(d->doneButton());
        // Gives a post sent by mistake time to arrive, as the count of 0 below would otherwise
        // prove little.
        settle();
        QCOMPARE(d->qtyField()->error(), qtyError);
        QCOMPARE(d->commentField()->error(), commentError);
        // The same pointer on top means that this very dialog stayed open, not that a new one
        // replaced it.
        QCOMPARE(topDialogPart<IRConsumptionDialog>(), d);
        QCOMPARE(w->bo.count("item_wise_recipe_consumption"), 0);
    }

    // Letters and signs never reach the quantity.
    void quantityTakesDigitsOnly()
    {
        ItemRecipeConsumptionScreen *s = openScreen();
        QVERIFY(s);
        IRConsumptionDialog *d = tapDish(s, u"paneer tikka"_qs);
        QVERIFY(d);
        // The minus, the point and the "e" are dropped one by one as they are typed, and the
        // digits 1, 5 and 3 remain.
        type(d->qtyField(), u"-1.5e3"_qs);
        QCOMPARE(d->qtyField()->text(), u"153"_qs);
    }

    // The picker runs from 1 January 2018 to tomorrow; the field shows the picked day.
    void dateRange()
    {
        ItemRecipeConsumptionScreen *s = openScreen();
        QVERIFY(s);
        IRConsumptionDialog *d = tapDish(s, u"paneer tikka"_qs);
        QVERIFY(d);
        const QDate today = Platform::clock().now().date();
        QCOMPARE(d->dateField()->text(), today.toString(u"yyyy-MM-dd"_qs));
        tapThroughWindow(d->dateField()->editor());
        QCalendarWidget *cal = nullptr;
        // The consumption dialog is itself the top dialog at first and holds no calendar, so the
        // search is repeated until the picker's dialog is on top.
        QTRY_VERIFY(topDialog() && (cal = topDialog()->findChild<QCalendarWidget *>()));
        QCOMPARE(cal->minimumDate(), QDate(2018, 1, 1));
        QCOMPARE(cal->maximumDate(), today.addDays(1));
        // The earliest allowed day is picked, which shows that the lower limit is itself included.
        cal->setSelectedDate(QDate(2018, 1, 1));
        tapThroughWindow(buttonWithText(topDialog(), tr_("ok").toUpper()));
        // Having the consumption dialog on top again means that the picker has closed, and the
        // date field can be read.
        QTRY_COMPARE(topDialogPart<IRConsumptionDialog>(), d);
        QCOMPARE(d->dateField()->text(), u"2018-01-01"_qs);
        // The limit is tomorrow, so two days ahead is one too many. The state has to refuse it by
        // itself and keep the earlier date; the call goes past the picker, where such a day cannot
        // be selected.
        QVERIFY(!d->state().setDate(today.addDays(2)));
        QCOMPARE(d->state().dateText(), u"2018-01-01"_qs);
    }

    // The modifiers chosen stay on the dish: closed without posting, the dialog opens ticked.
    void choicesStayOnTheDish()
    {
        ItemRecipeConsumptionScreen *s = openScreen();
        QVERIFY(s);
        IRConsumptionDialog *d = tapDish(s, u"Masala Dosa"_qs);
        QVERIFY(d);
        tapThroughWindow(box(d, u"Paneer"_qs));
        QVERIFY(box(d, u"Paneer"_qs)->isTicked());
        topDialog()->dismiss();
        // Waits for the screen's own dialogOpen() flag as well as for the dialog to go, so that
        // the next tap does not come while the screen still counts a dialog as open.
        QTRY_VERIFY(!topDialogPart<IRConsumptionDialog>() && !s->dialogOpen());
        // The old pointer belongs to the dismissed dialog, so d is set anew. Aloo is checked below
        // to show that only the ticked modifier was kept.
        d = tapDish(s, u"Masala Dosa"_qs);
        QVERIFY(d);
        QVERIFY(box(d, u"Paneer"_qs)->isTicked());
        QVERIFY(!box(d, u"Aloo"_qs)->isTicked());
    }

    // A refusal (its reason shown), no network or another code keep the dialog as it was.
    void notTakenKeepsTheDialog_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<Json>("reply");
        QTest::addColumn<bool>("reasonShown");
        QTest::newRow("refusal") << true << Json {{"success", 0}, {"message", "No recipe"}} << true;
        // The reply arrives normally but has no "success" of 1, so it must not be reported as
        // booked. It carries no message, hence no reason is expected.
        QTest::newRow("accepted under another code") << true << Json {{"status", 200}} << false;
        // The empty object only fills the column, since no post is awaited without a network.
        QTest::newRow("no network") << false << Json::object() << false;
    }
    void notTakenKeepsTheDialog()
    {
        QFETCH(bool, online);
        QFETCH(Json, reply);
        QFETCH(bool, reasonShown);
        w->bo.setReply("item_wise_recipe_consumption", Reply::json(reply));
        ItemRecipeConsumptionScreen *s = openScreen();
        QVERIFY(s);
        IRConsumptionDialog *d = tapDish(s, u"paneer tikka"_qs);
        QVERIFY(d);
        type(d->commentField(), u"Tasting"_qs);
        // The connection is changed only now, after the dish list has loaded and the dialog is
        // open; going offline earlier would keep the screen from getting that far.
        w->env.reachability->connected = online;
        tapThroughWindow(d->doneButton());
        if (online)
            QTRY_COMPARE(w->bo.count("item_wise_recipe_consumption"), 1);
        // The checks below hold only after the attempt has ended, so wait until no progress is
        // shown and the state is no longer sending.
        QTRY_VERIFY(w->hook.progressDepth == 0 && !d->state().sending());
        QCOMPARE(topDialogPart<IRConsumptionDialog>(), d);
        QCOMPARE(d->commentField()->text(), u"Tasting"_qs);
        QVERIFY(!w->hook.messages.contains(tr_("recipe_consumption_booked")));
        QCOMPARE(w->hook.messages.contains(u"No recipe"_qs), reasonShown);
    }

    // The dialog is as wide as the other stock dialogs: at least the least box width of the window.
    void asWideAsTheOtherStockDialogs()
    {
        ItemRecipeConsumptionScreen *s = openScreen();
        QVERIFY(s);
        IRConsumptionDialog *d = tapDish(s, u"paneer tikka"_qs);
        QVERIFY(d);
        settle();
        const QSizeF window(d->window()->size());
        // The least width is the smaller of the theme's "min" box width and the window width less
        // 32, so a narrow window cannot demand more than it has. For a window 1280 wide the second
        // value is 1248. The int conversion drops fractions, as widget widths are whole numbers.
        const int least = int(qMin(DimenHelper::contextBoxWidth(window, u"min"_qs), window.width() - 32));
        QVERIFY2(d->width() >= least, qPrintable(QStringLiteral("%1 < %2").arg(d->width()).arg(least)));
    }

    // No answer: it may have been booked. Only that is said, and DONE of that dialog sends nothing
    // again.
    void anUnsureBookingIsNotSentAgain()
    {
        // The request reaches the fake back-office and is counted, but no answer comes back, so
        // the dialog cannot know whether the booking was made.
        w->bo.setReply("item_wise_recipe_consumption", Reply::dropped());
        ItemRecipeConsumptionScreen *s = openScreen();
        QVERIFY(s);
        IRConsumptionDialog *d = tapDish(s, u"paneer tikka"_qs);
        QVERIFY(d);
        type(d->commentField(), u"Tasting"_qs);
        tapThroughWindow(d->doneButton());
        QTRY_COMPARE(w->bo.count("item_wise_recipe_consumption"), 1);
        QTRY_VERIFY(w->hook.progressDepth == 0 && !d->state().sending());
        // The whole list is compared, so a second message, such as a plain failure, would also
        // fail the test.
        QCOMPARE(w->hook.messages, QStringList {tr_("stock_result_unknown")});
        QCOMPARE(topDialogPart<IRConsumptionDialog>(), d);
        // From here a repeated post would succeed and close the dialog, so one sent by mistake
        // would show up in the checks below.
        w->bo.setReply("item_wise_recipe_consumption", Reply::json({{"success", 1}}));
        tapThroughWindow(d->doneButton());
        // The second DONE is answered by one more message. Waiting for it makes sure that the tap
        // has been handled before the post count, still 1, is compared.
        QTRY_COMPARE(w->hook.messages.size(), 2);
        QCOMPARE(w->bo.count("item_wise_recipe_consumption"), 1);
        QCOMPARE(topDialogPart<IRConsumptionDialog>(), d);
    }

    // A whole booking by real clicks: a search typed, a dish opened, two modifiers, the post.
    void bookByClicks()
    {
        ItemRecipeConsumptionScreen *s = openScreen();
        QVERIFY(s);
        // The field gets its focus from a real tap here, whereas search() sends the keys straight
        // to it.
        tapThroughWindow(s->searchField()->lineEdit());
        QTest::keyClicks(s->searchField()->lineEdit(), u"MASALA"_qs);
        QCOMPARE(shownNames(s), QStringList({u"Masala Dosa"_qs}));
        IRConsumptionDialog *d = tapDish(s, u"Masala Dosa"_qs);
        QVERIFY(d);
        tapThroughWindow(box(d, u"Aloo"_qs));
        tapThroughWindow(box(d, u"Cheese"_qs));
        type(d->qtyField(), u"4"_qs);
        type(d->commentField(), u"Staff meal"_qs);
        saveScreenshot(topDialog(), u"132-recipe-consumption-dialog"_qs);
        tapThroughWindow(d->doneButton());
        QTRY_VERIFY(!topDialogPart<IRConsumptionDialog>());
        const FakeBackOffice::Request r = w->bo.requests("item_wise_recipe_consumption").back();
        // Aloo is 31 and Cheese 33; Paneer, 32, was not ticked and leaves no gap or empty entry in
        // the list.
        QCOMPARE(r.qfield("modifier_id"), u"31,33"_qs);
        QCOMPARE(r.qfield("qty"), u"4"_qs);
        QCOMPARE(r.qfield("stock_comment"), u"Staff meal"_qs);
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its generated code in the same translation unit.
TAVIKORN_TEST_MAIN(TestIRConsumption)
#include "tst_irconsumption.moc"
