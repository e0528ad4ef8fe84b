/*
 * Checks the UPI payment link, the rule for offering it, and the dialog that shows it as a QR
 * code. The link and the offer rule are tested on UPIQRDialogState without a window, from settings
 * saved beforehand. The dialog tests open it over the screen, move a fake clock past the start
 * delay and read the answer from the kept coroutine: "continue" for the button, nothing for a tap
 * outside. Each of them takes the task out and resets it, and cleanup handles one left by a test
 * that stopped early.
 */
#include "FakeClock.h"
#include "PayDialogFixtures.h"
#include "ScreenFixture.h"
#include "checkout/UPIQRDialog.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "ui/controls/VelkoButton.h"

#include <QLabel>
#include <QUrl>
#include <QUrlQuery>

using namespace PayDialogFixtures;

// The outlet's UPI QR: the payment link it encodes and the dialog around it.
class TestUpiQrDialog : public QObject, public PayDialogFixtures::PayDialogScreen
{
    Q_OBJECT
    std::optional<QCoro::Task<std::optional<QString>>> task;

    // Keeps the coroutine in the member while the dialog is open. It settles without moving the
    // clock, so the dialog comes back with its code still hidden.
    UPIQRDialog *openUpi(const QString &amount)
    {
        task.emplace(UPIQRDialog::open(screen.get(), amount, *provider));
        settle();
        return topDialogPart<UPIQRDialog>();
    }

private slots:
    void init()
    {
        QVERIFY(setUpPayScreen());
        // Gives the tests a payee to start from; the offer test overwrites it row by row.
        KeyConst::saveString("upi_id", "demo@upi");
    }
    void cleanup()
    {
        finishDialogTask(task);
        tearDownPayScreen();
    }

