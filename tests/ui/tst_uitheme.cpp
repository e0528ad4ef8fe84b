/*
 * Checks colour choice, hex colour parsing, dialog sizing, theme contents and customer suggestion
 * matching against fixed expected results. Most checks are table-driven: a data slot declares
 * typed columns and named rows, then its matching test slot runs once per row, fetches the columns
 * and compares them with what the helper returns. The theme check has no table and runs once. The
 * tests share no state, so rows can be added or reordered freely.
 */
#include "TestMain.h"
#include "customers/CustomerSuggestions.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

// Qt Test finds the private slots through the meta-object and pairs each test with the slot of the
// same name plus "_data", so rename both together. Because a Q_OBJECT class is defined in a .cpp,
// the moc output has to be included at the end.
class TestUiTheme : public QObject
{
    Q_OBJECT
private slots:
    void itemColor_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("style");
        QTest::addColumn<uint>("argb");
        QTest::newRow("single 0") << 0 << "singlecolor" << uint(0xFF979797);
        QTest::newRow("single 7") << 7 << "singlecolor" << uint(0xFF979797);
        QTest::newRow("multi 0") << 0 << "multi" << uint(0xFF4CAF50);
        QTest::newRow("multi 7") << 7 << "multi" << uint(ColorHelper::BASECLR);
        // The palette repeats every ten positions: 10 gives the colour of 0, and 19 gives that of
        // index 9.
        QTest::newRow("multi 10 repeats") << 10 << "multi" << uint(0xFF4CAF50);
        QTest::newRow("multi 19") << 19 << "multi" << uint(0xFF512DA8);
        // Style matching is case-sensitive: the capital S must not select the single grey.
        QTest::newRow("other style") << 1 << "Singlecolor" << uint(0xFF03A9F4);
        // C++ gives -1 % 10 = -1, so a bare remainder would index outside the palette; -1 is
        // expected to wrap to the last colour, as for 19.
        QTest::newRow("negative stays in range") << -1 << "multi" << uint(0xFF512DA8);
    }
    void itemColor()
    {
        QFETCH(int, position);
        QFETCH(QString, style);
        QFETCH(uint, argb);
        QCOMPARE(ColorHelper::itemColor(position, style).rgba(), QRgb(argb));
    }

    void convertStringToColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("some");
        QTest::addColumn<uint>("argb");
        QTest::newRow("#FF5722") << "#FF5722" << true << uint(0xFFFF5722);
        // Six digits get an opaque FF alpha; eight digits are read as alpha first, so 80009688
        // keeps alpha 80.
        QTest::newRow("FF5722") << "FF5722" << true << uint(0xFFFF5722);
        QTest::newRow("#009688") << "#009688" << true << uint(ColorHelper::BASECLR);
        QTest::newRow("FF009688") << "FF009688" << true << uint(ColorHelper::BASECLR);
        QTest::newRow("half alpha") << "80009688" << true << uint(0x80009688);
        QTest::newRow("lower case") << "#ff5722" << true << uint(0xFFFF5722);
        // QColor itself accepts the three-digit form, but this converter must reject it.
        QTest::newRow("#abc") << "#abc" << false << 0u;
        QTest::newRow("empty") << "" << false << 0u;
        QTest::newRow("not hex") << "#GG5722" << false << 0u;
        QTest::newRow("sign inside") << "+F5722F" << false << 0u;
        QTest::newRow("seven") << "FF57221" << false << 0u;
    }
    void convertStringToColor()
    {
        QFETCH(QString, text);
        QFETCH(bool, some);
        QFETCH(uint, argb);
        const auto c = ColorHelper::convertStringToColor(text);
        QCOMPARE(c.has_value(), some);
        // A failed QCOMPARE leaves the function, so the optional is known to hold a value when it
        // is dereferenced.
        if (some)
            QCOMPARE(c->rgba(), QRgb(argb));
    }

    void statusColors_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<uint>("order");
        QTest::addColumn<uint>("item"); // 0: none
        QTest::newRow("0") << "0" << uint(0xFF0099CC) << uint(0xFF979797);
        QTest::newRow("1") << "1" << uint(0xFF0099CC) << uint(0xFFFF5722);
        QTest::newRow("2") << "2" << uint(0xFF669900) << uint(0xFFD0021B);
        // Written 0u because a row value's type must match its uint column. Zero can mean "none"
        // since every real colour here has a nonzero alpha.
        QTest::newRow("3") << "3" << uint(0xFF669900) << 0u;
        QTest::newRow("4") << "4" << uint(0xFFCC0000) << uint(0xFF4CAF50);
        QTest::newRow("5") << "5" << uint(0xFF00DDFF) << 0u;
        QTest::newRow("6") << "6" << uint(0xFFFF8800) << 0u;
        QTest::newRow("7") << "7" << uint(0xFF009688) << 0u;
        // Empty or unknown statuses still get an order colour, the same as "0", but no item
        // colour.
        QTest::newRow("empty") << "" << uint(0xFF0099CC) << 0u;
        QTest::newRow("x") << "x" << uint(0xFF0099CC) << 0u;
    }
    void statusColors()
    {
        QFETCH(QString, status);
        QFETCH(uint, order);
        QFETCH(uint, item);
        QCOMPARE(ColorHelper::statusColor(status).rgba(), QRgb(order));
        const auto c = ColorHelper::itemStatusColor(status);
        QCOMPARE(c.has_value(), item != 0);
        if (c)
            QCOMPARE(c->rgba(), QRgb(item));
    }

    void dialogWidths_data()
    {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("least");
        // Landscape widths are 70%, 50% and 60% of the screen width: 700, 500 and 600 of 1000.
        QTest::newRow("landscape") << QSizeF(1000, 800) << 700.0 << 500.0 << 600.0;
        QTest::newRow("portrait") << QSizeF(800, 1000) << 720.0 << 480.0 << 800.0;
        // Portrait uses 90%, 60% and the full width. For 900 that is 810, 540 and 900, where the
        // landscape shares would give 630, 450 and 540.
        QTest::newRow("square is portrait") << QSizeF(900, 900) << 810.0 << 540.0 << 900.0;
    }
    void dialogWidths()
    {
        QFETCH(QSizeF, screen);
        QFETCH(double, max);
        QFETCH(double, min);
        QFETCH(double, least);
        QCOMPARE(DimenHelper::contextBoxWidth(screen, QStringLiteral("max")), max);
        QCOMPARE(DimenHelper::contextBoxWidth(screen, QStringLiteral("min")), min);
        QCOMPARE(DimenHelper::minDialogWidth(screen), least);
    }

    void themesDifferWhereScreensLook()
    {
        const VelkoTheme light = ColorHelper::buildLightTheme();
        const VelkoTheme dark = ColorHelper::buildDarkTheme();
        QCOMPARE(light.secondary.rgba(), ColorHelper::BASECLR);
        QCOMPARE(dark.secondary.rgba(), ColorHelper::DARKBLUECLR);
        QCOMPARE(light.barrier(), QColor(0, 0, 0, 128));
        QCOMPARE(dark.barrier(), QColor(255, 255, 255, 138));
        QCOMPARE(light.text.rgba(), ColorHelper::PRIMARYTEXT);
        QCOMPARE(dark.pageBg, QColor(Qt::black));
        QVERIFY(!ColorHelper::fontFamily().isEmpty());
    }

    void customerSuggestions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("phones");
        QTest::newRow("empty suggests nothing") << "" << QStringList {};
        QTest::newRow("name any case") << "RA" << QStringList {"9876", "5550"};
        QTest::newRow("phone start") << "98" << QStringList {"9876"};
        // Phones match only from their first digit, so "76" must not find 9876.
        QTest::newRow("phone middle") << "76" << QStringList {};
        QTest::newRow("missing name") << "12" << QStringList {"1200"};
    }
    void customerSuggestions()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, phones);
        const QList<CustomerPojo> all = {{"Ravi", "9876"}, {"Asha", "4321"}, {"rania", "5550"}, {"", "1200"}};
        QStringList got;
        for (const CustomerPojo &c : CustomerSuggestions::match(all, typed))
            got << c.phone_no.value_or(QString());
        // The list comparison also checks order: matches are expected in the order of the input
        // list.
        QCOMPARE(got, phones);
    }
};

TAVIKORN_TEST_MAIN(TestUiTheme)
#include "tst_uitheme.moc"
