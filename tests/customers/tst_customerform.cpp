/*
 * Tests the state behind the customer form directly, with no widgets: how it is filled, what a
 * search does to it, which fields it demands and what it returns on completion. form() builds it
 * with scripted pickers that note what they were asked and answer from members, then loads its
 * data, so settings, field definitions and order values must be stored before form() is called.
 * Picker answers may be set later, as they are read when a picker is called. Searches go to a fake
 * back office, and messages land in a recording hook.
 */
#include "CustomerFormFixture.h"
#include "FakeBackOffice.h"
#include "FakeClock.h"
#include "RecordingUiHook.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "customers/CustomerDialogState.h"
#include "customers/DBCustomer.h"
#include "orders/CustomerPojo.h"
#include "orders/OrderValues.h"

#include <QTest>
#include <memory>

using Reply = FakeBackOffice::Reply;
namespace Fx = CustomerFormFixture;

// The checkout customer form without its window: the pickers it opens are scripted here.
class TestCustomerForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Records the messages the form raises, so tests can check their wording and their number.
    std::unique_ptr<RecordingUiHook> hook;
    std::unique_ptr<FakeBackOffice> bo;

    // What the scripted pickers answer and what they were asked.
    QList<QList<CustomerPojo>> offered;
    // The row of the found customers to pick; left unset, the picker behaves as if it had been
    // closed.
    std::optional<int> pickRow;
    QList<QDate> dateStarts;
    // Unset means that the date picker was cancelled; pickedTime works the same way for the time.
    std::optional<QDate> pickedDate;
    QList<QDateTime> timeStarts;
    std::optional<QTime> pickedTime;

    // Builds a form ready to test. The scripted pickers capture this test object and read its
    // members at the time of the call, so an answer may be set after the form exists.
    std::unique_ptr<CustomerDialogState> form(CustomerDialogState::Args args = {})
    {
        CustomerDialogState::Pickers p;
        p.customer = [this](QList<CustomerPojo> found) {
            offered.append(found);
            // Uses at(), so pickRow has to lie within the customers offered.
            return Fx::ready(pickRow ? std::optional(found.at(*pickRow)) : std::nullopt);
        };
        // No test here picks an address, so this one always answers as cancelled.
        p.address = [](QList<AddressPojo>) { return Fx::ready(std::optional<QString>()); };
        // Only the start date is noted; the two limits passed along with it are ignored.
        p.date = [this](QDate start, QDate, QDate) {
            dateStarts.append(start);
            return Fx::ready(pickedDate);
        };
        p.time = [this](QDateTime at) {
            timeStarts.append(at);
            return Fx::ready(pickedTime);
        };
        auto state = std::make_unique<CustomerDialogState>(std::move(args), std::move(p));
        // Loads the form from the settings, the field definitions and the order's values. Anything
        // stored after this point is not part of the first fill.
        state->getData();
        return state;
    }

    // Sets what the back office answers to a customer search. It must be called before the search
    // runs.
    void answerSearch(const Json &customers) { bo->setReply("search_customer", Reply::json(customers)); }

    // Collects the messages the form would show for its present texts, in the fixed order name,
    // phone, address, note. Expected lists must follow that order, and fields without a message
    // leave no gap.
    static QStringList errors(const CustomerDialogState &s)
    {
        QStringList out;
        for (const std::optional<QString> &e :
            {s.nameError(s.name), s.phoneError(s.phone), s.addressError(s.address), s.noteError(s.comment)})
            if (e)
                out << *e;
        return out;
    }