    // The amount in the link and the one on screen must agree, both with two decimals: 105.5
    // becomes 105.50 in each.
    void linkAsksForWhatTheScreenShows_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no name") << ""
                                 << "105.5"
                                 << "upi://pay?pa=demo@upi&am=105.50&cu=INR"
                                 << "105.50";
        QTest::newRow("with a name") << "Cafe"
                                     << "105.5"
                                     << "upi://pay?pa=demo@upi&pn=Cafe&am=105.50&cu=INR"
                                     << "105.50";
        // A sum that carries floating-point noise is cut to the paisa, so 102.10199999999999 is
        // asked for as 102.10.
        QTest::newRow("binary noise") << ""
                                      << "102.10199999999999"
                                      << "upi://pay?pa=demo@upi&am=102.10&cu=INR"
                                      << "102.10";
        QTest::newRow("whole") << ""
                               << "100.0"
                               << "upi://pay?pa=demo@upi&am=100.00&cu=INR"
                               << "100.00";
        // Without an amount the link ends after the payee: neither am nor cu is written, and the
        // shown amount is empty.
        QTest::newRow("no amount") << ""
                                   << ""
                                   << "upi://pay?pa=demo@upi"
                                   << "";
    }
    void linkAsksForWhatTheScreenShows()
    {
        QFETCH(QString, brand);
        QFETCH(QString, amount);
        QFETCH(QString, link);
        QFETCH(QString, shown);
        KeyConst::saveString("brandname", brand);
        UPIQRDialogState s(amount);
        // The brand name must be saved before load, since the link compared below has to carry it;
        // an empty one leaves out pn altogether.
        s.load();
        QCOMPARE(s.qrText(), link);
        QCOMPARE(s.amountText(), shown);
    }

    // An ampersand separates query items, so the name has to be escaped in the link. Left raw,
    // "Tea & Toast" would end pn after "Tea " and start a stray item.
    void outletNameDecodesBackWhole()
    {
        KeyConst::saveString("brandname", "Tea & Toast");
        UPIQRDialogState s("105.5");
        s.load();
        const QUrlQuery query(QUrl(s.qrText()).query());
        QCOMPARE(query.queryItemValue("pn", QUrl::FullyDecoded), "Tea & Toast");
        QStringList keys;
        for (const auto &item : query.queryItems())
            keys << item.first;
        // The list is compared in order and in full, so a fifth key made from a split name would
        // fail here as well.
        QCOMPARE(keys, QStringList({"pa", "pn", "am", "cu"}));
        QCOMPARE(query.queryItemValue("pa", QUrl::FullyDecoded), "demo@upi");
    }

    void offeredForTheUpiTypeOnly_data()
    {
        QTest::addColumn<QString>("upiId");
        QTest::addColumn<QString>("upiPm");
        QTest::addColumn<QString>("modeId");
        QTest::addColumn<bool>("offered");
        QTest::newRow("the UPI type") << "demo@upi"
                                      << "9"
                                      << "9" << true;
        QTest::newRow("another type") << "demo@upi"
                                      << "9"
                                      << "3" << false;
        QTest::newRow("no UPI id") << ""
                                   << "9"
                                   << "9" << false;
        // Both ids are empty and therefore equal, yet nothing is offered: a match alone is not
        // enough when no UPI type is set.
        QTest::newRow("no UPI type") << "demo@upi"
                                     << ""
                                     << "" << false;
    }
    void offeredForTheUpiTypeOnly()
    {
        QFETCH(QString, upiId);
        QFETCH(QString, upiPm);
        QFETCH(QString, modeId);
        QFETCH(bool, offered);
        KeyConst::saveString("upi_id", upiId);
        KeyConst::saveString("upi_pm", upiPm);
        QCOMPARE(UPIQRDialogState::offeredFor(modeId), offered);
    }

    void codeAppearsAfterTheStartDelay()
    {
        KeyConst::saveString("brandname", "Tea & Toast");
        UPIQRDialog *d = openUpi("105.5");
        QVERIFY(d);
        QCOMPARE(d->amountLine()->text(), tr_("txt_amount") + ": Rs 105.50");
        // Code and name stay hidden until the delay has passed, while the amount is readable at
        // once.
        QVERIFY(!d->qrCode()->isVisible());
        QVERIFY(!d->nameLine()->isVisible());
        env->clock->advance(UPIQRDialog::START_DELAY_MS);
        // Polls while the event loop runs, because the code need not be visible the moment the
        // clock has moved.
        QTRY_VERIFY(d->qrCode()->isVisible());
        QCOMPARE(d->qrCode()->pixmap().size(), QSize(UPIQRDialog::QR_SIZE, UPIQRDialog::QR_SIZE));
        // Dark modules on white, whatever the theme.
        const QImage code = d->qrCode()->pixmap().toImage();
        // A QR code has dark finder patterns in its corners, so a white pixel this close to the
        // edge shows that a light margin surrounds it.
        QCOMPARE(code.pixelColor(1, 1), QColor(Qt::white));
        QCOMPARE(d->nameLine()->text(), "Tea & Toast");
        QCOMPARE(d->upiIdLine()->text(), "demo@upi");
        shootDialog(d, "UPIQRDialog");
        tapThroughWindow(d->continueButton());
        QCOMPARE(runTask(std::move(*task)), std::optional<QString>("continue"));
        // The task has been moved from but the optional is still engaged; resetting it keeps
        // cleanup from handling it again.
        task.reset();
    }

    // The answer does not depend on the code being drawn: a tap within the start delay gives the
    // same "continue".
    void continueBeforeTheCodeStillContinues()
    {
        UPIQRDialog *d = openUpi("105.5");
        QVERIFY(d);
        tapThroughWindow(d->continueButton());
        QCOMPARE(runTask(std::move(*task)), std::optional<QString>("continue"));
        task.reset();
        // The start that was still waiting finds the dialog gone.
        env->clock->advance(UPIQRDialog::START_DELAY_MS);
        settle();
    }

    void closedAnswersNothing()
    {
        UPIQRDialog *d = openUpi("105.5");
        QVERIFY(d);
        // Taps two pixels in from the top left of the top dialog, clear of the continue button;
        // the answer must be nullopt, which callers can tell from "continue".
        tapThroughWindow(topDialog(), QPoint(2, 2));
        QVERIFY(!runTask(std::move(*task)));
        task.reset();
    }
};

TAVIKORN_TEST_MAIN(TestUpiQrDialog)
#include "tst_upiqrdialog.moc"
