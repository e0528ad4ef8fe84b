/*
 * Drives the state object behind the customer add and edit dialogs without a window, while a fake
 * back office answers its requests. A test builds the form through addForm, editForm or form, sets
 * its public members as typing would, runs one of its tasks to the end with runTask, and then
 * compares the request received, the customer returned and the messages recorded by the hook.
 * Replies, stored custom fields and the clock have to be set before the step that reads them. The
 * picker callbacks write into two lists on the test object, which init empties before each run.
 */
#include "CustomerFormFixture.h"
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "customers/CustomerDialogState.h"
#include "customers/DBCustomer.h"
#include "orders/CustomerPojo.h"

#include <QTest>
#include <memory>

using Reply = FakeBackOffice::Reply;
namespace Fx = CustomerFormFixture;
using Kind = CustomerDialogState::Kind;

// The add and edit forms without their windows, against the fake service.
class TestCustomerAddEdit : public QObject, public ScreenFixture
{
    Q_OBJECT

    QList<QDate> dateStarts;
    // Start values the form handed to its time picker. Like the date list above, it is filled by a
    // callback in form() and emptied in init().
    QList<QDateTime> timeStarts;

    // Builds a loaded form whose pickers answer at once, so no test waits for a user. The
    // callbacks capture this test object, which therefore has to outlive the form; the caller owns
    // the result.
    std::unique_ptr<CustomerDialogState> form(CustomerDialogState::Args args)
    {
        CustomerDialogState::Pickers p;
        // Picking means taking the first hit. first() needs a non-empty list, so the form may only
        // call this with at least one customer found.
        p.customer = [](QList<CustomerPojo> found) { return Fx::ready(std::optional(found.first())); };
        // Notes where the picker would start and answers with no date, so the field's text is not
        // replaced by a picked value. The other two dates are ignored.
        p.date = [this](QDate start, QDate, QDate) {
            dateStarts.append(start);
            return Fx::ready(std::optional<QDate>());
        };
        p.time = [this](QDateTime at) {
            timeStarts.append(at);
            return Fx::ready(std::optional<QTime>());
        };
        auto state = std::make_unique<CustomerDialogState>(std::move(args), std::move(p));
        // Loading happens before the form is handed out, so anything it reads, such as custom
        // fields stored with Fx::storeFields, must exist before form() is called.
        state->getData();
        return state;
    }
    // The text is what the add form is opened with; it ends up in the phone or in the name, as
    // addTextLandsInPhoneOrName checks. Left out, both start empty.
    std::unique_ptr<CustomerDialogState> addForm(const QString &text = {})
    {
        CustomerDialogState::Args a;
        a.kind = Kind::Add;
        a.addText = text;
        return form(a);
    }
    // The order id is the one that comes back as "order_id" in update_order_customer.
    std::unique_ptr<CustomerDialogState> editForm(const CustomerPojo &c, const QString &orderId = "5001")
    {
        CustomerDialogState::Args a;
        a.kind = Kind::Edit;
        a.custPojo = c;
        a.orderId = orderId;
        return form(a);
    }
    // A customer as an order would carry it: no email and no birth date, but one custom answer
    // whose text is expected in the form's first custom field.
    static CustomerPojo orderCustomer()
    {
        CustomerPojo c {"Meera Joshi", "9820000009"};
        c.address = "7 Lane";
        c.tax_id = "27AAAMJ0000C1Z5";
        FieldPojo answer;
        answer.id = 1;
        answer.fieldBelongsTo = "customer";
        answer.value = "Joshi Traders";
        c.customer_custom_fields = QList<FieldPojo> {answer};
        return c;
    }
    static std::optional<CustomerPojo> customerOf(const Json &j) { return CustomerPojo::fromJson(j); }

private slots:
    // Qt Test calls this before each data row as well as each plain test. Without the clearing,
    // the second row of customDateStartsAtNow would find four dates instead of its own two.
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn));
        dateStarts.clear();
        timeStarts.clear();
    }
    // Runs after a failed test too, so the fixture is taken down even when a check returned early.
    void cleanup() { tearDown(); }

    void addTextLandsInPhoneOrName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::newRow("a number") << "9820000003"
                                  << ""
                                  << "9820000003";
        QTest::newRow("letters") << "Meera"
                                 << "Meera"
                                 << "";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "";
    }
    // Each row fills one of the two members at most; the other must stay empty, so digits never
    // show up as a name nor letters as a phone.
    void addTextLandsInPhoneOrName()
    {
        QFETCH(QString, text);
        auto s = addForm(text);
        QTEST(s->name, "name");
        QTEST(s->phone, "phone");
    }

    // Whatever the order, both forms need a name and a phone and nothing else of the five.
    void nameAndPhoneAlwaysRequired_data()
    {
        QTest::addColumn<int>("kind");
        // The kind travels as an int and is cast back with Kind(kind) in the test.
        QTest::newRow("add") << int(Kind::Add);
        QTest::newRow("edit") << int(Kind::Edit);
    }
    void nameAndPhoneAlwaysRequired()
    {
        QFETCH(int, kind);
        CustomerDialogState::Args a;
        a.kind = Kind(kind);
        // Payment and delivery type are set to show that they change nothing: even for a delivery
        // order an empty address gives no error.
        a.payType = "foc";
        a.deliveryType = tr_("delivery");
        auto s = form(a);
        // A validator returns the message to show, or nullopt when the text is accepted.
        QCOMPARE(s->nameError(""), std::optional(tr_("empty_name")));
        QCOMPARE(s->phoneError(""), std::optional(tr_("empty_phone")));
        QCOMPARE(s->addressError(""), std::nullopt);
        QCOMPARE(s->noteError(""), std::nullopt);
        QCOMPARE(s->nameError("Meera"), std::nullopt);
    }

    // What add_customer is sent: a typed address as the one "Other" entry without a place on the
    // map, and no birth date unless one was picked.
    void addSendsTheTypedCustomer_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<std::optional<QDate>>("birth");
        // An empty optional in these two columns means the field must be missing from the request,
        // which is not the same as being sent empty.
        QTest::addColumn<std::optional<Json>>("addressJson");
        QTest::addColumn<std::optional<QString>>("birthDate");
        QTest::newRow("bare") << "" << std::optional<QDate>() << std::optional<Json>() << std::optional<QString>();
        // The typed text fills "address" alone. The remaining parts are still sent, as empty
        // strings, and the coordinates as the text "0.0".
        const Json other = Json::array({{{"latitude", "0.0"}, {"longitude", "0.0"}, {"address_tag", "Other"},
            {"address", "7 Lane"}, {"city", ""}, {"landmark", ""}, {"home_no", ""}, {"state", ""}, {"zipcode", ""}}});
        QTest::newRow("address and birth date") << "7 Lane" << std::optional(QDate(1991, 2, 3)) << std::optional(other)
                                                << std::optional<QString>("1991-02-03");
    }
    void addSendsTheTypedCustomer()
    {
        QFETCH(QString, address);
        QFETCH(std::optional<QDate>, birth);
        QFETCH(std::optional<Json>, addressJson);
        QFETCH(std::optional<QString>, birthDate);
        // A refusal is enough here, since only the request is examined and not what the form does
        // with the answer.
        bo->setReply("add_customer", Reply::json({{"success", 0}}));
        auto s = addForm("9820000003");
        s->name = "Meera";
        s->address = address;
        s->birthDate = birth;
        runTask(s->addCustomer());
        const auto sent = bo->requests("add_customer");
        // QCOMPARE leaves the test on a mismatch, so sent.at(0) below is not reached with an empty
        // list.
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent.at(0).qfield("name"), u"Meera"_qs);
        QCOMPARE(sent.at(0).qfield("phone_no"), u"9820000003"_qs);
        // Checks presence both ways: the bare row fails if an address_json is sent at all, the
        // other row if it is not.
        QCOMPARE(sent.at(0).hasField("address_json"), addressJson.has_value());
        // Compared as parsed JSON rather than as text, so spacing does not matter.
        if (addressJson)
            QCOMPARE(JsonText::parse(sent.at(0).qfield("address_json")), addressJson);
        QCOMPARE(sent.at(0).hasField("birth_date"), birthDate.has_value());
        if (birthDate)
            QCOMPARE(sent.at(0).qfield("birth_date"), *birthDate);
    }

    // The service's record closes the dialog whatever "success" says; "success" alone closes
    // it with the customer as sent, so a second save cannot add the customer again; anything
    // else keeps it open and says nothing of its own.
    void addReplyDecides_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<std::optional<QString>>("closesWith");
        QTest::addColumn<QStringList>("messages");
        // The record's name differs from the typed "Meera", so the name the form closes with tells
        // whether the customer came from the service or from the input.
        const Json ravi = Fx::ravi();
        const QStringList added {tr_("txt_add_success")};
        QTest::newRow("record without success") << Json {{"success", 0}, {"customer_details", ravi}}
                                                << std::optional<QString>("Ravi Kumar") << QStringList();
        QTest::newRow("record with success")
            << Json {{"success", 1}, {"customer_details", ravi}} << std::optional<QString>("Ravi Kumar") << added;
        QTest::newRow("success alone") << Json {{"success", 1}} << std::optional<QString>("Meera") << added;
        // The service's "Phone exists" is expected nowhere in the messages: the form stays open
        // without repeating it.
        QTest::newRow("refused") << Json {{"success", 0}, {"message", "Phone exists"}} << std::optional<QString>()
                                 << QStringList();
        // A number as the name makes the record unreadable, so it cannot close the form, and
        // success 0 does not either.
        QTest::newRow("unreadable record, refused")
            << Json {{"success", 0}, {"customer_details", {{"name", 5}}}} << std::optional<QString>() << QStringList();
    }
    void addReplyDecides()
    {
        QFETCH(Json, reply);
        QFETCH(std::optional<QString>, closesWith);
        bo->setReply("add_customer", Reply::json(reply));
        auto s = addForm("9820000003");
        s->name = "Meera";
        const std::optional<CustomerPojo> saved = runTask(s->addCustomer());
        // An empty result stands for a form that stayed open and matches the rows without a
        // closing name.
        QCOMPARE(saved ? saved->name : std::nullopt, closesWith);
        QTEST(hook->messages, "messages");
    }

    // Offline, the save yields no customer and the one message is the no-network text, so the
    // typed data stays available for another try.
    void addWithoutNetworkStaysOpen()
    {
        env->reachability->connected = false;
        auto s = addForm("9820000003");
        s->name = "Meera";
        QCOMPARE(runTask(s->addCustomer()), std::nullopt);
        QCOMPARE(hook->messages, QStringList {KeyConst::noNetMsg()});
    }

    // An empty custom date starts the picker at now in both forms, as does one that does not read.
    void customDateStartsAtNow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("add, empty") << int(Kind::Add) << "";
        QTest::newRow("edit, empty") << int(Kind::Edit) << "";
        QTest::newRow("add, unreadable") << int(Kind::Add) << "next week";
        QTest::newRow("edit, null") << int(Kind::Edit) << "null";
    }
    void customDateStartsAtNow()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        // Stored before form() so that the form has both fields: index 0 is the plain date, index
        // 1 the date with time.
        QVERIFY(Fx::storeFields(
            {Fx::field(4, "date_picker", "Anniversary", false), Fx::field(5, "date_time_picker", "Call", false)}));
        // Pins "now" to 14 March 2026, 15:42, which makes the expected start a fixed date.
        env->clock->setNow(QDateTime(QDate(2026, 3, 14), QTime(15, 42)));
        CustomerDialogState::Args a;
        a.kind = Kind(kind);
        auto s = form(a);
        s->fields[0].input.text = text;
        s->fields[1].input.text = text;
        runTask(s->selectDate(0));
        runTask(s->selectDate(1, true));
        // Two entries, because the field with a time opens the date picker as well.
        QCOMPARE(dateStarts, (QList<QDate> {QDate(2026, 3, 14), QDate(2026, 3, 14)}));
    }

    void editOpensWithTheOrdersCustomer()
    {
        QVERIFY(Fx::storeFields(Fx::oneOfEach()));
        auto s = editForm(orderCustomer());
        QCOMPARE(s->name, u"Meera Joshi"_qs);
        QCOMPARE(s->phone, u"9820000009"_qs);
        QCOMPARE(s->email, QString());
        QCOMPARE(s->address, u"7 Lane"_qs);
        QCOMPARE(s->taxId, u"27AAAMJ0000C1Z5"_qs);
        QCOMPARE(s->fields.at(0).input.text, u"Joshi Traders"_qs);
        // No address change is offered for the customer the order came with; the next test expects
        // the offer once a search hit has been taken.
        QVERIFY(!s->offersAddressChange());
    }

    // One hit replaces the form's customer, and what is sent is that customer without a birth
    // date; the edit form keeps nothing in the local cache.
    void editSearchOneHitReplacesTheCustomer()
    {
        // Both replies are registered up front: the search consumes the first, the save further
        // down the second.
        bo->setReply("search_customer", Reply::json(Json::array({Fx::asha()})));
        bo->setReply("update_order_customer", Reply::json({{"success", 1}}));
        auto s = editForm(orderCustomer(), "5001");
        s->searchText = "9820000001";
        runTask(s->search());
        QCOMPARE(s->name, u"Asha Patil"_qs);
        QCOMPARE(s->phone, u"9820000001"_qs);
        QCOMPARE(s->email, u"asha@example.com"_qs);
        QCOMPARE(s->taxId, u"27AAAPL0000C1Z5"_qs);
        QCOMPARE(s->address, u"1A, 10 FC Road"_qs);
        QVERIFY(!s->birthDate);
        QVERIFY(s->offersAddressChange());
        // Looks the hit up by its phone in the local table, where the edit form must not have
        // written it.
        QVERIFY(!DBCustomer::isExist("9820000001"));

        const std::optional<CustomerPojo> saved = runTask(s->editCust());
        // Stops the test if the save was refused, before the optional is dereferenced.
        QVERIFY(saved);
        QCOMPARE(saved->name, std::optional<QString>("Asha Patil"));
        QCOMPARE(saved->tax_id, std::optional<QString>("27AAAPL0000C1Z5"));
        QCOMPARE(saved->birth_date, std::nullopt);
        const auto sent = bo->requests("update_order_customer");
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent.at(0).qfield("order_id"), u"5001"_qs);
        QCOMPARE(sent.at(0).qfield("cust_name"), u"Asha Patil"_qs);
        QVERIFY(!sent.at(0).hasField("birth_date"));
    }

    // The search text is left empty, so search() has to return without a request and without a
    // message.
    void editEmptySearchDoesNothing()
    {
        auto s = editForm(orderCustomer());
        runTask(s->search());
        QVERIFY(hook->messages.isEmpty());
        QVERIFY(bo->requests("search_customer").empty());
    }

    void editClosesOnlyWhenTaken_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("closes");
        QTest::newRow("taken") << Reply::json({{"success", 1}}) << true;
        QTest::newRow("refused") << Reply::json({{"success", 0}, {"message", "No"}}) << false;
        // A missing "success" counts as not taken, just like 0.
        QTest::newRow("empty") << Reply::json(Json::object()) << false;
        QTest::newRow("a list") << Reply::json(Json::array()) << false;
        // The body says success but the status is 500; the status wins and the form stays open.
        QTest::newRow("server error") << Reply::json({{"success", 1}}, 500) << false;
    }
    void editClosesOnlyWhenTaken()
    {
        QFETCH(Reply, reply);
        bo->setReply("update_order_customer", reply);
        auto s = editForm(orderCustomer());
        QTEST(runTask(s->editCust()).has_value(), "closes");
    }
};

// The class carries Q_OBJECT and is defined in a .cpp, so the moc output is included at the end,
// after the definition it refers to.
TAVIKORN_TEST_MAIN(TestCustomerAddEdit)
#include "tst_customeraddedit.moc"
