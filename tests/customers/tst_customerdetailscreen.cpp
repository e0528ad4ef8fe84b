// The customer detail screen against the fake back-office: the look-up, the wallet blocks and
// buttons, the ledger range and rows, the ledger PDF and the cached balance.
#include "CustomerScreenFixtures.h"
#include "FakeClock.h"
#include "LogCapture.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "catalog/DBPaymentType.h"
#include "core/AppLocalizations.h"
#include "core/AppPaths.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "customers/CustomerDetailScreen.h"
#include "customers/DBCustomer.h"
#include "customers/LedgerDownload.h"
#include "customers/WalletBalanceScreen.h"
#include "ui/alerts/NoInternetDialog.h"
#include "ui/controls/KeyPadKey.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoKeyPad1.h"
#include "ui/controls/VelkoSwitch.h"
#include "ui/theme/ColorHelper.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;
using namespace CustomerScreenFixtures;

namespace {

// Builds one ledger row in the shape the service sends. `amount` may be text or a number,
// `orderNo` may be null, empty or a number such as "T-1001". The fixed values matter to
// ledgerRows(): the new balance "300" shows as "Rs 300.00" and the time as "05 Mar 2026 14:07".
Json ledgerEntry(const std::string &type, const Json &amount, const Json &orderNo, const Json &mode)
{
    Json e = {{"id", 901}, {"customer_id", 101}, {"customer_membership_id", 500}, {"amount", amount},
        {"transaction_type", type}, {"current_balance", "0.00"}, {"added_balance", "0.00"}, {"new_balance", "300"},
        {"minus_balance", "0.00"}, {"transaction_date_time", "2026-03-05 14:07:09"}, {"outlet_id", 4}, {"user_id", 21},
        {"payment_mode", 3}, {"order_id", 0}, {"comment", nullptr}, {"created_at", nullptr}, {"updated_at", nullptr},
        {"order_no", orderNo}, {"order_time", nullptr}, {"currency", "Rs"}};
    // A null mode leaves the key out altogether, unlike "comment" or "created_at", which are sent
    // as explicit nulls. The debit row in ledgerRows() relies on this to show a payment line with
    // nothing after the colon.
    if (!mode.is_null())
        e["payment_mode_text"] = mode;
    return e;
}

// The customer handed to the route: id, name and phone but no cards. Cards and balances on the
// screen can therefore come only from the look-up's answer.
CustomerPojo given()
{
    CustomerPojo c(u"Aarav Shah"_qs, u"9820000001"_qs);
    c.id = u"101"_qs;
    return c;
}

// Every file under the support folder but the downloads folder, with its size and time.
QStringList filesOutsideDownloads()
{
    QStringList files;
    const QString downloads = QDir(AppPaths::dataDir()).filePath(u"downloads"_qs);
    QDirIterator it(AppPaths::dataDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Path, size and time are joined into one string, so a file that is added, removed,
        // resized or rewritten at a later time changes the list.
        if (!path.startsWith(downloads))
            files.append(path + QString::number(it.fileInfo().size()) + it.fileInfo().lastModified().toString());
    }
    // QDirIterator promises no order, and the lists from before and after a download are compared
    // element by element.
    files.sort();
    return files;
}

} // namespace

