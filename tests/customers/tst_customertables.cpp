/*
 * Checks what DBCustomer and DBCustFields store and read back, on a new TestEnv for each test.
 * Customers are written through DBCustomer and mostly compared as raw rows read with SQL, so the
 * check of a write does not depend on the class's own reading methods. Damaged rows, alternate
 * phones and refused inserts are set up with SQL, because the helpers here do not build them. The
 * tests count on empty tables at the start and on canteen being on, which decides whether id and
 * card columns are filled.
 */
#include "TestMain.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBCustFields.h"
#include "core/KeyConst.h"
#include "customers/DBCustomer.h"
#include "orders/CustomerPojo.h"

#include <QSqlQuery>
#include <memory>

namespace {

// Empty arguments mean absent: without an id c.id is left as constructed, and without a card the
// balance is ignored.
CustomerPojo customer(const QString &name, const QString &phone, const QString &id = QString(),
    const QString &card = QString(), const QString &balance = QString())
{
    CustomerPojo c(name, phone);
    if (!id.isEmpty())
        c.id = id;
    // The list is set even when it stays empty, so a customer without cards is passed as having an
    // empty list, and append() below has a list to work on.
    c.cardData = QList<CardPojo> {};
    if (!card.isEmpty()) {
        CardPojo k;
        // Derived from the card number, so card C1 shows up as m-C1 and a row reveals whether
        // number and membership id were written together.
        k.id = QStringLiteral("m-") + card;
        k.card_number = card;
        k.current_balance = balance;
        c.cardData->append(k);
    }
    return c;
}

// The stored rows as "name|phone|cust_id|card_no|balance|membership_id", in stored order.
QStringList rows()
{
    QStringList out;
    QSqlQuery q(DBCuisine::database());
    q.exec(QStringLiteral(
        "SELECT cust_name, cust_phone, cust_id, card_no, balance, membership_id FROM tblcustomer ORDER BY id"));
    while (q.next()) {
        QStringList values;
        // NULL prints as "-", which keeps it apart from empty text. A customer with only a name
        // and a phone gives "Asha|9001|-|-|-|-".
        for (int i = 0; i < 6; ++i)
            values << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
        out << values.join(u'|');
    }
    return out;
}

QStringList phones(const QList<CustomerPojo> &list)
{
    QStringList out;
    for (const CustomerPojo &c : list)
        out << c.name.value_or("-") + u':' + c.phone_no.value_or("-");
    return out;
}

// The field is required and has no options; a test that needs something else changes the result
// before storing it.
FieldPojo field(qint64 id, const QString &type, const QString &defaultValue)
{
    FieldPojo f;
    f.id = id;
    f.fieldType = type;
    f.fieldName = QStringLiteral("field ") + QString::number(id);
    f.defaultValue = defaultValue;
    f.isRequired = 1;
    return f;
}

} // namespace

