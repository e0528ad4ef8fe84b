/*
 * Checks the tip in two layers. The table-driven test works on TipDialogState alone, feeding it a
 * grand total, a subtotal, a preference and a choice, then comparing the payable sum and the
 * result map. The remaining tests open the real dialog over the screen, tap its tiles and buttons,
 * and read the answer from the coroutine that TipDialog::open returned. That coroutine is kept in
 * one shared member: openTip fills it, result empties it, and cleanup deals with whatever a test
 * left there.
 */
#include "PayDialogFixtures.h"
#include "ScreenFixture.h"
#include "checkout/TipDialog.h"
#include "core/PlaceOrderProvider.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace PayDialogFixtures;

// The tip: its arithmetic by choice and preference, and the dialog's tiles and close controls.
class TestTipDialog : public QObject, public PayDialogFixtures::PayDialogScreen
{
    Q_OBJECT
    std::optional<QCoro::Task<std::optional<QVariantMap>>> task;

    // Starts the dialog's coroutine and keeps it in the member, since the dialog waits for taps
    // while the test goes on. Callers check the returned pointer before using it, because the
    // lookup may find no TipDialog on top.
    TipDialog *openTip(double grand, double sub)
    {
        task.emplace(TipDialog::open(screen.get(), grand, sub, *provider));
        settle();
        return topDialogPart<TipDialog>();
    }
    // Gives the dialog's answer, or nullopt when it closed without one. Call it once per openTip
    // and only after the tap that ends the dialog, because it consumes the task.
    std::optional<QVariantMap> result()
    {
        std::optional<QVariantMap> r = runTask(std::move(*task));
        // Moving the task out leaves the optional engaged around an empty task, so it has to be
        // reset or cleanup would be handed a spent one.
        task.reset();
        return r;
    }

private slots:
    void init() { QVERIFY(setUpPayScreen()); }
    void cleanup()
    {
        // A failed QVERIFY returns from the test early and can leave the task pending, so it is
        // finished while the screen it was opened on still exists.
        finishDialogTask(task);
        tearDownPayScreen();
    }

    // Grand total and subtotal differ in the rows so that the base shows in the outcome. Ten per
    // cent before taxes is 10.00 of 100, while with an empty preference it is 11.80 of 118.
    void tipByChoice_data()
    {
        QTest::addColumn<double>("grand");
        QTest::addColumn<double>("sub");
        QTest::addColumn<QString>("pref");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("custom");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("payable");
        const QString before = TipDialogState::BEFORE_TAXES;
        QTest::newRow("10 % before taxes") << 118.0 << 100.0 << before << 10 << ""
                                           << "10.00"
                                           << "10.00"
                                           << "128.00";
        QTest::newRow("10 % of the grand total") << 118.0 << 100.0 << "" << 10 << ""
                                                 << "11.80"
                                                 << "10.00"
                                                 << "129.80";
        // A preference that is not the before-taxes one falls back to the grand total: 20 % of 118
        // is 23.60, and 118 + 23.60 = 141.60.
        QTest::newRow("20 % another preference") << 118.0 << 100.0 << "other" << 20 << ""
                                                 << "23.60"
                                                 << "20.00"
                                                 << "141.60";
        // For a typed amount the percentage is worked backwards from the base: 5 / 200 = 2.50 %.
        // On the subtotal of 180 it would be 2.78.
        QTest::newRow("custom 5 on 200") << 200.0 << 180.0 << "" << TipDialogState::CUSTOM << "5"
                                         << "5.00"
                                         << "2.50"
                                         << "205.00";
        QTest::newRow("custom, nothing typed") << 200.0 << 180.0 << "" << TipDialogState::CUSTOM << ""
                                               << "0.00"
                                               << "0.00"
                                               << "200.00";
        // A lone point can be in the field halfway through typing; it has to count as zero and
        // leave the payable sum alone.
        QTest::newRow("custom, a lone point") << 200.0 << 180.0 << "" << TipDialogState::CUSTOM << "."
                                              << "0.00"
                                              << "0.00"
                                              << "200.00";
        // With a base of 0 there is nothing to divide by, so the percentage is 0.00, yet the typed
        // 3 is still added to the grand total.
        QTest::newRow("custom on a base of 0") << 30.0 << 0.0 << before << TipDialogState::CUSTOM << "3"
                                               << "3.00"
                                               << "0.00"
                                               << "33.00";
        QTest::newRow("no tip") << 118.0 << 100.0 << "" << TipDialogState::NO_TIP << ""
                                << "0.00"
                                << "0.00"
                                << "118.00";
        QTest::newRow("untouched") << 118.0 << 100.0 << before << TipDialogState::NONE << ""
                                   << "0.00"
                                   << "0.00"
                                   << "118.00";
    }
    void tipByChoice()
    {
        QFETCH(double, grand);
        QFETCH(double, sub);
        QFETCH(QString, pref);
        QFETCH(int, choice);
        QFETCH(QString, custom);
        QFETCH(QString, tip);
        QFETCH(QString, percent);
        QFETCH(QString, payable);
        TipDialogState s(grand, sub);
        s.start(pref);
        // The text is set before the choice and in the rows without custom text too, so choose has
        // to pick up what was typed earlier.
        s.setCustomText(custom);
        s.choose(choice);
        QCOMPARE(s.money(s.payable()), payable);
        const QVariantMap r = s.result();
        QCOMPARE(r.value("tip_amount").toString(), tip);
        QCOMPARE(r.value("tip_percentage").toString(), percent);
        // The preference comes back exactly as given, even the empty one and the unknown "other".
        QCOMPARE(r.value("tip_preference").toString(), pref);
    }

