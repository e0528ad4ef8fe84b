/*
 * Sends the terminal's own requests to the demo back office and checks that its sample customers,
 * lists, cards and ledgers come back in a form the terminal's readers accept. Each test gets a
 * Demo working on a shared state directory, and cleanup() empties that directory so changes do not
 * reach the next test. Tests of lasting changes destroy the Demo and build another on the same
 * path, which stands for a restart. Expected names, ids and amounts are those of the sample data,
 * so a change there has to be followed here.
 */
#include "DemoWorld.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "customers/CustomerCacheSync.h"
#include "customers/DBCustomer.h"
#include "customers/LedgerDownload.h"
#include "customers/LedgerPojo.h"
#include "loyalty/walletAPI.h"
#include "orders/orderAPI.h"
#include "signin/authenticationAPI.h"

#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <set>

using Json = nlohmann::ordered_json;

namespace {

using Demo = DemoWorld;

// Keeps the order of the list and writes "-" for a missing name, so a nameless customer still
// shows up in a comparison.
QStringList names(const QList<CustomerPojo> &list)
{
    QStringList out;
    for (const CustomerPojo &c : list)
        out << c.name.value_or("-");
    return out;
}

// The phone must not belong to a sample customer, since adding a known phone is refused.
CustomerPojo newcomer()
{
    CustomerPojo c(QStringLiteral("Rhea Kamat"), QStringLiteral("9830000001"));
    c.address = QStringLiteral("5 Lake Road");
    return c;
}

} // namespace

class TestDemoCustomers : public QObject
{
    Q_OBJECT
    QTemporaryDir state;
    // Declared after the directory and therefore destroyed before it, so the demo is gone when its
    // files are removed.
    std::unique_ptr<Demo> d;

private slots:
    void init() { d = std::make_unique<Demo>(state.path()); }
    void cleanup()
    {
        // The demo has to end before its directory is deleted. removeRecursively() takes the
        // directory itself away too, so it is created again for the next init().
        d.reset();
        QDir(state.path()).removeRecursively();
        QDir().mkpath(state.path());
    }

    // Every sample customer reads as the terminal reads a customer, and between them they show
    // cards, addresses, custom answers, dues and wallet credit.
    void sampleCustomersRead()
    {
        const Json all = d->demo.customers();
        QCOMPARE(all.size(), size_t(30));
        std::set<std::string> phones;
        // Each condition adds 0 or 1. The check at the end asks only that every kind occurs, so
        // the sample data may shift between kinds without breaking the test.
        int cards = 0, twoCards = 0, addresses = 0, answers = 0, dues = 0, credit = 0;
        for (const Json &c : all) {
            QString why;
            const std::optional<CustomerPojo> p = CustomerPojo::fromJson(c, &why);
            QVERIFY2(p, qPrintable(why));
            phones.insert(c["phone_no"].get<std::string>());
            // The card list and the due amount are read directly, so a sample customer has to
            // carry both, even if the list is empty or the amount zero.
            cards += !p->cardData->isEmpty();
            twoCards += p->cardData->size() > 1;
            addresses += p->address_json && !p->address_json->isEmpty();
            answers += p->customer_custom_fields.has_value();
            dues += p->due_amt->toDouble() > 0;
            credit += p->wallet_credit_customer == u"enable";
        }
        // A set drops repeats, so equal sizes prove that no two sample customers share a phone.
        QCOMPARE(phones.size(), all.size());
        QVERIFY(cards > 0 && twoCards > 0 && addresses > 0 && answers > 0 && dues > 0 && credit > 0);
    }

    // The outlet's custom fields: one of each type the customer forms show.
    void customFieldsAreTheSevenTypes()
    {
        std::ifstream in(DemoBackOffice::defaultDataDir() + "/sync_data.json");
        const Json sync = Json::parse(in);
        // A multiset keeps repeats, so a second field of the same type fails the comparison just
        // as a missing type does.
        std::multiset<std::string> types;
        for (const Json &f : sync["customer_custom_fields"]) {
            QVERIFY(FieldPojo::fromJson(f));
            types.insert(f["field_type"].get<std::string>());
        }
        QCOMPARE(types,
            (std::multiset<std::string> {
                "input", "number", "textarea", "date_picker", "date_time_picker", "radio_button", "checkbox"}));
    }

