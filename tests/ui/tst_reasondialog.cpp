#include "ScreenFixture.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/dialogs/ReasonDialog.h"

#include <QLabel>
#include <QListWidget>

// The cancellation reason picker: the tapped reason's text, nothing from a tap outside.
class TestReasonDialog : public QObject, ScreenFixture
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(setUp(Screen)); }
    void cleanup() { tearDown(); }

    void answersTheTappedText_data()
    {
        QTest::addColumn<int>("row"); // -1: outside
        QTest::addColumn<QString>("reason");
        QTest::newRow("first") << 0 << "Kitchen is too busy";
        QTest::newRow("last") << 2 << "Other";
        QTest::newRow("outside") << -1 << "";
    }
    void answersTheTappedText()
    {
        QFETCH(int, row);
        QFETCH(QString, reason);
        const QStringList reasons {"Kitchen is too busy", "Item not available", "Other"};
        auto task = ReasonDialog::open(screen.get(), reasons);
        auto *picker = topDialogPart<PickListDialog>();
        QVERIFY(picker);
        QCOMPARE(picker->findChild<QLabel *>()->text(), tr_("select_reason"));
        QListWidget *list = picker->list();
        QCOMPARE(list->count(), 3);
        for (int i = 0; i < reasons.size(); ++i)
            QCOMPARE(list->item(i)->text(), reasons.at(i));
        if (row < 0)
            tapThroughWindow(topDialog(), QPoint(2, 2));
        else
            tapThroughWindow(list->viewport(), list->visualItemRect(list->item(row)).center());
        const std::optional<QString> picked = runTask(std::move(task));
        QCOMPARE(picked.has_value(), row >= 0);
        QCOMPARE(picked.value_or(QString()), reason);
    }

    // Without reasons only the title shows; a tap outside answers nothing.
    void noReasonsShowsTheTitleAlone()
    {
        auto task = ReasonDialog::open(screen.get(), {});
        auto *picker = topDialogPart<PickListDialog>();
        QVERIFY(picker);
        QVERIFY(!picker->list()->isVisible());
        tapThroughWindow(topDialog(), QPoint(2, 2));
        QCOMPARE(runTask(std::move(task)), std::nullopt);
    }
};

TAVIKORN_TEST_MAIN(TestReasonDialog)
#include "tst_reasondialog.moc"
