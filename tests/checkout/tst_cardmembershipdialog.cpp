// The membership card check at checkout against the fake back-office: typed and scanned numbers,
// the holder shown and handed on, the service's refusals, and the ways out.
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "checkout/CardMembershipDialog.h"
#include "checkout/CardMembershipDialogState.h"
#include "checkout/CheckoutScreenDialogs.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "platform/CameraScanner.h"
#include "platform/Platform.h"
#include "ui/controls/VelkoFilledButton.h"
#include "ui/fields/VelkoSearch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;

namespace {

// Replaces the camera with prepared answers. Each scan finishes at once, so a test only has to
// queue the codes before it taps the scan button.
class ScriptedCardScanner : public CameraScanner
{
public:
    QStringList answers; // one a scan, in turn
    // Keeps the label of each request, so its length also tells how many scans were started.
    QStringList asked;
    QCoro::Task<QString> scan(const QString &cancelLabel) override
    {
        asked.append(cancelLabel);
        // With no answers left a scan counts as cancelled, so an unexpected one changes nothing in
        // the field.
        co_return answers.isEmpty() ? CameraScanner::CANCELLED : answers.takeFirst();
    }
};

// What the service answers for a known card: the customer's own card dates, and a card number of
// its own that the terminal must not take over.
Json holder(const std::string &name, const std::string &expiry, const Json &tax = nullptr)
{
    // The card list repeats the number TVK-1000 with dates from 2020, while the customer's own
    // issue date is in 2026. A dialog that read the dates from the list would be caught by the
    // difference.
    return {{"id", 101}, {"name", name}, {"phone_no", "9820000001"}, {"tax_id", tax}, {"cardno", "SERVICE-1"},
        {"card_issue_date", "2026-01-01"}, {"card_expiry_date", expiry},
        {"card_data",
            Json::array({{{"id", 500}, {"card_number", "TVK-1000"}, {"card_issue_date", "2020-01-01"},
                {"card_expiry_date", "2020-12-31"}, {"current_balance", "50.00"}}})}};
}

// Wraps a customer in a successful reply. The rows for failed checks write their JSON out
// themselves.
Json found(const Json &customer)
{
    return {{"success", 1}, {"message", "Card found"}, {"customer_details", customer}};
}

} // namespace

// Each test begins with the dialog already open, as init() opens it and holds the suspended task.
// A test then either closes the dialog and takes its result, or leaves it to cleanup(). Most go
// through check(), which returns only when the reply has been dealt with, so the widgets can be
// read straight afterwards.
class TestCardMembershipDialog : public QObject, ScreenFixture
{
    Q_OBJECT

    std::optional<QCoro::Task<CardMembershipDialog::Result>> task;
    // Not owned, and valid only while its dialog is open. Tests that open another one must set it
    // again.
    CardMembershipDialog *dialog = nullptr;
    // Owned by Platform once init() has installed it. This pointer is kept for queuing answers and
    // reading requests.
    ScriptedCardScanner *scanner = nullptr;

