#include "FakeClock.h"
#include "TestMain.h"
#include "core/BarcodeKeyboardListener.h"

#include <QWidget>

// Keys go through the window as the window system delivers them, to a focus widget that
// ignores them, so each press also propagates up through its parents.
class TestBarcodeListener : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<QWidget> window;
    QStringList scans;
    std::unique_ptr<BarcodeKeyboardListener> listener;

    QWindow *handle() { return window->windowHandle(); }
    void key(Qt::Key k, int gapMs = 20)
    {
        env->clock->advance(gapMs);
        QTest::keyClick(handle(), k);
    }
    void type(const QString &digits, int gapMs = 20)
    {
        for (QChar c : digits)
            key(Qt::Key(c.unicode()), gapMs);
    }
    QStringList delivered()
    {
        QCoreApplication::processEvents();
        return scans;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        scans.clear();
        window = std::make_unique<QWidget>();
        auto *middle = new QWidget(window.get());
        auto *focus = new QWidget(middle);
        focus->setFocusPolicy(Qt::StrongFocus);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        focus->setFocus();
        listener = std::make_unique<BarcodeKeyboardListener>([this](const QString &s) { scans << s; });
    }
    void cleanup()
    {
        listener.reset();
        window.reset();
        env.reset();
    }

    void scan_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("pause");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("enterGap");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quick burst") << "8901" << 0 << "" << 20 << "8901";
        QTest::newRow("pause before Enter") << "8901" << 0 << "" << 150 << "";
        QTest::newRow("gap in the middle restarts") << "8" << 150 << "901" << 20 << "901";
        QTest::newRow("gap of exactly the limit keeps") << "89" << 100 << "01" << 100 << "8901";
        QTest::newRow("Enter alone") << "" << 0 << "" << 20 << "";
    }
    void scan()
    {
        QFETCH(QString, first);
        QFETCH(int, pause);
        QFETCH(QString, second);
        QFETCH(int, enterGap);
        QFETCH(QString, expected);
        type(first);
        if (!second.isEmpty()) {
            key(Qt::Key(second.at(0).unicode()), pause);
            type(second.mid(1));
        }
        key(Qt::Key_Return, enterGap);
        QCOMPARE(delivered(), QStringList {expected});
    }

    void shiftKeypadEnterAndKeyUpAddNothing()
    {
        type("12");
        key(Qt::Key_Shift);
        env->clock->advance(20);
        QTest::keyRelease(handle(), Qt::Key_7);
        key(Qt::Key_Enter); // the keypad Enter does not end a scan
        QCOMPARE(delivered(), QStringList {});
        key(Qt::Key_Return);
        QCOMPARE(delivered(), QStringList {"12"});
    }

    void twoScansInARow()
    {
        type("123");
        key(Qt::Key_Return);
        type("45");
        key(Qt::Key_Return);
        QCOMPARE(delivered(), (QStringList {"123", "45"}));
    }

    void stopsListeningWhenDestroyed()
    {
        type("9");
        listener.reset();
        key(Qt::Key_Return);
        QCOMPARE(delivered(), QStringList {});
    }
};

TAVIKORN_TEST_MAIN(TestBarcodeListener)
#include "tst_barcodelistener.moc"