    void tilesShowTheirShareOfTheBase()
    {
        // Saved before the dialog opens, so that the tiles are already worked out on the subtotal:
        // 10 % of 100 rather than of 118.
        KeyConst::saveString("tip_pref", TipDialogState::BEFORE_TAXES);
        TipDialog *d = openTip(118, 100);
        QVERIFY(d);
        // The second label of the tile carries the amount. With fewer labels value(1) yields null
        // instead of reading past the list, and the next check reports it.
        QLabel *amount = d->percentTiles().at(0)->findChildren<QLabel *>().value(1);
        QVERIFY(amount);
        QCOMPARE(amount->text(), "Rs 10.00");
        tapThroughWindow(d->percentTiles().at(0));
        QCOMPARE(d->payableLine()->text(), "Rs 128.00");
        shootDialog(d, "TipDialog");
        tapThroughWindow(d->continueButton());
        const std::optional<QVariantMap> r = result();
        QVERIFY(r);
        QCOMPARE(r->value("tip_amount").toString(), "10.00");
        QCOMPARE(r->value("tip_preference").toString(), TipDialogState::BEFORE_TAXES);
    }

    // Continuing without a choice is still an answer: a full map with zero tip, unlike closing,
    // which gives nullopt.
    void continueUntouchedGivesNoTip()
    {
        KeyConst::saveString("tip_pref", "calculate_tip_after_taxes");
        TipDialog *d = openTip(118, 100);
        QVERIFY(d);
        tapThroughWindow(d->continueButton());
        const std::optional<QVariantMap> r = result();
        QVERIFY(r);
        QCOMPARE(r->value("tip_amount").toString(), "0.00");
        QCOMPARE(r->value("tip_percentage").toString(), "0.00");
        QCOMPARE(r->value("tip_preference").toString(), "calculate_tip_after_taxes");
    }

    // Switching to a percentage hides the custom field but keeps its text, so going back to the
    // custom tile restores both the 5 and its total.
    void customTextSurvivesATileChoice()
    {
        TipDialog *d = openTip(200, 180);
        QVERIFY(d);
        QVERIFY(!d->customField()->isVisible());
        tapThroughWindow(d->customTile());
        QVERIFY(d->customField()->isVisible());
        QTest::keyClicks(d->customField()->lineEdit(), "5");
        QCOMPARE(d->payableLine()->text(), "Rs 205.00");
        tapThroughWindow(d->percentTiles().at(1));
        QVERIFY(!d->customField()->isVisible());
        // The second tile is 15 %: with no preference saved here it takes 30 of the grand total of
        // 200. The typed 5 must not be added on top.
        QCOMPARE(d->payableLine()->text(), "Rs 230.00");
        tapThroughWindow(d->customTile());
        QCOMPARE(d->customField()->text(), "5");
        QCOMPARE(d->payableLine()->text(), "Rs 205.00");
        tapThroughWindow(d->continueButton());
        const std::optional<QVariantMap> r = result();
        QVERIFY(r);
        QCOMPARE(r->value("tip_percentage").toString(), "2.50");
    }

    void closeControlsAnswerNothing_data()
    {
        QTest::addColumn<QString>("press");
        QTest::newRow("header close") << "header";
        QTest::newRow("txt_close") << "close";
        QTest::newRow("outside") << "outside";
    }
    void closeControlsAnswerNothing()
    {
        QFETCH(QString, press);
        TipDialog *d = openTip(118, 100);
        QVERIFY(d);
        // A tip is chosen first, so the test shows that closing drops a choice already made.
        tapThroughWindow(d->percentTiles().at(0));
        auto *headerClose = d->findChild<QToolButton *>(QStringLiteral("velkoClose"));
        QVERIFY(headerClose);
        // The "outside" row has no button in this map; its tap is left to tapChoice.
        tapChoice(press, {{"header", headerClose}, {"close", d->closeButton()}});
        QVERIFY(!result());
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file
// rather than a header.
TAVIKORN_TEST_MAIN(TestTipDialog)
#include "tst_tipdialog.moc"
