// The home screen's "open cash drawer" entry: the drawer pulse on the cash printer, or the message
// that the cash printer is off.
#include "CashPrintFixture.h"
#include "TestMain.h"
#include "app/AppScope.h"
#include "home/HomeScreen.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

class TestCashDrawerEntry : public QObject
{
    Q_OBJECT

    // Opens the more menu and picks the entry once the menu is up.
    static void choose(HomeScreen &home, const QString &entry)
    {
        QPushButton *more = nullptr;
        for (QPushButton *b : home.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("⋮"))
                more = b;
        QVERIFY(more);
        bool picked = false;
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *a : menu->actions())
                if (a->text() == entry) {
                    picked = true;
                    a->trigger();
                }
            menu->close();
        });
        more->click();
        QVERIFY(picked);
    }

private slots:
    void pulsesTheDrawer_data()
    {
        QTest::addColumn<bool>("cashPrinterOn");
        QTest::newRow("cash printer on") << true;
        QTest::newRow("cash printer off") << false;
    }

    void pulsesTheDrawer()
    {
        QFETCH(bool, cashPrinterOn);
        CashPrintFixture f;
        f.useCashPrinter("1");
        CashPrintFixture::set("cashprinter", cashPrinterOn);
        AppScope scope;
        HomeScreen home(scope);
        home.resize(1000, 800);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        // The screen's own start-up may say something too.
        const QString off = QStringLiteral("The cash printer is disabled");
        choose(home, QStringLiteral("Open cash drawer"));
        if (cashPrinterOn) {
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
