/*
 * Opens the item status dialog over a test screen, taps its buttons through the window and checks
 * what the awaited task returns. openOver starts the dialog and keeps its task in a member, which
 * the test then either runs to its result or finishes unanswered. A spent task is reset so that
 * cleanup does not handle it again.
 */
#include "ScreenFixture.h"
#include "core/AppLocalizations.h"
#include "core/OutletHelper.h"
#include "dinein/ItemStatusDialog.h"

#include <QLabel>
#include <QPushButton>

// The kitchen status of a sent line, moved on by tapping as staff would.
class TestItemStatusDialog : public QObject, public ScreenFixture
{
    Q_OBJECT
    std::optional<QCoro::Task<std::optional<QString>>> task;

    // The task has to stay alive while the dialog is open, hence the member. The result is null
    // when the top dialog is of another kind.
    ItemStatusDialog *openOver(const QString &status)
    {
        task.emplace(ItemStatusDialog::open(screen.get(), u"Paneer tikka"_qs, status));
        settle();
        return topDialogPart<ItemStatusDialog>();
    }

private slots:
    void init() { QVERIFY(setUp(Screen)); }
    void cleanup()
    {
        // The dialog goes before the screen it was opened over.
        finishDialogTask(task);
        tearDown();
    }

    // Statuses run 0, 1, 4, 2, not in numeric order, and only later ones are offered: from "1"
    // these are "4" and "2". An unknown status is treated like "0".
    void movesOnlyForward_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("new") << u"0"_qs << QStringList {"1", "4", "2"};
        QTest::newRow("preparing") << u"1"_qs << QStringList {"4", "2"};
        QTest::newRow("prepared") << u"4"_qs << QStringList {"2"};
        QTest::newRow("served") << u"2"_qs << QStringList {};
        QTest::newRow("unknown") << QString() << QStringList {"1", "4", "2"};
    }
    void movesOnlyForward()
    {
        QFETCH(QString, current);
        QFETCH(QStringList, offered);
        for (const QString &code : {u"0"_qs, u"1"_qs, u"4"_qs, u"2"_qs}) {
            // Each code needs a dialog of its own, because an accepted tap closes it.
            ItemStatusDialog *dialog = openOver(current);
            QVERIFY(dialog);
            QPushButton *button = dialog->button(code);
            QVERIFY(button);
            QCOMPARE(button->text(), OutletHelper::getItemStatusTxt(code).toUpper());
            // A reached status carries the tick.
            QCOMPARE(button->icon().isNull(), offered.contains(code));
            tapThroughWindow(button);
            settle();
            if (offered.contains(code)) {
                QVERIFY2(!topDialog(), qPrintable(code));
                QCOMPARE(runTask(std::move(*task)), std::optional<QString>(code));
                task.reset();
            } else {
                // Tapping a reached status leaves the same dialog open with its task pending, so
                // the loop must finish it before opening the next.
                QVERIFY2(topDialogPart<ItemStatusDialog>() == dialog, qPrintable(code));
                finishDialogTask(task);
            }
        }
    }

    void showsTheItemUnderTheHeader()
    {
        ItemStatusDialog *dialog = openOver(u"1"_qs);
        QVERIFY(dialog);
        auto *name = dialog->findChild<QLabel *>("itemStatusName");
        QVERIFY(name);
        QCOMPARE(name->text(), QString("Paneer tikka"));
        auto *title = dialog->findChild<QLabel *>("velkoAppBarTitle");
        QVERIFY(title);
        QCOMPARE(title->text(), tr_("update_status"));
    }

    void closesWithoutAResult_data() { dismissRows(); }
    void closesWithoutAResult()
    {
        QFETCH(QString, press);
        ItemStatusDialog *dialog = openOver(u"0"_qs);
        QVERIFY(dialog);
        tapDismiss(press, dialog);
        QVERIFY(!topDialog());
        // Dismissing gives no value at all, which a caller can tell apart from the status "0".
        QCOMPARE(runTask(std::move(*task)), std::nullopt);
        task.reset();
    }
};

TAVIKORN_TEST_MAIN(TestItemStatusDialog)
#include "tst_itemstatusdialog.moc"