private slots:
    void init()
    {
        // The environment comes first, because the settings and the installation data written
        // below belong to it.
        env = std::make_unique<TestEnv>();
        hook = std::make_unique<RecordingUiHook>();
        bo = std::make_unique<FakeBackOffice>();
        // The server has to be running before its address is asked for and written into the
        // installation data.
        bo->start();
        env->writeInstallation({"backoffice/base_url=" + bo->baseUrl()});
        KeyConst::saveString(SettingKey::RestId, "4");
        // Qt Test uses one object for all tests, so the script and the notes of the previous test
        // must be cleared by hand.
        offered.clear();
        pickRow.reset();
        dateStarts.clear();
        pickedDate.reset();
        timeStarts.clear();
        pickedTime.reset();
    }
    // Static order values are reset first, then the helpers go in the reverse order of their
    // creation, with the environment last.
    void cleanup()
    {
        OrderValues::selCustomer.reset();
        OrderValues::deliveryOrderDetail.reset();
        OrderValues::isDeliveryOrder = false;
        bo.reset();
        hook.reset();
        env.reset();
    }

    // The text goes into the phone field when it holds a digit anywhere, else into the name
    // field; the other field keeps what it had, and the whole text is searched.
    void searchTextGoesToNameOrPhone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("toPhone");
        QTest::newRow("letters") << "Asha Patil" << false;
        QTest::newRow("digits") << "9820000001" << true;
        // A single digit is enough: "Flat 4B" counts as a phone although most of it is letters.
        QTest::newRow("a digit among letters") << "Flat 4B" << true;
        QTest::newRow("formatted number") << "(212) 555-0100" << true;
        QTest::newRow("letters and signs") << "O'Neil-Smith" << false;
    }
    void searchTextGoesToNameOrPhone()
    {
        QFETCH(QString, text);
        QFETCH(bool, toPhone);
        // The reply holds no customers, so nothing found can overwrite the two fields and only the
        // move of the search text is seen.
        answerSearch(Json::array());
        auto s = form();
        // Both fields get different texts beforehand, so the one that should be left alone can be
        // told from one that was cleared.
        s->name = "typed name";
        s->phone = "typed phone";
        s->searchText = text;
        runTask(s->search());
        QCOMPARE(s->phone, toPhone ? text : QString("typed phone"));
        QCOMPARE(s->name, toPhone ? QString("typed name") : text);
        const auto sent = bo->requests("search_customer");
        QCOMPARE(sent.size(), size_t(1));
        // The text is sent as typed: "(212) 555-0100" keeps its brackets, blank and dash.
        QCOMPARE(sent.at(0).qfield("search"), text);
    }

    // An empty search text ends in a message before any request is made.
    void emptySearchSaysSoAndSendsNothing()
    {
        auto s = form();
        runTask(s->search());
        QCOMPARE(hook->messages, QStringList {tr_("empty_search")});
        QVERIFY(bo->requests("search_customer").empty());
    }

    // One hit fills the form; several are offered and the picked one fills it; a closed picker
    // or no hit leaves the form as typed.
    void searchHits_data()
    {
        QTest::addColumn<Json>("hits");
        QTest::addColumn<std::optional<int>>("pick");
        QTest::addColumn<int>("offeredCount");
        QTest::addColumn<QString>("name");
        // A single hit is taken without asking, so the offered count is 0 and no row needs to be
        // scripted.
        QTest::newRow("one") << Json::array({Fx::asha()}) << std::optional<int>() << 0 << "Asha Patil";
        QTest::newRow("two, second picked")
            << Json::array({Fx::asha(), Fx::ravi()}) << std::optional(1) << 2 << "Ravi Kumar";
        // The same two hits as above but no row picked, which has to end like a search without
        // hits.
        QTest::newRow("two, picker closed")
            << Json::array({Fx::asha(), Fx::ravi()}) << std::optional<int>() << 2 << "typed";
        QTest::newRow("none") << Json::array() << std::optional<int>() << 0 << "typed";
    }
    void searchHits()
    {
        QFETCH(Json, hits);
        QFETCH(std::optional<int>, pick);
        QFETCH(int, offeredCount);
        QFETCH(QString, name);
        answerSearch(hits);
        pickRow = pick;
        auto s = form();
        s->name = "typed";
        s->searchText = "9820";
        runTask(s->search());
        // The picker is called once for several hits and not at all otherwise; how many customers
        // it was given is checked separately.
        QCOMPARE(offered.size(), offeredCount ? 1 : 0);
        if (offeredCount)
            QCOMPARE(offered.first().size(), offeredCount);
        QCOMPARE(s->name, name);
        // "9820" has digits and moved to the phone field before the reply came. It stays there if
        // nobody was chosen and is replaced by the chosen customer's number if somebody was.
        QCOMPARE(s->phone, name == "typed" ? QString("9820") : s->chosen->phone_no.value_or(""));
    }

    // A search that fails says so itself and leaves the form alone.
    void failedSearchChangesNothing()
    {
        // The server does answer, but with a page of HTML where JSON is expected, so the failure
        // is in reading the reply.
        bo->setReply("search_customer", Reply::raw("<html>busy</html>", "text/html"));
        auto s = form();
        s->searchText = "Asha";
        runTask(s->search());
        // "Asha" has no digit, so it moved to the name field before the request failed, and it
        // stays there.
        QCOMPARE(s->name, QString("Asha"));
        QVERIFY(!s->chosen);
        QCOMPARE(hook->messages.size(), 1);
    }

    // Both settings are stored, yet neither shows up: with a card customer the form neither
    // demands a phone through addPhone nor offers the last number.
    void cardCustomerFillsWithoutTheOutletsSettings()
    {
        KeyConst::saveString(SettingKey::LastCustomerNo, "9820000009");
        KeyConst::saveVal(SettingKey::AddCustomerPhone, true);
        CustomerDialogState::Args args;
        args.cardCust = CustomerPojo("Meera Shah", "9820000003");
        auto s = form(args);
        QCOMPARE(s->name, QString("Meera Shah"));
        QCOMPARE(s->phone, QString("9820000003"));
        QVERIFY(!s->addPhone);
        QCOMPARE(s->lastCustNo, QString());
        QCOMPARE(s->searchText, QString());
    }

    // The table order's phone, or without one its name, waits in the search box.
    void tableOrderFills_data()
    {
        QTest::addColumn<OptText>("name");
        QTest::addColumn<OptText>("phone");
        QTest::addColumn<QString>("search");
        QTest::newRow("name and phone") << OptText("Ravi") << OptText("9820000002") << "9820000002";
        // The phone is present but empty. That counts as no phone, so the name goes into the
        // search box.
        QTest::newRow("name only") << OptText("Ravi") << OptText("") << "Ravi";
        QTest::newRow("neither") << OptText() << OptText() << "";
    }
    void tableOrderFills()
    {
        QFETCH(OptText, name);
        QFETCH(OptText, phone);
        QFETCH(QString, search);
        // Switched on so that addPhone being false at the end means something: a table order does
        // not take over this setting.
        KeyConst::saveVal(SettingKey::AddCustomerPhone, true);
        CustomerDialogState::Args args;
        args.tableOrder = OfflineOrder {};
        args.tableOrder->cust_name = name;
        args.tableOrder->cust_phone = phone;
        auto s = form(args);
        QCOMPARE(s->searchText, search);
        QCOMPARE(s->name, name.value_or(""));
        QCOMPARE(s->phone, phone.value_or(""));
        QVERIFY(!s->addPhone);
    }

    // With a delivery order in OrderValues the form takes its name, phone, e-mail, address, tax id
    // and birth date from there, and the phone also goes into the search box.
    void deliveryUpdateFillsFromItsOrder()
    {
        Order_DetailPojo order;
        order.cust_name = "Asha Patil";
        order.cust_phone = "9820000001";
        order.cust_email = "asha@example.com";
        order.cust_address = "10 FC Road";
        order.cust_tax_id = "27AAA";
        // Read as year, month, day and turned into a date, so the check below compares a QDate and
        // not a text.
        order.cust_birth_date = "1990-05-17";
        OrderValues::deliveryOrderDetail = order;
        KeyConst::saveString(SettingKey::LastCustomerNo, "9820000009");
        auto s = form();
        QCOMPARE(s->searchText, QString("9820000001"));
        QCOMPARE(QStringList({s->name, s->phone, s->email, s->address, s->taxId}),
            QStringList({"Asha Patil", "9820000001", "asha@example.com", "10 FC Road", "27AAA"}));
        QCOMPARE(s->birthDate, std::optional(QDate(1990, 5, 17)));
        // A last number is stored above but not offered while a delivery order is being updated.
        QCOMPARE(s->lastCustNo, QString());
    }

    // The home screen's customer fills the form, and the outlet's last number is offered.
    void homeCustomerFillsTheForm()
    {
        KeyConst::saveString(SettingKey::LastCustomerNo, "9820000009");
        // Here the setting does take effect, unlike with a card customer or a table order.
        KeyConst::saveVal(SettingKey::AddCustomerPhone, true);
        OrderValues::selCustomer = *CustomerPojo::fromJson(Fx::asha());
        auto s = form();
        QCOMPARE(s->name, QString("Asha Patil"));
        // The customer's saved address, flat 1A at 10 FC Road, is expected in the form as the text
        // that addressText() makes of it.
        QCOMPARE(s->address, QString(AddressPojo::fromJson(Fx::address("1A", "10 FC Road"))->addressText()));
        QCOMPARE(s->lastCustNo, QString("9820000009"));
        QVERIFY(s->addPhone);
        QVERIFY(s->offersAddressChange());
    }

    // Which fields must be filled, read as the messages an empty form shows.
    void requiredFields_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("messages");
        const QString name = tr_("empty_name");
        const QString phone = tr_("empty_phone");
        QTest::newRow("none") << "" << QStringList();
        // The custom field is itself optional; that the outlet has one at all is what makes the
        // phone required, but not the name.
        QTest::newRow("one optional custom field") << "field" << QStringList {phone};
        QTest::newRow("part payment") << "partial" << QStringList {name, phone};
        QTest::newRow("package") << "pack" << QStringList {name, phone};
        QTest::newRow("add phone") << "add_custph" << QStringList {name, phone};
        QTest::newRow("dorven firm") << "dorven" << QStringList {name, phone};
        QTest::newRow("other firm") << "other brand" << QStringList();
        QTest::newRow("delivery") << "delivery" << QStringList {name, phone, tr_("empty_address")};
        QTest::newRow("pick up") << "pick_up" << QStringList {name, phone};
        // The delivery type counts only when the order is marked as a delivery order, so on its
        // own it demands nothing.
        QTest::newRow("delivery type without a delivery order") << "delivery type only" << QStringList();
        // Only the note is demanded here; name and phone may stay empty.
        QTest::newRow("free of charge") << "foc" << QStringList {tr_("empty_note")};
    }
    void requiredFields()
    {
        QFETCH(QString, condition);
        QFETCH(QStringList, messages);
        CustomerDialogState::Args args;
        if (condition == "field")
            QVERIFY(Fx::storeFields({Fx::field(1, "input", "Company", false)}));
        // Each row switches on just its own condition and writes the others as off, so the
        // messages belong to one cause.
        args.isPartial = condition == "partial";
        args.isPackExist = condition == "pack";
        KeyConst::saveVal(SettingKey::AddCustomerPhone, condition == "add_custph");
        KeyConst::saveString(SettingKey::BrandId, condition == "dorven" ? "dorve267" : "brand-9");
        OrderValues::isDeliveryOrder = condition == "delivery" || condition == "pick_up";
        // The type is compared as the translated text, which is why it is given through tr_() and
        // not as a fixed word.
        if (condition == "delivery" || condition == "delivery type only")
            args.deliveryType = tr_("delivery");
        if (condition == "pick_up")
            args.deliveryType = tr_("pick_up");
        if (condition == "foc")
            args.payType = "foc";
        auto s = form(args);
        QCOMPARE(errors(*s), messages);
        // Filled in, every field may stand.
        s->name = "A";
        s->phone = "9820000009";
        s->address = "B";
        s->comment = "C";
        QCOMPARE(errors(*s), QStringList());
    }

    // The first argument is a position, not an id: 0 is the required Company with id 1, and 1 is
    // the optional Day with id 2. An empty text is refused only for the first.
    void requiredCustomTextNeedsAValue()
    {
        QVERIFY(Fx::storeFields({Fx::field(1, "input", "Company", true), Fx::field(2, "date_picker", "Day", false)}));
        auto s = form();
        QCOMPARE(s->customTextError(0, ""), std::optional(tr_("empty_value")));
        QCOMPARE(s->customTextError(0, "x"), std::nullopt);
        QCOMPARE(s->customTextError(1, ""), std::nullopt);
    }

    // Required choices left empty stop the completion with one message naming them all; a
    // choice the form cannot show does not.
    void requiredChoices_data()
    {
        QTest::addColumn<QList<FieldPojo>>("fields");
        QTest::addColumn<QStringList>("messages");
        // The optional Company between the two is not named, and the names are joined by a comma
        // without a blank.
        QTest::newRow("two check-box fields") << QList<FieldPojo> {Fx::field(1, "checkbox", "Diet", true, {"Vegan"}),
            Fx::field(2, "input", "Company", false), Fx::field(3, "checkbox", "Extras", true, {"Napkins"})}
                                              << QStringList {"Please enter/choose value for Diet,Extras"};
        QTest::newRow("radio field") << QList<FieldPojo> {Fx::field(1, "radio_button", "Seating", true, {"Indoor"})}
                                     << QStringList {"Please enter/choose value for Seating"};
        // A required field without options could never be answered. If it blocked the form, no
        // order could be completed, so it raises no message and the completion goes through.
        QTest::newRow("radio field without options")
            << QList<FieldPojo> {Fx::field(1, "radio_button", "Seating", true)} << QStringList();
        QTest::newRow("check-box field without options")
            << QList<FieldPojo> {Fx::field(1, "checkbox", "Diet", true)} << QStringList();
    }
    void requiredChoices()
    {
        QFETCH(QList<FieldPojo>, fields);
        QFETCH(QStringList, messages);
        QVERIFY(Fx::storeFields(fields));
        auto s = form();
        // complete() gives no value when it refuses, so the result and the messages must agree:
        // one message and no result, or no message and a result.
        const std::optional<QVariantMap> done = s->complete();
        QCOMPARE(hook->messages, messages);
        QCOMPARE(done.has_value(), messages.isEmpty());
    }

    // With nothing set, the result carries the empty texts and nothing else.
    void bareResult()
    {
        auto s = form();
        const std::optional<QVariantMap> done = s->complete();
        QVERIFY(done);
        // QVariantMap keeps its keys sorted, hence "comment" before "cust" whatever the order of
        // insertion.
        QCOMPARE(done->keys(), QStringList({"comment", "cust"}));
        QCOMPARE(done->value("comment").toString(), QString());
        const Json cust = done->value("cust").value<CustomerPojo>().toJson();
        // The fallback is a null Json, so this tells an empty text from a missing key: name and
        // phone_no must be there even when empty.
        QCOMPARE(cust.value("name", Json()), Json(""));
        QCOMPARE(cust.value("phone_no", Json()), Json(""));
        const CustomerPojo c = done->value("cust").value<CustomerPojo>();
        QVERIFY(!c.birth_date);
        QVERIFY(!c.customer_custom_fields);
    }

    // Filled from a found customer, the result takes the form's texts, the birth date and the
    // answered fields in definition order; nothing else of the found record.
    void resultFromAFoundCustomer()
    {
        // Defines one field of each type with the ids 1 to 7 at the positions 0 to 6, so position
        // 5 has id 6.
        QVERIFY(Fx::storeFields(Fx::oneOfEach()));
        answerSearch(Json::array({Fx::asha()}));
        auto s = form();
        s->searchText = "9820000001";
        runTask(s->search());
        // The field at position 1 was filled by the found customer. Once emptied it must drop out
        // of the answers, so id 2 is missing from the list below.
        s->fields[1].input.text = ""; // cleared by the cashier
        s->comment = "ring twice";
        const std::optional<QVariantMap> done = s->complete();
        QVERIFY(done);
        QCOMPARE(done->value("comment").toString(), QString("ring twice"));
        const CustomerPojo c = done->value("cust").value<CustomerPojo>();
        // These belong to the stored record and not to the form, so they must not travel with the
        // result.
        QVERIFY(!c.id);
        QVERIFY(!c.address_json);
        QVERIFY(!c.points);
        QCOMPARE(c.name, OptText("Asha Patil"));
        QCOMPARE(c.tax_id, OptText("27AAAPL0000C1Z5"));
        QCOMPARE(c.birth_date, OptText("1990-05-17"));
        QStringList answers;
        for (const FieldPojo &f : *c.customer_custom_fields)
            answers << QString::number(*f.id) + "=" + *f.value;
        // Several ticked options become one value joined by commas, as id 7 shows.
        QCOMPARE(answers, QStringList({"1=Tavikorn Labs", "6=Terrace", "7=Vegan,Gluten free"}));
    }

    // The second customer found brings their own birth date and answers or none: nothing of the
    // first one stays, and each field is back at its default.
    void secondFillStartsTheAnswersOver()
    {
        QVERIFY(Fx::storeFields(Fx::oneOfEach()));
        auto s = form();
        // fillFrom() is called directly, without a search, to put two customers into the same form
        // one after the other.
        s->fillFrom(*CustomerPojo::fromJson(Fx::asha()));
        QCOMPARE(s->birthDate, std::optional(QDate(1990, 5, 17)));
        QCOMPARE(s->fields.at(6).input.chosen, QStringList({"Vegan", "Gluten free"}));
        s->fillFrom(*CustomerPojo::fromJson(Fx::ravi()));
        QCOMPARE(s->birthDate, std::nullopt);
        QCOMPARE(s->name, QString("Ravi Kumar"));
        QCOMPARE(s->email, QString());
        QCOMPARE(s->address, QString());
        QCOMPARE(s->fields.at(0).input.text, QString());
        // Indoor is this field's default, so starting over means going back to the default and not
        // to an empty answer.
        QCOMPARE(s->fields.at(5).input.text, QString("Indoor"));
        QCOMPARE(s->fields.at(6).input.chosen, QStringList());
        const CustomerPojo c = s->complete()->value("cust").value<CustomerPojo>();
        QVERIFY(!c.birth_date);
        QStringList answers;
        // The list may be missing when nothing was answered, so an empty one stands in for it.
        for (const FieldPojo &f : c.customer_custom_fields.value_or(QList<FieldPojo>()))
            answers << *f.value;
        // A default counts as an answer even if nobody touched the field; the empty texts and the
        // unticked boxes are left out.
        QCOMPARE(answers, QStringList({"Indoor"}));
    }

    // A check-box answer ticks the options it names once each, in option order.
    void checkBoxAnswerTicksNamedOptions()
    {
        QVERIFY(Fx::storeFields({Fx::field(
            7, "checkbox", "Diet", false, {"Vegetarian", "Vegan", "Gluten free"}, QStringLiteral("Vegan"))}));
        auto s = form();
        CustomerPojo c("A", "");
        FieldPojo answer;
        // Answers are matched to their field by id, so 7 has to equal the id in the definition
        // above.
        answer.id = 7;
        // Unknown is no option and is dropped, the second Vegan adds nothing, and the options' own
        // order puts Vegan before Gluten free.
        answer.value = "Gluten free,Unknown,Vegan,Vegan";
        c.customer_custom_fields = QList<FieldPojo> {answer};
        s->setCustData(c);
        QCOMPARE(s->fields.at(0).input.chosen, QStringList({"Vegan", "Gluten free"}));
    }

    // Every record filled from with a phone is cached once; one without a phone is not.
    void foundCustomersAreCached()
    {
        auto s = form();
        // The same customer is used twice to show that the second fill does not add a second
        // entry.
        s->fillFrom(*CustomerPojo::fromJson(Fx::ravi()));
        s->fillFrom(*CustomerPojo::fromJson(Fx::ravi()));
        s->fillFrom(CustomerPojo("No phone", ""));
        // Here the phone is not set at all, while the record before it has an empty one; neither
        // may be cached.
        CustomerPojo noPhone;
        noPhone.name = "Nobody";
        s->fillFrom(noPhone);
        QStringList cached;
        for (const CustomerPojo &c : DBCustomer::searchList())
            cached << c.name.value_or("") + "/" + c.phone_no.value_or("");
        QCOMPARE(cached, QStringList({"Ravi Kumar/9820000002"}));
    }

    // The picker starts at the field's date; a text that does not read starts as an empty one.
    void datePickerStart_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("start");
        // The day before the test clock's date, 2026-12-15. It is where a custom date field starts
        // when it has no readable value.
        const QDate yesterday(2026, 12, 14);
        QTest::newRow("date") << "date_picker"
                              << "2024-02-29" << QDate(2024, 2, 29);
        QTest::newRow("date, empty") << "date_picker"
                                     << "" << yesterday;
        // The word "null" as a text is handled like an empty value.
        QTest::newRow("date, null") << "date_picker"
                                    << "null" << yesterday;
        QTest::newRow("date, unreadable") << "date_picker"
                                          << "29/02/2024" << yesterday;
        QTest::newRow("date and time") << "date_time_picker"
                                       << "2024-02-29 18:30:00" << QDate(2024, 2, 29);
        // A date-and-time field reads only the full form, so a date alone, though valid in a date
        // field, falls back to yesterday.
        QTest::newRow("date and time, date only") << "date_time_picker"
                                                  << "2024-02-29" << yesterday;
    }
    void datePickerStart()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QDate, start);
        QVERIFY(Fx::storeFields({Fx::field(1, type, "Day", false, {}, text)}));
        auto s = form();
        // The second argument says whether a time belongs to the field, so it has to match the
        // field's type.
        runTask(s->selectDate(0, type == "date_time_picker"));
        QCOMPARE(dateStarts, QList<QDate> {start});
        // No date was scripted, so the picker was cancelled and even an unreadable text stays as
        // it was.
        QCOMPARE(s->fields.at(0).input.text, text); // cancelled
    }

    // Date and time: the date shows at midnight until a time is picked; the time picker starts
    // at the old value's time, and cancelling it keeps midnight.
    void dateAndTime_data()
    {
        QTest::addColumn<std::optional<QTime>>("time");
        QTest::addColumn<QString>("shown");
        // Seconds are dropped: 19:45:30 is stored as 19:45:00.
        QTest::newRow("time picked") << std::optional(QTime(19, 45, 30)) << "2025-01-02 19:45:00";
        QTest::newRow("time cancelled") << std::optional<QTime>() << "2025-01-02 00:00:00";
    }
    void dateAndTime()
    {
        QFETCH(std::optional<QTime>, time);
        QFETCH(QString, shown);
        QVERIFY(Fx::storeFields(
            {Fx::field(1, "date_time_picker", "Call", false, {}, QStringLiteral("2024-02-29 18:30:00"))}));
        auto s = form();
        // Set after the form was built, which works because the scripted pickers read it only when
        // they are called.
        pickedDate = QDate(2025, 1, 2);
        pickedTime = time;
        runTask(s->selectDate(0, true));
        // The time picker gets the old value as a whole, date included: 2024-02-29 18:30, and not
        // the date just picked.
        QCOMPARE(timeStarts, QList<QDateTime> {QDateTime(QDate(2024, 2, 29), QTime(18, 30))});
        QCOMPARE(s->fields.at(0).input.text, shown);
    }

    // Without arguments selectDate() works on the birth date. It starts at today where custom
    // fields start at yesterday, and at the chosen date once there is one.
    void birthDatePicker()
    {
        auto s = form();
        runTask(s->selectDate());
        QCOMPARE(dateStarts, QList<QDate> {QDate(2026, 12, 15)}); // today without a birth date
        // The first call was cancelled, so there is still no birth date.
        QVERIFY(!s->birthDate);
        pickedDate = QDate(1991, 3, 4);
        runTask(s->selectDate());
        // 4 March 1991 is shown day first, with leading zeros.
        QCOMPARE(s->birthDateText(), QString("04/03/1991"));
        runTask(s->selectDate());
        QCOMPARE(dateStarts.last(), QDate(1991, 3, 4));
        QVERIFY(timeStarts.isEmpty());
    }

    // Radio taps move the choice, check-box taps toggle; other fields take no option.
    void optionTaps()
    {
        QVERIFY(Fx::storeFields(Fx::oneOfEach()));
        auto s = form();
        s->chooseOption(5, "Terrace");
        // Tapping the marked radio option again must keep it, where a check box would be cleared.
        s->chooseOption(5, "Terrace");
        // Three taps: Vegan on, Vegetarian on, Vegan off again, which leaves only Vegetarian.
        s->chooseOption(6, "Vegan");
        s->chooseOption(6, "Vegetarian");
        s->chooseOption(6, "Vegan");
        // Position 0 is a text field, so an option given to it is ignored and its text stays
        // empty.
        s->chooseOption(0, "Vegan");
        s->chooseOption(9, "Vegan");
        QCOMPARE(s->fields.at(5).input.text, QString("Terrace"));
        QCOMPARE(s->fields.at(6).input.chosen, QStringList {"Vegetarian"});
        QCOMPARE(s->fields.at(0).input.text, QString());
    }
};

// The .moc include has to stay after the class, since the generated code refers to its full
// definition.
TAVIKORN_TEST_MAIN(TestCustomerForm)
#include "tst_customerform.moc"
