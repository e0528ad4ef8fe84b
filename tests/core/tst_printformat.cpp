#include "TestMain.h"
#include "core/Json.h"
#include "core/PrintFormat.h"

#include <cmath>
#include <cstdio>
#include <random>

class TestPrintFormat : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { PrintFormat::setDecimalSource({}); }

    void money_data()
    {
        QTest::addColumn<QString>("dval");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << "2"
                               << "12"
                               << "12.00";
        QTest::newRow("exact tie rounds up") << "2"
                                             << "0.125"
                                             << "0.13";
        QTest::newRow("binary value below the tie") << "2"
                                                    << "2.675"
                                                    << "2.67";
        QTest::newRow("binary value above the tie") << "2"
                                                    << "1.005"
                                                    << "1.00";
        QTest::newRow("negative tie away from zero") << "2"
                                                     << "-0.125"
                                                     << "-0.13";
        QTest::newRow("no places, tie") << "0"
                                        << "2.5"
                                        << "3";
        QTest::newRow("no places, negative tie") << "0"
                                                 << "-2.5"
                                                 << "-3";
        QTest::newRow("no places, below tie") << "0"
                                              << "0.49999999999999994"
                                              << "0";
        QTest::newRow("small below places") << "3"
                                            << "0.0004"
                                            << "0.000";
        QTest::newRow("leading zeros kept") << "4"
                                            << "0.00125"
                                            << "0.0013";
        QTest::newRow("white space and sign") << "2"
                                              << "  +7.5 "
                                              << "7.50";
        QTest::newRow("exponent input") << "2"
                                        << "1.5e3"
                                        << "1500.00";
        QTest::newRow("large whole, no grouping") << "2"
                                                  << "123456789012345678"
                                                  << "123456789012345680.00";
        QTest::newRow("20 places, exact expansion") << "20"
                                                    << "0.1"
                                                    << "0.10000000000000000555";
        QTest::newRow("1e21 keeps its exponent") << "2"
                                                 << "1e21"
                                                 << "1e+21";
        QTest::newRow("tiny underflows to zero") << "2"
                                                 << "1e-400"
                                                 << "0.00";
        QTest::newRow("negative zero") << "2"
                                       << "-0"
                                       << "0.00";
        QTest::newRow("not a number") << "2"
                                      << "abc"
                                      << "abc";
        QTest::newRow("number then text") << "2"
                                          << "12abc"
                                          << "12abc";
        QTest::newRow("inf is not a number") << "2"
                                             << "inf"
                                             << "inf";
        QTest::newRow("hex is not a number") << "2"
                                             << "0x10"
                                             << "0x10";
        QTest::newRow("overflow") << "2"
                                  << "1e400"
                                  << "1e400";
        QTest::newRow("empty") << "2"
                               << ""
                               << "";
        QTest::newRow("dval above 20") << "21"
                                       << "12"
                                       << "12";
        QTest::newRow("dval negative") << "-1"
                                       << "12"
                                       << "12";
        QTest::newRow("dval not a number") << "null"
                                           << "12"
                                           << "12";
    }
    void money()
    {
        QFETCH(QString, dval);
        QFETCH(QString, amount);
        QFETCH(QString, expected);
        PrintFormat::setDecimalSource([dval] { return dval; });
        QCOMPARE(PrintFormat::setFormat(amount), expected);
    }

    // An amount computed as a number is formatted as its shortest text would be.
    void moneyOfANumberAsOfItsText_data()
    {
        money_data();
        QTest::newRow("just below 1e15") << "2"
                                         << "999999999999999.9"
                                         << "";
        QTest::newRow("1e15") << "2"
                              << "1e15"
                              << "";
        QTest::newRow("small, exponent text") << "3"
                                              << "1e-7"
                                              << "";
        QTest::newRow("subnormal") << "2"
                                   << "5e-324"
                                   << "";
        QTest::newRow("negative subnormal") << "2"
                                            << "-1e-310"
                                            << "";
    }
    void moneyOfANumberAsOfItsText()
    {
        QFETCH(QString, dval);
        QFETCH(QString, amount);
        PrintFormat::setDecimalSource([dval] { return dval; });
        const std::optional<double> value = PrintFormat::parseNumber(amount);
        if (!value)
            QSKIP("not a number");
        QCOMPARE(PrintFormat::money(*value), PrintFormat::setFormat(JsonText::number(*value)));
    }

    void moneyWithoutSourceUsesTwoPlaces() { QCOMPARE(PrintFormat::setFormat(QStringLiteral("3")), "3.00"); }

    // Against an independent oracle: glibc prints the exact expansion with enough digits, and
    // the tie rule is applied to that text by hand.
    void matchesExactExpansion()
    {
        auto oracle = [](double v, int places) {
            char buf[1200];
            std::snprintf(buf, sizeof buf, "%.1100f", std::fabs(v));
            QString s = QString::fromLatin1(buf);
            const int point = s.indexOf('.');
            QString keep = s.left(point) + s.mid(point + 1, places);
            const bool up = s.at(point + 1 + places) >= '5';
            // Add one to the decimal digit string.
            if (up) {
                int i = keep.size() - 1;
                while (i >= 0 && keep[i] == '9')
                    keep[i--] = '0';
                if (i < 0)
                    keep.prepend('1');
                else
                    keep[i] = QChar(keep[i].unicode() + 1);
            }
            QString out = places ? keep.left(keep.size() - places) + "." + keep.right(places) : keep;
            return (v < 0 ? "-" : "") + out;
        };
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> mag(-8, 12);
        for (int i = 0; i < 20000; ++i) {
            const int places = int(rng() % 21);
            // Values near ties of the chosen place count are the hard ones.
            double v = std::pow(10.0, mag(rng));
            if (i % 2)
                v = (std::floor(v * std::pow(10.0, places)) + 0.5) / std::pow(10.0, places);
            if (i % 3 == 0)
                v = -v;
            const QString got = PrintFormat::toFixed(v, places).value();
            QCOMPARE(got, oracle(v, places));
        }
    }

    void weight_data()
    {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << "2"
                               << "2";
        QTest::newRow("whole with point") << "2.0"
                                          << "2";
        QTest::newRow("fraction") << "1.25"
                                  << "1.250";
        QTest::newRow("long fraction") << "0.3333"
                                       << "0.333";
        QTest::newRow("tie") << "0.0005"
                             << "0.001";
        QTest::newRow("not a number") << "kg"
                                      << "kg";
        QTest::newRow("empty") << ""
                               << "";
    }
    void weight()
    {
        QFETCH(QString, weight);
        QFETCH(QString, expected);
        QCOMPARE(PrintFormat::setWeightFormat(weight), expected);
    }

    void priceCal_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("calTax");
        QTest::addColumn<double>("calPrice");
        QTest::addColumn<double>("calWithout");
        QTest::newRow("included 5%") << "1" << 5.0 << 105.0 << 5.0 << 105.0 << 100.0;
        QTest::newRow("included 18%") << "1" << 18.0 << 118.0 << 18.0 << 118.0 << 100.0;
        QTest::newRow("added 12.5%") << "0" << 12.5 << 80.0 << 10.0 << 90.0 << 80.0;
        QTest::newRow("no tax") << "" << 0.0 << 50.0 << 0.0 << 50.0 << 50.0;
        QTest::newRow("unknown flag priced untaxed") << "2" << 5.0 << 50.0 << 0.0 << 50.0 << 50.0;
        QTest::newRow("null flag priced untaxed") << "null" << 5.0 << 50.0 << 0.0 << 50.0 << 50.0;
    }
    void priceCal()
    {
        QFETCH(QString, flag);
        QFETCH(double, tax);
        QFETCH(double, price);
        QFETCH(double, calTax);
        QFETCH(double, calPrice);
        QFETCH(double, calWithout);
        if (flag != "" && flag != "0" && flag != "1")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown tax flag"));
        const auto r = PrintFormat::priceCal(flag, tax, price);
        QCOMPARE(r.value("cal_tax"), calTax);
        QCOMPARE(r.value("cal_price"), calPrice);
        QCOMPARE(r.value("cal_price_without_tax"), calWithout);
    }
};

TAVIKORN_TEST_MAIN(TestPrintFormat)
#include "tst_printformat.moc"