    // Replaces what is in the field, so a second number is not added to the first.
    void type(const QString &number)
    {
        QLineEdit *edit = dialog->searchField()->lineEdit();
        edit->clear();
        QTest::keyClicks(edit, number);
    }
    // Counts from the requests made so far, so it can be called repeatedly in one test. It expects
    // a request to go out, which rules it out for an empty field or a lost network.
    void check(const QString &number)
    {
        const int before = bo->count("check_customer_card");
        type(number);
        tapThroughWindow(dialog->searchField()->searchButton());
        QTRY_COMPARE(bo->count("check_customer_card"), before + 1);
        // The request is counted when it arrives, before its reply has been handled. The end of
        // the progress display shows that the dialog has finished with it.
        QTRY_COMPARE(hook->progressDepth, 0);
        settle();
    }
    // Finds a label by its object name, so renaming a label in the dialog means changing the tests
    // too.
    QString line(const char *name) const
    {
        return dialog->holderBlock()->findChild<QLabel *>(QString::fromLatin1(name))->text();
    }
    // Waits for the dialog to close, so the closing tap has to come first. The reset tells
    // cleanup() that no dialog is left.
    CardMembershipDialog::Result result()
    {
        CardMembershipDialog::Result r = runTask(std::move(*task));
        task.reset();
        return r;
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen));
        auto s = std::make_unique<ScriptedCardScanner>();
        // The plain pointer is taken before the move, which leaves the unique pointer empty.
        scanner = s.get();
        Platform::setCameraScanner(std::move(s));
        // The usual answer for the tests: a known card that is valid until 2027 and has no tax id.
        // Tests that need another one set it before their check.
        bo->setReply("check_customer_card", Reply::json(found(holder("Aarav Shah", "2027-01-01"))));
        task.emplace(CardMembershipDialog::open(screen.get()));
        settle();
        dialog = topDialogPart<CardMembershipDialog>();
        QVERIFY(dialog);
    }
    // The dialog is finished while the scanner it may use is still installed, and the screen goes
    // last.
    void cleanup()
    {
        finishDialogTask(task);
        Platform::setCameraScanner(nullptr);
        tearDown();
    }

    void anEmptyFieldSendsNothing()
    {
        // Button and Return are separate ways to start a check, and neither may send an empty
        // number.
        tapThroughWindow(dialog->searchField()->searchButton());
        QTest::keyClick(dialog->searchField()->lineEdit(), Qt::Key_Return);
        settle();
        QCOMPARE(bo->count("check_customer_card"), 0);
        QVERIFY(!dialog->continueButton()->isVisible());
        QVERIFY(dialog->skipButton()->isVisible());
    }

    // The holder's own dates, even where the card list says otherwise; the typed number goes on
    // with the record, not the service's; a past expiry date is no reason to refuse.
    void aKnownCardShowsItsHolderAndHandsItOn()
    {
        // Replaces the usual reply with a holder whose card ran out in 2025 and who has a tax id.
        bo->setReply("check_customer_card", Reply::json(found(holder("Aarav Shah", "2025-06-30", "27AAAPL0000C1Z5"))));
        check("TVK-1000");
        const auto sent = bo->last("check_customer_card");
        QCOMPARE(sent->field("outlet_id"), std::string("4"));
        QCOMPARE(sent->field("card_number"), std::string("TVK-1000"));
        QVERIFY(dialog->holderBlock()->isVisible());
        QCOMPARE(line("holderName"), u"Aarav Shah"_qs);
        QCOMPARE(line("holderPhone"), u"9820000001"_qs);
        // The state joins label and date with a tab, while the dialog shows them in two labels, so
        // both forms are checked.
        QCOMPARE(
            CardMembershipDialogState::issueLine(*dialog->state().cardCust()), tr_("issue_date") + u":\t2026-01-01"_qs);
        QCOMPARE(line("holderIssue"), tr_("issue_date") + u":"_qs);
        QCOMPARE(line("holderIssueDate"), u"2026-01-01"_qs);
        QCOMPARE(line("holderExpiry"), tr_("expiry_date") + u":"_qs);
        QCOMPARE(line("holderExpiryDate"), u"2025-06-30"_qs);
        QCOMPARE(line("holderTax"), tr_("txt_tax") + u" # 27AAAPL0000C1Z5"_qs);
        QVERIFY(dialog->continueButton()->isVisible());
        QCOMPARE(dialog->continueButton()->text(), tr_("btn_continue").toUpper());
        QCOMPARE(dialog->skipButton()->text(), tr_("btn_skip").toUpper());
        // No message may appear, although the expiry date has passed.
        QCOMPARE(hook->messages, QStringList {});
        saveScreenshot(topDialog(), u"card-dialog-landscape"_qs);

        tapThroughWindow(dialog->continueButton());
        const CardMembershipDialog::Result r = result();
        QVERIFY(r.holder);
        QVERIFY(!r.skipped);
        // The service answered with SERVICE-1, but the typed number is the one handed on.
        QCOMPARE(r.holder->cardno, std::optional<QString>(u"TVK-1000"_qs));
        QCOMPARE(r.holder->name, std::optional<QString>(u"Aarav Shah"_qs));
        // The list of cards stays with the record, even though its dates were not shown.
        QCOMPARE(r.holder->cardData->size(), qsizetype(1));
    }

    void aHolderWithoutTaxIdShowsNoTaxLine()
    {
        check("TVK-1000");
        // The label exists but is hidden, so the test looks at its visibility and not at whether
        // it can be found.
        QVERIFY(!dialog->holderBlock()->findChild<QLabel *>(u"holderTax"_qs)->isVisible());
    }

    // What a check that finds no holder shows, and that it hides the holder of the check before.
    void aFailedSecondCheckHidesTheFirstHolder_data()
    {
        // A failure can appear in two places: "shown" is the text inside the dialog, "messages"
        // are those sent through the hook. An unknown card gets the fixed message in place of the
        // service's own, a refusal shows the service's text in the dialog, and a list in place of
        // an object shows neither.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("unknown card") << QByteArray(R"({"success":1,"message":"No customer holds this card"})")
                                      << QString() << QStringList {tr_("invalid_card_no")};
        QTest::newRow("holder null") << QByteArray(R"({"success":1,"customer_details":null})") << QString()
                                     << QStringList {tr_("invalid_card_no")};
        QTest::newRow("refused") << QByteArray(R"({"success":0,"message":"Card blocked"})") << u"Card blocked"_qs
                                 << QStringList {};
        QTest::newRow("a list") << QByteArray("[]") << QString() << QStringList {};
    }
    void aFailedSecondCheckHidesTheFirstHolder()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        // The first check has to succeed, because the test is about a holder that was visible and
        // then goes.
        check("TVK-1000");
        QVERIFY(dialog->holderBlock()->isVisible());
        // Sent as raw text so that each reply reaches the dialog exactly as the row has it.
        bo->setReply("check_customer_card", Reply::raw(reply.toStdString(), "application/json"));
        check("TVK-9999");
        QVERIFY(!dialog->holderBlock()->isVisible());
        QVERIFY(!dialog->continueButton()->isVisible());
        QCOMPARE(dialog->refusalLabel()->isVisible(), !shown.isEmpty());
        QCOMPARE(dialog->refusalLabel()->text(), shown);
        QCOMPARE(hook->messages, messages);
        QVERIFY(!dialog->state().cardCust());
    }

    void noNetworkSaysSoAndShowsNoHolder()
    {
        check("TVK-1000");
        // The network goes only after a first successful check, so the test also covers hiding the
        // holder shown before.
        env->reachability->connected = false;
        type("TVK-1001");
        tapThroughWindow(dialog->searchField()->searchButton());
        // Waits for the message, because check() would wait for a request that is never sent. The
        // count of 1 below is the first check.
        QTRY_COMPARE(hook->messages, QStringList {KeyConst::noNetMsg()});
        settle();
        QVERIFY(!dialog->holderBlock()->isVisible());
        QVERIFY(!dialog->refusalLabel()->isVisible());
        QCOMPARE(bo->count("check_customer_card"), 1);
    }

    void aCancelledScanChangesNothing()
    {
        type("TVK-1000");
        scanner->answers = {CameraScanner::CANCELLED};
        tapThroughWindow(dialog->scanButton());
        // Makes sure that a scan really was started, since an untouched field alone would not
        // prove it.
        QTRY_COMPARE(scanner->asked, QStringList {tr_("cancel")});
        settle();
        QCOMPARE(dialog->searchField()->lineEdit()->text(), u"TVK-1000"_qs);
        QCOMPARE(bo->count("check_customer_card"), 0);
        QVERIFY(!dialog->holderBlock()->isVisible());
    }

    void aScannedCodeReplacesTheFieldAndIsCheckedAtOnce()
    {
        // Text already in the field shows that the scan replaces it: adding to it would give
        // TVK-0TVK-1000.
        type("TVK-0");
        scanner->answers = {u"TVK-1000"_qs};
        tapThroughWindow(dialog->scanButton());
        // Nothing is tapped after the scan, so this request can only come from the scan itself.
        QTRY_COMPARE(bo->count("check_customer_card"), 1);
        QCOMPARE(bo->last("check_customer_card")->field("card_number"), std::string("TVK-1000"));
        QTRY_VERIFY(dialog->holderBlock()->isVisible());
        QCOMPARE(dialog->searchField()->lineEdit()->text(), u"TVK-1000"_qs);
        QCOMPARE(dialog->state().cardCust()->cardno, std::optional<QString>(u"TVK-1000"_qs));
    }

    // A keyboard-wedge scanner types the code into the field and ends it with Enter.
    void aWedgeScanChecksTheTypedCode()
    {
        QTest::keyClicks(dialog->searchField()->lineEdit(), u"TVK-1000"_qs);
        QTest::keyClick(dialog->searchField()->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(bo->count("check_customer_card"), 1);
        QTRY_VERIFY(dialog->holderBlock()->isVisible());
    }

    void skipGoesOnWithoutACard()
    {
        // A holder is already found, so the empty result below shows that skipping leaves the card
        // out even then.
        check("TVK-1000");
        tapThroughWindow(dialog->skipButton());
        const CardMembershipDialog::Result r = result();
        QVERIFY(r.skipped);
        QVERIFY(!r.holder);
    }

    void closingGivesNothing_data() { dismissRows(); }
    void closingGivesNothing()
    {
        QFETCH(QString, press);
        check("TVK-1000");
        tapDismiss(press, topDialog());
        const CardMembershipDialog::Result r = result();
        // Closing differs from skipping: neither the flag nor a holder is set, although a card had
        // been found.
        QVERIFY(!r.skipped);
        QVERIFY(!r.holder);
    }

    // What checkout gets of each way out: the holder, "skip", or nothing.
    void checkoutTakesTheAnswer_data()
    {
        // An empty answer in a row means that checkout must see the dialog as dismissed.
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("answer");
        QTest::newRow("continue") << "continue"
                                  << "customer";
        QTest::newRow("skip") << "skip"
                              << "skip";
        QTest::newRow("close") << "close"
                               << "";
        QTest::newRow("outside") << "outside"
                                 << "";
    }
    void checkoutTakesTheAnswer()
    {
        QFETCH(QString, press);
        QFETCH(QString, answer);
        // The dialog from init() was not opened by checkout and has to go before checkout's own is
        // looked for.
        finishDialogTask(task);
        // The provider and the dialogs are declared before the task that uses them, so they are
        // destroyed after it.
        PlaceOrderProvider provider;
        CheckoutScreenDialogs dialogs(screen.get(), provider);
        std::optional<QCoro::Task<CheckoutAnswer>> asked;
        asked.emplace(dialogs.cardMembership());
        settle();
        dialog = topDialogPart<CardMembershipDialog>();
        QVERIFY(dialog);
        check("TVK-1000");
        // Only the three buttons are listed. "outside" has no entry, as it is a press beside the
        // dialog and not on a widget.
        tapChoice(press,
            {{"continue", dialog->continueButton()}, {"skip", dialog->skipButton()},
                {"close", dialog->findChild<QToolButton *>(u"velkoClose"_qs)}});
        const CheckoutAnswer a = runTask(std::move(*asked));
        if (answer == u"customer"_qs) {
            QVERIFY(a.customer);
            QCOMPARE(a.customer->cardno, std::optional<QString>(u"TVK-1000"_qs));
        } else if (answer == u"skip"_qs) {
            QCOMPARE(a.text, std::optional<QString>(u"skip"_qs));
        } else {
            QVERIFY(a.dismissed());
        }
    }

    void portraitScreenshot()
    {
        check("TVK-1000");
        // The open dialog is closed before the screen is resized, and a new one is opened
        // afterwards, so the picture shows a dialog that was laid out for the portrait size from
        // the start.
        finishDialogTask(task);
        screen->resize(600, 1000);
        settle();
        task.emplace(CardMembershipDialog::open(screen.get()));
        settle();
        dialog = topDialogPart<CardMembershipDialog>();
        QVERIFY(dialog);
        check("TVK-1000");
        QVERIFY(dialog->holderBlock()->isVisible());
        saveScreenshot(topDialog(), u"card-dialog-portrait"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestCardMembershipDialog)
#include "tst_cardmembershipdialog.moc"
