/*
 * Tests amount entry at three levels: the reader alone, a text field that uses it and an on-screen
 * keypad. The reader runs through the shared table of rows, with the outlet's decimal places
 * supplied by a callback. The field and keypad tests then check that a refused entry shows its
 * message and goes no further. Every test gets a fresh environment and English texts, and the
 * callback is cleared afterwards.
 */
#include "AmountInputRows.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "ui/controls/KeyGrid.h"
#include "ui/controls/KeyPadKey.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Turns the kind column of a data row into the matching amount rules, for both the reader and the
// keypad tests.
AmountInput inputOf(const QString &kind)
{
    if (kind == u"percent")
        return AmountInput::percent();
    if (kind == u"quantity")
        return AmountInput::quantity();
    if (kind == u"weight")
        return AmountInput::weight();
    // Reached by "money" and by any unknown kind, so a misspelt kind in a row is tested as money
    // without an error.
    return AmountInput::money();
}

} // namespace

class TestAmountInput : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // Qt Test runs this before every data row, not once per function.
    void init()
    {
        env = std::make_unique<TestEnv>();
        // The table holds its messages in English, so the comparisons fail under another language.
        AppLocalizations::load(QStringLiteral("en"));
    }
    void cleanup()
    {
        // The source is set statically and would outlive the test, carrying one row's places into
        // the next.
        PrintFormat::setDecimalSource({});
        env.reset();
    }

    void reading_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("outletPlaces");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // "<empty>", the number, or the message
        // The name becomes the row's tag, which is what a failure reports and what picks a single
        // row on the command line.
        for (const AmountInputRows::Row &r : AmountInputRows::rows())
            QTest::newRow(r.name) << QString::fromLatin1(r.kind) << QString::fromLatin1(r.places)
                                  << QString::fromUtf8(r.text) << QString::fromUtf8(r.expected);
    }
    void reading()
    {
        QFETCH(QString, kind);
        QFETCH(QString, outletPlaces);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The places are captured by value, so the callback does not depend on this function's
        // locals. It is set before the amount is built and read.
        PrintFormat::setDecimalSource([outletPlaces] { return outletPlaces; });
        const AmountInput::Reading r = inputOf(kind).read(text);
        // Each status compares its own form of the result with the one expected string, so a wrong
        // status fails as well: a text read as 0 where "<empty>" is expected does not match.
        switch (r.status) {
        case AmountInput::Reading::Status::Empty:
            QCOMPARE(QStringLiteral("<empty>"), expected);
            break;
        case AmountInput::Reading::Status::Number:
            // Fifteen digits print 999999999 in full, where the default of six would give "1e+09",
            // and still hide the binary rounding of values such as 12.34.
            QCOMPARE(QString::number(r.value, 'g', 15), expected);
            break;
        case AmountInput::Reading::Status::Refused:
            QCOMPARE(r.message, expected);
            break;
        }
    }

    // A refused entry stays shown with its message; the controller, the listener and the text the
    // field stands for keep the last accepted one, and a step that reads the fields is held.
    void fieldShowsARefusalAndChangesNothing()
    {
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        VelkoTextController ctrl;
        // Collects each text the listener is given, so both the values and the number of calls can
        // be checked.
        QStringList heard;
        VelkoTextField::Options opt;
        opt.ctrl = &ctrl;
        opt.amount = AmountInput::money();
        opt.onChange = [&heard](const QString &t) { heard << t; };
        auto *field = new VelkoTextField(QStringLiteral("Discount"), opt);
        layout->addWidget(field);
        page.show();
        QLineEdit *edit = field->lineEdit();
        edit->setFocus();

        // The keys arrive one at a time: "1" is accepted, then "1e", "1e2" and "1e20" are refused.
        // That is why the checks below find a single "1" in the controller and in the listener's
        // list.
        QTest::keyClicks(edit, QStringLiteral("1e20"));
        QCOMPARE(edit->text(), QStringLiteral("1e20"));
        QCOMPARE(field->error(), tr_("amount_not_a_number"));
        QCOMPARE(field->refusal(), tr_("amount_not_a_number"));
        QCOMPARE(ctrl.text(), QStringLiteral("1"));
        QCOMPARE(heard, QStringList {"1"});
        QCOMPARE(field->acceptedText(), QStringLiteral("1"));
        QVERIFY(!field->validate());
        // A search from the page finds the refused field, so a form can be held without knowing
        // its fields.
        QCOMPARE(VelkoTextField::refusedIn(&page), field);

        // Back to a number: it stands at once and the message goes.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(edit, Qt::Key_Backspace);
        // Three backspaces have cut "1e20" back to "1", so these keys pass through "12" to "120".
        // Only the last text heard is checked, not how many calls the way back made.
        QTest::keyClicks(edit, QStringLiteral("20"));
        QCOMPARE(ctrl.text(), QStringLiteral("120"));
        QCOMPARE(heard.last(), QStringLiteral("120"));
        QCOMPARE(field->error(), QString());
        QCOMPARE(VelkoTextField::refusedIn(&page), nullptr);

        // A text the program sets replaces a refused one and its message.
        QTest::keyClicks(edit, QStringLiteral("-"));
        // The entry now reads "120-", which is refused, so the controller stays at the last
        // accepted number.
        QCOMPARE(ctrl.text(), QStringLiteral("120"));
        // Set through the controller and not typed, to show that the field follows it even while
        // it holds a refused text.
        ctrl.setText(QStringLiteral("7"));
        QCOMPARE(edit->text(), QStringLiteral("7"));
        QCOMPARE(field->error(), QString());
        QVERIFY(field->validate());
    }

    // An amount keypad refuses a press that makes no amount, with its message; nobody is called.
    void keypadRefusesAPress_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("after"); // the entry; unchanged when refused
        QTest::addColumn<QString>("message"); // empty when taken
        QTest::newRow("a digit") << "money"
                                 << "12"
                                 << "5"
                                 << "125" << QString();
        QTest::newRow("a second point") << "money"
                                        << "12.5"
                                        << "."
                                        << "12.5" << tr_("amount_not_a_number");
        // The press would make "12.501". Trailing zeros count as places, so "12.50" is already
        // full.
        QTest::newRow("a third place") << "money"
                                       << "12.50"
                                       << "1"
                                       << "12.50" << tr_("amount_too_many_places").arg(2);
        // The press would make 9999999990, ten times the most allowed, so the entry keeps its nine
        // digits.
        QTest::newRow("beyond the most") << "money"
                                         << "999999999"
                                         << "0"
                                         << "999999999" << tr_("amount_out_of_range").arg("0", "999999999");
        QTest::newRow("a point on a quantity") << "quantity"
                                               << "3"
                                               << "."
                                               << "3" << tr_("amount_whole_number");
        // Clearing leaves an empty entry and counts as taken, so both the text and the message are
        // empty.
        QTest::newRow("clear always") << "percent"
                                      << "12"
                                      << "C" << QString() << QString();
    }
    void keypadRefusesAPress()
    {
        QFETCH(QString, kind);
        QFETCH(QString, start);
        QFETCH(QString, key);
        QFETCH(QString, after);
        QFETCH(QString, message);
        // Created before the press so that it is in place to catch the message.
        RecordingUiHook ui;
        QStringList calls;
        KeyGrid grid([&calls](const QString &t) { calls << t; }, start, KeyGrid::ByRatio);
        grid.setAmountInput(inputOf(kind));
        grid.resize(300, 400);
        grid.show();
        // The tap goes through the window, so the grid has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        tapThroughWindow(grid.key(key));
        QCOMPARE(grid.text(), after);
        // A taken press calls the listener once with the new entry, a refused one not at all.
        // After a clear the list holds one empty string, which is not the same as an empty list.
        QCOMPARE(calls, message.isEmpty() ? QStringList {after} : QStringList {});
        // The mirror of the check above: each press yields either a call or a message, never both.
        QCOMPARE(ui.messages, message.isEmpty() ? QStringList {} : QStringList {message});
    }
};

// The test class is declared in a .cpp, so its moc output has to be included after it.
TAVIKORN_TEST_MAIN(TestAmountInput)
#include "tst_amountinput.moc"
