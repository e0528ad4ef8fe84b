/*
 * Opens the free dish picker as a coroutine, taps it through the window and checks the dish it
 * returns. The running task is kept in a member between openPicker() and result(), because the
 * dialog waits inside it while the test taps. A row that leaves the picker open relies on
 * cleanup() to end the task.
 */
#include "PayDialogFixtures.h"
#include "checkout/FreeItemDialog.h"
#include "core/AppLocalizations.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/VelkoCheckBox.h"

// The free dish of a "free_items" bill offer: one at most, and an earlier choice kept.
class TestFreeItemDialog : public QObject, public PayDialogFixtures::PayDialogScreen
{
    Q_OBJECT
    std::optional<QCoro::Task<std::optional<DishPojo>>> task;

    static DishPojo dish(const QString &id, const QString &name)
    {
        DishPojo d;
        d.dishid = id;
        d.dishname = name;
        return d;
    }
    FreeItemDialog *openPicker(QList<DishPojo> dishes, std::optional<DishPojo> earlier)
    {
        task.emplace(FreeItemDialog::open(screen.get(), std::move(dishes), std::move(earlier)));
        settle();
        return topDialogPart<FreeItemDialog>();
    }
    // Call it once per openPicker(): it moves the task out and clears the member, so a second call
    // would read an empty optional.
    std::optional<DishPojo> result()
    {
        std::optional<DishPojo> r = runTask(std::move(*task));
        task.reset();
        return r;
    }
    static QList<bool> ticks(FreeItemDialog *d)
    {
        QList<bool> t;
        for (VelkoCheckBox *row : d->rows())
            t.append(row->isTicked());
        return t;
    }

private slots:
    void init() { QVERIFY(setUpPayScreen()); }
    void cleanup()
    {
        // Runs before the screen is torn down, as a picker still open belongs to that screen.
        finishDialogTask(task);
        tearDownPayScreen();
    }

    void earlierDishSavedAtOnce()
    {
        FreeItemDialog *d = openPicker({dish("31", "Cake"), dish("32", "Tea")}, dish("32", "Tea"));
        QVERIFY(d);
        QCOMPARE(ticks(d), QList<bool>({false, true}));
        tapThroughWindow(d->saveButton());
        settle();
        const std::optional<DishPojo> r = result();
        QVERIFY(r);
        QCOMPARE(r->dishid, OptText("32"));
    }

    void oneDishAtMost()
    {
        FreeItemDialog *d = openPicker({dish("31", "Cake"), dish("32", "Tea"), dish("33", "Soup")}, std::nullopt);
        QCOMPARE(ticks(d), QList<bool>({false, false, false}));
        // Ticking the third dish must untick the first, so only 33 is left to save.
        tapThroughWindow(d->rows().at(0));
        tapThroughWindow(d->rows().at(2));
        QCOMPARE(ticks(d), QList<bool>({false, false, true}));
        tapThroughWindow(d->saveButton());
        settle();
        QCOMPARE(result()->dishid, OptText("33"));
    }

    void emptyList_data()
    {
        QTest::addColumn<bool>("earlier");
        QTest::newRow("with an earlier dish") << true;
        QTest::newRow("without") << false;
    }
    void emptyList()
    {
        QFETCH(bool, earlier);
        FreeItemDialog *d
            = openPicker({}, earlier ? std::optional<DishPojo>(dish("31", "Cake")) : std::optional<DishPojo>());
        QVERIFY(d->rows().isEmpty());
        tapThroughWindow(d->saveButton());
        settle();
        // With no rows, the earlier dish is still returned on save. Without one, the save is
        // refused with a message and the same picker stays on top.
        if (earlier) {
            QCOMPARE(result()->dishid, OptText("31"));
        } else {
            QCOMPARE(hook->messages, QStringList {tr_("plz_select_min_item")});
            QCOMPARE(topDialogPart<FreeItemDialog>(), d);
        }
    }

    void closedWithoutDish_data() { dismissRows(); }
    void closedWithoutDish()
    {
        QFETCH(QString, press);
        // The earlier dish is passed so that dismissing can be told from saving: the result is
        // empty, not dish 31.
        FreeItemDialog *d = openPicker({dish("31", "Cake")}, dish("31", "Cake"));
        tapDismiss(press, d);
        QVERIFY(!result());
    }

    void closeButton()
    {
        FreeItemDialog *d = openPicker({dish("31", "Cake")}, std::nullopt);
        // A dish is ticked first, to show that closing drops the choice.
        tapThroughWindow(d->rows().at(0));
        tapThroughWindow(d->closeButton());
        settle();
        QVERIFY(!result());
    }
};

TAVIKORN_TEST_MAIN(TestFreeItemDialog)
#include "tst_freeitemdialog.moc"
