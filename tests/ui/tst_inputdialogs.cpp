#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/dialogs/ChooseListDialog.h"
#include "ui/dialogs/CustomTextDialog.h"
#include "ui/dialogs/DurationDialog.h"
#include "ui/dialogs/EmailDialog.h"
#include "ui/dialogs/OrderAlertDialog.h"
#include "ui/dialogs/PhoneDialog.h"
#include "ui/fields/VelkoFieldFrame.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/theme/ColorHelper.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

// QObject has to be the first base, as moc requires. The screen the dialogs open on comes from
// ScreenFixture.
class TestInputDialogs : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row, so every row starts on its own fixture setup. If the
    // check fails, the row's test is not run.
    void init() { QVERIFY(setUp(Screen)); }
    void cleanup() { tearDown(); }

    void durationDialog_data()
    {
        // The index of the entry to tap. The dialog is opened with "Week", so index 1 is the
        // choice already in force.
        QTest::addColumn<int>("tap"); // -1: none
        QTest::addColumn<bool>("submit");
        QTest::addColumn<QString>("result"); // "<none>"
        // Tapping index 1 chooses "Week" again, which is no change, so even a submit yields
        // nothing. Index 2 in the next row yields "Month".
        QTest::newRow("same choice gives nothing") << 1 << true << "<none>";
        QTest::newRow("another choice") << 2 << true << "Month";
        QTest::newRow("no tap gives nothing") << -1 << true << "<none>";
        // "Month" is tapped here too, but the close button drops the choice.
        QTest::newRow("close") << 2 << false << "<none>";
    }
    void durationDialog()
    {
        QFETCH(int, tap);
        QFETCH(bool, submit);
        QFETCH(QString, result);
        auto task = DurationDialog::open(screen.get(), {"Today", "Week", "Month"}, "Week");
        auto *dlg = qobject_cast<DurationDialog *>(topDialog()->part());
        QVERIFY(dlg);
        // The current choice is marked as it opens.
        QCOMPARE(dlg->chosen(), QStringLiteral("Week"));
        // Index 1 is "Week", painted in the main colour, while index 0 keeps the theme's ordinary
        // text colour.
        QCOMPARE(dlg->list()->item(1)->foreground().color(), ColorHelper::color(ColorHelper::BASECLR));
        QCOMPARE(dlg->list()->item(0)->foreground().color(), ColorHelper::theme().text);
        if (tap >= 0) {
            QListWidget *list = dlg->list();
            // visualItemRect() is given in the viewport's coordinates, so the tap goes to the
            // viewport and not to the list itself.
            tapThroughWindow(list->viewport(), list->visualItemRect(list->item(tap)).center());
            QCOMPARE(dlg->chosen(), list->item(tap)->text());
        }
        auto *button = dlg->findChild<QPushButton *>(submit ? "durationSubmit" : "durationClose");
        tapThroughWindow(button);
        const auto got = runTask(std::move(task));
        QCOMPARE(got.value_or(QStringLiteral("<none>")), result);
    }

    // Without a mouse: the list has the focus, arrows move, Enter or Space chooses, Tab reaches
    // the buttons; opening marks the current choice, which alone gives nothing.
    void durationDialogByKeyboard_data()
    {
        // Counted from row 0, so this is also the index of the entry reached.
        QTest::addColumn<int>("downs");
        QTest::addColumn<int>("chooseKey");
        QTest::addColumn<QString>("result");
        QTest::newRow("enter on the third") << 2 << int(Qt::Key_Return) << "Month";
        QTest::newRow("space on the first") << 0 << int(Qt::Key_Space) << "Today";
        // One step down from row 0 reaches "Week", the entry given at opening, so choosing it
        // changes nothing.
        QTest::newRow("the current choice gives nothing") << 1 << int(Qt::Key_Space) << "<none>";
    }
    void durationDialogByKeyboard()
    {
        QFETCH(int, downs);
        QFETCH(int, chooseKey);
        QFETCH(QString, result);
        auto task = DurationDialog::open(screen.get(), {"Today", "Week", "Month"}, "Week");
        auto *dlg = qobject_cast<DurationDialog *>(topDialog()->part());
        QVERIFY(dlg);
        settle();
        QListWidget *list = dlg->list();
        // Focus arrives through events after opening, so the check is retried until it holds or
        // times out.
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QCOMPARE(dlg->chosen(), QStringLiteral("Week"));
        // The list may open without a current row, and then a first Down leads to row 0. The
        // keyboard row and the chosen entry are separate: "Week" at index 1 is chosen while the
        // keyboard starts at 0.
        if (list->currentRow() < 0)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 0);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        // The key only marks the entry. The dialog stays open, as the steps to the submit button
        // below require.
        QTest::keyClick(list, Qt::Key(chooseKey));
        QCOMPARE(dlg->chosen(), list->item(downs)->text());
        auto *submit = dlg->findChild<QPushButton *>("durationSubmit");
        // Each Tab goes to whichever widget has the focus at that moment. The limit of five makes
        // an unreachable button fail the comparison below instead of looping forever.
        for (int i = 0; i < 5 && QApplication::focusWidget() != submit; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), submit);
        QTest::keyClick(submit, Qt::Key_Space);
        const auto got = runTask(std::move(task));
        QCOMPARE(got.value_or(QStringLiteral("<none>")), result);
    }

    // The entry given shows chosen at opening; a tap only marks, the submit hands the marked
    // index back (the one given too), the close button nothing.
    void chooseListDialog_data()
    {
        QTest::addColumn<int>("tap"); // -1: none
        QTest::addColumn<bool>("submit");
        // Indexes start at 0, so -1 cannot be mistaken for a real answer.
        QTest::addColumn<int>("result"); // -1: none
        QTest::newRow("another entry") << 2 << true << 2;
        // Here the submit returns index 1 although nothing changed, where DurationDialog would
        // return nothing. Callers of the two dialogs must not expect the same.
        QTest::newRow("no tap gives the one given") << -1 << true << 1;
        QTest::newRow("the first") << 0 << true << 0;
        QTest::newRow("close") << 2 << false << -1;
    }
    void chooseListDialog()
    {
        QFETCH(int, tap);
        QFETCH(bool, submit);
        QFETCH(int, result);
        auto task = ChooseListDialog::open(screen.get(), {"All", "Pending", "Dispatched"}, 1, "Choose status");
        auto *dlg = qobject_cast<ChooseListDialog *>(topDialog()->part());
        QVERIFY(dlg);
        QListWidget *list = dlg->list();
        const QColor main = ColorHelper::color(ColorHelper::BASECLR);
        QCOMPARE(dlg->selected(), 1);
        QCOMPARE(list->item(1)->foreground().color(), main);
        // Only a difference from the main colour is asked for, so the ordinary colour may change
        // without breaking this test.
        QVERIFY(list->item(0)->foreground().color() != main);
        if (tap >= 0) {
            tapThroughWindow(list->viewport(), list->visualItemRect(list->item(tap)).center());
            QCOMPARE(dlg->selected(), tap);
            // The tap must not close the dialog by itself; only the buttons below do that.
            QVERIFY(topDialog());
            QCOMPARE(list->item(tap)->foreground().color(), main);
            // The entry marked at opening must lose its colour once another is tapped. The guard
            // is for a tap on index 1 itself, where the colour rightly stays.
            if (tap != 1)
                QVERIFY(list->item(1)->foreground().color() != main);
        }
        tapThroughWindow(dlg->findChild<QPushButton *>(submit ? "chooseListSubmit" : "chooseListClose"));
        const std::optional<int> got = runTask(std::move(task));
        QCOMPARE(got.value_or(-1), result);
    }

    void customTextDialogFilters_data()
    {
        // When both flags are set, digits decides: "1.5" is kept as "15". With neither set, the
        // text passes unchanged.
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<bool>("digits");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("refusal"); // the message key of a refused amount; the dialog stays
        // The point is dropped during typing, so "12.5" leaves "125" in the field, and that is
        // also what the submit returns.
        QTest::newRow("digits only refuses a point") << false << true << "12.5"
                                                     << "125" << QString();
        QTest::newRow("digits win over decimal") << true << true << "1.5"
                                                 << "15" << QString();
        QTest::newRow("decimal takes an amount") << true << false << "12.50"
                                                 << "12.50" << QString();
        // An amount is never filtered into another number: what was typed stays, refused.
        QTest::newRow("decimal refuses a second point") << true << false << "1.2.5"
                                                        << "1.2.5"
                                                        << "amount_not_a_number";
        QTest::newRow("decimal refuses sign and comma") << true << false << "-3,5"
                                                        << "-3,5"
                                                        << "amount_not_a_number";
        QTest::newRow("decimal refuses an exponent") << true << false << "1e20"
                                                     << "1e20"
                                                     << "amount_not_a_number";
        QTest::newRow("free text") << false << false << "a-1.2.3"
                                   << "a-1.2.3" << QString();
    }
    void customTextDialogFilters()
    {
        QFETCH(bool, decimal);
        QFETCH(bool, digits);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, refusal);
        auto task = CustomTextDialog::open(screen.get(), QString(), QStringLiteral("Qty"), decimal, digits);
        auto *dlg = qobject_cast<CustomTextDialog *>(topDialog()->part());
        // The keys go in one at a time, so the field's filter sees each character as it would from
        // a user.
        QTest::keyClicks(dlg->field()->lineEdit(), typed);
        // Compared before the submit, which separates what the filter does while typing from what
        // the submit refuses.
        QCOMPARE(dlg->field()->text(), kept);
        tapThroughWindow(dlg->submitButton());
        if (refusal.isEmpty()) {
            QCOMPARE(runTask(std::move(task)), std::optional<QString>(kept));
            return;
        }
        // The column holds a message key, so it is turned into the shown text here. The temporary
        // byte array lives until the end of the statement, long enough for tr_() to read it.
        QCOMPARE(dlg->field()->error(), tr_(refusal.toLatin1().constData()));
        // The same dialog must still be on top, with the refused text there to be corrected.
        QCOMPARE(topDialog()->part(), dlg);
        // The task can only finish once the dialog closes. Closing yields nothing, even though the
        // field holds text.
        tapThroughWindow(dlg->closeButton());
        QCOMPARE(runTask(std::move(task)), std::nullopt);
    }

    // Submitting an emptied field and closing the dialog are two different answers: an optional
    // holding an empty string, and an empty optional. A caller must tell them apart, since the
    // first clears the value and the second leaves it alone.
    void customTextDialogEmptiedAndClosed()
    {
        // Opened for decimals, which shows that an empty text is not refused as a bad amount.
        auto task = CustomTextDialog::open(screen.get(), QStringLiteral("42"), QStringLiteral("Qty"), true, false);
        auto *dlg = qobject_cast<CustomTextDialog *>(topDialog()->part());
        QCOMPARE(dlg->field()->text(), QStringLiteral("42"));
        dlg->field()->lineEdit()->selectAll();
        QTest::keyClick(dlg->field()->lineEdit(), Qt::Key_Backspace);
        tapThroughWindow(dlg->submitButton());
        QCOMPARE(runTask(std::move(task)), std::optional<QString>(QString()));

        auto closed = CustomTextDialog::open(screen.get(), QStringLiteral("42"), QStringLiteral("Qty"));
        tapThroughWindow(qobject_cast<CustomTextDialog *>(topDialog()->part())->closeButton());
        QCOMPARE(runTask(std::move(closed)), std::nullopt);
    }

    // The card keeps within the screen's share of the width when the window turns or grows.
    void customTextDialogFollowsTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        // Both limits are shares of the window's width. For 500 wide, 0.6 and 0.9 give 300 to 450,
        // and the pixel of tolerance in the test widens that to 299 to 451. For 1600 wide the card
        // may take 799 to 1121.
        QTest::addColumn<double>("least");
        QTest::addColumn<double>("most");
        QTest::newRow("turned to portrait") << QSize(500, 900) << 0.6 << 0.9;
        QTest::newRow("grown") << QSize(1600, 900) << 0.5 << 0.7;
    }
    void customTextDialogFollowsTheWindow()
    {
        QFETCH(QSize, size);
        QFETCH(double, least);
        QFETCH(double, most);
        auto task = CustomTextDialog::open(screen.get(), QString(), QStringLiteral("Qty"));
        settle();
        auto *dlg = qobject_cast<CustomTextDialog *>(topDialog()->part());
        QVERIFY(dlg);
        // Resized only after the dialog is open and settled, so the card has to follow the change
        // and cannot just take its width at opening.
        screen->resize(size);
        settle();
        // The width follows in later events, so the lower limit is retried. The upper limit and
        // the fit in the window are then checked once.
        QTRY_VERIFY(dlg->width() >= size.width() * least - 1);
        QVERIFY(dlg->width() <= size.width() * most + 1);
        QVERIFY(wholeInWindow(dlg));
        tapThroughWindow(dlg->closeButton());
        QCOMPARE(runTask(std::move(task)), std::nullopt);
    }

    void phoneDialog()
    {
        // Set before opening, so the code is in place when the dialog builds its prefix.
        PhoneDialog::setCountryCodeSource([] { return QStringLiteral("+91"); });
        auto task = PhoneDialog::open(screen.get());
        auto *dlg = qobject_cast<PhoneDialog *>(topDialog()->part());
        // Only the end of the label is compared, so the prefix may carry something in front of the
        // code.
        QVERIFY(dlg->field()->frame()->prefixLabel()->text().endsWith(QStringLiteral("+91")));

        // Nothing has been typed yet, so this submit must be refused and leave the dialog open
        // with a message.
        tapThroughWindow(dlg->submitButton());
        settle();
        QVERIFY(topDialog());
        QCOMPARE(dlg->field()->error(), tr_("empty_phone"));
        // If the key had no text, the comparison above would match two empty strings and prove
        // nothing.
        QVERIFY(!tr_("empty_phone").isEmpty());

        QTest::keyClicks(dlg->field()->lineEdit(), QStringLiteral("9876543210"));
        // Typing clears the message without waiting for another submit.
        QCOMPARE(dlg->field()->error(), QString());
        tapThroughWindow(dlg->submitButton());
        // The result is the number as typed, without the "+91" shown as its prefix.
        QCOMPARE(runTask(std::move(task)), std::optional<QString>(QStringLiteral("9876543210")));
        // The source is static and would carry over into later tests, so it is cleared.
        PhoneDialog::setCountryCodeSource({});
    }

    // Refused texts keep the dialog open with their message; an address closes it unchanged.
    void emailDialog_data()
    {
        // In these rows either the prefilled or the typed text is empty, so the text to judge
        // comes from one place at a time.
        QTest::addColumn<QString>("prefilled");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error"); // "" accepted
        QTest::newRow("empty") << ""
                               << ""
                               << "empty_email";
        QTest::newRow("no at sign") << ""
                                    << "ab"
                                    << "invalid_email";
        QTest::newRow("no dot") << ""
                                << "a@b"
                                << "invalid_email";
        QTest::newRow("dot without at sign") << ""
                                             << "a.b"
                                             << "invalid_email";
        QTest::newRow("address") << ""
                                 << "a@b.c"
                                 << "";
        // Nothing is typed here, so the address given at opening must pass on a submit alone.
        QTest::newRow("prefilled address") << "guest@cafe.example"
                                           << ""
                                           << "";
    }
    void emailDialog()
    {
        QFETCH(QString, prefilled);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        auto task = EmailDialog::open(screen.get(), prefilled);
        auto *dlg = qobject_cast<EmailDialog *>(topDialog()->part());
        QVERIFY(dlg);
        QCOMPARE(dlg->field()->text(), prefilled);
        QTest::keyClicks(dlg->field()->lineEdit(), typed);
        tapThroughWindow(dlg->submitButton());
        if (!error.isEmpty()) {
            settle();
            // A refusal must leave this very dialog on top, not close it or put another above it.
            QVERIFY(topDialog() && topDialog()->part() == dlg);
            QCOMPARE(dlg->field()->error(), tr_(error.toUtf8()));
            QVERIFY(!dlg->field()->error().isEmpty());
            // Ends the dialog from outside without a value, so the task can finish with an empty
            // result.
            VelkoDialog::pop(dlg);
            QCOMPARE(runTask(std::move(task)), std::nullopt);
            return;
        }
        // The address comes back exactly as it stood in the field.
        QCOMPARE(runTask(std::move(task)), std::optional<QString>(prefilled + typed));
    }

    void orderAlert_data()
    {
        // A count above zero brings the check button and its message, and the table flag does the
        // same for tables. The later button is there in either case.
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("table");
        QTest::addColumn<QString>("press"); // check, later, table, outside
        QTest::addColumn<QString>("result");
        QTest::newRow("check") << 3 << false << "check"
                               << "yes";
        QTest::newRow("later") << 3 << true << "later"
                               << "no";
        // With a count of 0 there is no check button, only those for tables and later.
        QTest::newRow("tables") << 0 << true << "table"
                                << "pelmo_order";
        // Pressing outside ends the dialog without an answer, which differs from "later" and its
        // explicit "no".
        QTest::newRow("outside") << 2 << false << "outside"
                                 << "<none>";
    }
    void orderAlert()
    {
        QFETCH(int, count);
        QFETCH(bool, table);
        QFETCH(QString, press);
        QFETCH(QString, result);
        auto task = OrderAlertDialog::open(screen.get(), count, table);
        VelkoDialog *d = topDialog();
        auto *dlg = qobject_cast<OrderAlertDialog *>(d->part());
        // A button that does not apply is a null pointer, not a hidden widget, so callers must
        // check before using it.
        QCOMPARE(dlg->checkButton() != nullptr, count > 0);
        QCOMPARE(dlg->tableButton() != nullptr, table);
        QVERIFY(dlg->laterButton());
        QStringList lines;
        for (QLabel *l : dlg->findChildren<QLabel *>("velkoAlertMessage"))
            lines << l->text();
        QStringList expected;
        // Built in the order the labels are expected, online orders before table orders, because
        // the list comparison also checks the order.
        if (count > 0)
            expected << tr_("pending_online_orders");
        if (table)
            expected << tr_("you_have_new_table_order");
        QCOMPARE(lines, expected);
        // Some of these pointers are null, depending on the row. A row must therefore press only a
        // button that its own count and table values create.
        tapChoice(press, {{"check", dlg->checkButton()}, {"later", dlg->laterButton()}, {"table", dlg->tableButton()}});
        QCOMPARE(runTask(std::move(task)).value_or(QStringLiteral("<none>")), result);
    }
};

TAVIKORN_TEST_MAIN(TestInputDialogs)
#include "tst_inputdialogs.moc"
