// The three wallet dialogs of checkout against the fake back-office: the balance rule, the
// customer, canteen and food-court searches, credit, the top-up route, caching, and real taps.
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "WalletFixtures.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBPaymentType.h"
#include "checkout/CanteenWalletDialogState.h"
#include "checkout/CustWalletDialogState.h"
#include "checkout/FoodCourtWalletDialogState.h"
#include "checkout/WalletDialog.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "customers/DBCustomer.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/SendOrderPojo.h"
#include "ui/controls/VelkoFilledButton.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStackedWidget>
#include <tuple>

using Reply = FakeBackOffice::Reply;
using Decision = WalletBalanceRule::Decision;

// Most tests here build a dialog state without widgets, run its coroutines to the end and read its
// balance rule; the last two open the real dialog and tap through it. The back-office supplies
// service replies, the local database supplies cached customers and stored orders, and script
// supplies the answers a user would give to questions, lists and pushed screens. It also records
// what was asked, so a test can prove that a question did not come up.
class TestWalletDialogs : public QObject, ScreenFixture
{
    Q_OBJECT

    WalletFx::Screen script;

    // Builds the customer wallet on the scripted ports. It does not call start, so a test about
    // pre-filled customers must do that itself, while a test that searches by hand can go straight
    // to the search helper.
    std::unique_ptr<CustWalletDialogState> custWallet(const QString &payable,
        std::optional<CustomerPojo> handed = std::nullopt, std::optional<OfflineOrder> table = std::nullopt)
    {
        return std::make_unique<CustWalletDialogState>(payable, handed, table, script.ports());
    }
    // Confirms and returns what the dialog would close with. An empty map means that finished was
    // not emitted, so the dialog stayed open; the spy is made just before confirm and sees nothing
    // emitted earlier.
    static QVariantMap closed(WalletDialogState &s)
    {
        QSignalSpy spy(&s, &WalletDialogState::finished);
        runTask(s.confirm());
        return spy.isEmpty() ? QVariantMap() : spy.first().first().toMap();
    }
    // Puts the text straight into the state and runs the search to its end, including any question
    // or list the script answers on the way. When it returns, customer and rule can be checked at
    // once.
    static void search(WalletDialogState &s, const QString &text)
    {
        s.searchText = text;
        runTask(s.searchCust());
    }
    // A counter order of 45 paid from that card, kept in the outbox with that send status.
    static bool keepCounterWalletOrder(const QString &card, const QString &sendStatus)
    {
        SendOrderPojo first;
        first.orderNo = u"ORD-1"_qs;
        // The pay mode marks the order as a wallet payment and the membership id ties it to one
        // card. Both matter to the tests that expect 45.00 to come off that card's balance and not
        // off another's.
        first.payMode = PlaceOrderState::WALLET_MODE_ID;
        first.grandTotal = u"45.00"_qs;
        first.customerMembershipId = card;
        first.walletBal = u"5.00"_qs;
        QSqlQuery q(DBCuisine::database());
        q.prepare(u"INSERT INTO tblorder(orderdata, issend) VALUES (?, ?)"_qs);
        // The order is stored as JSON text, with its send status in a column of its own, so a test
        // can vary the status without touching the order.
        q.addBindValue(JsonText::dump(first.toJson(true)));
        q.addBindValue(sendStatus);
        return q.exec();
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen));
        // Qt Test runs all tests on one object, so without this reset the answers and the record
        // of questions would carry over from the test or data row before.
        script = WalletFx::Screen();
        // Outlet credit is on by default here. A short balance that still offers no confirm
        // therefore shows that the customer, or the kind of wallet, refused the credit; tests that
        // need it off save "disable" themselves.
        KeyConst::saveString(SettingKey::OutletWalletCredit, QStringLiteral("enable"));
    }
    void cleanup() { tearDown(); }

    // Amounts are compared and subtracted in whole units of the outlet's decimal places.
    void theBalanceRule_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("payable");
        QTest::addColumn<bool>("credit");
        QTest::addColumn<int>("decision");
        // What remains after payment, so it is negative when the balance is short: 100 against 120
        // gives -20.
        QTest::addColumn<double>("left");
        QTest::addColumn<bool>("shortOfBill");
        QTest::newRow("equal") << "120.00"
                               << "120" << false << int(Decision::Debit) << 0.0 << false;
        // With two decimal places both amounts come to 10210 units, so the bill is covered and
        // exactly 0 is left. Subtracting the raw numbers would leave about -0.002 and wrongly call
        // the card short.
        QTest::newRow("binary noise in the total")
            << "102.10"
            << "102.10199999999999" << false << int(Decision::Debit) << 0.0 << false;
        QTest::newRow("covered") << "50.00"
                                 << "40" << false << int(Decision::Debit) << 10.0 << false;
        QTest::newRow("short, credit") << "100"
                                       << "120" << true << int(Decision::Credit) << -20.0 << true;
        // Without credit the shortage is still reported and the remainder is still worked out, but
        // there is no decision to confirm with.
        QTest::newRow("short, no credit") << "100"
                                          << "120" << false << int(Decision::None) << -20.0 << true;
        // 10209 units less 10210 is -1 unit, or -0.01. One smallest unit is enough to turn a debit
        // into credit, so the rule allows no tolerance.
        QTest::newRow("a cent short") << "102.09"
                                      << "102.10" << true << int(Decision::Credit) << -0.01 << true;
        // Text that is not a number gives no balance at all, which differs from a balance of zero:
        // nothing can be confirmed even with credit on, and the bill is not reported as short.
        QTest::newRow("no number") << "abc"
                                   << "10" << true << int(Decision::None) << 0.0 << false;
    }
    void theBalanceRule()
    {
        QFETCH(QString, balance);
        QFETCH(QString, payable);
        QFETCH(bool, credit);
        QFETCH(int, decision);
        QFETCH(double, left);
        QFETCH(bool, shortOfBill);
        const WalletBalanceRule r = WalletBalanceRule::of(balance, payable, credit);
        QCOMPARE(int(r.decision), decision);
        QCOMPARE(r.newBalance, left);
        QCOMPARE(r.shortOfBill, shortOfBill);
        // "abc" is the one row whose balance must be absent; in the others the number has to come
        // through.
        QCOMPARE(r.balance.has_value(), balance != u"abc");
    }

    // The boundary case end to end: 120.00 on the card against 120 must take the plain continue
    // path, with no top-up offered and no credit question, and close with a remainder of 0.
    void aBalanceEqualToThePayableIsADebitLeavingZero()
    {
        bo->setReply("search_customer_by_number_membership",
            Reply::json(Json::array({WalletFx::member("Aarav Shah", "9820000001", "120.00")})));
        auto s = custWallet("120");
        search(*s, "9820000001");
        const auto sent = bo->last("search_customer_by_number_membership");
        QCOMPARE(sent->field("search_str"), std::string("9820000001"));
        QCOMPARE(sent->field("outlet_id"), std::string("4"));
        QCOMPARE(s->rule().confirmKey(), u"btn_continue"_qs);
        QVERIFY(!s->offersAddBalance());
        const QVariantMap r = closed(*s);
        QCOMPARE(r.value("bal").toDouble(), 0.0);
        QCOMPARE(r.value("cust").value<CustomerPojo>().name, std::optional<QString>(u"Aarav Shah"_qs));
        // An empty record shows that neither a pick list nor a credit question came up for a
        // single, covered customer.
        QCOMPARE(script.asked, QStringList {});
    }

    // 100 against 120: credit only when the outlet and the customer both say "enable".
    void creditNeedsBothFlags_data()
    {
        QTest::addColumn<QString>("outlet");
        QTest::addColumn<QByteArray>("customer"); // "" leaves the key out
        QTest::addColumn<bool>("credit");
        QTest::newRow("both") << "enable" << QByteArray("enable") << true;
        // A customer whose reply has no credit flag is treated like one who refuses it, so credit
        // must be granted explicitly.
        QTest::newRow("customer absent") << "enable" << QByteArray() << false;
        QTest::newRow("customer other") << "enable" << QByteArray("disable") << false;
        QTest::newRow("outlet off") << "disable" << QByteArray("enable") << false;
    }
    void creditNeedsBothFlags()
    {
        QFETCH(QString, outlet);
        QFETCH(QByteArray, customer);
        QFETCH(bool, credit);
        KeyConst::saveString(SettingKey::OutletWalletCredit, outlet);
        // An empty column value becomes a null Json, which stands for a reply without the flag.
        const Json flag = customer.isEmpty() ? Json() : Json(customer.toStdString());
        bo->setReply("search_customer_by_number_membership",
            Reply::json(Json::array({WalletFx::member("Aarav Shah", "9820000001", "100", flag)})));
        auto s = custWallet("120");
        s->start();
        search(*s, "9820000001");
        QVERIFY(s->rule().shortOfBill);
        QCOMPARE(s->rule().confirmKey(), credit ? u"using_wallet_credit"_qs : QString());
        QVERIFY(s->offersAddBalance());
        if (!credit) {
            // With no credit the confirm call itself must do nothing. Checking the empty map as
            // well as the empty key shows that the refusal does not depend on a hidden button.
            QVERIFY(closed(*s).isEmpty());
            QCOMPARE(script.asked, QStringList {});
            return;
        }
        // The first confirm is declined: the dialog stays open and keeps its customer, so the same
        // state can be confirmed again below without a new search.
        script.question = false;
        QVERIFY(closed(*s).isEmpty());
        QVERIFY(s->customer());
        script.question = true;
        const QVariantMap r = closed(*s);
        // 100 less 120 is handed on as -20, so going into credit is visible to the caller as a
        // negative balance.
        QCOMPARE(r.value("bal").toDouble(), -20.0);
        const QString asked = u"question:"_qs + tr_("wallet_credit_alert_msg");
        // The question appears twice because each confirm asks anew; the earlier refusal is not
        // remembered.
        QCOMPARE(script.asked, (QStringList {asked, asked}));
    }

    // Aarav's card holds 50 on the service, which has not yet seen a first wallet order of 45
    // stored here: a second of 45 is short by what this terminal knows, and refused.
    void aWalletPaymentStoredHereLowersTheBalance_data()
    {
        QTest::addColumn<QString>("store"); // where the first order of 45 is kept
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("sendStatus");
        QTest::addColumn<QString>("serviceBalance");
        QTest::addColumn<QString>("known");
        // The service reports 50.00 and the unsent 45.00 comes off, which leaves 5.00 against the
        // second bill of 45.
        QTest::newRow("the second of two orders of 45") << "counter" << "500" << "no" << "50.00" << "5.00";
        // A sent order is already in the service's 5.00. Taking it off again would give -40.00, so
        // orders marked "yes" must not be counted.
        QTest::newRow("the first one on the service") << "counter" << "500" << "yes" << "5.00" << "5.00";
        QTest::newRow("a finished table order") << "table" << "500" << "no" << "50.00" << "5.00";
        // The searched member holds card 500, so an unsent order on card 501 leaves the 50.00
        // untouched.
        QTest::newRow("another card's order") << "counter" << "501" << "no" << "50.00" << "50.00";
    }
    void aWalletPaymentStoredHereLowersTheBalance()
    {
        QFETCH(QString, store);
        QFETCH(QString, card);
        QFETCH(QString, sendStatus);
        QFETCH(QString, serviceBalance);
        QFETCH(QString, known);
        if (store == u"counter") {
            QVERIFY(keepCounterWalletOrder(card, sendStatus));
        } else {
            QSqlQuery q(DBCuisine::database());
            // Table orders are kept in a table of their own, with pay mode, total and card as
            // columns and not inside JSON. The deduction has to read both stores, and this row
            // must count as a wallet payment just as the counter order does.
            q.prepare(u"INSERT INTO tblofflineorderInfo(order_no, pay_mode, grand_total, cardmembershipid, "
                      "order_status, send_status) VALUES ('T-1', '-6', '45.00', ?, '3', ?)"_qs);
            q.addBindValue(card);
            q.addBindValue(sendStatus);
            QVERIFY(q.exec());
        }
        bo->setReply("search_customer_by_number_membership",
            Reply::json(Json::array({WalletFx::member("Aarav Shah", "9820000001", serviceBalance.toStdString())})));
        auto s = custWallet("45");
        s->start();
        search(*s, "9820000001");
        // The balance here is what this terminal knows, after stored orders are taken off, and no
        // longer the figure in the reply.
        const WalletBalanceRule r = s->rule();
        QCOMPARE(r.balance, std::optional<QString>(known));
        const bool covered = known == u"50.00";
        QCOMPARE(r.shortOfBill, !covered);
        // The outlet allows credit, but this member was built without a credit flag, so a known
        // 5.00 against 45 leaves nothing to confirm.
        QCOMPARE(r.confirmKey(), covered ? u"btn_continue"_qs : QString());
        // Only the row with the other card gets this far: 50.00 less the new bill of 45 leaves 5.
        if (covered)
            QCOMPARE(closed(*s).value("bal").toDouble(), 5.0);
        else
            QVERIFY(closed(*s).isEmpty());
    }

    void aSingleHitIsNotCachedAPickedOneIs_data()
    {
        QTest::addColumn<bool>("severalHits");
        QTest::addColumn<QString>("cachedBefore"); // "" none, else "phone" or "alt"
        QTest::addColumn<int>("rowsAfter");
        // One hit is used as it is and leaves the customer table empty; only a choice from the
        // list is stored.
        QTest::newRow("single") << false << "" << 0;
        QTest::newRow("picked") << true << "" << 1;
        // The phone is in the table already, so the count stays at 1 and the pick must not add a
        // second row.
        QTest::newRow("picked, phone cached") << true << "phone" << 1;
    }
    void aSingleHitIsNotCachedAPickedOneIs()
    {
        QFETCH(bool, severalHits);
        QFETCH(QString, cachedBefore);
        QFETCH(int, rowsAfter);
        if (cachedBefore == u"phone")
            QVERIFY(DBCustomer::addCust(CustomerPojo("Old Name", "9820000002")) > 0);
        Json hits = Json::array({WalletFx::member("Aarav Shah", "9820000001", "50.00")});
        // The ids 103 and 501 differ from the 101 and 500 a member gets without them, so the two
        // hits are separate customers with separate cards.
        if (severalHits)
            hits.push_back(WalletFx::member("Riya Shah", "9820000002", "80.00", nullptr, 103, 501));
        bo->setReply("search_customer_by_number_membership", Reply::json(hits));
        // The index counts from 0, so this picks the second hit. With a single hit no list is
        // opened and the value goes unused.
        script.pick = 1;
        auto s = custWallet("40");
        search(*s, "Shah");
        // The record carries the number of entries the list was given, which shows that both hits
        // were offered.
        QCOMPARE(script.asked, severalHits ? QStringList {u"pick:2"_qs} : QStringList {});
        QCOMPARE(s->customer()->name, severalHits ? u"Riya Shah"_qs : u"Aarav Shah"_qs);
        QCOMPARE(DBCustomer::getCustCount(), rowsAfter);
        // The stored row keeps its old name: picking Riya does not overwrite a customer already
        // cached under that phone.
        if (cachedBefore == u"phone")
            QCOMPARE(DBCustomer::searchCustomer(u"9820000002"_qs).first().name, u"Old Name"_qs);
    }

    void closingTheListLeavesNoCustomer()
    {
        // Two hits force the list open, and no pick is scripted, which stands for the user closing
        // it. The result must be no customer at all, not the first hit by default.
        bo->setReply("search_customer_by_number_membership",
            Reply::json(Json::array({WalletFx::member("A", "1", "5"), WalletFx::member("B", "2", "5")})));
        auto s = custWallet("4");
        search(*s, "Shah");
        QVERIFY(!s->customer());
        QCOMPARE(DBCustomer::getCustCount(), 0);
    }

    // Nobody found: the add-member question, the card screen with true, its phone searched.
    void noHitOffersANewMemberAndSearchesItsPhone()
    {
        // Queued replies are used in turn: the first search finds nobody and the second, for the
        // new phone, finds the member. A fixed reply could not tell the two searches apart.
        bo->enqueue("search_customer_by_number_membership", Reply::json(Json::array()));
        bo->enqueue("search_customer_by_number_membership",
            Reply::json(Json::array({WalletFx::member("New Member", "9820000009", "0")})));
        script.addAnswer = true;
        script.addCardAnswer = u"9820000009"_qs;
        auto s = custWallet("10");
        QSignalSpy field(s.get(), &WalletDialogState::searchTextReplaced);
        search(*s, "98200");
        QCOMPARE(script.asked, (QStringList {u"addCustomer"_qs, u"AddCardMembership"_qs}));
        // The screen is pushed with a plain true as its argument, which is all it gets from this
        // route.
        QCOMPARE(script.pushed.first().second, QVariant(true));
        QCOMPARE(bo->count("search_customer_by_number_membership"), 2);
        QCOMPARE(bo->last("search_customer_by_number_membership")->field("search_str"), std::string("9820000009"));
        // The signal tells the search field to take over the new phone, so that what is shown
        // matches what was searched.
        QCOMPARE(field.last().first().toString(), u"9820000009"_qs);
        QCOMPARE(s->customer()->name, u"New Member"_qs);
    }

    void declinedOrUnansweredAddSearchesNoMore_data()
    {
        QTest::addColumn<int>("answer"); // 0 no, 1 yes but the screen closed without a phone, -1 dismissed
        QTest::newRow("no") << 0;
        QTest::newRow("screen closed") << 1;
        QTest::newRow("dismissed") << -1;
    }
    void declinedOrUnansweredAddSearchesNoMore()
    {
        QFETCH(int, answer);
        // This reply stays in force, so a wrongly repeated search would get an answer too and show
        // up as a count of 2.
        bo->setReply("search_customer_by_number_membership", Reply::json(Json::array()));
        // For -1 the answer stays unset, which stands for a dismissed question. For 1 the user
        // agrees, but no phone is scripted for the card screen, so there is nothing to search for.
        if (answer >= 0)
            script.addAnswer = answer == 1;
        auto s = custWallet("10");
        search(*s, "98200");
        QCOMPARE(bo->count("search_customer_by_number_membership"), 1);
        QVERIFY(!s->customer());
    }

    void aTableOrderPhoneIsSearchedAnEmptyOneIsNot_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::newRow("phone") << "9820000001";
        QTest::newRow("empty") << "";
    }
    void aTableOrderPhoneIsSearchedAnEmptyOneIsNot()
    {
        // With a table order, start copies its phone into the search text at once, while the
        // search itself waits for the clock. The empty phone is copied as well but leads to no
        // request.
        QFETCH(QString, phone);
        bo->setReply("search_customer_by_number_membership",
            Reply::json(Json::array({WalletFx::member("Aarav Shah", "9820000001", "50.00")})));
        OfflineOrder table;
        table.cust_phone = phone;
        auto s = custWallet("40", std::nullopt, table);
        s->start();
        QCOMPARE(s->searchText, phone);
        // The automatic search sits on the fake clock and would not run without this step. The
        // empty row needs the step too, or its count of 0 would prove nothing.
        env->clock->advance(10);
        if (phone.isEmpty()) {
            settle();
            QCOMPARE(bo->count("search_customer_by_number_membership"), 0);
            return;
        }
        QTRY_VERIFY(s->customer());
        QCOMPARE(bo->count("search_customer_by_number_membership"), 1);
    }

    void aHandedCustomerIsSearchedAtOnce()
    {
        bo->setReply("search_customer_by_number_membership",
            Reply::json(Json::array({WalletFx::member("Aarav Shah", "9820000001", "50.00")})));
        auto s = custWallet("40", CustomerPojo("Aarav", "9820000001"));
        // The fake clock is not advanced here: for a handed customer, start sets off the search by
        // itself, and the wait below is just for the reply.
        s->start();
        QTRY_VERIFY(s->customer());
        QCOMPARE(s->searchText, u"9820000001"_qs);
    }

    // Both return forms of the top-up screen search again; the service's balance is shown.
    void aTopUpShowsTheServicesBalance_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("searched");
        // A plain text answer carries no phone, so the number of the earlier search is used again.
        QTest::newRow("text") << QVariant(u"added"_qs) << "9820000001";
        // The slip names its own phone, which replaces the searched one. Its 999 must not appear
        // as the balance: the figure has to come from the search that follows.
        QVariantMap slip {{"result", "added"}, {"cust_phno", "9820000077"}, {"current_bal", "999"}};
        QTest::newRow("slip") << QVariant(slip) << "9820000077";
    }
    void aTopUpShowsTheServicesBalance()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, searched);
        // With credit off, 100 against 120 cannot be confirmed, so the top-up is the way forward
        // being tested.
        KeyConst::saveString(SettingKey::OutletWalletCredit, QStringLiteral("disable"));
        bo->enqueue("search_customer_by_number_membership",
            Reply::json(Json::array({WalletFx::member("Aarav Shah", "9820000001", "100")})));
        bo->enqueue("search_customer_by_number_membership",
            Reply::json(Json::array({WalletFx::member("Aarav Shah", "9820000001", "150.50")})));
        script.topUpAnswer = answer;
        auto s = custWallet("120");
        search(*s, "9820000001");
        QVERIFY(s->offersAddBalance());
        runTask(s->addBalance());
        // The top-up screen needs the card, the balance before the top-up and the whole customer,
        // so a renamed key would break the route without a compile error.
        const QVariantMap args = script.pushed.first().second.toMap();
        QCOMPARE(args.value("tag").toString(), u"add"_qs);
        QCOMPARE(args.value("cardId").toString(), u"500"_qs);
        QCOMPARE(args.value("currentBal").toString(), u"100"_qs);
        QCOMPARE(args.value("cust").value<CustomerPojo>().id, std::optional<QString>(u"101"_qs));
        QCOMPARE(bo->last("search_customer_by_number_membership")->qfield("search_str"), searched);
        // The second reply's 150.50 covers the 120, so the same state moves from no decision to a
        // debit without being rebuilt.
        QCOMPARE(*s->rule().balance, u"150.50"_qs);
        QCOMPARE(s->rule().decision, Decision::Debit);
    }

    void aClosedTopUpChangesNothing()
    {
        bo->setReply("search_customer_by_number_membership",
            Reply::json(Json::array({WalletFx::member("Aarav Shah", "9820000001", "100")})));
        auto s = custWallet("120");
        search(*s, "9820000001");
        // No top-up answer is scripted, which stands for leaving the screen without a result. That
        // must not start a second search, and the customer stays in place.
        runTask(s->addBalance());
        QCOMPARE(bo->count("search_customer_by_number_membership"), 1);
        QVERIFY(s->customer());
    }

    void aCustomerWithoutCardGetsNoTopUp()
    {
        bo->setReply("search_customer_by_number_membership",
            Reply::json(Json::array({WalletFx::withoutCard("Aarav Shah", "9820000001")})));
        auto s = custWallet("10");
        search(*s, "9820000001");
        QVERIFY(s->customer());
        // No card means no balance, which is not the same as zero: there is no amount to compare,
        // no card to top up and nothing to confirm, so a note explains it to the user.
        QVERIFY(!s->rule().balance);
        QVERIFY(!s->offersAddBalance());
        QCOMPARE(s->note(), tr_("customer_no_membership_card"));
        QVERIFY(closed(*s).isEmpty());
    }

    void aCardBalanceMissingCountsZeroOneNotANumberShowsNothing_data()
    {
        QTest::addColumn<QByteArray>("balance"); // "-" leaves the key out
        QTest::addColumn<bool>("shown");
        // A missing or empty balance is read as "0", so the bill of 10 is short of money. Text
        // such as "n/a" gives no balance and is therefore not reported as short.
        QTest::newRow("missing") << QByteArray("-") << true;
        QTest::newRow("empty") << QByteArray("") << true;
        QTest::newRow("no number") << QByteArray("n/a") << false;
    }
    void aCardBalanceMissingCountsZeroOneNotANumberShowsNothing()
    {
        QFETCH(QByteArray, balance);
        QFETCH(bool, shown);
        // "-" is this table's marker for leaving the balance out; an empty text is passed on as an
        // empty balance, so the two cases stay separate.
        const Json b = balance == "-" ? Json() : Json(balance.toStdString());
        bo->setReply("search_customer_by_number_membership",
            Reply::json(Json::array({WalletFx::member("Aarav Shah", "9820000001", b)})));
        auto s = custWallet("10");
        search(*s, "9820000001");
        QCOMPARE(s->rule().balance.has_value(), shown);
        if (shown)
            QCOMPARE(*s->rule().balance, u"0"_qs);
        QCOMPARE(s->rule().shortOfBill, shown);
        // In none of the rows can the customer confirm: two are short without a credit flag on the
        // member, and one has no balance to work with.
        QCOMPARE(s->rule().confirmKey(), QString());
    }

    void failuresSaySo_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no network") << 101 << KeyConst::noNetMsg();
        QTest::newRow("failure") << 102 << KeyConst::apiCatchErrorMsg();
        QTest::newRow("refused") << 0 << KeyConst::apiCatchErrorMsg();
    }
    void failuresSaySo()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        // The codes only choose the setup: 101 takes the network away, 102 drops the connection,
        // and 0 lets the service answer with a refusal.
        if (code == 101)
            env->reachability->connected = false;
        else if (code == 102)
            bo->setReply("search_customer_by_number_membership", Reply::dropped());
        else
            bo->setReply("search_customer_by_number_membership", Reply::json({{"success", 0}, {"message", "none"}}));
        auto s = custWallet("10");
        search(*s, "9820000001");
        // The refusal's own text "none" is not shown; a refused search gives the same general
        // message as a dropped one.
        QCOMPARE(hook->messages, QStringList {message});
        QVERIFY(!s->customer());
        // Progress must be closed again on each failing path, or the screen would stay covered
        // after the message.
        QCOMPARE(hook->progressDepth, 0);
    }

    // Canteen: the cached row is shown without a request; the online check stores the service's
    // and says it with the wallet's name, in money.
    void canteenShowsTheCachedBalanceThenTheServices_data()
    {
        QTest::addColumn<QString>("walletName");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("said");
        QTest::newRow("named wallet") << "Tavi wallet"
                                      << "75.00" << u"Tavi wallet "_qs + tr_("txt_balance") + u" : 75.00"_qs;
        QTest::newRow("figure not in money") << "Tavi wallet"
                                             << "75" << u"Tavi wallet "_qs + tr_("txt_balance") + u" : 75.00"_qs;
        QTest::newRow("no wallet name") << ""
                                        << "75.00" << tr_("txt_balance") + u" : 75.00"_qs;
    }
    void canteenShowsTheCachedBalanceThenTheServices()
    {
        QFETCH(QString, walletName);
        QFETCH(QString, reply);
        QFETCH(QString, said);
        KeyConst::saveString(SettingKey::WalletName, walletName);
        KeyConst::saveVal(SettingKey::Canteen, true);
        // Built from a service reply, so the cached row has the customer id 101 and card id 500
        // that the online check sends.
        CustomerPojo cached = *CustomerPojo::fromJson(WalletFx::member("Aarav Shah", "9820000001", "30.00"));
        QVERIFY(DBCustomer::addCust(cached) > 0);
        CanteenWalletDialogState s("40", script.ports());
        search(s, "9820000001");
        // The row comes from the local table, so this search works without the service and shows
        // 30.00, which may be out of date until checked.
        QCOMPARE(bo->requests().size(), size_t(0));
        QCOMPARE(*s.rule().balance, u"30.00"_qs);
        QVERIFY(s.offersBalanceCheck());
        bo->setReply("get_card_current_balance", Reply::json({{"current_balance", JsonText::toStd(reply)}}));
        runTask(s.checkBal());
        const auto sent = bo->last("get_card_current_balance");
        QCOMPARE(sent->field("customer_id"), std::string("101"));
        QCOMPARE(sent->field("customer_membership_id"), std::string("500"));
        QCOMPARE(hook->messages, QStringList {said});
        // The balance keeps the service's text as it came, so "75" stays "75" here while the
        // message formats it as 75.00.
        QCOMPARE(*s.rule().balance, reply);
        QCOMPARE(DBCustomer::searchCustomer(u"9820000001"_qs).first().firstCard()->current_balance,
            std::optional<QString>(reply));
        // The check turns a short 30.00 into a covering 75 against the bill of 40, so the decision
        // is worked out afresh from the new figure.
        QCOMPARE(s.rule().decision, Decision::Debit);
    }

    void canteenCheckFailureChangesNothing()
    {
        KeyConst::saveVal(SettingKey::Canteen, true);
        QVERIFY(DBCustomer::addCust(*CustomerPojo::fromJson(WalletFx::member("A", "9820000001", "30.00"))) > 0);
        CanteenWalletDialogState s("40", script.ports());
        search(s, "9820000001");
        env->reachability->connected = false;
        runTask(s.checkBal());
        // Unlike a failed search, a failed balance check says nothing: the cached 30.00 simply
        // stays in use.
        QCOMPARE(hook->messages, QStringList {});
        QCOMPARE(*s.rule().balance, u"30.00"_qs);
    }

    // An empty stored balance is 0; credit follows the outlet alone.
    void canteenCreditFollowsTheOutletAlone_data()
    {
        QTest::addColumn<QString>("outlet");
        QTest::addColumn<QString>("confirm");
        QTest::newRow("enable") << "enable"
                                << "using_wallet_credit";
        QTest::newRow("off") << "disable"
                             << "";
    }
    void canteenCreditFollowsTheOutletAlone()
    {
        QFETCH(QString, outlet);
        QFETCH(QString, confirm);
        KeyConst::saveVal(SettingKey::Canteen, true);
        KeyConst::saveString(SettingKey::OutletWalletCredit, outlet);
        // The member has no credit flag and an empty balance. In the customer wallet the missing
        // flag would rule out credit, while here the outlet setting alone decides.
        QVERIFY(DBCustomer::addCust(*CustomerPojo::fromJson(WalletFx::member("A", "9820000001", ""))) > 0);
        CanteenWalletDialogState s("0.01", script.ports());
        search(s, "9820000001");
        QCOMPARE(*s.rule().balance, u"0"_qs);
        QVERIFY(s.rule().shortOfBill);
        QCOMPARE(s.rule().confirmKey(), confirm);
        QVERIFY(s.offersAddBalance());
        if (confirm.isEmpty())
            return;
        script.question = true;
        // 0 less 0.01 leaves -0.01, so even the smallest shortage goes through the credit question
        // and is handed on as a negative amount.
        QCOMPARE(closed(s).value("bal").toDouble(), -0.01);
    }

    void canteenSearchesTheServiceWhenTheCacheHasNoRow()
    {
        KeyConst::saveVal(SettingKey::Canteen, true);
        // Nothing is cached, so the search falls back to the service, through another call than
        // the one the customer wallet uses.
        bo->setReply("search_customer_by_phone_and_card",
            Reply::json(
                Json::array({WalletFx::member("A", "9820000001", "5"), WalletFx::member("B", "9820000002", "6")})));
        script.pick = 0;
        CanteenWalletDialogState s("4", script.ports());
        search(s, "98200");
        QCOMPARE(bo->last("search_customer_by_phone_and_card")->field("search_str"), std::string("98200"));
        QCOMPARE(s.customer()->name, u"A"_qs);
        // Cached with its service id and card, so the next search needs no request.
        const QList<CustomerPojo> rows = DBCustomer::searchCustomer(u"9820000001"_qs);
        QCOMPARE(rows.size(), qsizetype(1));
        QCOMPARE(rows.first().id, std::optional<QString>(u"101"_qs));
        QCOMPARE(rows.first().firstCard()->id, std::optional<QString>(u"500"_qs));
    }

    // A canteen card of 50 with an unsent wallet order of 45 stored here: found on the service,
    // whose figure misses that order, it holds 5; the cached row, which checkout lowered when it
    // stored the order, holds 5 already.
    void canteenKnowsTheWalletPaymentsNotSentYet_data()
    {
        QTest::addColumn<bool>("cached");
        QTest::addColumn<QString>("known");
        QTest::newRow("found on the service") << false << "5.00";
        QTest::newRow("the cached row") << true << "5.00";
    }
    void canteenKnowsTheWalletPaymentsNotSentYet()
    {
        QFETCH(bool, cached);
        KeyConst::saveVal(SettingKey::Canteen, true);
        QVERIFY(keepCounterWalletOrder(u"500"_qs, u"no"_qs));
        // The cached row already holds 5.00. If the stored 45.00 came off it again the result
        // would be -40.00, so the deduction belongs only to a figure fresh from the service, where
        // 50.00 less 45.00 gives 5.00.
        if (cached)
            QVERIFY(DBCustomer::addCust(*CustomerPojo::fromJson(WalletFx::member("A", "9820000001", "5.00"))) > 0);
        bo->setReply("search_customer_by_phone_and_card",
            Reply::json(Json::array({WalletFx::member("A", "9820000001", "50.00")})));
        CanteenWalletDialogState s("45", script.ports());
        search(s, "9820000001");
        // The request count shows which source was used, since both rows end in the same balance.
        QCOMPARE(bo->count("search_customer_by_phone_and_card"), cached ? 0 : 1);
        QTEST(*s.rule().balance, "known");
        QVERIFY(s.rule().shortOfBill);
    }

    void canteenTopUpRunsTheOnlineCheck()
    {
        KeyConst::saveVal(SettingKey::Canteen, true);
        KeyConst::saveString(SettingKey::OutletWalletCredit, QStringLiteral("disable"));
        QVERIFY(DBCustomer::addCust(*CustomerPojo::fromJson(WalletFx::member("A", "9820000001", "10"))) > 0);
        bo->setReply("get_card_current_balance", Reply::json({{"current_balance", "60"}}));
        // After a canteen top-up the new figure comes from the balance check and not from a
        // repeated search. A search would find the cached row again and still show 10.
        script.topUpAnswer = u"added"_qs;
        CanteenWalletDialogState s("40", script.ports());
        search(s, "9820000001");
        runTask(s.addBalance());
        QCOMPARE(bo->count("get_card_current_balance"), 1);
        // The 60 has to reach both the local table and the open dialog, or the next search would
        // bring back the old balance.
        QCOMPARE(DBCustomer::searchCustomer(u"9820000001"_qs).first().firstCard()->current_balance,
            std::optional<QString>(u"60"_qs));
        QCOMPARE(*s.rule().balance, u"60"_qs);
    }

    // A cached row without the service id or the card id can neither be checked nor topped up.
    void canteenRowWithoutIdsOffersNeither()
    {
        KeyConst::saveVal(SettingKey::Canteen, true);
        QVERIFY(DBCustomer::addCust(CustomerPojo("A", "9820000001")) > 0);
        CanteenWalletDialogState s("40", script.ports());
        search(s, "9820000001");
        QVERIFY(s.customer());
        QVERIFY(!s.offersBalanceCheck());
        QVERIFY(!s.offersAddBalance());
        // Both actions are called although their buttons are not offered, to show that each one
        // stops by itself when the ids are missing.
        runTask(s.checkBal());
        runTask(s.addBalance());
        QCOMPARE(bo->requests().size(), size_t(0));
        QCOMPARE(script.asked, QStringList {});
    }

    void foodCourtPaysOnlyACoveredBill_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<bool>("covered");
        QTest::newRow("equal") << "250.00" << true;
        // Outlet credit is on from init, yet one hundredth short is already refused: this wallet
        // has no credit path and asks no question.
        QTest::newRow("slightly short") << "249.99" << false;
    }
    void foodCourtPaysOnlyACoveredBill()
    {
        QFETCH(QString, balance);
        QFETCH(bool, covered);
        // The food court is identified by this saved id, which goes out with each customer search.
        KeyConst::saveString(SettingKey::FoodCourtUniqId, QStringLiteral("FC-7"));
        bo->setReply("search_food_court_customer",
            Reply::json({{"id", 9}, {"name", "Kiosk Guest"}, {"phone_no", "9820000005"},
                {"wallet_balance", balance.toStdString()}}));
        FoodCourtWalletDialogState s("250", script.ports());
        search(s, "9820000005");
        const auto sent = bo->last("search_food_court_customer");
        QCOMPARE(sent->field("food_court_uniqueid"), std::string("FC-7"));
        QCOMPARE(sent->field("phone_no"), std::string("9820000005"));
        QCOMPARE(s.rule().shortOfBill, !covered);
        QCOMPARE(s.rule().confirmKey(), covered ? u"btn_continue"_qs : QString());
        // Neither a top-up nor a balance check exists for this wallet, whether the bill is covered
        // or not.
        QVERIFY(!s.offersAddBalance());
        QVERIFY(!s.offersBalanceCheck());
        QCOMPARE(s.note(), QString());
        const QVariantMap r = closed(s);
        QCOMPARE(r.isEmpty(), !covered);
        if (covered)
            QCOMPARE(r.value("bal").toDouble(), 0.0);
        QCOMPARE(script.asked, QStringList {});
    }

    // Kabir's food-court wallet holds 198 on the service, which has not yet seen a bill of 140
    // paid from it and stored here: a second of 140 is short by what this terminal knows.
    void foodCourtKnowsItsBillsNotSentYet_data()
    {
        QTest::addColumn<QString>("store"); // where the first bill of 140 is kept
        QTest::addColumn<QString>("payMode");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("sendStatus");
        QTest::addColumn<QString>("known");
        // 198.00 less the unsent 140.00 leaves 58.00, which is short of the next 140.
        QTest::newRow("a counter bill") << "counter"
                                        << "4"
                                        << "9820000005"
                                        << "no"
                                        << "58.00";
        QTest::newRow("a finished table bill") << "table"
                                               << "4"
                                               << "9820000005"
                                               << "no"
                                               << "58.00";
        // The service's 198.00 already includes a sent bill, so nothing more comes off.
        QTest::newRow("one on the service") << "counter"
                                            << "4"
                                            << "9820000005"
                                            << "yes"
                                            << "198.00";
        // Food-court bills are matched to the customer by phone, since the search reply has no
        // membership card to compare.
        QTest::newRow("another customer's") << "table"
                                            << "4"
                                            << "9820000006"
                                            << "no"
                                            << "198.00";
        // Same customer and still unsent, but paid by a type that is not a food-court wallet, so
        // it must not lower the balance.
        QTest::newRow("paid in cash") << "counter"
                                      << "1"
                                      << "9820000005"
                                      << "no"
                                      << "198.00";
    }
    void foodCourtKnowsItsBillsNotSentYet()
    {
        QFETCH(QString, store);
        QFETCH(QString, payMode);
        QFETCH(QString, phone);
        QFETCH(QString, sendStatus);
        QFETCH(QString, known);
        // The orders store just the id of a payment type, so both types must be in the table for
        // the wallet setting behind "4" to be found.
        for (const auto &[id, name, wallet] : {std::tuple {"1", "Cash", "no"}, std::tuple {"4", "Food court", "yes"}})
            QVERIFY(DBPaymentType::addType(*PaymentMode::fromJson(
                        Json {{"id", id}, {"type", name}, {"is_rounding_on", "off"}, {"fc_wallet_type", wallet}}))
                > 0);
        if (store == u"counter") {
            SendOrderPojo first;
            first.orderNo = u"ORD-1"_qs;
            first.payMode = payMode;
            first.grandTotal = u"140.00"_qs;
            first.custPhone = phone;
            QSqlQuery q(DBCuisine::database());
            q.prepare(u"INSERT INTO tblorder(orderdata, issend) VALUES (?, ?)"_qs);
            q.addBindValue(JsonText::dump(first.toJson(true)));
            q.addBindValue(sendStatus);
            QVERIFY(q.exec());
        } else {
            QSqlQuery q(DBCuisine::database());
            // The finished table bill puts the same four facts in columns: pay mode, total, phone
            // and send status. Either store must lead to the same known balance.
            q.prepare(u"INSERT INTO tblofflineorderInfo(order_no, pay_mode, grand_total, cust_phone, "
                      "order_status, send_status) VALUES ('T-1', ?, '140.00', ?, '3', ?)"_qs);
            q.addBindValue(payMode);
            q.addBindValue(phone);
            q.addBindValue(sendStatus);
            QVERIFY(q.exec());
        }
        bo->setReply("search_food_court_customer",
            Reply::json(
                {{"id", 105}, {"name", "Kabir Singh"}, {"phone_no", "9820000005"}, {"wallet_balance", "198.00"}}));
        FoodCourtWalletDialogState s("140", script.ports());
        search(s, "9820000005");
        QTEST(*s.rule().balance, "known");
        // 58.00 falls short of 140, while the untouched 198.00 covers it.
        QCOMPARE(s.rule().shortOfBill, known == u"58.00");
    }

    void foodCourtCachesUnlessThePhoneIsKnown_data()
    {
        QTest::addColumn<bool>("known");
        QTest::newRow("new") << false;
        QTest::newRow("alternate phone row") << true;
    }
    void foodCourtCachesUnlessThePhoneIsKnown()
    {
        QFETCH(bool, known);
        // In this row the phone is already in the table. Expecting a count of 1 both times shows
        // that a new customer is added once and a known one is neither doubled nor renamed.
        if (known)
            QVERIFY(DBCustomer::addCust(CustomerPojo("Old", "9820000005")) > 0);
        bo->setReply("search_food_court_customer",
            Reply::json({{"name", "Kiosk Guest"}, {"phone_no", "9820000005"}, {"wallet_balance", "10"}}));
        FoodCourtWalletDialogState s("5", script.ports());
        search(s, "9820000005");
        QCOMPARE(DBCustomer::getCustCount(), 1);
        QCOMPARE(DBCustomer::searchList().first().name, known ? u"Old"_qs : u"Kiosk Guest"_qs);
    }

    void foodCourtReplyWithSuccessIsAFailedSearch_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // A found customer comes back as a bare object without "success". The key's presence
        // therefore marks a failure, even with the value 1.
        QTest::newRow("refused") << 1 << KeyConst::apiCatchErrorMsg();
        QTest::newRow("no network") << 101 << KeyConst::noNetMsg();
    }
    void foodCourtReplyWithSuccessIsAFailedSearch()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        if (code == 101)
            env->reachability->connected = false;
        else
            bo->setReply("search_food_court_customer", Reply::json({{"success", code}, {"message", "x"}}));
        FoodCourtWalletDialogState s("5", script.ports());
        search(s, "9820000005");
        QVERIFY(!s.customer());
        QCOMPARE(hook->messages, QStringList {message});
        QCOMPARE(DBCustomer::getCustCount(), 0);
    }

    // The customer wallet by taps: type, search, pick the second of two, confirm.
    void tapsThroughSearchPickAndConfirm()
    {
        // Declared before the task, so it is destroyed after it; the dialog is opened with this
        // provider and may still be running if a check below ends the test early.
        PlaceOrderProvider provider;
        bo->setReply("search_customer_by_number_membership",
            Reply::json(Json::array({WalletFx::member("Aarav Shah", "9820000001", "50.00"),
                WalletFx::member("Riya Shah", "9820000002", "80.00", nullptr, 103, 501)})));
        WalletDialog::Args args {.kind = WalletDialog::Kind::Customer, .payable = u"40"_qs};
        std::optional<QCoro::Task<std::optional<QVariantMap>>> task;
        task.emplace(WalletDialog::open(screen.get(), args, provider, nullptr));
        settle();
        auto *dialog = topDialogPart<WalletDialog>();
        QVERIFY(dialog);
        QVERIFY(!dialog->customerBlock()->isVisible());
        // The first tap is on an empty field: the error appears in the field itself and no request
        // goes out.
        tapThroughWindow(dialog->searchField()->searchButton());
        settle();
        QCOMPARE(dialog->searchField()->error(), tr_("empty_search"));
        QCOMPARE(bo->count("search_customer_by_number_membership"), 0);
        QLineEdit *edit = dialog->searchField()->lineEdit();
        QTest::keyClicks(edit, "Shah");
        tapThroughWindow(dialog->searchField()->searchButton());
        QTRY_VERIFY(topDialogPart<PickListDialog>());
        QListWidget *list = topDialogPart<PickListDialog>()->list();
        // visualItemRect gives viewport coordinates, so the tap has to go to the viewport and not
        // to the list. Row 1 is the second customer.
        tapThroughWindow(list->viewport(), list->visualItemRect(list->item(1)).center());
        // Once the list has closed, the same wallet dialog must be on top again, not a newly
        // opened one.
        QTRY_COMPARE(topDialogPart<WalletDialog>(), dialog);
        settle();
        QVERIFY(dialog->customerBlock()->isVisible());
        QCOMPARE(dialog->findChild<QLabel *>(u"walletName"_qs)->text(), u"Riya Shah"_qs);
        // Just the end of the line is compared, which leaves its label out of the test.
        QVERIFY(dialog->balanceLine()->text().endsWith(u"80.00"_qs));
        QVERIFY(!dialog->messageLine()->isVisible());
        QVERIFY(!dialog->addButton()->isVisible());
        QCOMPARE(dialog->confirmButton()->text(), tr_("btn_continue"));
        saveScreenshot(topDialog(), u"104-custwallet"_qs);
        tapThroughWindow(dialog->confirmButton());
        const std::optional<QVariantMap> r = runTask(std::move(*task));
        QVERIFY(r);
        // The picked customer's 80.00 less the bill of 40 leaves 40.
        QCOMPARE(r->value("bal").toDouble(), 40.0);
        QCOMPARE(r->value("cust").value<CustomerPojo>().phone_no, std::optional<QString>(u"9820000002"_qs));
    }

    // The short canteen and food-court blocks: red balance and message, what each offers.
    void shortBlocksAreRedAndOfferTheirButtons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("canteen") << int(WalletDialog::Kind::Canteen);
        QTest::newRow("food court") << int(WalletDialog::Kind::FoodCourt);
    }
    void shortBlocksAreRedAndOfferTheirButtons()
    {
        QFETCH(int, kind);
        const bool canteen = kind == int(WalletDialog::Kind::Canteen);
        KeyConst::saveVal(SettingKey::Canteen, canteen);
        // With credit off, 20 against 40 has no way to be confirmed in the canteen either, so both
        // kinds show the red message and hide the confirm button.
        KeyConst::saveString(SettingKey::OutletWalletCredit, QStringLiteral("disable"));
        // The canteen finds its customer in the local table, while the food court asks the
        // service, so each kind needs its own setup to reach the same short balance of 20.
        if (canteen)
            QVERIFY(
                DBCustomer::addCust(*CustomerPojo::fromJson(WalletFx::member("Aarav Shah", "9820000001", "20"))) > 0);
        else
            bo->setReply("search_food_court_customer",
                Reply::json({{"name", "Aarav Shah"}, {"phone_no", "9820000001"}, {"wallet_balance", "20"}}));
        PlaceOrderProvider provider;
        QStackedWidget stack;
        // The navigator builds a blank widget for whatever screen it is asked for; no test step
        // goes there, as only the buttons are checked.
        Navigator nav(&stack, [](const QString &, const QVariant &) { return new QWidget; });
        WalletDialog::Args args {.kind = WalletDialog::Kind(kind), .payable = u"40"_qs};
        std::optional<QCoro::Task<std::optional<QVariantMap>>> task;
        task.emplace(WalletDialog::open(screen.get(), args, provider, &nav));
        settle();
        auto *dialog = topDialogPart<WalletDialog>();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->searchField()->lineEdit(), "9820000001");
        // The Return key has to start the search just as the search button does.
        QTest::keyClick(dialog->searchField()->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY(dialog->customerBlock()->isVisible());
        settle();
        QCOMPARE(dialog->messageLine()->text(), tr_("insufficient_wallet_balance"));
        QVERIFY(dialog->messageLine()->styleSheet().contains(ColorHelper::color(ColorHelper::REDCLR).name()));
        QVERIFY(dialog->balanceLine()->styleSheet().contains(ColorHelper::color(ColorHelper::REDCLR).name()));
        QVERIFY(!dialog->confirmButton()->isVisible());
        // Both extra buttons belong to the canteen; a short food-court customer sees the message
        // with no action beside it.
        QCOMPARE(dialog->addButton()->isVisible(), canteen);
        QCOMPARE(dialog->checkButton()->isVisible(), canteen);
        saveScreenshot(topDialog(), canteen ? u"104-canteenwallet"_qs : u"104-foodcourtwallet"_qs);
        // Nothing was confirmed, so the dialog is still open. Its task must end here, while the
        // navigator, the stack and the provider it was given still exist.
        ScreenFixture::finishDialogTask(task);
    }
};

TAVIKORN_TEST_MAIN(TestWalletDialogs)
#include "tst_walletdialogs.moc"
