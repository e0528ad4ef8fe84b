#include "FakeClock.h"
#include "TestMain.h"
#include "WedgeKeys.h"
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
    std::unique_ptr<WedgeKeys> keys;
    // Whether the keys carry the moment they were pressed; without it the clock times their arrival.
    bool stamped = true;

    QWindow *handle() { return window->windowHandle(); }
    void key(Qt::Key k, int gapMs = 20)
    {
        const QString text = k == Qt::Key_Return || k == Qt::Key_Enter ? u"\r"_qs
            : k <= 255                                                  ? QString(QChar(k))
                                                                        : QString();
        if (stamped)
            keys->key(k, text, gapMs, gapMs);
        else
            keys->unstamped(k, text, gapMs);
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
        keys = std::make_unique<WedgeKeys>(handle(), *env->clock);
        stamped = true;
        listener = std::make_unique<BarcodeKeyboardListener>([this](const QString &s) { scans << s; });
    }
    void cleanup()
    {
        listener.reset();
        keys.reset();
        window.reset();
        env.reset();
    }

    void scan_data()
    {
        QTest::addColumn<bool>("withStamps");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("pause");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("enterGap");
        QTest::addColumn<QString>("expected");
        for (const bool withStamps : {true, false}) {
            const char *kind = withStamps ? "stamped" : "unstamped";
            QTest::addRow("%s: quick burst", kind) << withStamps << "8901" << 0 << "" << 20 << "8901";
            QTest::addRow("%s: pause before Enter", kind) << withStamps << "8901" << 0 << "" << 150 << "";
            QTest::addRow("%s: gap in the middle restarts", kind) << withStamps << "8" << 150 << "901" << 20 << "901";
            QTest::addRow("%s: gap of exactly the limit keeps", kind)
                << withStamps << "89" << 100 << "01" << 100 << "8901";
            QTest::addRow("%s: Enter alone", kind) << withStamps << "" << 0 << "" << 20 << "";
        }
    }
    void scan()
    {
        QFETCH(bool, withStamps);
        stamped = withStamps;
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

    // The presses decide, not when the event loop got to them: a person typing while every
    // keystroke keeps the window busy, and a scanner whose keys wait behind that work.
    void pressTimesDecide_data()
    {
        QTest::addColumn<int>("pressGap");
        QTest::addColumn<int>("handledGap");
        QTest::addColumn<QString>("expected");
        QTest::newRow("typed, handled back to back") << 180 << 0 << "";
        QTest::newRow("typed, handled as pressed") << 180 << 180 << "";
        QTest::newRow("scanned, each key handled late") << 20 << 400 << "8901";
        QTest::newRow("scanned, handled back to back") << 20 << 0 << "8901";
    }
    void pressTimesDecide()
    {
        QFETCH(int, pressGap);
        QFETCH(int, handledGap);
        QFETCH(QString, expected);
        keys->type(u"8901"_qs, pressGap, handledGap);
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
