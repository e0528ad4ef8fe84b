// A settled bill as the printer takes it: its money rows add up to its total, and the two halves
// of a tax to the tax, whatever the service charge, card charge and cash rounding leave over.
#include "CashPrintFixture.h"
#include "SettlementFixtures.h"
#include "checkout/OrderRecordBuilder.h"
#include "core/SettingKeys.h"

#include <QRegularExpression>

using namespace SettlementFixtures;

namespace {

// The money at the end of a printed row, in hundredths.
qint64 rowCents(const QString &line)
{
    const QString last = line.simplified().section(u' ', -1);
    return std::llround(last.toDouble() * 100);
}

} // namespace

class TestBillRowsAddUp : public QObject
{
    Q_OBJECT

private slots:
    void rowsAddUpToTheTotal_data()
    {
        QTest::addColumn<double>("subTotal");
        QTest::addColumn<double>("grandTotal");
        QTest::addColumn<double>("half");
        QTest::addColumn<QString>("serviceChip");
        QTest::addColumn<QString>("cardPercent");
        QTest::addColumn<bool>("rounding");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("halves");

        // 290 with 5 % inside: a tax of 13.81 whose halves are 6.905 each.
        QTest::newRow("halves of a tax in the price") << 276.190476 << 290.0 << 6.904762 << ""
                                                      << "" << false << "290.00" << QStringList {"6.91", "6.90"};
        QTest::newRow("service charge and rounding") << 302.45 << 317.57 << 7.56 << "10"
                                                     << "" << true << "348.00" << QStringList {"7.56", "7.56"};
        QTest::newRow("card charge and rounding") << 300.0 << 315.0 << 7.5 << ""
                                                  << "1.5" << true << "319.50" << QStringList {"7.50", "7.50"};
        QTest::newRow("service, card, rounding and halves")
            << 276.190476 << 290.0 << 6.904762 << "10"
            << "1.5" << true << "322.50" << QStringList {"6.91", "6.90"};
    }
    void rowsAddUpToTheTotal()
    {
        QFETCH(double, subTotal);
        QFETCH(double, grandTotal);
        QFETCH(double, half);
        QFETCH(QString, serviceChip);
        QFETCH(QString, cardPercent);
        QFETCH(bool, rounding);
        QFETCH(QStringList, halves);

        CashPrintFixture f;
        f.useCashPrinter(QStringLiteral("1"));
        CashPrintFixture::set("print_extra_charge", true);
        CashPrintFixture::set("print_amount", false);
        KeyConst::saveString(SettingKey::RoundingInfo, QStringLiteral("{\"rule_tag\":\"1\",\"val_interval\":0.5}"));

        auto state = dialogState({}, grandTotal);
        state->subTotal = subTotal;
        const QString halfText = JsonText::number(half);
        state->taxList = {{.tax_id = u"1"_qs, .tax_name = u"CGST"_qs, .tax_per = u"2.5"_qs, .tax_value = halfText},
            {.tax_id = u"2"_qs, .tax_name = u"SGST"_qs, .tax_per = u"2.5"_qs, .tax_value = halfText}};
        state->roundOn = rounding;
        if (!serviceChip.isEmpty()) {
            state->serviceChargeKind = u"per"_qs;
            state->serviceChargeChip = serviceChip;
        }
        if (!cardPercent.isEmpty()) {
            PaymentMode card = mode(u"2"_qs, u"Card"_qs);
            card.charge_per = cardPercent;
            state->paymentMode = card;
            state->paymentWiseCharges = u"enable"_qs;
        }
        state->setDiscount();

        QString error;
        const auto built = OrderRecordBuilder::build(*state, {}, {cartLine("1", "1", "290", "276.19")}, std::nullopt,
            QDateTime(QDate(2026, 12, 15), QTime(9, 30)), &error);
        QVERIFY2(built, qPrintable(error));
        const QStringList lines = f.lines(u"p_placeorder"_qs, {.orderJson = built->record});

        // The list's search matches a whole line.
        const qsizetype from = lines.indexOf(QRegularExpression(u"SUBTOTAL .*"_qs));
        const qsizetype to = lines.indexOf(QRegularExpression(u"TOTAL .*"_qs));
        QVERIFY2(from >= 0 && to > from, qPrintable(lines.join(u'\n')));
        qint64 sum = 0;
        QStringList taxes;
        for (qsizetype i = from; i < to; ++i) {
            sum += rowCents(lines.at(i));
            if (lines.at(i).contains(u"GST @"_qs))
                taxes << lines.at(i).simplified().section(u' ', -1);
        }
        QCOMPARE(taxes, halves);
        QTEST(lines.at(to).simplified().section(u' ', -1), "total");
        QVERIFY2(sum == rowCents(lines.at(to)), qPrintable(lines.mid(from, to - from + 1).join(u'\n')));
        // What is stored and sent carries the decimal places too.
        const Json j = built->record.toJson(true);
        for (const char *key : {"service_charge", "grand_total"}) {
            const QString text = JsonText::get(j, key, QString(), true);
            QVERIFY2(text.isEmpty() || text.section(u'.', 1).size() == 2, qPrintable(text));
        }
    }
};

TAVIKORN_TEST_MAIN(TestBillRowsAddUp)
#include "tst_billrowsaddup.moc"
