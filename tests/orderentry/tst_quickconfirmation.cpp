/*
 * Opens the quick confirmation over the order screen, works it with real taps and checks the
 * answer it leaves. A test saves the two settings, starts the dialog as a coroutine kept in a
 * member, finds the widgets inside the topmost dialog, taps them, and then runs the same coroutine
 * to its end to get the answer. The settings must be saved before the dialog opens, and one
 * opening gives one answer. Screen, provider and dialogs are rebuilt around every row.
 */
#include "ScreenFixture.h"
#include "checkout/CheckoutScreenDialogs.h"
#include "core/PlaceOrderProvider.h"
#include "orderentry/QuickConfirmationAlert.h"

#include <QPushButton>
#include <QScrollArea>

// The quick-mode confirmation: which category it starts with, what each button answers, and
// that a tap outside answers nothing, through the order screen's checkout dialogs.
class TestQuickConfirmation : public QObject, public ScreenFixture
{
    Q_OBJECT
    std::unique_ptr<PlaceOrderProvider> provider;
    std::unique_ptr<CheckoutScreenDialogs> dialogs;
    // Holds the running dialog between openAlert() and answer(). A test that stops halfway leaves
    // it set, and cleanup() then finishes it.
    std::optional<QCoro::Task<CheckoutAnswer>> task;

