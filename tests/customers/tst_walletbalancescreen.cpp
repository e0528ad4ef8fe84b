// The wallet balance screen through the route table, against the fake back-office and a
// loopback cash printer: top-up with its slip, refund, and the correction and deletion of a
// ledger entry, with real taps on the keypad and the chips.
#include "CashPrintFixture.h"
#include "FakeClock.h"
#include "RouteWindow.h"
#include "catalog/DBPaymentType.h"
#include "core/AppLocalizations.h"
#include "core/SettingKeys.h"
#include "customers/WalletBalanceScreen.h"
#include "ui/alerts/DeleteAlert.h"
#include "ui/controls/KeyPadKey.h"
#include "ui/controls/VelkoKeyPad1.h"
#include "ui/fields/VelkoTextField.h"

#include <QLineEdit>
#include <QPushButton>

using Reply = FakeBackOffice::Reply;

namespace {

// The name and phone come back as slip lines and the id as customer_id=101 in the posted fields,
// so changing them here means changing those expectations too.
CustomerPojo holder()
{
    CustomerPojo c(u"Aarav Shah"_qs, u"9820000001"_qs);
    c.id = u"101"_qs;
    return c;
}

// Base arguments for the three tags used here. A top-up also carries a card number and the balance
// before it; with "refund" or "edit" both keys are absent. currentBal is text on purpose, since
// the route refuses a number there.
QVariantMap topUpArgs(const QString &tag = u"add"_qs)
{
    QVariantMap m {{"tag", tag}, {"cardId", u"500"_qs}, {"cust", QVariant::fromValue(holder())}};
    if (tag == u"add"_qs) {
        m.insert("card_no", u"TVK-1000"_qs);
        m.insert("currentBal", u"100"_qs);
    }
    return m;
}

// An absent order number and an empty one mean different things to the screen, so the caller
// passes the optional itself. The amount "300.00" is what the field shows unchanged when the entry
// opens.
LedgerPojo entry(const OptText &orderNo)
{
    LedgerPojo e;
    e.id = u"901"_qs;
    e.amount = u"300.00"_qs;
    e.order_no = orderNo;
    e.payment_mode_text = u"UPI"_qs;
    return e;
}

// Built on the "edit" map, so the ledger entry travels beside the card id and customer, without
// card_no or currentBal.
QVariantMap editArgs(const OptText &orderNo)
{
    QVariantMap m = topUpArgs(u"edit"_qs);
    m.insert("ledger", QVariant::fromValue(entry(orderNo)));
    return m;
}

// Flattens a request to "key=value" strings in the order it holds them. Comparing the whole list
// therefore also catches a missing, extra or reordered field, which looking up single keys would
// not.
QStringList fieldsOf(const FakeBackOffice::Request &r)
{
    QStringList out;
    for (const auto &[k, v] : r.fields)
        out << QString::fromStdString(k + "=" + v);
    return out;
}

} // namespace