    // A sample customer's figures: the totals, a last order, two outlets and three dishes.
    void figuresOfASampleCustomer()
    {
        const std::optional<CustStatisticsPojo> f = runTask(orderAPI::getCustDetail("9820000008", nullptr));
        QVERIFY(f);
        QCOMPARE(f->success, 1);
        QCOMPARE(f->name, std::optional<QString>("Meera Joshi"));
        QCOMPARE(f->phone_no, std::optional<QString>("9820000008"));
        QVERIFY(!f->total_orders.isEmpty() && !f->total_spend_amount.isEmpty());
        QVERIFY(JsonText::filled(f->last_order_outlet));
        // A missing list counts as 0 and fails as an ordinary mismatch, with both numbers
        // reported.
        QCOMPARE(f->outlet_visited ? f->outlet_visited->size() : 0, 2);
        QCOMPARE(f->top_items ? f->top_items->size() : 0, 3);
    }

    void searchByPhoneOrName_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("phone") << "9820000008" << QStringList {"Meera Joshi"};
        QTest::newRow("part of a phone") << "0000030" << QStringList {"Lina Dsouza"};
        QTest::newRow("name, any case") << "meera" << QStringList {"Meera Joshi"};
        QTest::newRow("nobody") << "Zed" << QStringList {};
    }
    void searchByPhoneOrName()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        QCOMPARE(names(runTask(authenticationAPI::searchCustomer(search))), found);
        // Finding nobody is a normal answer: the list is empty and no message is shown to the
        // user.
        QCOMPARE(d->ui.messages, QStringList {});
    }

    void customerListsByTypeInPages_data()
    {
        QTest::addColumn<QString>("type");
        // The sizes expected from page 1 on, ending with the empty page that marks the end. Thirty
        // customers give 10, 10, 10, 0; sixteen with wallet money give 10, 6, 0.
        QTest::addColumn<QList<int>>("pageSizes");
        QTest::newRow("all") << "all" << QList<int> {10, 10, 10, 0};
        QTest::newRow("wallet") << "wallet_customers" << QList<int> {10, 6, 0};
        QTest::newRow("dues") << "due_partial_payment" << QList<int> {6, 0};
    }
    void customerListsByTypeInPages()
    {
        QFETCH(QString, type);
        QFETCH(QList<int>, pageSizes);
        QList<int> got;
        // The length of the expected list decides how many pages are requested, so the closing 0
        // is what causes the empty page to be asked for.
        for (int page = 1; page <= pageSizes.size(); ++page) {
            const Json reply = runTask(authenticationAPI::getCustomerList(QString::number(page), type));
            QVERIFY(reply.is_array());
            for (const Json &c : reply) {
                const std::optional<CustomerPojo> p = CustomerPojo::fromJson(c);
                QVERIFY(p);
                // The sizes alone would not show a wrong filter, so each customer is also checked
                // against the type asked for.
                if (type == u"wallet_customers")
                    QVERIFY(p->wallet_balance->toDouble() > 0);
                if (type == u"due_partial_payment")
                    QVERIFY(p->due_amt->toDouble() > 0);
            }
            got << int(reply.size());
        }
        QCOMPARE(got, pageSizes);
    }

    // Two pages of card holders, then []: the download fills the cache with all of them.
    void cardHoldersDownloadIntoTheCache()
    {
        QCOMPARE(runTask(walletAPI::getCustomers(1)).size(), size_t(10));
        QCOMPARE(runTask(walletAPI::getCustomers(2)).size(), size_t(10));
        QCOMPARE(runTask(walletAPI::getCustomers(3)), Json::array());
        // Without this the cache would keep only names and phones, and the card number compared
        // below would be missing.
        KeyConst::saveVal("canteen", true);
        // Runs the download without its dialog. All 10 + 10 card holders must arrive, and the row
        // is then read from the local cache, not from the service.
        CustomerCacheSync sync;
        QCOMPARE(runTask(sync.run()), CustomerCacheSync::Ending::Stored);
        QCOMPARE(DBCustomer::getCustCount(), 20);
        const QList<CustomerPojo> meera = DBCustomer::searchCustomer("9820000008");
        QCOMPARE(meera.size(), 1);
        QCOMPARE(meera.first().firstCard()->card_number, OptText("TVK-1014"));
    }

    // An added customer is found and kept across a restart; its phone cannot be added twice.
    void addedCustomerIsKept()
    {
        const Json added = runTask(authenticationAPI::addCustomer(newcomer(), QStringLiteral("TVK-7001")));
        // The fallback is the opposite of the expected value, here and in the checks below: 0
        // where success is expected, 1 where a refusal is. A reply without the key therefore fails
        // the test in both cases.
        QCOMPARE(added.value("success", 0), 1);
        const std::optional<CustomerPojo> back = CustomerPojo::fromJson(added["customer_details"]);
        QVERIFY(back);
        QCOMPARE(back->firstCard()->card_number, OptText("TVK-7001"));
        QCOMPARE(names(runTask(authenticationAPI::searchCustomer("9830000001"))), QStringList {"Rhea Kamat"});
        QCOMPARE(runTask(authenticationAPI::addCustomer(newcomer())).value("success", 1), 0);

        // Reset first, because assigning alone would start the second demo on this directory while
        // the first was still running.
        d.reset();
        d = std::make_unique<Demo>(state.path());
        QCOMPARE(names(runTask(authenticationAPI::searchCustomer("Rhea"))), QStringList {"Rhea Kamat"});
        // Thirty samples and one newcomer; the refused second attempt left nothing behind.
        QCOMPARE(d->demo.customers().size(), size_t(31));
    }

    void updateChangesTheCustomer()
    {
        CustomerPojo meera = runTask(authenticationAPI::searchCustomer("9820000008")).first();
        meera.wallet_credit_customer = QStringLiteral("enable");
        meera.email = QStringLiteral("meera@work.example.com");
        const Json reply = runTask(authenticationAPI::updateCustomer(meera));
        QCOMPARE(reply.value("success", 0), 1);
        // Fetched anew, so the values come from the service and not from the object changed above.
        // The name shows that an update keeps what was not altered.
        const CustomerPojo again = runTask(authenticationAPI::searchCustomer("9820000008")).first();
        QCOMPARE(again.wallet_credit_customer, OptText("enable"));
        QCOMPARE(again.email, OptText("meera@work.example.com"));
        QCOMPARE(again.name, meera.name);
        // The phone is still Meera's, but the id is unknown, and the update is refused: the id
        // decides which customer is meant.
        meera.id = QStringLiteral("999");
        QCOMPARE(runTask(authenticationAPI::updateCustomer(meera)).value("success", 1), 0);
    }

    // A card given to a customer is then known to the card check; its number cannot be given twice.
    void addedCardIsChecked()
    {
        const CustomerPojo diya = runTask(authenticationAPI::searchCustomer("Diya")).first();
        QCOMPARE(runTask(authenticationAPI::addCustomerCard(*diya.id, "TVK-9001")).value("success", 0), 1);
        // The number is refused even for the customer who already holds it.
        QCOMPARE(runTask(authenticationAPI::addCustomerCard(*diya.id, "TVK-9001")).value("success", 1), 0);
        const Json check = runTask(authenticationAPI::checkCard("TVK-9001"));
        QCOMPARE(check.value("success", 0), 1);
        const std::optional<CustomerPojo> holder = CustomerPojo::fromJson(check["customer_details"]);
        QVERIFY(holder);
        QCOMPARE(holder->name, OptText("Diya Kulkarni"));
        // The checked card stands in the customer's own cardno field, so the caller need not
        // search the card list for it.
        QCOMPARE(holder->cardno, OptText("TVK-9001"));
        const Json unknown = runTask(authenticationAPI::checkCard("NOPE-1"));
        QCOMPARE(unknown.value("success", 0), 1);
        // An unknown card is still answered with success 1. Only the missing customer_details
        // tells that nobody holds it, so success alone must not be read as found.
        QVERIFY(!unknown.contains("customer_details"));
        QCOMPARE(d->ui.messages, QStringList {});
    }

    // The detail screen's requests: the customer by id with its cards, a ledger of credits and
    // debits, and a ledger PDF the terminal can fetch.
    void customerDetailRequests()
    {
        // A search by id still answers with a list, here of one customer.
        const Json found = runTask(walletAPI::searchCustomer("101"));
        QVERIFY(found.is_array() && found.size() == 1);
        const std::optional<CustomerPojo> aarav = CustomerPojo::fromJson(found[0]);
        QVERIFY(aarav && aarav->firstCard());
        QCOMPARE(aarav->firstCard()->current_balance, OptText("50.00"));
        QVERIFY(runTask(walletAPI::searchCustomer("", QStringLiteral("TVK-1001"))).is_array());
        // Nobody found is an empty list, not a refusal.
        QCOMPARE(runTask(walletAPI::searchCustomer("99999")), Json::array());

        const Json ledger = runTask(walletAPI::getLedgerInfo("101", QDate(2026, 12, 1), QDate(2026, 12, 31)));
        QVERIFY(ledger.is_array() && !ledger.empty());
        // Collects the distinct types, so the period must hold at least one credit and one debit
        // and nothing else.
        std::set<std::string> types;
        for (const Json &entry : ledger) {
            QVERIFY(LedgerPojo::fromJson(entry));
            types.insert(entry["transaction_type"].get<std::string>());
        }
        QCOMPARE(types, (std::set<std::string> {"credit", "debit"}));
        // The last entry leaves the balance the first card holds.
        QCOMPARE(ledger.back()["new_balance"], Json("50.00"));

        const Json pdf = runTask(walletAPI::ledgerPDF("101", QDate(2026, 12, 1), QDate(2026, 12, 31)));
        QCOMPARE(pdf.value("success", 0), 1);
        // The PDF request answers with an address only; the file is fetched in a second step. The
        // result's text is the path when saving worked and serves as the reason when it did not.
        const LedgerDownload::Result saved = runTask(LedgerDownload::downloadFile(JsonText::get(pdf, "file_url")));
        QVERIFY2(saved.saved, qPrintable(saved.text));
        QFile file(saved.text);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF"));
    }

    // A card whose expiry date is past is still the service's to judge: the check names its holder.
    void anExpiredCardIsKnown()
    {
        const Json check = runTask(authenticationAPI::checkCard("TVK-1002"));
        QCOMPARE(check.value("success", 0), 1);
        const std::optional<CustomerPojo> holder = CustomerPojo::fromJson(check["customer_details"]);
        QVERIFY(holder);
        QCOMPARE(holder->name, OptText("Diya Kulkarni"));
        // The dates are compared as texts, which gives the right order because year, month and day
        // stand in that order.
        QVERIFY(holder->card_expiry_date < OptText("2026-12-01"));
    }

    // The wallet look-ups: by phone or card, the food court's customer, a card's balance.
    void walletLookUps()
    {
        const Json byCard = runTask(walletAPI::searchByPhoneCard("TVK-1001"));
        QVERIFY(byCard.is_array() && byCard.size() == 1);
        QCOMPARE(byCard[0]["name"], Json("Aarav Shah"));
        QCOMPARE(runTask(walletAPI::searchByPhoneCard("9820000002"))[0]["name"], Json("Diya Kulkarni"));
        QCOMPARE(runTask(walletAPI::searchByPhoneCard("0000")), Json::array());
        // This look-up answers with the customer itself and not with a list, so nobody found is a
        // map with success 0 where searchByPhoneCard() gives [].
        const Json court = runTask(walletAPI::searchFoodCourtCust("9820000001"));
        QVERIFY(court.is_object());
        QCOMPARE(court["name"], Json("Aarav Shah"));
        QCOMPARE(runTask(walletAPI::searchFoodCourtCust("0000")).value("success", 1), 0);
        // Customer 101 holds two cards with separate balances: 501 has 100.00 and 500 has 50.00.
        const Json balance = runTask(walletAPI::checkBalance("101", "501"));
        QCOMPARE(balance["current_balance"], Json("100.00"));
        // Card 500 belongs to customer 101, so asking for it under 102 is refused.
        QCOMPARE(runTask(walletAPI::checkBalance("102", "500")).value("success", 1), 0);
    }

    // Top-ups and refunds move the card's balance, which the next search and a restarted demo show;
    // an entry of no order can be corrected and deleted, an order's entry cannot.
    void walletBalanceMoves()
    {
        const QString at = QStringLiteral("2026-12-10 12:00:00");
        QCOMPARE(runTask(walletAPI::addBalance("101", "500", "50", at, "1")).value("success", 0), 1);
        // Searches again on every call, so it shows the balance the service holds at that moment,
        // also after the restart below. The first card in the list is 500.
        const auto cardBalance = [] {
            const Json found = runTask(walletAPI::searchCustomer("101"));
            return found[0]["card_data"][0]["current_balance"];
        };
        QCOMPARE(cardBalance(), Json("100.00"));
        // 50 + 50 = 100, so a refund of 1000 exceeds the balance and is refused; the refund of 20
        // then leaves 80.
        QCOMPARE(runTask(walletAPI::refundBalance("101", "500", "1000", at, "1")).value("success", 1), 0);
        QCOMPARE(runTask(walletAPI::refundBalance("101", "500", "20", at, "3")).value("success", 0), 1);
        QCOMPARE(cardBalance(), Json("80.00"));
        // A lone point is not an amount, and the refusal must leave no ledger entry, as the next
        // lines rely on.
        QCOMPARE(runTask(walletAPI::addBalance("101", "500", ".", at, "1")).value("success", 1), 0);

        const Json ledger = runTask(walletAPI::getLedgerInfo("101", QDate(2026, 12, 1), QDate(2026, 12, 31)));
        // The two refused requests added nothing, so the last two entries are the top-up and the
        // refund.
        const Json topUp = ledger[ledger.size() - 2];
        const Json refund = ledger.back();
        QCOMPARE(topUp["transaction_type"], Json("credit"));
        QCOMPARE(topUp["order_no"], Json(""));
        QCOMPARE(topUp["payment_mode_text"], Json("Cash"));
        QCOMPARE(refund["new_balance"], Json("80.00"));
        const std::optional<LedgerPojo> entry = LedgerPojo::fromJson(topUp);
        QVERIFY(entry && entry->id);

        // Correcting the top-up from 50 to 70 moves the balance by the difference, 80 + 20 = 100.
        // Deleting the refund of 20 then gives 120.
        QCOMPARE(runTask(walletAPI::updateBalance(*entry->id, "70", "typed twice")).value("success", 0), 1);
        QCOMPARE(cardBalance(), Json("100.00"));
        QCOMPARE(runTask(walletAPI::deleteBalance(JsonText::text(refund["id"]), "not paid")).value("success", 0), 1);
        QCOMPARE(cardBalance(), Json("120.00"));
        // Entry 902 belongs to an order and cannot be deleted. The correction after it is refused
        // because its reason is empty.
        QCOMPARE(runTask(walletAPI::deleteBalance("902", "an order's")).value("success", 1), 0);
        QCOMPARE(runTask(walletAPI::updateBalance(*entry->id, "70", "")).value("success", 1), 0);

        d.reset();
        d = std::make_unique<Demo>(state.path());
        QCOMPARE(cardBalance(), Json("120.00"));
        QCOMPARE(runTask(walletAPI::checkBalance("101", "500"))["current_balance"], Json("120.00"));
        // The correction changed its entry in place and the deletion removed one, so the ledger is
        // one shorter than when it was read.
        QCOMPARE(runTask(walletAPI::getLedgerInfo("101", QDate(2026, 12, 1), QDate(2026, 12, 31))).size(),
            ledger.size() - 1);
    }

    // An order paid from the wallet takes its bill off the card it names, once however often it
    // is sent; the ledger shows it against the order, and a restarted demo still holds it.
    void aWalletPaidOrderLowersTheCard()
    {
        SendOrderPojo order = DemoWorld::cafeOrder(u"WAL-1"_qs, d->day() + u" 10:00:00"_qs, u"-6"_qs, u"Wallet"_qs);
        order.grandTotal = u"60.00"_qs;
        // Names the second card, which starts at 100.00, and not the customer's first.
        order.customerMembershipId = u"501"_qs;
        QVERIFY(DemoWorld::upload(order));
        // The repeated upload is accepted as well but must not charge again: 100 - 60 = 40, where
        // a second debit would have taken another 60.
        QVERIFY(DemoWorld::upload(order));
        const auto balance = [] { return runTask(walletAPI::checkBalance("101", "501"))["current_balance"]; };
        QCOMPARE(balance(), Json("40.00"));
        // The other card of the same customer keeps its 50.00.
        QCOMPARE(runTask(walletAPI::checkBalance("101", "500"))["current_balance"], Json("50.00"));
        const Json ledger = runTask(walletAPI::getLedgerInfo("101", QDate(2026, 12, 1), QDate(2026, 12, 31)));
        const Json paid = ledger.back();
        QCOMPARE(paid["transaction_type"], Json("debit"));
        QCOMPARE(paid["amount"], Json("60.00"));
        QCOMPARE(paid["order_no"], Json("WAL-1"));
        QCOMPARE(paid["new_balance"], Json("40.00"));
        QVERIFY(LedgerPojo::fromJson(paid));

        d.reset();
        d = std::make_unique<Demo>(state.path());
        // Asked of the new demo, so the debit has to come from the state directory.
        QCOMPARE(balance(), Json("40.00"));
    }
};

TAVIKORN_TEST_MAIN(TestDemoCustomers)
#include "tst_democustomers.moc"