    // Starts the dialog without waiting for its answer and lets the screen settle, so the alert's
    // widgets can be looked up while the coroutine is still suspended.
    QuickConfirmationAlert *openAlert()
    {
        task.emplace(dialogs->quickConfirmation(u"Complete checkout"_qs));
        settle();
        return topDialogPart<QuickConfirmationAlert>();
    }
    // Needs openAlert() first, because the optional is dereferenced unchecked. The task is moved
    // out, so the member is emptied afterwards to keep cleanup() from finishing a moved-from task.
    CheckoutAnswer answer()
    {
        CheckoutAnswer a = runTask(std::move(*task));
        task.reset();
        return a;
    }
    // Finds a chip by its object name, for instance "quickOption_Employee". Null means the alert
    // has no such chip, which buttonsAnswer() uses as a result in its own right.
    static QPushButton *chip(QuickConfirmationAlert *d, const QString &option)
    {
        return d->findChild<QPushButton *>(u"quickOption_"_qs + option);
    }
    static void setOptions(bool canteen, bool quickOption)
    {
        KeyConst::saveVal("canteen", canteen);
        KeyConst::saveVal("quick_option", quickOption);
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | Screen));
        provider = std::make_unique<PlaceOrderProvider>();
        // The dialogs refer to the provider and hold the screen's bare pointer, so both must exist
        // before this and outlive it.
        dialogs = std::make_unique<CheckoutScreenDialogs>(screen.get(), *provider);
    }
    void cleanup()
    {
        // The coroutine may still be using the dialogs, so it is ended before they go; the
        // provider follows, and the screen is torn down last.
        finishDialogTask(task);
        dialogs.reset();
        provider.reset();
        tearDown();
    }

    void buttonsAnswer_data()
    {
        QTest::addColumn<bool>("canteen");
        QTest::addColumn<bool>("quickOption");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("cmt");
        QTest::addColumn<bool>("chips");
        QTest::newRow("canteen, print at once") << true << true << "yes"
                                                << "yes"
                                                << "Employee" << true;
        QTest::newRow("canteen, no bill") << true << true << "noprint"
                                          << "noprint"
                                          << "Employee" << true;
        QTest::newRow("canteen, cancel") << true << true << "no"
                                         << "no"
                                         << "Employee" << true;
        // The chips need both settings. With either one off the answer still carries its action,
        // but its category is empty.
        QTest::newRow("canteen without the option") << true << false << "yes"
                                                    << "yes"
                                                    << "" << false;
        QTest::newRow("not a canteen, option on") << false << true << "yes"
                                                  << "yes"
                                                  << "" << false;
        QTest::newRow("not a canteen, no bill") << false << true << "noprint"
                                                << "noprint"
                                                << "" << false;
        QTest::newRow("not a canteen, cancel") << false << false << "no"
                                               << "no"
                                               << "" << false;
    }
    void buttonsAnswer()
    {
        QFETCH(bool, canteen);
        QFETCH(bool, quickOption);
        QFETCH(QString, press);
        QFETCH(QString, action);
        QFETCH(QString, cmt);
        QFETCH(bool, chips);
        setOptions(canteen, quickOption);
        QuickConfirmationAlert *d = openAlert();
        QVERIFY(d);
        // The scroll area is found in every row and is merely hidden without the option, while the
        // chips inside it are not there at all.
        QCOMPARE(d->findChild<QScrollArea *>(u"quickOptions"_qs)->isVisible(), chips);
        QCOMPARE(chip(d, u"Employee"_qs) != nullptr, chips);
        // Three buttons of one width (to the pixel the layout rounds to) in one row.
        const int width = d->button(u"yes"_qs)->width();
        QVERIFY(qAbs(d->button(u"noprint"_qs)->width() - width) <= 1);
        QVERIFY(qAbs(d->button(u"no"_qs)->width() - width) <= 1);
        QCOMPARE(d->button(u"no"_qs)->y(), d->button(u"yes"_qs)->y());
        // Dividing by 2.5 asks for at least 40 % of the screen: 400 pixels on a screen 1000 wide.
        QVERIFY(d->width() >= screen->width() / 2.5);
        tapThroughWindow(d->button(press));
        const CheckoutAnswer a = answer();
        QVERIFY(a.map);
        QCOMPARE(a.map->value(u"action"_qs).toString(), action);
        QCOMPARE(a.map->value(u"cmt"_qs).toString(), cmt);
    }

    void chipsChooseTheCategory_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QString>("cmt");
        QTest::newRow("untouched") << QStringList() << "Employee";
        QTest::newRow("another option") << QStringList {"Vendor"} << "Vendor";
        // The first tap chooses Guest and the second takes it back, which falls to the starting
        // category and not to an empty one.
        QTest::newRow("the chosen one unselected") << QStringList {"Guest", "Guest"} << "Employee";
        QTest::newRow("the first one unselected") << QStringList {"Employee"} << "Employee";
    }
    void chipsChooseTheCategory()
    {
        QFETCH(QStringList, taps);
        QFETCH(QString, cmt);
        setOptions(true, true);
        QuickConfirmationAlert *d = openAlert();
        QVERIFY(d);
        for (const QString &option : std::as_const(taps)) {
            // Looked up again for every tap, so a chip replaced after the previous tap is not
            // reached through an old pointer.
            QPushButton *c = chip(d, option);
            QVERIFY(c);
            // The row scrolls sideways when it is wider than the dialog.
            d->findChild<QScrollArea *>(u"quickOptions"_qs)->ensureWidgetVisible(c);
            tapThroughWindow(c);
            settle();
        }
        QCOMPARE(d->state().cmt, cmt);
        saveScreenshot(topDialog(), u"quick-confirmation"_qs);
        // The chosen chip shows in bold, the others do not.
        for (const QString &option : d->state().options)
            QCOMPARE(chip(d, option)->font().bold(), option == cmt);
        // Answers with the button that prints nothing, to show that the category travels with that
        // action too.
        tapThroughWindow(d->button(u"noprint"_qs));
        const CheckoutAnswer a = answer();
        QVERIFY(a.map);
        QCOMPARE(a.map->value(u"cmt"_qs).toString(), cmt);
    }

    void tapOutsideAnswersNothing()
    {
        setOptions(true, true);
        QVERIFY(openAlert());
        tapChoice(u"outside"_qs, {});
        QVERIFY(answer().dismissed());
    }
};

TAVIKORN_TEST_MAIN(TestQuickConfirmation)
#include "tst_quickconfirmation.moc"