// A test opens the screen with open(), works it with press() and tap(), then either reads the
// route's result through closedWith() or leaves the screen up for cleanup() to close.
class TestWalletBalanceScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<RouteWindow> w;
    std::unique_ptr<FakePrinter> printer;
    // The pending result of the pushed route. While it holds a value the route has not been
    // collected yet, and cleanup() uses that to decide whether there is still a page to pop.
    std::optional<QCoro::Task<QVariant>> route;

    // Gives null when the window does not show or when another page is on top, so callers check
    // the pointer before using it.
    WalletBalanceScreen *open(const QVariantMap &args, QSize size = {1280, 800})
    {
        if (!w->show(size))
            return nullptr;
        // A plain page below, for the screen to close back to.
        w->nav.pushNamed(u"ItemImpostCSV"_qs);
        // The task is kept rather than awaited: it finishes when the page closes, which happens
        // later in the test.
        route.emplace(w->nav.pushNamed(u"WalletBalance"_qs, args));
        settle();
        return qobject_cast<WalletBalanceScreen *>(w->nav.currentPage());
    }
    // Waits for the screen to leave the top before running the task, so a screen that stays open
    // gives a failing value instead of a wait on an unfinished task. In that case route stays set
    // and cleanup() still closes the page.
    QVariant closedWith()
    {
        if (!QTest::qWaitFor([this] { return !qobject_cast<WalletBalanceScreen *>(w->nav.currentPage()); }))
            return QStringLiteral("still open");
        QVariant r = runTask(std::move(*route));
        // The task has been moved from, so it is dropped here to keep cleanup() from popping and
        // running it a second time.
        route.reset();
        return r;
    }
    // Keys are looked up by their label, such as "00", "C" or the translated back label, and
    // tapped in list order. A failed QVERIFY in this helper leaves the helper, not the calling
    // test.
    static void press(WalletBalanceScreen *s, const QStringList &keys)
    {
        auto *pad = qobject_cast<VelkoKeyPad1 *>(s->part(u"keypad"_qs));
        QVERIFY(pad);
        for (const QString &k : keys)
            tapThroughWindow(pad->key(k));
    }
    // The text must match exactly. isVisibleTo(s) leaves out labels hidden somewhere below the
    // screen, so a label that exists but is not shown does not count.
    static bool hasLabel(QWidget *s, const QString &text)
    {
        for (QLabel *l : s->findChildren<QLabel *>())
            if (l->text() == text && l->isVisibleTo(s))
                return true;
        return false;
    }
    static QString amountText(WalletBalanceScreen *s)
    {
        return qobject_cast<VelkoTextField *>(s->part(u"amount"_qs))->text();
    }
    static QString fieldError(WalletBalanceScreen *s, const char *name)
    {
        return qobject_cast<VelkoTextField *>(s->part(QString::fromLatin1(name)))->error();
    }
    // Taps a named part and then waits until no progress spinner is up, so a request started by
    // the tap has been answered before the next check reads messages or the current page.
    void tap(WalletBalanceScreen *s, const char *name)
    {
        QWidget *p = s->part(QString::fromLatin1(name));
        QVERIFY2(p, name);
        tapThroughWindow(p);
        QTRY_COMPARE(w->hook.progressDepth, 0);
        settle();
    }
    // Sums the requests to the four endpoints that change the wallet. Zero shows that a tap was
    // stopped on the screen before anything was sent.
    int posts() const
    {
        int n = 0;
        for (const char *e : {"add_wallet_balance", "refund_wallet_balance", "update_wallet", "delete_wallet"})
            n += w->bo.count(e);
        return n;
    }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        printer = std::make_unique<FakePrinter>();
        printer->start();
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        KeyConst::saveString(SettingKey::WaiterId, u"21"_qs);
        BillFixtures::saveOutlet();
        KeyConst::saveString(SettingKey::CashPrinterInfo, PrinterFixtures::networkRecord(*printer));
        KeyConst::saveVal(SettingKey::CashPrinterOn, true);
        w->scope.placeOrderProvider().getConfig();
        // Ids follow the number of stored types, so from an empty table Cash, Card and UPI get 1,
        // 2 and 3. Chips count from zero: chip_0 posts payment_mode=1 and chip_1 posts
        // payment_mode=2.
        for (const char *type : {"Cash", "Card", "UPI"}) {
            PaymentMode m;
            m.id = QString::number(DBPaymentType::getTypeCount() + 1);
            m.type = QString::fromLatin1(type);
            QVERIFY(DBPaymentType::addType(m) > 0);
        }
        // A fixed time lets the tests compare transaction_date_time as exact text; the 5 minutes
        // and 9 seconds also show that single digits are padded to "05" and "09".
        w->env.clock->setNow(QDateTime(QDate(2026, 12, 15), QTime(18, 5, 9)));
        // An endpoint without a reply of its own answers success, so tests of the good path set up
        // nothing and the others override just the endpoint they refuse.
        w->bo.setFallback([](const FakeBackOffice::Request &) { return Reply::json({{"success", 1}}); });
    }
    // Order matters: popping the page lets the pending task finish, and the task is run to its end
    // before the window and navigator it depends on are destroyed. After closedWith() has
    // collected the result, the first two steps are skipped.
    void cleanup()
    {
        if (route && w)
            w->nav.pop();
        if (route)
            runTask(std::move(*route));
        route.reset();
        w.reset();
        printer.reset();
    }

    // The same sum appears in three formats: the request and the map carry the typed "50", the
    // slip prints 100.00 + 50.00 = 150.00, and the map's new balance reads "150.0".
    void aTopUpOf50On100PostsPrintsAndReturnsTheSlip()
    {
        WalletBalanceScreen *s = open(topUpArgs());
        QVERIFY(s);
        QVERIFY(hasLabel(s, tr_("add_wallet_balance")));
        press(s, {"5", "0"});
        QCOMPARE(amountText(s), u"50"_qs);
        tap(s, "chip_0");
        QCOMPARE(s->state().chosen(), std::optional<int>(0));
        saveScreenshot(s, u"wallet-topup-landscape"_qs);
        tap(s, "save");
        const QVariant result = closedWith();

        QCOMPARE(w->bo.count("add_wallet_balance"), 1);
        QCOMPARE(fieldsOf(*w->bo.last("add_wallet_balance")),
            (QStringList {"customer_id=101", "customer_membership_id=500", "amount=50",
                "transaction_date_time=2026-12-15 18:05:09", "outlet_id=4", "user_id=21", "payment_mode=1"}));
        // tap() is also satisfied if no spinner ever appeared, so this confirms that one did.
        QVERIFY(w->hook.progressShown >= 1);
        QVERIFY(w->hook.messages.contains(tr_("msg_wallet_bal_added")));

        // The job travels over a loopback connection and may arrive after the screen has closed,
        // hence the retry.
        QTRY_COMPARE(printer->jobs().size(), size_t(1));
        const auto rows = CashPrintFixture::printed(printer->jobs().last());
        QVERIFY(CashPrintFixture::hasBlock(rows,
            {tr_("txt_customer_name") + u" Aarav Shah"_qs, tr_("txt_customer_phone") + u" 9820000001"_qs,
                u"#TVK-1000"_qs, u"-"_qs, tr_("last_balance") + u" 100.00"_qs, tr_("add_balance") + u" 50.00"_qs,
                tr_("payment_by") + u" Cash"_qs, tr_("current_balance") + u" 150.00"_qs}));

        // A top-up closes with a map describing the slip; refund, correction and deletion close
        // with the plain text "added".
        const QVariantMap m = result.toMap();
        QCOMPARE(m.value("result").toString(), u"added"_qs);
        QCOMPARE(m.value("last_bal").toString(), u"100"_qs);
        QCOMPARE(m.value("add_bal").toString(), u"50"_qs);
        QCOMPARE(m.value("current_bal").toString(), u"150.0"_qs);
        QCOMPARE(m.value("payment_mode").toString(), u"Cash"_qs);
        QCOMPARE(m.value("card_no").toString(), u"TVK-1000"_qs);
        QCOMPARE(m.value("cust_name").toString(), u"Aarav Shah"_qs);
    }

    // The wallet dialogs open a top-up without the card number or the balance before.
    void aTopUpWithoutCardNumberOrBalanceStillPrintsAndCloses()
    {
        QVariantMap args = topUpArgs();
        args.remove("card_no");
        // With no balance before, there is nothing to add 25 to, so the new balance is expected to
        // stay blank rather than become 25.
        args.insert("currentBal", u""_qs);
        WalletBalanceScreen *s = open(args);
        QVERIFY(s);
        press(s, {"2", "5"});
        tap(s, "chip_2");
        tap(s, "save");
        const QVariantMap m = closedWith().toMap();
        QCOMPARE(m.value("card_no").toString(), QString());
        QCOMPARE(m.value("last_bal").toString(), QString());
        QCOMPARE(m.value("current_bal").toString(), QString());
        QCOMPARE(m.value("payment_mode").toString(), u"UPI"_qs);
        // This is the check that tells a finished top-up from a screen still open: the timeout
        // text turns into an empty map, which would satisfy the blank comparisons above.
        QCOMPARE(m.value("result").toString(), u"added"_qs);
        QTRY_COMPARE(printer->jobs().size(), size_t(1));
    }

    // The printer is switched off after init() turned it on and before the screen opens. The
    // top-up counts as added all the same, and the user is told about the printer by message.
    void withTheCashPrinterOffTheTopUpStillCloses()
    {
        KeyConst::saveVal(SettingKey::CashPrinterOn, false);
        WalletBalanceScreen *s = open(topUpArgs());
        QVERIFY(s);
        press(s, {"5", "0"});
        tap(s, "chip_0");
        tap(s, "save");
        QCOMPARE(closedWith().toMap().value("result").toString(), u"added"_qs);
        QVERIFY(w->hook.messages.contains(tr_("disable_cash_printer")));
        QCOMPARE(printer->jobs().size(), size_t(0));
    }

    // Each row gives the keys, the text they leave in the field and the error expected on save. An
    // empty error marks a valid amount: 4, 2, back leaves "4".
    void theAmountMustBeANumberAboveZero_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing") << QStringList {} << "" << tr_("empty_amount");
        QTest::newRow("double zero alone") << QStringList {"00"} << "00" << tr_("invalid_amount");
        QTest::newRow("a lone point") << QStringList {"."} << "." << tr_("invalid_amount");
        QTest::newRow("zero point zero") << QStringList {"0", ".", "0"} << "0.0" << tr_("invalid_amount");
        QTest::newRow("typed, then cleared") << QStringList {"4", "C"} << "" << tr_("empty_amount");
        QTest::newRow("back to one digit") << QStringList {"4", "2", tr_("btn_back")} << "4" << QString();
    }
    // The amount is checked before the payment type, and the two are reported differently: a bad
    // amount as an error on its field with no message, a missing type as a message.
    void theAmountMustBeANumberAboveZero()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, amount);
        QFETCH(QString, error);
        WalletBalanceScreen *s = open(topUpArgs());
        QVERIFY(s);
        press(s, keys);
        QCOMPARE(amountText(s), amount);
        tap(s, "save");
        QCOMPARE(fieldError(s, "amount"), error);
        // A sound amount without a chip stops at the payment type.
        QCOMPARE(w->hook.messages, error.isEmpty() ? QStringList {tr_("empty_payment_type")} : QStringList {});
        QCOMPARE(posts(), 0);
        QVERIFY(qobject_cast<WalletBalanceScreen *>(w->nav.currentPage()));
    }

    // Tapping another chip moves the choice from 0 to 1, and tapping the chosen chip again clears
    // it. The 9 typed afterwards is a valid amount, so the missing type is what stops the save.
    void atMostOneChipIsChosen()
    {
        WalletBalanceScreen *s = open(topUpArgs(u"refund"_qs));
        QVERIFY(s);
        tap(s, "chip_0");
        tap(s, "chip_1");
        QCOMPARE(s->state().chosen(), std::optional<int>(1));
        tap(s, "chip_1");
        QCOMPARE(s->state().chosen(), std::nullopt);
        press(s, {"9"});
        tap(s, "save");
        QCOMPARE(w->hook.messages, QStringList {tr_("empty_payment_type")});
        QCOMPARE(posts(), 0);
    }

    // The amount goes out as typed, "20.5", without padding to two decimals. Unlike a top-up, a
    // refund prints no slip and adds order_id=0 as the last field.
    void aRefundSendsOrderZeroAndTheTopUpsTimeFormat()
    {
        WalletBalanceScreen *s = open(topUpArgs(u"refund"_qs));
        QVERIFY(s);
        QVERIFY(!s->part(u"comment"_qs));
        press(s, {"2", "0", ".", "5"});
        tap(s, "chip_1");
        tap(s, "save");
        QCOMPARE(closedWith().toString(), u"added"_qs);
        QCOMPARE(fieldsOf(*w->bo.last("refund_wallet_balance")),
            (QStringList {"customer_id=101", "customer_membership_id=500", "amount=20.5",
                "transaction_date_time=2026-12-15 18:05:09", "outlet_id=4", "user_id=21", "payment_mode=2",
                "order_id=0"}));
        QVERIFY(w->hook.messages.contains(tr_("msg_wallet_bal_refund")));
        QCOMPARE(printer->jobs().size(), size_t(0));
    }

    // The number picks the failure to stage, and the text is the message expected from it. An
    // empty text means that nothing is said.
    void aRefusedOrFailedRefundKeepsTheScreenAndItsInput_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("said");
        QTest::newRow("refused with a message") << 0 << u"Not enough balance"_qs;
        QTest::newRow("no network") << 1 << KeyConst::noNetMsg();
        QTest::newRow("failure") << 2 << KeyConst::apiCatchErrorMsg();
        QTest::newRow("refused without a message") << 3 << QString();
    }
    void aRefusedOrFailedRefundKeepsTheScreenAndItsInput()
    {
        QFETCH(int, how);
        QFETCH(QString, said);
        if (how == 0)
            w->bo.setReply("refund_wallet_balance", Reply::json({{"success", 0}, {"message", "Not enough balance"}}));
        // The body's own "down" must not reach the user; a 500 is expected to give the general
        // failure message.
        if (how == 2)
            w->bo.setReply("refund_wallet_balance", Reply::json({{"message", "down"}}, 500));
        if (how == 3)
            w->bo.setReply("refund_wallet_balance", Reply::json({{"success", 0}}));
        WalletBalanceScreen *s = open(topUpArgs(u"refund"_qs));
        QVERIFY(s);
        press(s, {"7", "5"});
        tap(s, "chip_0");
        // The connection is cut after the form is filled, so the save is the step that meets the
        // missing network.
        if (how == 1)
            w->env.reachability->connected = false;
        tap(s, "save");
        QCOMPARE(w->hook.messages, said.isEmpty() ? QStringList {} : QStringList {said});
        QCOMPARE(w->hook.noInternetShown, 0);
        // Comparing with the original pointer shows that the same screen stayed, not a new one
        // with its input restored.
        QVERIFY(qobject_cast<WalletBalanceScreen *>(w->nav.currentPage()) == s);
        QCOMPARE(amountText(s), u"75"_qs);
        QCOMPARE(s->state().chosen(), std::optional<int>(0));
    }

    // hasOrderNo is a separate column because a QString alone would not tell an absent order
    // number from an empty one. Of the three rows, the empty number is the one that makes the
    // entry editable.
    void whatAnEntryOffers_data()
    {
        QTest::addColumn<bool>("hasOrderNo");
        QTest::addColumn<QString>("orderNo");
        QTest::addColumn<bool>("editable");
        QTest::newRow("an order's entry") << true << u"T-1001"_qs << false;
        QTest::newRow("no order number at all") << false << QString() << false;
        QTest::newRow("an empty order number") << true << u""_qs << true;
    }
    void whatAnEntryOffers()
    {
        QFETCH(bool, hasOrderNo);
        QFETCH(QString, orderNo);
        QFETCH(bool, editable);
        WalletBalanceScreen *s = open(editArgs(hasOrderNo ? OptText(orderNo) : OptText()));
        QVERIFY(s);
        QVERIFY(hasLabel(s, tr_("update_balance")));
        QCOMPARE(amountText(s), u"300.00"_qs);
        QCOMPARE(qobject_cast<QLabel *>(s->part(u"paymentLine"_qs))->text(), tr_("payment_type") + u": UPI"_qs);
        // An existing entry shows its payment mode as a line of text, so there are no chips to
        // change it with.
        QVERIFY(!s->part(u"chip_0"_qs));
        QVERIFY(s->part(u"comment"_qs));
        QCOMPARE(bool(s->part(u"keypad"_qs)), editable);
        QCOMPARE(bool(s->part(u"update"_qs)), editable);
        QCOMPARE(bool(s->part(u"delete"_qs)), editable);
        QVERIFY(!s->part(u"save"_qs));
    }

    // "C" clears the 300.00 already in the field, so the digits make 250. The first update fails
    // for lack of a comment and sends nothing; the second sends the amount left from the first
    // try, which is not typed again.
    void aCorrectionNeedsAComment()
    {
        WalletBalanceScreen *s = open(editArgs(u""_qs));
        QVERIFY(s);
        press(s, {"C", "2", "5", "0"});
        tap(s, "update");
        QCOMPARE(fieldError(s, "comment"), tr_("empty_comment"));
        QCOMPARE(posts(), 0);
        QTest::keyClicks(qobject_cast<VelkoTextField *>(s->part(u"comment"_qs))->lineEdit(), u"typed twice"_qs);
        tap(s, "update");
        QCOMPARE(closedWith().toString(), u"added"_qs);
        QCOMPARE(fieldsOf(*w->bo.last("update_wallet")),
            (QStringList {"outlet_id=4", "txn_id=901", "updated_amount=250", "comment=typed twice"}));
        QVERIFY(w->hook.messages.contains(tr_("balance_updated")));
    }

    // The comment is typed once, before the first question. Answering No must leave the screen and
    // the amount alone, and the later Yes sends that same comment.
    void deleteAsksFirst()
    {
        WalletBalanceScreen *s = open(editArgs(u""_qs));
        QVERIFY(s);
        QTest::keyClicks(qobject_cast<VelkoTextField *>(s->part(u"comment"_qs))->lineEdit(), u"not paid"_qs);
        tapThroughWindow(s->part(u"delete"_qs));
        DeleteAlert *alert = nullptr;
        // The assignment runs again on each retry, so alert points to the dialog once it is up. It
        // is fetched afresh for the second question because the first dialog has been dismissed.
        QTRY_VERIFY((alert = topDialogPart<DeleteAlert>()));
        tapThroughWindow(alert->noButton());
        settle();
        QCOMPARE(posts(), 0);
        QVERIFY(qobject_cast<WalletBalanceScreen *>(w->nav.currentPage()) == s);
        QCOMPARE(amountText(s), u"300.00"_qs);

        tapThroughWindow(s->part(u"delete"_qs));
        QTRY_VERIFY((alert = topDialogPart<DeleteAlert>()));
        tapThroughWindow(alert->yesButton());
        QCOMPARE(closedWith().toString(), u"added"_qs);
        QCOMPARE(
            fieldsOf(*w->bo.last("delete_wallet")), (QStringList {"outlet_id=4", "txn_id=901", "comment=not paid"}));
        QVERIFY(w->hook.messages.contains(tr_("msg_delete_wallet_balance")));
    }

    // The service's "Locked" is not passed on, unlike the message of a refused refund. The request
    // count shows that the correction was really sent and refused, not stopped by the form.
    void aRefusedCorrectionSaysNothingAndStays()
    {
        w->bo.setReply("update_wallet", Reply::json({{"success", 0}, {"message", "Locked"}}));
        WalletBalanceScreen *s = open(editArgs(u""_qs));
        QVERIFY(s);
        QTest::keyClicks(qobject_cast<VelkoTextField *>(s->part(u"comment"_qs))->lineEdit(), u"x"_qs);
        tap(s, "update");
        QCOMPARE(w->bo.count("update_wallet"), 1);
        QCOMPARE(w->hook.messages, QStringList {});
        QVERIFY(qobject_cast<WalletBalanceScreen *>(w->nav.currentPage()) == s);
    }

    void theBackArrowGivesNothing()
    {
        WalletBalanceScreen *s = open(topUpArgs());
        QVERIFY(s);
        tapThroughWindow(s->findChild<QWidget *>(u"velkoBack"_qs));
        // Leaving by the arrow gives an invalid QVariant. A screen still open would give a valid
        // text from closedWith(), so this also proves that it closed.
        QVERIFY(!closedWith().isValid());
    }

    void portraitStacksTheFormAboveTheKeypad()
    {
        WalletBalanceScreen *s = open(topUpArgs(), {600, 1000});
        QVERIFY(s);
        press(s, {"1", "2", "0"});
        tap(s, "chip_1");
        settle();
        QWidget *form = s->findChild<QWidget *>(u"walletForm"_qs);
        QWidget *pad = s->part(u"keypad"_qs);
        // Both edges are mapped to the screen's coordinates, as the two widgets may have different
        // parents: the form's bottom must not lie below the keypad's top.
        QVERIFY(form->mapTo(s, QPoint(0, form->height())).y() <= pad->mapTo(s, QPoint(0, 0)).y());
        QVERIFY(pad->height() > form->height());
        saveScreenshot(s, u"wallet-topup-portrait"_qs);
        // The window is widened with the screen open, and the same two pointers are used
        // afterwards, so the layout has to move the existing widgets rather than rebuild them.
        w->window.resize(1280, 800);
        settle();
        // In whole pixels, "greater than the edge minus one" means at or beyond the form's right
        // edge, so a keypad that touches the form passes.
        QTRY_VERIFY(pad->mapTo(s, QPoint(0, 0)).x() > form->mapTo(s, QPoint(form->width(), 0)).x() - 1);
    }

    // The edit row has neither card_no nor currentBal, so those keys may be missing, while the
    // customer may not. A balance of 100 as an integer is refused even though QVariant could
    // convert it to text.
    void theRouteTakesOnlyItsMap_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<bool>("taken");
        QTest::newRow("top-up") << QVariant(topUpArgs()) << true;
        QTest::newRow("edit") << QVariant(editArgs(u""_qs)) << true;
        QVariantMap noCustomer = topUpArgs();
        noCustomer.remove("cust");
        QTest::newRow("no customer") << QVariant(noCustomer) << false;
        QVariantMap numberBalance = topUpArgs();
        numberBalance.insert("currentBal", 100);
        QTest::newRow("a balance not as text") << QVariant(numberBalance) << false;
        QTest::newRow("a text") << QVariant(u"add"_qs) << false;
    }
    // Calls the argument parser directly without opening the screen, so a refusal shows as an
    // empty optional.
    void theRouteTakesOnlyItsMap()
    {
        QFETCH(QVariant, argument);
        QFETCH(bool, taken);
        QCOMPARE(WalletBalanceArgs::fromVariant(argument).has_value(), taken);
    }
};

TAVIKORN_TEST_MAIN(TestWalletBalanceScreen)
#include "tst_walletbalancescreen.moc"
