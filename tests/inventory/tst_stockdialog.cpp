/*
 * Opens the stock and recipe dialogs as coroutine tasks over one screen, works them through
 * simulated taps and keys, and compares what the tasks yield. openStock and openRecipe keep the
 * running task in an optional member and give back the dialog once it is on top. stockResult and
 * recipeResult take that task out and run it to its end, so they come after the tap or key that
 * closes the dialog, once per opening. Tests that leave a dialog open rely on cleanup to finish
 * the task before the screen goes.
 */
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/ReceipeDialog.h"
#include "inventory/StockDialog.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/VelkoFieldFrame.h"
#include "ui/fields/VelkoTextField.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>

using Field = StockDialogModel::Field;

namespace {

// Has two different units, kg bought and g used, so a weight item has a choice to offer. With
// "each" the same data becomes a piece item, which gets no unit radios.
StockItemPojo butter(const QString &soldBy = u"weight"_qs)
{
    StockItemPojo s;
    s.stockItemId = u"101"_qs;
    s.stockItemName = u"Butter"_qs;
    s.soldBy = soldBy;
    // Spelt differently from the "ON" and "on" saved in init: the batch and expiry fields show in
    // add mode only if all three count as on without regard to case.
    s.stockExpiryModule = u"On"_qs;
    s.purchasedUnitId = u"1"_qs;
    s.purchasedUnitName = u"kg"_qs;
    s.usedUnitId = u"2"_qs;
    s.usedUnitName = u"g"_qs;
    s.actualStock = u"12.5"_qs;
    return s;
}

// The default used unit "2" is g, next to kg as the purchased one. Passing "1" repeats the
// purchased unit, so kg stands in both places and only one unit is left to choose.
ReceipeStockPojo flour(const QString &usedUnit = u"2"_qs)
{
    ReceipeStockPojo r;
    r.recipeItemId = u"7"_qs;
    r.recipeItemName = u"Wheat flour"_qs;
    r.purchasedUnitId = u"1"_qs;
    r.purchasedUnitName = u"kg"_qs;
    r.usedUnitId = usedUnit;
    r.usedUnitName = usedUnit == u"1" ? u"kg"_qs : u"g"_qs;
    r.price = u"42.50"_qs;
    r.inStock = u"3"_qs;
    return r;
}

// The message drawn under a field, or "" when none shows.
QString messageUnder(VelkoTextField *f)
{
    // Both positions are mapped into the field's own coordinates, as the labels and the editor may
    // have different parents. A label counts only if its top lies lower than the editor's top,
    // which leaves out a caption above it; the first such label wins.
    for (QLabel *label : f->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty()
            && label->mapTo(f, QPoint(0, 0)).y() > f->editor()->mapTo(f, QPoint(0, 0)).y())
            return label->text();
    return QString();
}

// Taps first because the keys must reach a focused editor. Nothing is cleared, so the keys add to
// the text the field already holds.
void typeInto(VelkoTextField *f, const QString &text)
{
    tapThroughWindow(f->editor());
    QTRY_VERIFY(f->editor()->hasFocus());
    QTest::keyClicks(f->editor(), text);
}

// Taps the day of the open calendar's month, then the picker's OK.
void tapDay(int day)
{
    QCalendarWidget *cal = nullptr;
    // The assignment sits inside the retried condition, so cal is looked up anew on each try until
    // the picker opened by the caller's tap is on top.
    QTRY_VERIFY(topDialog() && (cal = topDialog()->findChild<QCalendarWidget *>()));
    auto *view = cal->findChild<QTableView *>();
    QVERIFY(view);
    QAbstractItemModel *m = view->model();
    // The first cell of a day below 22 is in the shown month: the days of the month before are later ones.
    for (int row = 0; row < m->rowCount(); ++row) {
        for (int col = 0; col < m->columnCount(); ++col) {
            const QModelIndex i = m->index(row, col);
            if (i.data().toString() == QString::number(day)) {
                // visualRect is in viewport coordinates, so the tap goes to the viewport and not
                // to the view itself.
                tapThroughWindow(view->viewport(), view->visualRect(i).center());
                tapThroughWindow(buttonWithText(topDialog(), tr_("ok").toUpper()));
                return;
            }
        }
    }
    QFAIL("no such day in the calendar");
}

} // namespace

