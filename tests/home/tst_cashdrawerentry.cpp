// The home screen's "open cash drawer" entry: the drawer pulse on the cash printer, or the message
// that the cash printer is off.
#include "CashPrintFixture.h"
#include "TestMain.h"
#include "app/AppObjects.h"
#include "home/HomeScreen.h"

#include <QMenu>
#include <memory>

class TestCashDrawerEntry : public QObject
{
    Q_OBJECT

private slots:
    void pulsesTheDrawer_data()
    {
        QTest::addColumn<bool>("cashPrinterOn");
        QTest::newRow("cash printer on") << true;
        QTest::newRow("cash printer off") << false;
    }

    // Runs the entry through a real home screen and its menu, so the wiring from the action to the
    // printer is covered too.
    void pulsesTheDrawer()
    {
        QFETCH(bool, cashPrinterOn);
        CashPrintFixture f;
        f.useCashPrinter("1");
        // The printer is set up first and then switched, so the two rows differ by this setting
        // alone.
        CashPrintFixture::set("cashprinter", cashPrinterOn);
        AppObjects scope;
        HomeScreen home(scope);
        home.resize(1000, 800);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        // The screen's own start-up may say something too.
        const QString off = QStringLiteral("The cash printer is disabled");
        // The test owns the menu it is given. The entry found below belongs to it, so the menu has
        // to outlive the trigger.
        std::unique_ptr<QMenu> menu(home.moreMenu());
        QAction *entry = nullptr;
        for (QAction *a : menu->actions())
            if (a->data() == QStringLiteral("open_drawer"))
                entry = a;
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("Open cash drawer"));
        entry->trigger();
        if (cashPrinterOn) {
            // The job may reach the fake printer after trigger() has returned, so its arrival is
            // waited for.
            QTRY_COMPARE(f.printer->jobs().size(), 1);
            QCOMPARE(f.printer->jobs().first(), QByteArray::fromHex("1b40 1b70303330"));
            QVERIFY(!f.ui.messages.contains(off));
        } else {
            QTRY_VERIFY(f.ui.messages.contains(off));
            QCOMPARE(f.printer->accepted(), 0);
        }
    }
};

TAVIKORN_TEST_MAIN(TestCashDrawerEntry)
#include "tst_cashdrawerentry.moc"
