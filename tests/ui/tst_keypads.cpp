#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "ui/controls/KeyGrid.h"
#include "ui/controls/KeyPadKey.h"
#include "ui/controls/VelkoKeyPad.h"
#include "ui/controls/VelkoKeyPad1.h"
#include "ui/controls/VelkoKeyPadNew.h"
#include "ui/host/ThemeApplier.h"
#include "ui/theme/ColorHelper.h"

#include <QGuiApplication>
#include <QScrollArea>
#include <QVBoxLayout>

// The three keypads as a cashier uses them: real taps on shown keys, and what each hands on.
class TestKeypads : public QObject, public ScreenFixture
{
    Q_OBJECT

    QVBoxLayout *column = nullptr;
    QStringList calls;

    void showScreen(QSize size)
    {
        screen->resize(size);
        column = new QVBoxLayout(screen.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    }

    // The keypad of that kind in the screen, with its taps recorded in `calls`.
    QWidget *makePad(const QString &kind, const QString &text)
    {
        auto record = [this](const QString &t) { calls << t; };
        QWidget *pad = nullptr;
        if (kind == u"pad")
            pad = new VelkoKeyPad(false, record, text);
        else if (kind == u"new")
            pad = new VelkoKeyPadNew(record, text);
        else
            pad = new VelkoKeyPad1(record, text);
        column->addWidget(pad);
        column->addStretch(1);
        settle();
        return pad;
    }

    static KeyPadKey *keyOf(QWidget *pad, const QString &label)
    {
        if (auto *p = qobject_cast<VelkoKeyPad *>(pad))
            return p->key(label);
        if (auto *p = qobject_cast<VelkoKeyPadNew *>(pad))
            return p->key(label);
        return qobject_cast<VelkoKeyPad1 *>(pad)->key(label);
    }

    static QString textOf(QWidget *pad)
    {
        if (auto *p = qobject_cast<VelkoKeyPad *>(pad))
            return p->text();
        if (auto *p = qobject_cast<VelkoKeyPadNew *>(pad))
            return p->text();
        return qobject_cast<VelkoKeyPad1 *>(pad)->text();
    }

    static QColor colourInside(QWidget *key)
    {
        // A corner of the cell, away from the label.
        return key->grab().toImage().pixelColor(3, 3);
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Screen));
        calls.clear();
    }
    void cleanup()
    {
        column = nullptr;
        tearDown();
        ThemeApplier::apply(false);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        AppLocalizations::load(QStringLiteral("en"));
    }

    void presses_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("keys"); // "<back>": the back key
        QTest::addColumn<QStringList>("expected"); // the text handed on after each tap
        for (const char *kind : {"pad", "new", "one"}) {
            const QString k = QString::fromLatin1(kind);
            QTest::addRow("%s: point on a point stays and still calls back", kind)
                << k << "12.5" << QStringList {"."} << QStringList {"12.5"};
            QTest::addRow("%s: clear on empty calls back", kind) << k << "" << QStringList {"C"} << QStringList {""};
            QTest::addRow("%s: leading zeros kept", kind)
                << k << "" << QStringList {"0", "0", "5"} << QStringList {"0", "00", "005"};
            QTest::addRow("%s: point alone", kind) << k << "" << QStringList {"."} << QStringList {"."};
            QTest::addRow("%s: clear then a digit", kind)
                << k << "3.5" << QStringList {"C", "7"} << QStringList {"", "7"};
        }
        QTest::newRow("one: back on empty") << "one"
                                            << "" << QStringList {"<back>"} << QStringList {""};
        QTest::newRow("one: back on one character") << "one"
                                                    << "5" << QStringList {"<back>"} << QStringList {""};
        QTest::newRow("one: back on 12.5") << "one"
                                           << "12.5" << QStringList {"<back>", "<back>"} << QStringList {"12.", "12"};
        QTest::newRow("one: double zero on 5") << "one"
                                               << "5" << QStringList {"00"} << QStringList {"500"};
        QTest::newRow("one: double zero on empty") << "one"
                                                   << "" << QStringList {"00"} << QStringList {"00"};
    }
    void presses()
    {
        QFETCH(QString, kind);
        QFETCH(QString, start);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, expected);
        showScreen(QSize(600, 1000));
        QWidget *pad = makePad(kind, start);
        for (const QString &label : keys) {
            KeyPadKey *key = keyOf(pad, label == u"<back>" ? tr_("btn_back") : label);
            QVERIFY2(key, qPrintable(label));
            QVERIFY(key->isVisible());
            tapThroughWindow(key);
        }
        QCOMPARE(calls, expected);
        QCOMPARE(textOf(pad), expected.last());
    }

    void keyLooks()
    {
        showScreen(QSize(600, 1000));
        auto *pad = qobject_cast<VelkoKeyPad *>(makePad("pad", ""));
        auto *one = new VelkoKeyPad1({}, "");
        column->insertWidget(1, one);
        settle();
        QCOMPARE(pad->keys(), KeyGrid::keys());
        for (const QString &label : pad->keys()) {
            QVERIFY(pad->key(label)->isBold());
            QVERIFY(pad->key(label)->height() >= KeyPadKey::MIN_HEIGHT);
        }
        for (const QString &label : one->keys())
            QVERIFY(!one->key(label)->isBold());
        // Thin lines between the cells: one unit between 7 and 8, and between 7 and 4.
        const QRect seven = pad->key("7")->geometry();
        QCOMPARE(pad->key("8")->geometry().left(), seven.right() + 2);
        QCOMPARE(pad->key("4")->geometry().top(), seven.bottom() + 2);
        QCOMPARE(pad->grid()->grab().toImage().pixelColor(seven.right() + 1, seven.center().y()),
            ColorHelper::theme().divider);
        QCOMPARE(pad->key("7")->focusPolicy(), Qt::NoFocus);
    }

    void hideDot_data()
    {
        QTest::addColumn<bool>("hideDot");
        QTest::addColumn<QStringList>("lastRow");
        QTest::newRow("shown") << false << QStringList {"0", ".", "00"};
        QTest::newRow("hidden") << true << QStringList {"0", "00"};
    }
    void hideDot()
    {
        QFETCH(bool, hideDot);
        QFETCH(QStringList, lastRow);
        showScreen(QSize(600, 1000));
        auto *pad = new VelkoKeyPad1([this](const QString &t) { calls << t; }, "", hideDot);
        column->addWidget(pad);
        settle();
        QCOMPARE(pad->keys().size(), hideDot ? 11 : 12);
        QCOMPARE(pad->key(".") == nullptr, hideDot);
        const auto all = pad->findChildren<KeyPadKey *>();
        QCOMPARE(all.size(), pad->keys().size() + 2);
        int bottom = 0;
        for (KeyPadKey *k : all)
            bottom = qMax(bottom, k->geometry().top());
        QList<KeyPadKey *> row;
        for (KeyPadKey *k : all)
            if (k->geometry().top() == bottom)
                row.append(k);
        std::sort(row.begin(), row.end(), [](KeyPadKey *a, KeyPadKey *b) { return a->x() < b->x(); });
        QStringList labels;
        for (KeyPadKey *k : row) {
            labels << k->text();
            QVERIFY(qAbs(k->width() - pad->width() / int(lastRow.size())) <= 2);
        }
        QCOMPARE(labels, lastRow);
        // The top row: clear and back, each half the width.
        QVERIFY(qAbs(pad->key("C")->width() - pad->width() / 2) <= 1);
        QCOMPARE(pad->backLabel(), tr_("btn_back"));
        QCOMPARE(pad->key(pad->backLabel())->y(), pad->key("C")->y());
        // Rows of equal height fill the pad.
        QVERIFY(qAbs(pad->key("C")->height() - pad->key("0")->height()) <= 1);
        QVERIFY(pad->height() - (pad->key("0")->geometry().bottom() + 1) <= 1);
    }

    void buttonColour_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("given"); // invalid: none
        QTest::newRow("none, light") << false << QColor();
        QTest::newRow("none, dark") << true << QColor();
        QTest::newRow("page background") << false << ColorHelper::color(ColorHelper::BGCLR);
        QTest::newRow("dark colour") << false << ColorHelper::color(ColorHelper::DARKBASECLR);
    }
    void buttonColour()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, given);
        ThemeApplier::apply(dark);
        showScreen(QSize(600, 1000));
        auto *pad = new VelkoKeyPad1({}, "", false, given.isValid() ? std::optional<QColor>(given) : std::nullopt);
        column->addWidget(pad);
        settle();
        const QColor expected = given.isValid() ? given : ColorHelper::theme().primary;
        QCOMPARE(pad->btnBg(), expected);
        const auto all = pad->findChildren<KeyPadKey *>();
        QCOMPARE(all.size(), 14);
        for (KeyPadKey *k : all)
            QCOMPARE(colourInside(k), expected);
    }

    void padHeight_data()
    {
        QTest::addColumn<QSize>("screenSize");
        QTest::addColumn<bool>("isScroll");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("portrait, fixed") << QSize(600, 1000) << false << 840 << false;
        QTest::newRow("portrait, scrolling") << QSize(600, 1000) << true << 800 << false;
        QTest::newRow("wide landscape, scrolling") << QSize(1600, 700) << true << 700 << true;
        QTest::newRow("wide landscape, fixed") << QSize(1600, 700) << false << 740 << false;
    }
    void padHeight()
    {
        QFETCH(QSize, screenSize);
        QFETCH(bool, isScroll);
        QFETCH(int, height);
        QFETCH(bool, scrolls);
        showScreen(screenSize);
        auto *pad = new VelkoKeyPad(isScroll, {}, "");
        if (height <= screenSize.height()) {
            column->addWidget(pad);
            column->addStretch(1);
        } else {
            // Taller than the window: in a holder it may overflow, as a dialog's body would be.
            auto *holder = new QWidget;
            pad->setParent(holder);
            column->addWidget(holder, 1);
        }
        settle();
        QCOMPARE(pad->sizeHint().height(), height);
        if (height > screenSize.height())
            pad->resize(screenSize.width(), height);
        settle();
        QCOMPARE(pad->height(), height);
        QCOMPARE(pad->isPortrait(), screenSize.width() <= screenSize.height());
        QCOMPARE(pad->scrollArea() != nullptr, isScroll);
        QCOMPARE(pad->grid()->cellRatio(), pad->isPortrait() ? 1.5 : 1.7);

        const QPoint before = pad->grid()->mapTo(pad, QPoint(0, 0));
        QWheelEvent wheel(QPointF(pad->width() / 2, 20), pad->mapToGlobal(QPointF(pad->width() / 2, 20)), QPoint(),
            QPoint(0, -480), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QWidget *target = pad->scrollArea() ? pad->scrollArea()->viewport() : static_cast<QWidget *>(pad->key("7"));
        QCoreApplication::sendEvent(target, &wheel);
        settle();
        const QPoint after = pad->grid()->mapTo(pad, QPoint(0, 0));
        QCOMPARE(after != before, scrolls);
    }

    void rightToLeftKeepsTheOrder()
    {
        AppLocalizations::load(QStringLiteral("ar"));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        screen->setLayoutDirection(Qt::RightToLeft);
        showScreen(QSize(600, 1000));
        auto *pad = new VelkoKeyPad(false, {}, "");
        auto *fill = new VelkoKeyPadNew({}, "");
        auto *one = new VelkoKeyPad1({}, "");
        column->addWidget(pad);
        column->addWidget(fill);
        column->addWidget(one);
        settle();
        for (QWidget *p : {static_cast<QWidget *>(pad), static_cast<QWidget *>(fill), static_cast<QWidget *>(one)}) {
            QVERIFY(keyOf(p, "7")->x() < keyOf(p, "8")->x());
            QVERIFY(keyOf(p, "8")->x() < keyOf(p, "9")->x());
            QVERIFY(keyOf(p, "1")->x() < keyOf(p, "3")->x());
            QVERIFY(keyOf(p, "7")->y() < keyOf(p, "1")->y());
        }
        QVERIFY(one->key("C")->x() < one->key(tr_("btn_back"))->x());
        // The back key still answers under its Arabic label.
        auto *counted = new VelkoKeyPad1([this](const QString &t) { calls << t; }, "25");
        column->addWidget(counted);
        settle();
        tapThroughWindow(counted->key(tr_("btn_back")));
        QCOMPARE(calls, QStringList {"2"});
    }
};

TAVIKORN_TEST_MAIN(TestKeypads)
#include "tst_keypads.moc"