// The stock and recipe line dialogs as a manager uses them: typed into, picked from and confirmed
// by taps and keys over a screen.
class TestStockDialog : public QObject, public ScreenFixture
{
    Q_OBJECT

    std::optional<QCoro::Task<std::optional<StockDialog::Outcome>>> stockTask;
    // The outer optional tells whether a task is held; the inner one is the dialog's answer, which
    // may be no outcome at all.
    std::optional<QCoro::Task<std::optional<ReceipeDialog::Outcome>>> recipeTask;

    // Starts the dialog and returns when it is on top or the wait has run out; in the latter case
    // the pointer is null.
    StockDialog *openStock(StockItemPojo item, bool edit, const QString &mode)
    {
        stockTask.emplace(StockDialog::open(screen.get(), std::move(item), edit, mode));
        StockDialog *d = nullptr;
        // QTRY_VERIFY leaves by a return without a value, which a function returning a pointer
        // does not allow. The lambda gives the macro a void function to return from.
        [&] { QTRY_VERIFY((d = topDialogPart<StockDialog>())); }();
        return d;
    }
    // Needs a preceding openStock, as it dereferences the stored task. The task is moved to a
    // local and the member emptied before it runs, so cleanup has nothing left to finish for it.
    std::optional<StockDialog::Outcome> stockResult()
    {
        auto t = std::move(*stockTask);
        stockTask.reset();
        return runTask(std::move(t));
    }
    ReceipeDialog *openRecipe(ReceipeStockPojo material, bool edit, const QString &mode)
    {
        recipeTask.emplace(ReceipeDialog::open(screen.get(), std::move(material), edit, mode));
        ReceipeDialog *d = nullptr;
        [&] { QTRY_VERIFY((d = topDialogPart<ReceipeDialog>())); }();
        return d;
    }
    // Takes over the recipe task as stockResult does the stock task, once per openRecipe.
    std::optional<ReceipeDialog::Outcome> recipeResult()
    {
        auto t = std::move(*recipeTask);
        recipeTask.reset();
        return runTask(std::move(t));
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | Screen));
        screen->resize(1280, 800);
        KeyConst::saveString(SettingKey::StockExpiry, u"ON"_qs);
        KeyConst::saveString(SettingKey::BrandStockExpiry, u"on"_qs);
    }
    void cleanup()
    {
        // Qt Test calls cleanup after a failed test too, so a dialog still open is finished here.
        // The tasks go before tearDown because their dialogs were opened over the screen.
        finishDialogTask(stockTask);
        finishDialogTask(recipeTask);
        tearDown();
    }

    // The manager types a quantity, picks the stock date and the expiry date and confirms.
    void addedByTaps()
    {
        StockDialog *d = openStock(butter(u"each"_qs), false, u"add"_qs);
        QVERIFY(!d->deleteIcon());
        QCOMPARE(d->field(Field::Date)->text(), u"2026-12-15"_qs);
        typeInto(d->field(Field::Quantity), u"1x2"_qs);
        QCOMPARE(d->field(Field::Quantity)->text(), u"12"_qs); // digits only
        typeInto(d->field(Field::Price), u"240.5"_qs);
        // The picker opens on December 2026, the month of the date in the field, so day 10 gives
        // 2026-12-10.
        tapThroughWindow(d->field(Field::Date)->editor());
        tapDay(10);
        QTRY_COMPARE(d->field(Field::Date)->text(), u"2026-12-10"_qs);
        // A batch may expire long after tomorrow.
        tapThroughWindow(d->field(Field::ExpDate)->editor());
        QCalendarWidget *cal = nullptr;
        QTRY_VERIFY(topDialog() && (cal = topDialog()->findChild<QCalendarWidget *>()));
        QVERIFY(cal->maximumDate() > QDate(2027, 12, 15));
        // The still empty field opens on the current month, and tapDay picks only in the month
        // shown. Without turning the page, day 15 would give 2026-12-15.
        cal->setCurrentPage(2027, 12);
        tapDay(15);
        QTRY_COMPARE(d->field(Field::ExpDate)->text(), u"2027-12-15"_qs);
        saveScreenshot(topDialog(), u"126-stock-dialog"_qs);
        tapThroughWindow(d->confirmIcon());
        const std::optional<StockDialog::Outcome> out = stockResult();
        QVERIFY(out && out->line);
        QCOMPARE(out->line->addStock, u"12"_qs);
        QCOMPARE(out->line->stockDate, u"2026-12-10"_qs);
        QCOMPARE(out->line->expDate, u"2027-12-15"_qs);
        QCOMPARE(out->line->mfgDate, u""_qs);
        QCOMPARE(out->line->totalPrice, u"240.5"_qs);
        // An item sold by piece gives a blank unit id, although butter has purchased unit 1.
        QCOMPARE(out->line->unitId, OptText(u""_qs));
    }

    void theStockDatesStopAtTomorrow()
    {
        StockDialog *d = openStock(butter(), false, u"add"_qs);
        for (Field f : {Field::Date, Field::MfgDate}) {
            tapThroughWindow(d->field(f)->editor());
            QCalendarWidget *cal = nullptr;
            QTRY_VERIFY(topDialog() && (cal = topDialog()->findChild<QCalendarWidget *>()));
            // Today counts as 2026-12-15, so the last day offered is the 16th.
            QCOMPARE(cal->maximumDate(), QDate(2026, 12, 16));
            QCOMPARE(cal->minimumDate(), QDate(2018, 1, 1));
            // Each picker is cancelled and the stock dialog awaited, or the next round would tap a
            // field still covered by the calendar.
            tapThroughWindow(buttonWithText(topDialog(), tr_("txt_cancel").toUpper()));
            QTRY_VERIFY(topDialogPart<StockDialog>());
        }
        QCOMPARE(d->field(Field::MfgDate)->text(), u""_qs); // cancelled: unchanged
    }

    // A wrong entry is named under its field on confirm, the dialog stays, and the message goes as
    // the entry is mended; Enter confirms as the tick does.
    void checksOnConfirm_data()
    {
        // The message columns hold localization keys, with "" for no message; the test translates
        // them before comparing.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("quantityMessage");
        QTest::addColumn<QString>("commentMessage");
        QTest::newRow("no quantity") << "add"
                                     << ""
                                     << "" << false << "empty_qty"
                                     << "";
        QTest::newRow("no quantity, by Enter") << "minus"
                                               << ""
                                               << "" << true << "empty_qty"
                                               << "";
        QTest::newRow("reconcile without a comment") << "reconcile"
                                                     << "4"
                                                     << "" << true << ""
                                                     << "empty_comment";
        QTest::newRow("reconcile without either") << "reconcile"
                                                  << ""
                                                  << "" << false << "empty_qty"
                                                  << "empty_comment";
        // Only an empty quantity is an error. 0 is a valid count and comes back as "0" in the
        // line.
        QTest::newRow("zero passes") << "reconcile"
                                     << "0"
                                     << "counted twice" << true << ""
                                     << "";
    }
    void checksOnConfirm()
    {
        QFETCH(QString, mode);
        QFETCH(QString, quantity);
        QFETCH(QString, comment);
        QFETCH(bool, byEnter);
        QFETCH(QString, quantityMessage);
        QFETCH(QString, commentMessage);
        StockDialog *d = openStock(butter(), false, mode);
        VelkoTextField *qty = d->field(Field::Quantity);
        VelkoTextField *cmt = d->field(Field::Comment);
        if (!quantity.isEmpty())
            typeInto(qty, quantity);
        if (!comment.isEmpty())
            typeInto(cmt, comment);
        QCOMPARE(messageUnder(qty), QString()); // nothing before confirm
        if (byEnter)
            QTest::keyClick(qty->editor(), Qt::Key_Return);
        else
            tapThroughWindow(d->confirmIcon());
        if (quantityMessage.isEmpty() && commentMessage.isEmpty()) {
            const std::optional<StockDialog::Outcome> out = stockResult();
            QVERIFY(out && out->line);
            QCOMPARE(out->line->addStock, quantity);
            QCOMPARE(out->line->comment, comment);
            return;
        }
        // A dialog that stays open gives no change to wait for, so settle comes before the check
        // that it is still the top one.
        settle();
        QCOMPARE(topDialogPart<StockDialog>(), d);
        QCOMPARE(messageUnder(qty), quantityMessage.isEmpty() ? QString() : tr_(qPrintable(quantityMessage)));
        QCOMPARE(messageUnder(cmt), commentMessage.isEmpty() ? QString() : tr_(qPrintable(commentMessage)));
        if (!quantityMessage.isEmpty()) {
            typeInto(qty, u"2"_qs);
            QCOMPARE(messageUnder(qty), QString());
        }
    }

    // A count beyond the range is refused where it is typed and never becomes a line; the most
    // the range takes passes.
    void aQuantityBeyondTheRangeIsRefused_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("taken");
        // This number is above the largest unsigned 64-bit value, about 1.8 times 10 to the 19th,
        // so the row also covers a text that does not fit an integer type.
        QTest::newRow("twenty digits to add") << "add"
                                              << "99999999999999999999" << false;
        QTest::newRow("one above the most, consumed") << "minus"
                                                      << "100000" << false;
        QTest::newRow("the most") << "add"
                                  << "99999" << true;
    }
    void aQuantityBeyondTheRangeIsRefused()
    {
        QFETCH(QString, mode);
        QFETCH(QString, quantity);
        QFETCH(bool, taken);
        StockDialog *d = openStock(butter(), false, mode);
        VelkoTextField *qty = d->field(Field::Quantity);
        typeInto(qty, quantity);
        // Checked before the confirm, so the refusal must come from typing alone.
        QCOMPARE(qty->refusal().isEmpty(), taken);
        tapThroughWindow(d->confirmIcon());
        if (taken) {
            const std::optional<StockDialog::Outcome> out = stockResult();
            QVERIFY(out && out->line);
            QCOMPARE(out->line->addStock, quantity);
            return;
        }
        settle();
        QCOMPARE(topDialogPart<StockDialog>(), d);
        // The expected text comes from the AmountInput rule given the same digits, so the wording
        // can change without touching this test.
        QCOMPARE(messageUnder(qty), AmountInput::quantity().read(quantity).message);
    }

    // Which fields each mode shows, and the unit choice of a weight item.
    void fieldsOfEachMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("soldBy");
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<int>("radios");
        // Turns the enum values into ints, the form in which fieldsOfEachMode collects the visible
        // fields, so both lists compare directly.
        const auto f = [](std::initializer_list<Field> l) {
            QList<int> out;
            for (Field x : l)
                out.append(int(x));
            return out;
        };
        QTest::newRow("request") << "request"
                                 << "weight" << f({Field::Quantity}) << 0;
        QTest::newRow("reconcile a piece item") << "reconcile"
                                                << "each" << f({Field::Quantity, Field::Comment}) << 0;
        QTest::newRow("reconcile a weight item") << "reconcile"
                                                 << "weight" << f({Field::Quantity, Field::Comment}) << 2;
        QTest::newRow("minus") << "minus"
                               << "weight" << f({Field::Quantity, Field::Date, Field::Comment}) << 2;
        // No radios here, even for a weight item. Batch, MfgDate and ExpDate appear because init
        // switched the settings on and butter has the module on.
        QTest::newRow("add with expiry") << "add"
                                         << "weight"
                                         << f({Field::Quantity, Field::Date, Field::Price, Field::Batch, Field::MfgDate,
                                                Field::ExpDate, Field::Comment})
                                         << 0;
    }
    void fieldsOfEachMode()
    {
        QFETCH(QString, mode);
        QFETCH(QString, soldBy);
        QFETCH(QList<int>, fields);
        QFETCH(int, radios);
        StockDialog *d = openStock(butter(soldBy), false, mode);
        QList<int> shown;
        // The lists are compared element by element, so this order has to match the one in the
        // data rows. A field counts as missing both when field() gives null and when it is hidden.
        for (Field x :
            {Field::Quantity, Field::Date, Field::Price, Field::Batch, Field::MfgDate, Field::ExpDate, Field::Comment})
            if (d->field(x) && d->field(x)->isVisible())
                shown.append(int(x));
        QCOMPARE(shown, fields);
        QCOMPARE(d->unitRadios().size(), radios);
        // Rows without radios end with the dialog still open, and cleanup finishes its task.
        if (radios == 0)
            return;
        // The purchased unit, kg, is first and selected from the start. Tapping the second has to
        // clear the first, since the line carries one unit.
        QVERIFY(d->unitRadios().at(0)->isSelected());
        tapThroughWindow(d->unitRadios().at(1));
        QVERIFY(d->unitRadios().at(1)->isSelected() && !d->unitRadios().at(0)->isSelected());
        typeInto(d->field(Field::Quantity), u"250"_qs);
        // Both modes with radios have a comment field, and reconcile does not confirm without it.
        if (VelkoTextField *c = d->field(Field::Comment))
            typeInto(c, u"spilt"_qs);
        tapThroughWindow(d->confirmIcon());
        const std::optional<StockDialog::Outcome> out = stockResult();
        QVERIFY(out && out->line);
        QCOMPARE(out->line->unitId, OptText(u"2"_qs));
        QCOMPARE(out->line->unitName, u"g"_qs);
    }

    void anEditedLineCanBeDeleted()
    {
        StockItemPojo line = butter(u"each"_qs).asLine();
        line.addStock = u"1"_qs;
        line.totalPrice = u"0"_qs;
        StockDialog *d = openStock(line, true, u"add"_qs);
        QCOMPARE(d->field(Field::Quantity)->text(), u"1"_qs);
        QCOMPARE(d->field(Field::Price)->text(), u"0"_qs);
        // The line has no stock date and the field stays blank, where a new line would show today.
        QCOMPARE(d->field(Field::Date)->text(), u""_qs);
        QVERIFY(d->deleteIcon());
        tapThroughWindow(d->deleteIcon());
        const std::optional<StockDialog::Outcome> out = stockResult();
        QVERIFY(out && out->isDelete());
    }

    void closedGivesNothing_data()
    {
        // dismissRows has to come first: it also defines the press column that the escape row
        // fills.
        dismissRows();
        QTest::newRow("escape") << QStringLiteral("escape");
    }
    void closedGivesNothing()
    {
        QFETCH(QString, press);
        StockDialog *d = openStock(butter(), true, u"minus"_qs);
        // A typed quantity makes sure that closing drops the entry and does not confirm it.
        typeInto(d->field(Field::Quantity), u"5"_qs);
        if (press == u"escape")
            QTest::keyClick(d->field(Field::Quantity)->editor(), Qt::Key_Escape);
        else
            tapDismiss(press, d);
        QVERIFY(!stockResult());
    }

    // A new recipe line confirmed at once: one of the purchased unit, today, at the material's price.
    void aNewRecipeLineAtOnce()
    {
        ReceipeDialog *d = openRecipe(flour(), false, u"add"_qs);
        QVERIFY(!d->deleteIcon());
        // Unlike in the stock dialog, the quantity of a new line starts at 1, which lets it be
        // confirmed untouched.
        QCOMPARE(d->field(ReceipeDialog::Field::Quantity)->text(), u"1"_qs);
        QCOMPARE(d->field(ReceipeDialog::Field::Price)->text(), u"42.50"_qs);
        // Add offers no unit choice even though flour has two units, so the line gets the
        // purchased one, 1 and kg.
        QVERIFY(d->unitRadios().isEmpty());
        saveScreenshot(topDialog(), u"126-recipe-dialog"_qs);
        tapThroughWindow(d->confirmIcon());
        const std::optional<ReceipeDialog::Outcome> out = recipeResult();
        QVERIFY(out && out->line);
        QCOMPARE(out->line->addStock, u"1"_qs);
        QCOMPARE(out->line->stockDate, u"2026-12-15"_qs);
        QCOMPARE(out->line->price, u"42.50"_qs);
        QCOMPARE(out->line->unitId, u"1"_qs);
        QCOMPARE(out->line->unitName, u"kg"_qs);
    }

    void recipeUnitsAndChecks_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("usedUnit");
        QTest::addColumn<int>("radios");
        QTest::addColumn<bool>("date");
        QTest::newRow("reconcile, two units") << "reconcile"
                                              << "2" << 2 << false;
        // Here the used unit equals the purchased one, and the two fold into a single radio.
        QTest::newRow("reconcile, one unit") << "reconcile"
                                             << "1" << 1 << false;
        QTest::newRow("minus, one unit") << "minus"
                                         << "1" << 1 << true;
    }
    void recipeUnitsAndChecks()
    {
        QFETCH(QString, mode);
        QFETCH(QString, usedUnit);
        QFETCH(int, radios);
        QFETCH(bool, date);
        ReceipeDialog *d = openRecipe(flour(usedUnit), false, mode);
        QCOMPARE(d->unitRadios().size(), radios);
        QCOMPARE(d->field(ReceipeDialog::Field::Date) != nullptr, date);
        QVERIFY(!d->field(ReceipeDialog::Field::Price));
        VelkoTextField *cmt = d->field(ReceipeDialog::Field::Comment);
        // No quantity is typed here or later, so the value the dialog opens with has to pass the
        // check.
        tapThroughWindow(d->confirmIcon());
        settle();
        // Only a reconcile asks for a comment; the other modes close at once.
        const bool reconcile = mode == u"reconcile";
        if (reconcile) {
            QCOMPARE(messageUnder(cmt), tr_("empty_comment"));
            typeInto(cmt, u"weighed"_qs);
            QTest::keyClick(cmt->editor(), Qt::Key_Return);
        }
        const std::optional<ReceipeDialog::Outcome> out = recipeResult();
        QVERIFY(out && out->line);
        // Reconcile has no date field, yet its line carries today.
        QCOMPARE(out->line->stockDate, u"2026-12-15"_qs);
        QCOMPARE(out->line->comment, reconcile ? u"weighed"_qs : QString());
    }

    void anEditedRecipeLineCanBeDeleted()
    {
        ReceipeStockPojo line = flour().asLine();
        line.addStock = u"3"_qs;
        // Unit 2 is the used one, so the second radio has to be selected on opening instead of the
        // purchased unit.
        line.unitId = u"2"_qs;
        ReceipeDialog *d = openRecipe(line, true, u"minus"_qs);
        QVERIFY(d->unitRadios().at(1)->isSelected());
        tapThroughWindow(d->deleteIcon());
        const std::optional<ReceipeDialog::Outcome> out = recipeResult();
        QVERIFY(out && out->isDelete());
    }
};

// The moc file is included after this because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same translation unit.
TAVIKORN_TEST_MAIN(TestStockDialog)
#include "tst_stockdialog.moc"