// Drives the real screen through a RouteWindow. A test saves its settings and scripts the replies
// first, then calls openDetail(), because the screen sends its look-up and ledger requests on
// opening. After that it waits with QTRY_ macros for requests, state or widgets, since the replies
// arrive through the event loop.
class TestCustomerDetailScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<RouteWindow> w;
    // Served by the fake under "tavkuploads/uploads/". It belongs to the test object, not to the
    // window, so files written by one test are still there for the next.
    QTemporaryDir uploads;

    // Turns on the three wallet settings; membership stays "false" unless a test asks for it. A
    // test that needs one of them different saves it again after this call, as blocksAndButtons()
    // does.
    void walletsOn(const char *membership = "false")
    {
        KeyConst::saveString(SettingKey::WalletStatus, u"enable"_qs);
        KeyConst::saveString(SettingKey::WalletSettings, u"enable"_qs);
        KeyConst::saveString(SettingKey::WalletName, u"Tavi Pay"_qs);
        KeyConst::saveString(SettingKey::CustomerCardMembership, QString::fromLatin1(membership));
    }
    // The service answers a look-up with a list, here of one customer. Calling it again replaces
    // the answer for later look-ups, which is how a test gives the customer a new balance or ends
    // a failure.
    void lookUpAnswers(const Json &customer)
    {
        w->bo.setReply("search_customer_by_number_membership", Reply::json(Json::array({customer})));
    }
    // Two cards, of which only the first one's balance varies. The second stays at 75.25, so a
    // test can tell which card a value was taken from.
    static Json cardHolder(const Json &balance = "150.5")
    {
        return customer(101, "Aarav Shah", "9820000001",
            Json::array({card(500, "TVK-1000", balance), card(501, "TVK-1001", "75.25")}));
    }
    // Returns null when the window does not show or the page on top is not the detail screen.
    // Callers check it with QVERIFY, because that macro returns without a value and cannot be used
    // in here. The replies may still be on their way when this returns.
    CustomerDetailScreen *openDetail(QSize size = {1280, 800})
    {
        if (!w->show(size))
            return nullptr;
        w->nav.pushNamed(u"CustomerDetail"_qs, QVariant::fromValue(given()));
        settle();
        return qobject_cast<CustomerDetailScreen *>(w->nav.currentPage());
    }
    // Searches all descendants by object name and type and gives null when there is none. Passing
    // a ledger row instead of the screen limits the search to that row, where names such as
    // "credit" repeat from row to row.
    template <typename T = QWidget> static T *part(QWidget *s, const char *name)
    {
        return s->findChild<T *>(QString::fromLatin1(name));
    }
    // isVisibleTo() asks whether the part would show if the screen did, so the window's own state
    // does not matter. A part that was never built counts as not shown.
    static bool shown(QWidget *s, const char *name)
    {
        QWidget *p = part(s, name);
        return p && p->isVisibleTo(s);
    }
    // Counts from the start of the current test, as the fake back-office is part of the window
    // that init() makes anew.
    size_t ledgerAsks() const { return w->bo.requests("get_ledger_by_customer").size(); }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        // Fixes today before the screen is opened: the default ledger range and the calendar's
        // last date follow from it.
        w->env.clock->setNow(QDateTime(QDate(2026, 3, 17), QTime(10, 0)));
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        KeyConst::saveString(SettingKey::Currency, u"Rs"_qs);
        KeyConst::saveString(SettingKey::DecimalPlaces, u"2"_qs);
        w->scope.placeOrderProvider().getBrandConfig();
        w->bo.setUploadsDir(uploads.path().toStdString());
        // An empty ledger by default, for tests that do not care about rows. Those that do replace
        // it before openDetail().
        w->bo.setReply("get_ledger_by_customer", Reply::json(Json::array()));
    }
    // QtTest runs this after a failed test too, so no window is left over for the next one.
    void cleanup() { w.reset(); }

    void ledgerOfTheCurrentMonth_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("march") << QDate(2026, 3, 17) << "2026-03-01"
                               << "2026-03-31";
        // On the last day of a month the range must still end that same day and not slip into
        // April.
        QTest::newRow("march 31") << QDate(2026, 3, 31) << "2026-03-01"
                                  << "2026-03-31";
        QTest::newRow("leap february") << QDate(2028, 2, 10) << "2028-02-01"
                                       << "2028-02-29";
    }
    // The range covers the whole month, not just up to today: on 10 February 2028 the screen asks
    // from 2028-02-01 to 2028-02-29, the leap day included.
    void ledgerOfTheCurrentMonth()
    {
        QFETCH(QDate, today);
        QFETCH(QString, start);
        QFETCH(QString, end);
        // Replaces the date set in init(). It has to come before openDetail(), because the test
        // never touches the date fields and the range is taken from the clock.
        w->env.clock->setNow(QDateTime(today, QTime(9, 30)));
        walletsOn();
        lookUpAnswers(cardHolder());
        CustomerDetailScreen *s = openDetail();
        QVERIFY(s);
        QTRY_COMPARE(ledgerAsks(), size_t(1));
        const auto ask = w->bo.requests("get_ledger_by_customer").at(0);
        // The names are compared as a whole list, so an extra, missing or reordered field fails as
        // well.
        QCOMPARE(ask.fieldNames(), (std::vector<std::string> {"start_date", "end_date", "customer_id"}));
        QCOMPARE(ask.qfield("start_date"), start);
        QCOMPARE(ask.qfield("end_date"), end);
        QCOMPARE(ask.qfield("customer_id"), u"101"_qs);
        // Despite its name, the request identifies the customer by id and does not send the phone
        // number.
        const auto lookUp = w->bo.requests("search_customer_by_number_membership").at(0);
        QCOMPARE(lookUp.fieldNames(), (std::vector<std::string> {"outlet_id", "customer_id"}));
    }

    // The blocks need both wallet settings and a card. The new-card button comes with membership,
    // or with wallets when the customer has no card yet. The order history is there in each case.
    void blocksAndButtons_data()
    {
        QTest::addColumn<QString>("walletSettings");
        QTest::addColumn<QString>("membership");
        QTest::addColumn<bool>("cards");
        QTest::addColumn<bool>("blocks");
        QTest::addColumn<QStringList>("buttons");
        const QStringList all {"add_balance", "refund_balance", "item_add_new_membership_card", "view_order_history"};
        QTest::newRow("wallet settings off") << "disable"
                                             << "false" << true << false << QStringList {"view_order_history"};
        QTest::newRow("membership, cards") << "enable"
                                           << "true" << true << true << all;
        QTest::newRow("wallets, cards") << "enable"
                                        << "false" << true << true
                                        << QStringList {"add_balance", "refund_balance", "view_order_history"};
        QTest::newRow("wallets, no card")
            << "enable"
            << "false" << false << false << QStringList {"item_add_new_membership_card", "view_order_history"};
        // Add and refund need a card to act on.
        QTest::newRow("membership, no card")
            << "disable"
            << "true" << false << false << QStringList {"item_add_new_membership_card", "view_order_history"};
    }
    void blocksAndButtons()
    {
        QFETCH(QString, walletSettings);
        QFETCH(QString, membership);
        QFETCH(bool, cards);
        QFETCH(bool, blocks);
        QFETCH(QStringList, buttons);
        walletsOn(membership.toLatin1().constData());
        // Must follow walletsOn(), which has just saved "enable" under the same key.
        KeyConst::saveString(SettingKey::WalletSettings, walletSettings);
        lookUpAnswers(cards ? cardHolder() : customer(101, "Aarav Shah", "9820000001"));
        w->bo.setReply("get_ledger_by_customer", Reply::json(Json::array({ledgerEntry("credit", "300", nullptr, "UPI")})));
        CustomerDetailScreen *s = openDetail();
        QVERIFY(s);
        // Body 4 is the customer's page after a successful look-up; lookUpFailures() covers bodies
        // 1 to 3.
        QTRY_COMPARE(s->bodyIndex(), 4);
        // The ledger's answer rebuilds the screen, and a rebuilt part shows a turn later.
        QTRY_COMPARE(ledgerAsks(), size_t(blocks ? 1 : 0));
        // The single scripted row doubles as a signal: once it is in the state, the ledger's
        // answer has been taken in. Without blocks no ledger is asked, so there is nothing to wait
        // for.
        if (blocks)
            QTRY_COMPARE(s->state().ledger().size(), qsizetype(1));
        QTRY_COMPARE(shown(s, "balanceBox"), blocks);
        QTRY_COMPARE(shown(s, "cardBlock"), blocks);
        QTRY_COMPARE(shown(s, "ledgerBlock"), blocks);
        // Collects names in the fixed order of this list, not in screen order, so the expected
        // lists in the data rows must keep the same order.
        const auto found = [s] {
            QStringList names;
            for (const char *name :
                {"add_balance", "refund_balance", "item_add_new_membership_card", "view_order_history"})
                if (shown(s, name))
                    names.append(QString::fromLatin1(name));
            return names;
        };
        // QTRY_COMPARE calls the lambda afresh on each attempt, so widgets replaced by a rebuild
        // are looked up again.
        QTRY_COMPARE(found(), buttons);
        // The top-up asks to add a balance; "Added balance" is the slip's line for one added.
        if (auto *add = s->findChild<QPushButton *>(QStringLiteral("add_balance")))
            QCOMPARE(add->text(), u"ADD BALANCE"_qs);
    }

    void walletCreditSwitch_data()
    {
        QTest::addColumn<QString>("success");
        QTest::addColumn<bool>("after");
        QTest::newRow("accepted") << "1" << true;
        QTest::newRow("refused") << "0" << false;
    }
    // The tap asks for "enable" in both rows; only the service's "success" decides where the
    // switch ends up. On "0" it goes back to off although the user turned it on.
    void walletCreditSwitch()
    {
        QFETCH(QString, success);
        QFETCH(bool, after);
        walletsOn();
        lookUpAnswers(cardHolder());
        w->bo.setReply("get_ledger_by_customer", Reply::json(Json::array({ledgerEntry("credit", "300", nullptr, "UPI")})));
        w->bo.setReply("update_customer", Reply::json({{"success", JsonText::toStd(success)}, {"message", "Saved"}}));
        CustomerDetailScreen *s = openDetail();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 4);
        // The ledger's answer rebuilds the screen: the switch is tapped once it has come.
        QTRY_COMPARE(s->state().ledger().size(), qsizetype(1));
        QTRY_VERIFY(shown(s, "walletCredit"));
        // No "wallet_credit_customer": off.
        auto *sw = part<VelkoSwitch>(s, "walletCredit");
        QVERIFY(sw);
        QVERIFY(!sw->isChecked());
        // A QPointer turns null when its widget is destroyed. That is how the test notices that
        // the answer has rebuilt the screen.
        QPointer<VelkoSwitch> tapped(sw);
        QTest::mouseClick(sw, Qt::LeftButton);
        QTRY_COMPARE(w->bo.requests("update_customer").size(), size_t(1));
        QCOMPARE(w->bo.requests("update_customer").at(0).qfield("wallet_credit_customer"), u"enable"_qs);
        // The answer rebuilds the screen with the switch where the service left it.
        QTRY_VERIFY(!tapped);
        QCOMPARE(s->state().walletCredit(), after);
        // The tapped switch is gone by now and `sw` would dangle, so the new one is fetched by
        // name.
        sw = part<VelkoSwitch>(s, "walletCredit");
        QCOMPARE(sw->isChecked(), after);
    }

    // Amounts take two decimals from the setting saved in init(), so "150.5" becomes "Rs 150.50".
    // Text that is no number is shown as it came and counts as low, like zero.
    void balanceBox_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("red");
        QTest::newRow("zero") << "0"
                              << "Rs 0.00" << true;
        QTest::newRow("150.5") << "150.5"
                               << "Rs 150.50" << false;
        QTest::newRow("not a number") << "n/a"
                                      << "Rs n/a" << true;
    }
    void balanceBox()
    {
        QFETCH(QString, balance);
        // Within this test the name hides the helper shown().
        QFETCH(QString, shown);
        QFETCH(bool, red);
        walletsOn();
        lookUpAnswers(cardHolder(JsonText::toStd(balance)));
        CustomerDetailScreen *s = openDetail();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 4);
        auto *box = part<QLabel>(s, "balanceBox");
        QVERIFY(box);
        // More text follows the amount in the same label. Including the line break in the
        // comparison makes sure the amount ends there: "Rs 150.500" would not pass for "Rs
        // 150.50".
        QVERIFY(box->text().startsWith(shown + u"\n"_qs));
        QCOMPARE(s->state().balanceLow(), red);
        // The colour is looked for in the style sheet, so the red must be set there and not
        // through the palette.
        QCOMPARE(box->styleSheet().contains(ColorHelper::color(ColorHelper::REDCLR).name()), red);
        // The second card's own line keeps its balance whatever the first card holds.
        QCOMPARE(part<QLabel>(s, "cardBalance_1")->text(), u"Rs 75.25"_qs);
    }

    // Three rows cover the variants: a credit with a text amount and null order, a debit with a
    // numeric amount, an order and no payment mode, and an unknown type with an empty order
    // number.
    void ledgerRows()
    {
        walletsOn();
        lookUpAnswers(cardHolder());
        w->bo.setReply("get_ledger_by_customer",
            Reply::json(Json::array({ledgerEntry("credit", "300", nullptr, "UPI"),
                ledgerEntry("debit", 120, "T-1001", nullptr), ledgerEntry("bonus", "5", "", "Cash")})));
        CustomerDetailScreen *s = openDetail();
        QVERIFY(s);
        QTRY_COMPARE(s->state().ledger().size(), qsizetype(3));
        // The state holds the rows before their widgets are in place, so the rebuild gets time to
        // finish.
        settle();
        QWidget *credit = part(s, "ledgerRow_0");
        QWidget *debit = part(s, "ledgerRow_1");
        QWidget *other = part(s, "ledgerRow_2");
        QVERIFY(credit && debit && other);
        // The transaction type picks the column and the other label stays empty. A type that is
        // neither credit nor debit fills neither of them.
        QCOMPARE(part<QLabel>(credit, "credit")->text(), u"Rs 300.00"_qs);
        QVERIFY(part<QLabel>(credit, "debit")->text().isEmpty());
        QVERIFY(part<QLabel>(debit, "credit")->text().isEmpty());
        QCOMPARE(part<QLabel>(debit, "debit")->text(), u"Rs 120.00"_qs);
        QVERIFY(part<QLabel>(other, "credit")->text().isEmpty() && part<QLabel>(other, "debit")->text().isEmpty());
        // For a null or empty order number the label is not built at all, whereas an unused amount
        // label exists and is empty.
        QVERIFY(!part(credit, "order"));
        QVERIFY(!part(other, "order"));
        QCOMPARE(part<QLabel>(debit, "order")->text(), tr_("txt_order") + u"#T-1001"_qs);
        QCOMPARE(part<QLabel>(debit, "payment")->text(), tr_("payment_by") + u":"_qs);
        QCOMPARE(part<QLabel>(credit, "payment")->text(), tr_("payment_by") + u":UPI"_qs);
        // The date and balance labels are not fetched by name here, so the row's texts are
        // gathered and searched; on failure they are printed together.
        const QStringList texts = [credit] {
            QStringList t;
            for (QLabel *l : credit->findChildren<QLabel *>())
                t.append(l->text());
            return t;
        }();
        QVERIFY2(texts.contains(u"05 Mar 2026 14:07"_qs), qPrintable(texts.join(u'|')));
        // The balance line uses the entry's "new_balance" of "300", not its "current_balance" of
        // "0.00".
        QVERIFY(texts.contains(tr_("txt_bal") + u":Rs 300.00"_qs));
        saveScreenshot(s, "customer-detail");

        // A tap opens the entry for correction; "added" looks the customer up again.
        QTest::mouseClick(debit, Qt::LeftButton);
        QTRY_COMPARE(w->nav.currentRouteName(), u"WalletBalance"_qs);
        auto *wallet = qobject_cast<WalletBalanceScreen *>(w->nav.currentPage());
        QVERIFY(wallet);
        const WalletBalanceArgs &args = wallet->state().args();
        QCOMPARE(args.tag, u"edit"_qs);
        // 500 is both the entry's "customer_membership_id" and the id of the customer's first
        // card, so this does not tell the two sources apart.
        QCOMPARE(args.cardId, u"500"_qs);
        QCOMPARE(args.ledger->order_no, std::optional<QString>(u"T-1001"_qs));
        QCOMPARE(args.cust.id, std::optional<QString>(u"101"_qs));
        // An order's entry: read only.
        QVERIFY(!wallet->part(u"keypad"_qs) && !wallet->part(u"update"_qs));
        // The result given to pop() goes back to the detail screen. With "added" it repeats the
        // look-up and then asks for the ledger again, hence two of each.
        w->nav.pop(u"added"_qs);
        QTRY_COMPARE(w->bo.requests("search_customer_by_number_membership").size(), size_t(2));
        QTRY_COMPARE(ledgerAsks(), size_t(2));
    }

    // "add balance" opens the wallet screen on the first card; a top-up closes it and the
    // customer is looked up again, with the new balance.
    void aTopUpFromTheDetailShowsTheNewBalance()
    {
        walletsOn();
        lookUpAnswers(cardHolder("100"));
        // Gives the wallet screen a payment mode to offer; without one there would be no "chip_0"
        // to tap below.
        PaymentMode cash;
        cash.id = u"1"_qs;
        cash.type = u"Cash"_qs;
        QVERIFY(DBPaymentType::addType(cash) > 0);
        KeyConst::saveVal(SettingKey::CashPrinterOn, false);
        w->bo.setReply("add_wallet_balance", Reply::json({{"success", 1}, {"message", "Added"}}));
        CustomerDetailScreen *s = openDetail();
        QVERIFY(s);
        QTRY_VERIFY(shown(s, "add_balance"));
        QTest::mouseClick(part<QPushButton>(s, "add_balance"), Qt::LeftButton);
        WalletBalanceScreen *wallet = nullptr;
        // The page changes some turns after the tap, so the cast is repeated until the page on top
        // is the wallet screen.
        QTRY_VERIFY((wallet = qobject_cast<WalletBalanceScreen *>(w->nav.currentPage())));
        settle();
        QCOMPARE(wallet->state().args().cardNo, std::optional<QString>(u"TVK-1000"_qs));
        QCOMPARE(wallet->state().args().currentBal, std::optional<QString>(u"100"_qs));
        auto *pad = qobject_cast<VelkoKeyPad1 *>(wallet->part(u"keypad"_qs));
        QVERIFY(pad);
        // The keys append digits: 5 and then 0 make the "50" that the request is checked for.
        tapThroughWindow(pad->key(u"5"_qs));
        tapThroughWindow(pad->key(u"0"_qs));
        tapThroughWindow(wallet->part(u"chip_0"_qs));
        // The new answer has to be in place before saving, because saving closes the wallet screen
        // and sets off the next look-up. The 150 comes from the service, not from adding 50 to 100
        // on the screen.
        lookUpAnswers(cardHolder("150"));
        tapThroughWindow(wallet->part(u"save"_qs));
        // Comparing with the old pointer shows that the same detail screen comes back to the top,
        // not a new one.
        QTRY_COMPARE(w->nav.currentPage(), s);
        QCOMPARE(w->bo.last("add_wallet_balance")->field("amount"), std::string("50"));
        QTRY_COMPARE(w->bo.requests("search_customer_by_number_membership").size(), size_t(2));
        QTRY_COMPARE(s->state().customer()->firstCard()->current_balance, std::optional<QString>(u"150"_qs));
    }

    void aNewDateWaitsForTheSearchButton()
    {
        walletsOn();
        lookUpAnswers(cardHolder());
        CustomerDetailScreen *s = openDetail();
        QVERIFY(s);
        QTRY_COMPARE(ledgerAsks(), size_t(1));
        QTest::mouseClick(part<QPushButton>(s, "startDate"), Qt::LeftButton);
        QCalendarWidget *calendar = nullptr;
        // topDialog() is null until the date dialog is open, so it is tested before its calendar
        // is searched for.
        QTRY_VERIFY(topDialog() && (calendar = topDialog()->findChild<QCalendarWidget *>()));
        // Up to today's day a month ahead.
        QCOMPARE(calendar->maximumDate(), QDate(2026, 4, 17));
        calendar->setSelectedDate(QDate(2026, 2, 10));
        QTest::mouseClick(buttonWithText(topDialog(), tr_("ok").toUpper()), Qt::LeftButton);
        QTRY_COMPARE(s->state().startDate(), QDate(2026, 2, 10));
        // Gives an unwanted request time to arrive. Without the pause the count could still be 1
        // merely because it was read too early.
        settle();
        QCOMPARE(ledgerAsks(), size_t(1));
        QVERIFY(part<QPushButton>(s, "startDate")
                    ->text()
                    .contains(QLocale().toString(QDate(2026, 2, 10), u"dd MMMM yyyy"_qs)));
        QTest::mouseClick(part<QPushButton>(s, "ledgerSearch"), Qt::LeftButton);
        QTRY_COMPARE(ledgerAsks(), size_t(2));
        // Only the start was picked; the end keeps the last day of March from the default range.
        QCOMPARE(w->bo.requests("get_ledger_by_customer").at(1).qfield("start_date"), u"2026-02-10"_qs);
        QCOMPARE(w->bo.requests("get_ledger_by_customer").at(1).qfield("end_date"), u"2026-03-31"_qs);
    }

    void searchButtonFollowsTheOrientation_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("ownRow");
        QTest::newRow("portrait") << QSize(600, 1024) << true;
        QTest::newRow("landscape") << QSize(1280, 800) << false;
    }
    void searchButtonFollowsTheOrientation()
    {
        QFETCH(QSize, size);
        QFETCH(bool, ownRow);
        walletsOn();
        lookUpAnswers(cardHolder());
        CustomerDetailScreen *s = openDetail(size);
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 4);
        settle();
        QWidget *search = part(s, "ledgerSearch");
        QWidget *start = part(s, "startDate");
        QVERIFY(search && start);
        // The button and the date field may sit in different parents, so both are mapped to the
        // screen before their positions are compared.
        const QRect button(search->mapTo(s, QPoint()), search->size());
        const QRect field(start->mapTo(s, QPoint()), start->size());
        // In portrait a full-width button under the dates; in landscape at the end of their bar.
        QCOMPARE(button.top() >= field.bottom(), ownRow);
        QCOMPARE(button.width() > part(s, "ledgerBlock")->width() / 2, ownRow);
    }

    // The day number is carried over and not cut to the month's length: 31 January plus a month is
    // 31 February, three days past the 28th, so 3 March. QDate::addMonths() would give 28 February
    // instead. The state is built directly, as no widget is needed.
    void lastPickDateCarriesOver()
    {
        w->env.clock->setNow(QDateTime(QDate(2026, 1, 31), QTime(9, 0)));
        CustomerDetailState state(given());
        QCOMPARE(state.lastPickDate(), QDate(2026, 3, 3));
    }

    // Goes the whole way: the reply names a file that the fake really serves, and the test
    // compares the bytes on disk. The saved path must also reach the clipboard and be named in a
    // message.
    void ledgerPdfIsSavedInTheDownloadsFolder()
    {
        walletsOn();
        lookUpAnswers(cardHolder());
        QVERIFY(QDir(uploads.path()).mkpath(u"ledger"_qs));
        QFile pdf(uploads.filePath(u"ledger/c12.pdf"_qs));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4 ledger");
        pdf.close();
        w->bo.setReply("get_ledger_pdf_by_customer",
            Reply::json({{"success", 1},
                {"file_url", JsonText::toStd(w->bo.baseUrl()) + "tavkuploads/uploads/ledger/c12.pdf"}}));
        CustomerDetailScreen *s = openDetail();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 4);
        QTest::mouseClick(part<QToolButton>(s, "ledgerPdf"), Qt::LeftButton);
        const QString saved = QDir(LedgerDownload::folder()).filePath(u"c12.pdf"_qs);
        // The message is the sign that the download is over; the file is opened only after it.
        QTRY_VERIFY(w->hook.messages.contains(u"Ledger Downloaded"_qs));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("%PDF-1.4 ledger"));
        QCOMPARE(QGuiApplication::clipboard()->text(), saved);
        QVERIFY(w->hook.messages.contains(tr_("ledger_path_copied").arg(saved)));
        const auto ask = w->bo.requests("get_ledger_pdf_by_customer").at(0);
        QCOMPARE(ask.fieldNames(), (std::vector<std::string> {"start_date", "end_date", "customer_id"}));
    }

    // Nothing writes "gone.pdf" to the uploads folder, so the fake reports success and then
    // answers the download itself with 404.
    void aFailedDownloadIsOnlyLogged()
    {
        walletsOn();
        lookUpAnswers(cardHolder());
        w->bo.setReply("get_ledger_pdf_by_customer",
            Reply::json({{"success", 1},
                {"file_url", JsonText::toStd(w->bo.baseUrl()) + "tavkuploads/uploads/ledger/gone.pdf"}}));
        CustomerDetailScreen *s = openDetail();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 4);
        // Created before the tap, so that lines logged from then on are caught.
        LogCapture log;
        QTest::mouseClick(part<QToolButton>(s, "ledgerPdf"), Qt::LeftButton);
        // Waiting for the logged error matters: the two negative checks below would pass trivially
        // while the download was still running.
        QTRY_VERIFY(log.contains(u"Error code: 404"_qs));
        QVERIFY(!QFile::exists(QDir(LedgerDownload::folder()).filePath(u"gone.pdf"_qs)));
        QVERIFY(!w->hook.messages.contains(u"Ledger Downloaded"_qs));
    }

    // The last part of the address names the file, and ".pdf" is added when it is missing, so
    // "installation.ini" becomes "installation.ini.pdf". Refused are names that are empty, "..",
    // or hold a slash once decoded ("a%2F..%2FDbrestaurant" reads "a/../Dbrestaurant"), and
    // addresses that are local files or ftp.
    void theReplyCannotChooseWhereToWrite_data()
    {
        QTest::addColumn<QString>("path"); // after the fake's address; a full address when it has "://"
        QTest::addColumn<QString>("savedAs"); // empty: refused
        QTest::newRow("database name") << "tavkuploads/uploads/Dbrestaurant"
                                       << "Dbrestaurant.pdf";
        QTest::newRow("settings name") << "tavkuploads/uploads/installation.ini"
                                       << "installation.ini.pdf";
        QTest::newRow("dot dot") << "tavkuploads/uploads/ledger/.."
                                 << "";
        QTest::newRow("encoded dot dot") << "tavkuploads/uploads/%2E%2E"
                                         << "";
        QTest::newRow("encoded slash") << "tavkuploads/uploads/a%2F..%2FDbrestaurant"
                                       << "";
        QTest::newRow("no name") << "tavkuploads/uploads/"
                                 << "";
        QTest::newRow("local file") << "file:///etc/hostname"
                                    << "";
        QTest::newRow("ftp") << "ftp://127.0.0.1/c12.pdf"
                             << "";
    }
    // Calls the download directly, without a screen, and checks the support folder as well as the
    // result: whether the file is saved or refused, nothing outside the downloads folder may
    // change.
    void theReplyCannotChooseWhereToWrite()
    {
        QFETCH(QString, path);
        QFETCH(QString, savedAs);
        // Both names exist on the fake, so the first two rows really download something and can
        // check its content.
        for (const char *name : {"Dbrestaurant", "installation.ini"}) {
            QFile f(uploads.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("served");
        }
        const QString url = path.contains(u"://"_qs) ? path : w->bo.baseUrl() + path;
        // Taken right before the download, so that files made by the window's own start do not
        // count as changes.
        const QStringList before = filesOutsideDownloads();
        LogCapture log;
        const LedgerDownload::Result result = runTask(LedgerDownload::downloadFile(url));
        QCOMPARE(result.saved, !savedAs.isEmpty());
        QCOMPARE(filesOutsideDownloads(), before);
        if (savedAs.isEmpty()) {
            QVERIFY(log.contains(u"Can not fetch url"_qs));
            // Counts on the folder starting out empty for each row, since the rows that save a
            // file run before the refused ones.
            QVERIFY(QDir(LedgerDownload::folder()).isEmpty());
        } else {
            // On success `text` holds the full path of the saved file.
            QCOMPARE(result.text, QDir(LedgerDownload::folder()).filePath(savedAs));
            QFile f(result.text);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("served"));
        }
    }

    // The cached customer holds only the second card, at 10.00. The look-up brings 150.5 for card
    // 501's neighbour 500 and 75.25 for 501 itself, so the cache must end at 75.25; taking the
    // first card of the answer would store 150.5.
    void canteenKeepsTheMatchingCardsBalance()
    {
        walletsOn();
        KeyConst::saveVal(SettingKey::Canteen, true);
        CustomerPojo cached(u"Aarav"_qs, u"9820000001"_qs);
        cached.id = u"101"_qs;
        CardPojo second;
        second.id = u"501"_qs;
        second.card_number = u"TVK-1001"_qs;
        second.current_balance = u"10.00"_qs;
        cached.cardData = QList<CardPojo> {second};
        QVERIFY(DBCustomer::addCust(cached) > 0);
        lookUpAnswers(cardHolder());
        CustomerDetailScreen *s = openDetail();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 4);
        const QList<CustomerPojo> rows = DBCustomer::searchCustomer(u"9820000001"_qs);
        // One row means the cached customer was updated in place and not added a second time.
        QCOMPARE(rows.size(), qsizetype(1));
        QCOMPARE(rows.first().firstCard()->current_balance, std::optional<QString>(u"75.25"_qs));
    }

    // An empty list counts as a failure, like the HTTP 500, while a map with "success" 0 means not
    // found and has a body of its own.
    void lookUpFailures_data()
    {
        QTest::addColumn<int>("kind"); // 0 no network, 1 failure, 2 an empty list, 3 another map
        QTest::addColumn<int>("body");
        QTest::newRow("no network") << 0 << 1;
        QTest::newRow("failure") << 1 << 2;
        QTest::newRow("empty list") << 2 << 2;
        QTest::newRow("not found") << 3 << 3;
    }
    void lookUpFailures()
    {
        QFETCH(int, kind);
        QFETCH(int, body);
        // Without a network the last branch still scripts "Not found". If the look-up went out all
        // the same, the screen would show body 3 and not the expected 1.
        w->env.reachability->connected = kind != 0;
        if (kind == 1)
            w->bo.setReply("search_customer_by_number_membership", Reply::raw("<html>down</html>", "text/html", 500));
        else if (kind == 2)
            w->bo.setReply("search_customer_by_number_membership", Reply::json(Json::array()));
        else
            w->bo.setReply(
                "search_customer_by_number_membership", Reply::json({{"success", 0}, {"message", "Not found"}}));
        CustomerDetailScreen *s = openDetail();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), body);
        if (kind != 0)
            return;
        // "try_again" repeats the look-up.
        w->env.reachability->connected = true;
        // The connection and the good answer are both restored before the tap, because the retry
        // sends the look-up again.
        lookUpAnswers(cardHolder());
        QTest::mouseClick(s->findChild<NoInternetDialog *>()->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(s->bodyIndex(), 4);
    }
};

TAVIKORN_TEST_MAIN(TestCustomerDetailScreen)
#include "tst_customerdetailscreen.moc"
