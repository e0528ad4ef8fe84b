/*
 * Runs the logic behind the loyalty points dialog without a window: the customer search and
 * prefill, the redemption arithmetic, the validators and the values that the buttons close with.
 * dialog() builds the state, replaces the customer list and the add-customer dialogs with answers
 * scripted in members, and calls initState. Searches travel to a fake back office over its base
 * URL, while a fake clock controls the prefill delay. Much of the input is not passed in but read
 * from settings and the static OrderValues, so a test sets those before calling dialog(), and
 * cleanup clears the static ones.
 */
#include "CustomerFormFixture.h"
#include "FakeBackOffice.h"
#include "FakeClock.h"
#include "RecordingUiHook.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "checkout/loyalty/CustLoyaltyDialogState.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "customers/DBCustomer.h"
#include "orders/OrderValues.h"

#include <QTest>
#include <memory>

using Reply = FakeBackOffice::Reply;
namespace Fx = CustomerFormFixture;

// The own points step without its window: the search and prefill against the back-office fake,
// the redemption arithmetic and what each button closes with. The pickers are scripted here.
class TestCustLoyaltyState : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Collects the messages the state would show, so a test can compare their texts and order.
    std::unique_ptr<RecordingUiHook> hook;
    std::unique_ptr<FakeBackOffice> bo;
    QList<QList<CustomerPojo>> offered;
    // Index into the list of found customers; empty plays the cashier closing the list.
    std::optional<int> pickRow;
    int askedAdd = 0;
    // The answer to the question whether to add a customer; empty is a question closed without
    // one.
    std::optional<bool> addAnswer;
    // The texts the add-customer step was opened with, which also shows whether it was opened at
    // all.
    QStringList addTexts;
    std::optional<CustomerPojo> added;

    // The pickers hold this, so the state must not outlive the test object. They answer with
    // finished tasks, so a search stops only for the back office, never for a person.
    std::unique_ptr<CustLoyaltyDialogState> dialog(CustLoyaltyDialogState::Inputs in)
    {
        CustLoyaltyDialogState::Pickers p;
        p.customer = [this](QList<CustomerPojo> found) {
            offered.append(found);
            return Fx::ready(pickRow ? std::optional(found.at(*pickRow)) : std::nullopt);
        };
        p.askAdd = [this] {
            ++askedAdd;
            return Fx::ready(addAnswer);
        };
        p.addCustomer = [this](QString text) {
            addTexts << text;
            return Fx::ready(added);
        };
        auto s = std::make_unique<CustLoyaltyDialogState>(std::move(in), std::move(p));
        // Reads the prefill sources and may start the delay timer, so the home customer, delivery
        // order or card has to be in place by now.
        s->initState();
        return s;
    }
    static CustLoyaltyDialogState::Inputs payment(const QString &amount) { return {.amount = amount}; }
    // Carries no birth date, address or tax number, so any of these in a later result must have
    // been put there by a button.
    static CustomerPojo withPoints(const QString &points)
    {
        CustomerPojo c(QStringLiteral("Diya Kulkarni"), QStringLiteral("9820000002"));
        c.points = points;
        return c;
    }
    void answerSearch(const Json &customers) { bo->setReply("search_customer", Reply::json(customers)); }
    // The prefilled search starts 10 ms after opening.
    void passPrefillDelay() { env->clock->advance(CustLoyaltyDialogState::PREFILL_DELAY_MS); }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        hook = std::make_unique<RecordingUiHook>();
        bo = std::make_unique<FakeBackOffice>();
        // Started before the installation is written, because the base URL of the running server
        // goes into it.
        bo->start();
        env->writeInstallation({"backoffice/base_url=" + bo->baseUrl()});
        KeyConst::saveString(SettingKey::RestId, "4");
        // Qt Test uses one object for all tests and rows, so what the script recorded or answered
        // before has to be emptied here.
        offered.clear();
        pickRow.reset();
        askedAdd = 0;
        addAnswer.reset();
        addTexts.clear();
        added.reset();
    }
    void cleanup()
    {
        // These are static and would outlive the environment; a customer left behind would prefill
        // the next test's dialog.
        OrderValues::selCustomer.reset();
        OrderValues::deliveryOrderDetail.reset();
        OrderValues::isDeliveryOrder = false;
        bo.reset();
        hook.reset();
        env.reset();
    }

    // P points, the rate and the bill A: what the redeem button offers, and what pay and redeem
    // close with. Texts that are no numbers count 0.
    void redemption_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("redeem"); // "0": no redeem button
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("redeemAmount");
        // Balance after paying: points plus the bill, rounded. After redeeming, the points used
        // come off but the whole bill still counts: 1000 points on a bill of 50 at rate 10 use
        // 500, so 1000 - 500 + 50 = 550.
        QTest::addColumn<qlonglong>("payBalance");
        QTest::addColumn<qlonglong>("redeemBalance");
        // A rate of 0 gives points no value, so there is nothing to redeem or divide by; paying
        // still adds up to 100 + 250 = 350. The redeem columns are not checked in such a row.
        QTest::newRow("no rate") << "0"
                                 << "100"
                                 << "250.0"
                                 << "0"
                                 << "0"
                                 << "" << 350LL << 0LL;
        QTest::newRow("no points") << "10"
                                   << "0"
                                   << "250.0"
                                   << "0"
                                   << "0"
                                   << "" << 250LL << 0LL;
        // 250 / 10 = 25 equals the bill, and this already counts as covered: the points used are
        // worked out from the bill, 25.0 x 10, hence 250.0 and not the customer's own text 250.
        QTest::newRow("points cover the bill exactly") << "10"
                                                       << "250"
                                                       << "25.0"
                                                       << "250.0"
                                                       << "0"
                                                       << "25.0" << 275LL << 25LL;
        // 1000 points are worth 100, twice the bill, so only 50.0 x 10 = 500 are used and nothing
        // is left to pay.
        QTest::newRow("points above the bill") << "10"
                                               << "1000"
                                               << "50.0"
                                               << "500.0"
                                               << "0"
                                               << "50.0" << 1050LL << 550LL;
        // Worth 100, less than the bill, so all points go and keep their text 1000. What is left
        // is 250 - 100 = 150.
        QTest::newRow("points below the bill") << "10"
                                               << "1000"
                                               << "250.0"
                                               << "1000"
                                               << "150.0"
                                               << "100.0" << 1250LL << 250LL;
        // 2.5 + 10 = 12.5 becomes 13; rounding half to even would give 12.
        QTest::newRow("half rounds away from zero") << "0"
                                                    << "2.5"
                                                    << "10.0"
                                                    << "0"
                                                    << "0"
                                                    << "" << 13LL << 0LL;
        QTest::newRow("points no number") << "10"
                                          << "lots"
                                          << "250.0"
                                          << "0"
                                          << "0"
                                          << "" << 250LL << 0LL;
        // The unreadable rate works like 0 here, so the balance is 100 + 250 = 350 as in the first
        // row.
        QTest::newRow("rate no number") << "ten"
                                        << "100"
                                        << "250.0"
                                        << "0"
                                        << "0"
                                        << "" << 350LL << 0LL;
    }
    void redemption()
    {
        QFETCH(QString, rate);
        QFETCH(QString, points);
        QFETCH(QString, amount);
        QFETCH(QString, redeem);
        QFETCH(QString, left);
        QFETCH(QString, redeemAmount);
        QFETCH(qlonglong, payBalance);
        QFETCH(qlonglong, redeemBalance);
        KeyConst::saveString(SettingKey::AmountPoint, rate);
        auto s = dialog(payment(amount));
        // Done by hand as a finished search would leave it: the record the buttons close with,
        // then the fields and points worked out from it.
        s->chosen = withPoints(points);
        s->setCustData(*s->chosen);
        QCOMPARE(s->redeemPoints, redeem);
        QCOMPARE(s->amountLeft, left);
        QCOMPARE(s->showRedeem(), redeem != u"0");

        // Pay is asked first and redeem afterwards on the same state, so pay must leave the points
        // and amounts as they were.
        const QVariantMap paid = s->pay()->toMap();
        const QVariantMap paidJson = paid.value("json").toMap();
        QCOMPARE(paidJson.value("redeem_points").toString(), QString("0"));
        QCOMPARE(paidJson.value("redeem_amount").toString(), PrintFormat::setFormat("0"));
        // The rate goes out exactly as stored, so even "ten" is passed on although it counted as
        // 0.
        QCOMPARE(paidJson.value("points_per_one_currency").toString(), rate);
        QCOMPARE(paid.value("payamt").toString(), PrintFormat::setFormat(amount));
        QCOMPARE(paid.value("balLoyalty").toLongLong(), payBalance);
        QCOMPARE(paid.value("cust").value<CustomerPojo>().phone_no, OptText("9820000002"));
        // Without a redeem button there is no redemption to check, and the remaining columns of
        // the row have no meaning.
        if (redeem == u"0")
            return;
        const QVariantMap redeemed = s->redeem()->toMap();
        const QVariantMap json = redeemed.value("json").toMap();
        QCOMPARE(json.value("redeem_points").toString(), redeem);
        QCOMPARE(json.value("redeem_amount").toString(), PrintFormat::setFormat(redeemAmount));
        QCOMPARE(redeemed.value("payamt").toString(), PrintFormat::setFormat(left));
        QCOMPARE(redeemed.value("balLoyalty").toLongLong(), redeemBalance);
    }

    // Pay copies the tax number, address and birth date into the customer; redeem does not.
    void payTakesTheEditedDetails()
    {
        KeyConst::saveString(SettingKey::AmountPoint, "10");
        auto s = dialog(payment("250.0"));
        s->chosen = withPoints("1000");
        s->setCustData(*s->chosen);
        // Set on the state as edits in the fields would be; the customer record itself still has
        // none of them.
        s->taxId = "27AAAPL0000C1Z5";
        s->address = "4 MG Road";
        s->birthDate = QDate(1990, 5, 17);
        const CustomerPojo paid = s->pay()->toMap().value("cust").value<CustomerPojo>();
        QCOMPARE(paid.tax_id, OptText("27AAAPL0000C1Z5"));
        QCOMPARE(paid.address, OptText("4 MG Road"));
        // The date is stored as year-month-day text, whatever form the field shows.
        QCOMPARE(paid.birth_date, OptText("1990-05-17"));
        // Asked after pay on the same state: the missing birth date shows both that redeem does
        // not copy the edits and that pay put them into a copy, not into the chosen customer.
        const CustomerPojo redeemed = s->redeem()->toMap().value("cust").value<CustomerPojo>();
        QVERIFY(!redeemed.birth_date);
        QCOMPARE(redeemed.address, OptText());
    }

    // Digits go to the phone input, other text to the name; the whole text is searched.
    void searchTextGoesToNameOrPhone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("toPhone");
        QTest::newRow("digits") << "9820000002" << true;
        QTest::newRow("letters") << "Diya" << false;
    }
    void searchTextGoesToNameOrPhone()
    {
        QFETCH(QString, text);
        QFETCH(bool, toPhone);
        // Nobody is found and the add question stays unanswered, so no customer overwrites the
        // inputs and the typed text can still be seen in them.
        answerSearch(Json::array());
        auto s = dialog(payment("100.0"));
        s->searchText = text;
        runTask(s->searchCust());
        QCOMPARE(s->phone, toPhone ? text : QString());
        QCOMPARE(s->name, toPhone ? QString() : text);
        QCOMPARE(bo->last("search_customer")->qfield("search"), text);
    }

    // The empty text is stopped before any request; the message is all that happens.
    void emptySearchSaysSo()
    {
        auto s = dialog(payment("100.0"));
        runTask(s->searchCust());
        QCOMPARE(hook->messages, QStringList {tr_("empty_search")});
        QVERIFY(bo->requests("search_customer").empty());
    }

    // Two hits with the list closed leave no customer; a pick fills it; nobody found asks to add
    // one and takes the added customer; a no to that leaves none.
    void searchHits_data()
    {
        QTest::addColumn<Json>("hits");
        QTest::addColumn<std::optional<int>>("pick");
        QTest::addColumn<std::optional<bool>>("add");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("asked");
        // A single hit is taken without the list, so no pick is scripted.
        QTest::newRow("one") << Json::array({Fx::ravi()}) << std::optional<int>() << std::optional<bool>()
                             << "Ravi Kumar" << 0;
        // The index counts from 0, so 1 is the second hit, Ravi.
        QTest::newRow("two, second picked")
            << Json::array({Fx::asha(), Fx::ravi()}) << std::optional(1) << std::optional<bool>() << "Ravi Kumar" << 0;
        QTest::newRow("two, list closed")
            << Json::array({Fx::asha(), Fx::ravi()}) << std::optional<int>() << std::optional<bool>() << "" << 0;
        QTest::newRow("none, added") << Json::array() << std::optional<int>() << std::optional(true) << "New Guest"
                                     << 1;
        QTest::newRow("none, not added") << Json::array() << std::optional<int>() << std::optional(false) << "" << 1;
    }
    void searchHits()
    {
        QFETCH(Json, hits);
        QFETCH(std::optional<int>, pick);
        QFETCH(std::optional<bool>, add);
        QFETCH(QString, chosen);
        QFETCH(int, asked);
        answerSearch(hits);
        pickRow = pick;
        addAnswer = add;
        // Ready in every row, also where it must not be used; taking it without being asked would
        // show up as New Guest.
        added = CustomerPojo(QStringLiteral("New Guest"), QStringLiteral("9820000099"));
        auto s = dialog(payment("100.0"));
        s->searchText = "98200";
        runTask(s->searchCust());
        QCOMPARE(s->chosen ? s->chosen->name.value_or("") : QString(), chosen);
        QCOMPARE(askedAdd, asked);
        // The text searched for is handed on, so the cashier need not type it again. After a no,
        // the add step is never opened.
        QCOMPARE(addTexts, asked && add == true ? QStringList {"98200"} : QStringList());
    }

    // A card customer: no search field or skip, and the card's phone is searched at once.
    void cardCustomerIsSearchedAtOnce()
    {
        answerSearch(Json::array({Fx::ravi()}));
        // The card says Ravi and the back office Ravi Kumar, which tells the searched record from
        // the one on the card.
        auto s = dialog(
            {.cardCust = CustomerPojo(QStringLiteral("Ravi"), QStringLiteral("9820000002")), .amount = "100.0"});
        QVERIFY(!s->showSearch());
        QVERIFY(!s->showSkip());
        QVERIFY(s->lastCustNo.isEmpty());
        // Initialising only starts the delay; nothing may be sent until the clock moves.
        QVERIFY(bo->requests("search_customer").empty());
        passPrefillDelay();
        // Moving the fake clock starts the search at once, but the reply still comes through the
        // event loop, so this has to poll.
        QTRY_VERIFY(s->chosen && s->chosen->name == OptText("Ravi Kumar"));
        QCOMPARE(bo->last("search_customer")->qfield("search"), QString("9820000002"));
    }

    // A table order decides the prefill alone: with an empty phone nothing is filled or searched,
    // even with a home-screen customer.
    void tableOrderWithoutPhonePrefillsNothing()
    {
        // This customer has a phone and would be searched if the table order did not take
        // precedence, so an empty result means something.
        OrderValues::selCustomer = CustomerPojo(QStringLiteral("Asha"), QStringLiteral("9820000001"));
        OfflineOrder order;
        order.cust_phone = QString();
        auto s = dialog({.isContinue = true, .amount = "100.0", .tableOrder = order});
        // Nothing waits to prefill or search later.
        QCOMPARE(env->clock->activeTimers(), 0);
        passPrefillDelay();
        QVERIFY(s->searchText.isEmpty());
        QVERIFY(!s->chosen);
        QVERIFY(bo->requests("search_customer").empty());
    }

    // The home screen's customer is chosen at once, filled and searched 10 ms later.
    void homeCustomerIsFilledThenSearched()
    {
        KeyConst::saveString(SettingKey::AmountPoint, "10");
        answerSearch(Json::array({Fx::ravi()}));
        CustomerPojo home = withPoints("5");
        OrderValues::selCustomer = home;
        auto s = dialog(payment("100.0"));
        // Chosen before any delay, so a button pressed at once already has a customer; the fields
        // stay empty until the search.
        QVERIFY(s->chosen);
        QVERIFY(s->name.isEmpty());
        QCOMPARE(s->searchText, QString("9820000002"));
        passPrefillDelay();
        // The home record is named Diya Kulkarni and the reply Ravi Kumar, so this name can only
        // come from the search.
        QTRY_COMPARE(s->name, QString("Ravi Kumar"));
        // Prefilling the search text must not start a second search beside the delayed one.
        QCOMPARE(bo->requests("search_customer").size(), size_t(1));
    }

    // A delivery being changed gives a customer record without points; nothing is filled.
    void deliveryOrderCustomerIsChosenUnfilled()
    {
        answerSearch(Json::array());
        Order_DetailPojo order;
        order.cust_name = "Pelmo Guest";
        order.cust_phone = "9555";
        OrderValues::deliveryOrderDetail = order;
        auto s = dialog(payment("100.0"));
        QCOMPARE(s->chosen->name, OptText("Pelmo Guest"));
        QVERIFY(s->name.isEmpty());
        QVERIFY(!s->showPoints());
        QVERIFY(!s->showRedeem());
        const QVariantMap paid = s->pay()->toMap();
        // Missing points count as 0, so the balance is the bill alone: 0 + 100.
        QCOMPARE(paid.value("balLoyalty").toLongLong(), 100LL);
    }

    // A second search brings its own birth date and answers or none: nothing of the first stays.
    void secondSearchStartsTheAnswersOver()
    {
        QVERIFY(Fx::storeFields(Fx::oneOfEach()));
        auto s = dialog(payment("100.0"));
        answerSearch(Json::array({Fx::asha()}));
        s->searchText = "9820000001";
        runTask(s->searchCust());
        QCOMPARE(s->birthDate, std::optional(QDate(1990, 5, 17)));
        QCOMPARE(s->custom.fields.at(6).input.chosen, QStringList({"Vegan", "Gluten free"}));
        QCOMPARE(s->address, QString("1A, 10 FC Road")); // two saved addresses: the first one
        // Same state, another customer: without starting over, Asha's birth date and her ticked
        // Vegan and Gluten free would be paid and stored under Ravi.
        answerSearch(Json::array({Fx::ravi()}));
        s->searchText = "9820000002";
        runTask(s->searchCust());
        // An absent date has to empty the field, not merely leave it untouched.
        QCOMPARE(s->birthDate, std::nullopt);
        QCOMPARE(s->custom.fields.at(0).input.text, QString());
        QCOMPARE(s->custom.fields.at(5).input.text, QString("Indoor"));
        QCOMPARE(s->custom.fields.at(6).input.chosen, QStringList());
    }

    // A required check box with nothing ticked stops every button with the field's name; a
    // stored answer that is no option is dropped.
    void requiredCheckBoxStops()
    {
        QVERIFY(Fx::storeFields({Fx::field(7, "checkbox", "Diet", true, {"Vegetarian", "Vegan"})}));
        KeyConst::saveString(SettingKey::AmountPoint, "10");
        auto s = dialog(payment("100.0"));
        CustomerPojo c = withPoints("500");
        s->chosen = c;
        s->setCustData(c);
        QVERIFY(!s->pay());
        QVERIFY(!s->redeem());
        QVERIFY(!s->continueWith());
        // The same text three times, one for each button, so each refused press tells the cashier
        // again.
        QCOMPARE(hook->messages, QStringList(3, tr_("enter_choose_value_for") + "Diet"));
        FieldPojo answer;
        answer.id = 7;
        // Several ticks are stored in one text separated by commas. Halal is not among the
        // options, so Vegan stays, and one valid tick is enough for the required field.
        answer.value = "Vegan,Halal";
        c.customer_custom_fields = QList<FieldPojo> {answer};
        // Filling the customer again reads the stored answers into the form, which is what lets
        // pay through this time.
        s->setCustData(c);
        const CustomerPojo paid = s->pay()->toMap().value("cust").value<CustomerPojo>();
        QCOMPARE(paid.customer_custom_fields->size(), 1);
        QCOMPARE(paid.customer_custom_fields->first().value, OptText("Vegan"));
    }

    // Name and phone are required for a part payment, a package or by the outlet; the address
    // only for a delivery to the door. The skip button goes with them.
    void validatorsByCaller_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("details");
        QTest::addColumn<bool>("address");
        QTest::addColumn<bool>("skip");
        QTest::newRow("plain") << "" << false << false << true;
        // The one case where the details are required and skip is still offered.
        QTest::newRow("part payment") << "partial" << true << false << true;
        QTest::newRow("package") << "pack" << true << false << false;
        QTest::newRow("outlet asks") << "add_custph" << true << false << false;
        QTest::newRow("delivery to the door") << "delivery" << false << true << false;
        // A delivery picked up needs no address, but like any delivery here it cannot be skipped.
        QTest::newRow("delivery picked up") << "pick_up" << false << false << false;
    }
    void validatorsByCaller()
    {
        QFETCH(QString, caller);
        QFETCH(bool, details);
        QFETCH(bool, address);
        QFETCH(bool, skip);
        KeyConst::saveVal(SettingKey::AddCustomerPhone, caller == u"add_custph");
        // Static, so it is written for every row, and before dialog() builds the state.
        OrderValues::isDeliveryOrder = caller == u"delivery" || caller == u"pick_up";
        CustLoyaltyDialogState::Inputs in = payment("100.0");
        in.isPartial = caller == u"partial";
        in.isPackExist = caller == u"pack";
        if (OrderValues::isDeliveryOrder)
            in.orderType = tr_(caller.toUtf8().constData());
        auto s = dialog(in);
        // The validators give a message for an input they refuse and nothing otherwise, so a value
        // for the empty text means the field is required.
        QCOMPARE(s->nameError("").has_value(), details);
        QCOMPARE(s->phoneError("").has_value(), details);
        QCOMPARE(s->addressError("").has_value(), address);
        QCOMPARE(s->nameError("x"), std::nullopt);
        QCOMPARE(s->showSkip(), skip);
    }

    // Every customer filled is kept in the local cache once.
    void filledCustomersAreCached()
    {
        auto s = dialog(payment("100.0"));
        s->setCustData(*CustomerPojo::fromJson(Fx::ravi()));
        // The same customer again must replace or find the first entry, not add another; the count
        // below covers the whole cache.
        s->setCustData(*CustomerPojo::fromJson(Fx::ravi()));
        QCOMPARE(DBCustomer::searchList().size(), 1);
    }
};

TAVIKORN_TEST_MAIN(TestCustLoyaltyState)
#include "tst_custloyaltystate.moc"