class TestCustomerTables : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        KeyConst::saveVal("canteen", true);
    }
    // Destroys the old environment before init() builds the next. Assigning in init() alone would
    // construct the new one while the old one still existed.
    void cleanup() { env.reset(); }

    // Phones are exact texts, and only cust_phone is searched.
    void searchMatchesThePhoneExactly_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("the phone") << "9000000101" << QStringList {"Asha:9000000101"};
        // Compared as numbers, 09000000101 and 9000000101 would be equal, so this row fails if
        // phones stop being handled as text.
        QTest::newRow("leading zero") << "09000000101" << QStringList {};
        QTest::newRow("prefix") << "900000010" << QStringList {};
        QTest::newRow("country prefix") << "+919000000101" << QStringList {};
        QTest::newRow("blank") << " 9000000101" << QStringList {};
        QTest::newRow("only an alternate phone") << "9000000999" << QStringList {};
    }
    void searchMatchesThePhoneExactly()
    {
        QFETCH(QString, phone);
        QFETCH(QStringList, found);
        QVERIFY(DBCustomer::addCust(customer("Asha", "9000000101")) > 0);
        QSqlQuery q(DBCuisine::database());
        // Inserted with SQL because customer() has no alternate phone to set.
        QVERIFY(q.exec("INSERT INTO tblcustomer (cust_name, cust_phone, cust_alt_phone) "
                       "VALUES ('Ravi', '9000000202', '9000000999')"));
        QCOMPARE(phones(DBCustomer::searchCustomer(phone)), found);
    }

    // Asks SQLite for its plan instead of timing a query. The fourth column holds the description
    // of a step, which names the index when one is used; no row has to match.
    void phoneLookUpsUseAnIndex()
    {
        QSqlQuery q(DBCuisine::database());
        QVERIFY(q.exec("EXPLAIN QUERY PLAN SELECT * FROM tblcustomer WHERE cust_phone = '1'"));
        QString plan;
        while (q.next())
            plan += q.value(3).toString();
        QVERIFY2(plan.contains("idx_customer_phone"), qPrintable(plan));
    }

    // Every row's alternate phone is "", so the empty text is known once any row exists.
    void emptyPhoneExistsOnceAnyRowDoes()
    {
        // With no rows there is no alternate phone to match. Unlike searchCustomer(), isExist()
        // looks at that column too, which is why the answer changes after one insert.
        QVERIFY(!DBCustomer::isExist(""));
        QVERIFY(DBCustomer::addCust(customer("Asha", "9001")) > 0);
        QVERIFY(DBCustomer::isExist(""));
        QVERIFY(DBCustomer::isExist("9001"));
        QVERIFY(!DBCustomer::isExist("9002"));
    }

    // With canteen off the cache keeps name and phone only, and reads back no more.
    void canteenOffKeepsNameAndPhone()
    {
        KeyConst::saveVal("canteen", false);
        // Id, card and balance are passed in on purpose: they must be dropped on writing, not
        // merely be missing from the input.
        QVERIFY(DBCustomer::addCust(customer("Asha", "9001", "12", "C1", "50")) > 0);
        QCOMPARE(rows(), QStringList {"Asha|9001|-|-|-|-"});
        const QList<CustomerPojo> all = DBCustomer::searchList();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first(), CustomerPojo("Asha", "9001"));
        QCOMPARE(DBCustomer::searchCustomer("9001").first(), CustomerPojo("Asha", "9001"));
    }

    void canteenOnReadsTheIdAndOneCard()
    {
        QVERIFY(DBCustomer::addCust(customer("Asha", "9001", "12", "C1", "50")) > 0);
        QVERIFY(DBCustomer::addCust(customer("Ravi", "9002", "13")) > 0);
        QCOMPARE(rows(), (QStringList {"Asha|9001|12|C1|50|m-C1", "Ravi|9002|13|-|-|-"}));
        const QList<CustomerPojo> all = DBCustomer::searchList();
        QCOMPARE(phones(all), (QStringList {"Asha:9001", "Ravi:9002"}));
        QCOMPARE(all[0].cardData->size(), 1);
        QCOMPARE(all[0].firstCard()->card_number, OptText("C1"));
        // A customer stored without a card still reads back with one entry, whose number is unset.
        // Code that wants to know whether there is a card has to look at the number, not at the
        // size of the list.
        QCOMPARE(all[1].cardData->size(), 1);
        QCOMPARE(all[1].firstCard()->card_number, OptText());
        QCOMPARE(DBCustomer::getCustCount(), 2);
    }

    // The service's name does not replace the stored one; without cards only the id is written.
    void updateWritesTheIdAndTheFirstCard()
    {
        QVERIFY(DBCustomer::addCust(customer("Asha", "9001", "12", "C1", "50")) > 0);
        QVERIFY(DBCustomer::addCust(customer("Ravi", "9002", "13")) > 0);
        // The row is found by its phone. An empty card list changes the id from 12 to 99 and
        // leaves C1, 50 and m-C1 alone; the next call brings a card and replaces all three.
        QVERIFY(DBCustomer::updateCust(customer("Asha Patil", "9001", "99")));
        QCOMPARE(rows(), (QStringList {"Asha|9001|99|C1|50|m-C1", "Ravi|9002|13|-|-|-"}));
        QVERIFY(DBCustomer::updateCust(customer("A", "9001", "99", "C2", "75")));
        QCOMPARE(rows().first(), QString("Asha|9001|99|C2|75|m-C2"));
    }

    void balanceOfAnUnknownIdChangesNothing()
    {
        QVERIFY(DBCustomer::addCust(customer("Asha", "9001", "12", "C1", "50")) > 0);
        QVERIFY(DBCustomer::addCust(customer("Ravi", "9002", "13", "C3", "5")) > 0);
        const QStringList before = rows();
        // The new balance comes first, the customer id second. The result is true although no row
        // has id 404, so true means the statement ran, not that a balance changed.
        QVERIFY(DBCustomer::updateCustBal("10", "404"));
        QCOMPARE(rows(), before);
        QVERIFY(DBCustomer::updateCustBal("10", "13"));
        QCOMPARE(rows(), (QStringList {"Asha|9001|12|C1|50|m-C1", "Ravi|9002|13|C3|10|m-C3"}));
    }

    // The known phone takes the update path: id 12 becomes 20 and the card is filled in, but the
    // name stays Asha. The unknown phone becomes a new row.
    void checkUpdatesAKnownPhoneAndAddsANewOne()
    {
        QVERIFY(DBCustomer::addCust(customer("Asha", "9001", "12")) > 0);
        QVERIFY(DBCustomer::checkCust(customer("Asha P", "9001", "20", "C1", "50")));
        QVERIFY(DBCustomer::checkCust(customer("Ravi", "9002", "13")));
        QCOMPARE(rows(), (QStringList {"Asha|9001|20|C1|50|m-C1", "Ravi|9002|13|-|-|-"}));
    }

    // A whole download: the old rows go; a phone that comes again updates the row of its first
    // appearance and keeps that row's name, as checkCust of each in turn would.
    void replaceKeepsTheFirstRowOfARepeatedPhone()
    {
        QVERIFY(DBCustomer::addCust(customer("Old", "8000", "1")) > 0);
        CustomerPojo noPhone;
        noPhone.name = QStringLiteral("NoPhone");
        // Phone 9001 comes three times. The first makes the row, the second sets id 14 and card
        // C9, and the third has no card and sets only id 15, leaving "First|9001|15|C9|90|m-C9".
        // Customers without a phone do not match each other, so both are stored.
        const QList<CustomerPojo> download {customer("First", "9001", "12", "C1", "50"), customer("Ravi", "9002", "13"),
            customer("Second", "9001", "14", "C9", "90"), noPhone, customer("Third", "9001", "15"), noPhone};
        const QStringList stored {
            "First|9001|15|C9|90|m-C9", "Ravi|9002|13|-|-|-", "NoPhone|-|-|-|-|-", "NoPhone|-|-|-|-|-"};
        QVERIFY(DBCustomer::replaceAllCust(download));
        QCOMPARE(rows(), stored);
        QVERIFY(DBCustomer::deleteAllCust());
        // The same list one by one must give the same rows, so a change to how checkCust() merges
        // has to be made in replaceAllCust() as well.
        for (const CustomerPojo &c : download)
            QVERIFY(DBCustomer::checkCust(c));
        QCOMPARE(rows(), stored);
    }

    // A refused row leaves the old cache whole.
    void refusedReplaceKeepsTheOldRows()
    {
        QVERIFY(DBCustomer::addCust(customer("Old", "8000", "1")) > 0);
        QSqlQuery q(DBCuisine::database());
        // The trigger makes SQLite itself refuse one row, so the failure comes in the middle of
        // the replacement.
        QVERIFY(q.exec("CREATE TRIGGER refuse_bad BEFORE INSERT ON tblcustomer WHEN NEW.cust_phone = 'bad' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QString why;
        // A precedes the refused row, so both the removal of Old and the insertion of A have to be
        // undone. The database's own text is handed back through why.
        QVERIFY(!DBCustomer::replaceAllCust({customer("A", "9001"), customer("B", "bad")}, &why));
        QVERIFY(why.contains("refused"));
        QCOMPARE(rows(), QStringList {"Old|8000|1|-|-|-"});
        // An empty list is a valid download and clears the table.
        QVERIFY(DBCustomer::replaceAllCust({}));
        QCOMPARE(rows(), QStringList {});
    }

    void fieldListInStoredOrderWithInputs()
    {
        QVERIFY(DBCustFields::getList().isEmpty());
        // Added as 5, 2, 7 but read back as 2, 5, 7: the list is ordered by id, not by insertion.
        // addField() returns the id it stored.
        QCOMPARE(DBCustFields::addField(field(5, "checkbox", "Red,Blue")), 5);
        QCOMPARE(DBCustFields::addField(field(2, "input", "hello")), 2);
        FieldPojo blank = field(7, "radio_button", QString());
        // Absent must stay absent after a round trip and not turn into 0.
        blank.isRequired.reset();
        blank.optionsData = QList<OptionsData> {{QStringLiteral("Yes")}, {QStringLiteral("No")}};
        QCOMPARE(DBCustFields::addField(blank), 7);
        const QList<FieldPojo> list = DBCustFields::getList();
        QCOMPARE(list.size(), 3);
        QCOMPARE(*list[0].id, 2);
        QCOMPARE(list[0].input.text, QString("hello"));
        QCOMPARE(list[0].isRequired, std::optional<qint64>(1));
        QCOMPARE(*list[1].id, 5);
        // The default of a checkbox field is split at the comma into the chosen options, whereas
        // the input field above keeps its default as one text.
        QCOMPARE(list[1].input.chosen, (QStringList {"Red", "Blue"}));
        QCOMPARE(*list[2].id, 7);
        QVERIFY(!list[2].isRequired);
        QCOMPARE(int(list[2].input.kind), int(FieldInput::Kind::Choice));
        QCOMPARE(list[2].optionsData->size(), 2);
        QVERIFY(DBCustFields::deleteAll());
        QVERIFY(DBCustFields::getList().isEmpty());
    }

    void addingAKnownFieldIdFails()
    {
        QCOMPARE(DBCustFields::addField(field(5, "input", "")), 5);
        // A taken id gives -1 and leaves the stored field as it was; adding does not replace.
        QCOMPARE(DBCustFields::addField(field(5, "number", "")), -1);
        QCOMPARE(DBCustFields::getList().size(), 1);
    }

    // A row whose stored choices were damaged is left out, the others still come.
    void damagedFieldRowIsLeftOut()
    {
        QCOMPARE(DBCustFields::addField(field(2, "input", "")), 2);
        QSqlQuery q(DBCuisine::database());
        // "[{" is cut-off JSON, so the options cannot be parsed. Such a row must not make the
        // whole list fail.
        QVERIFY(q.exec("INSERT INTO tblcustfields (id, field_type, options_data) VALUES (3, 'checkbox', '[{')"));
        const QList<FieldPojo> list = DBCustFields::getList();
        QCOMPARE(list.size(), 1);
        QCOMPARE(*list[0].id, 2);
    }
};

TAVIKORN_TEST_MAIN(TestCustomerTables)
#include "tst_customertables.moc"
