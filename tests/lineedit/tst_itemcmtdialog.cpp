/*
 * Drives the preset comment chooser with taps on the window and checks what its task hands back:
 * the chosen texts joined by commas plus the whole list with its flags, or nothing after a
 * dismissal. The tests open the dialog through open(), tap rows and the submit button, and call
 * finish() to run the task to its end. The task member is the state they share: open() fills it,
 * finish() empties it, and cleanup() ends whatever a test left running before the screen is torn
 * down.
 */
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "lineedit/ItemCmtDialog.h"
#include "ui/controls/VelkoButton.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Flags apply in list order and a short list leaves the rest unselected: {true} marks only "Less
// spicy", {} marks none.
QList<ItemCmtPojo> threeComments(std::initializer_list<bool> selected)
{
    QList<ItemCmtPojo> list;
    const char *texts[] = {"Less spicy", "No onion", "Extra cheese"};
    auto flag = selected.begin();
    for (int i = 0; i < 3; ++i) {
        ItemCmtPojo c;
        c.id = QString::number(i + 1);
        c.comment = QString::fromLatin1(texts[i]);
        // The end check comes first, so a used-up list is not read.
        c.selected = flag != selected.end() && *flag++;
        list.append(c);
    }
    return list;
}

} // namespace

// The preset comment chooser, tapped row by row.
class TestItemCmtDialog : public QObject, public ScreenFixture
{
    Q_OBJECT

    std::optional<QCoro::Task<std::optional<ItemCmtDialog::Result>>> task;

    ItemCmtDialog *open(const QList<ItemCmtPojo> &list)
    {
        // The task has to be kept while the test taps, because the dialog's result arrives through
        // it later.
        task.emplace(ItemCmtDialog::open(screen.get(), list));
        settle();
        return topDialog() ? qobject_cast<ItemCmtDialog *>(topDialog()->part()) : nullptr;
    }

    std::optional<ItemCmtDialog::Result> finish()
    {
        // Moving out leaves a spent task behind; the reset empties the optional so that cleanup()
        // does not try to finish it again.
        auto result = runTask(std::move(*task));
        task.reset();
        return result;
    }

private slots:
    void init() { QVERIFY(setUp(Screen)); }
    void cleanup()
    {
        finishDialogTask(task);
        tearDown();
    }

    void submitHandsBackTheChoiceInListOrder_data()
    {
        QTest::addColumn<QList<int>>("taps"); // rows, in tap order
        QTest::addColumn<QString>("selcmt");
        QTest::addColumn<QList<bool>>("flags");
        QTest::newRow("first and third") << QList<int> {0, 2} << "Less spicy,Extra cheese"
                                         << QList<bool> {true, false, true};
        QTest::newRow("third, then first")
            << QList<int> {2, 0} << "Less spicy,Extra cheese" << QList<bool> {true, false, true};
        QTest::newRow("none") << QList<int> {} << "" << QList<bool> {false, false, false};
        QTest::newRow("one tapped twice") << QList<int> {1, 1} << "" << QList<bool> {false, false, false};
    }
    void submitHandsBackTheChoiceInListOrder()
    {
        QFETCH(QList<int>, taps);
        QFETCH(QString, selcmt);
        QFETCH(QList<bool>, flags);
        ItemCmtDialog *dlg = open(threeComments({}));
        QVERIFY(dlg);
        for (int row : taps) {
            tapThroughWindow(dlg->row(row));
            settle();
        }
        // The tick label exists only in a selected row, so finding it or not is the flag itself.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(bool(dlg->row(i)->findChild<QLabel *>(QStringLiteral("itemCmtTick"))), flags.at(i));
        tapThroughWindow(dlg->submitButton());
        const auto result = finish();
        QVERIFY(result);
        QCOMPARE(result->selcmt, selcmt);
        QCOMPARE(result->list.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(result->list.at(i).selected, flags.at(i));
    }

    // Toggles made before the dialog is closed without submit are dropped.
    void dismissedHandsBackNothing()
    {
        ItemCmtDialog *dlg = open(threeComments({true}));
        // Row 0 starts selected, so this tap clears it and the next one selects row 1, which
        // leaves "No onion" alone.
        tapThroughWindow(dlg->row(0));
        tapThroughWindow(dlg->row(1));
        settle();
        QCOMPARE(dlg->choice().selcmt(), u"No onion"_qs);
        // A tap 2 pixels in from the dialog's corner closes it without a submit.
        tapThroughWindow(topDialog(), QPoint(2, 2));
        QCOMPARE(finish(), std::nullopt);
    }

    void emptyListShowsOnlySubmit()
    {
        ItemCmtDialog *dlg = open({});
        // With no comments there is neither a scroll area nor a row, and both getters answer null.
        QVERIFY(!dlg->scrollArea());
        QVERIFY(!dlg->row(0));
        tapThroughWindow(dlg->submitButton());
        const auto result = finish();
        QVERIFY(result);
        QCOMPARE(result->selcmt, QString());
        QVERIFY(result->list.isEmpty());
    }

    // Many comments scroll inside a card that stays on the screen.
    void longListScrolls()
    {
        QList<ItemCmtPojo> many;
        for (int i = 0; i < 40; ++i) {
            ItemCmtPojo c;
            c.id = QString::number(i);
            c.comment = QStringLiteral("Comment %1").arg(i);
            many.append(c);
        }
        ItemCmtDialog *dlg = open(many);
        QVERIFY(wholeInWindow(dlg));
        QVERIFY(dlg->scrollArea()->verticalScrollBar()->maximum() > 0);
        // One pixel is allowed for rounding of the 40 per cent width.
        QVERIFY(dlg->width() >= screen->width() * 0.4 - 1);
    }
};

TAVIKORN_TEST_MAIN(TestItemCmtDialog)
#include "tst_itemcmtdialog.moc"
