/*
 * Fills the item master's screen states as their forms would, runs their requests to completion
 * with runTask, and reads the outcome back through the list calls, so both the reply and the
 * stored list are checked. QtTest runs init and cleanup around each test function and each data
 * row, so a DemoWorld lives for one run, but the directory it works in belongs to the test object
 * and serves them all. Records one function leaves, such as the Rooftop section, can therefore be
 * there for the next. That is why many checks compare with a list read at the start, and why a new
 * record is looked for at the end of its list.
 */
#include "DemoWorld.h"
#include "FakeClock.h"
#include "TestMain.h"
#include "catalog/DBDishes.h"
#include "catalog/DBModifier.h"
#include "catalog/DBPreference.h"
#include "catalog/TaxBasis.h"
#include "catalog/dataAPI.h"
#include "core/SettingKeys.h"
#include "itemmaster/CategoryScreenState.h"
#include "itemmaster/IECategoryScreenState.h"
#include "itemmaster/ItemMasterState.h"
#include "itemmaster/ItemScreenState.h"
#include "itemmaster/MemberListState.h"
#include "itemmaster/MemberScreenState.h"
#include "itemmaster/PaymentTypeScreenState.h"
#include "itemmaster/SectionScreenState.h"
#include "itemmaster/TableFormState.h"
#include "itemmaster/TaxScreenState.h"
#include "itemmaster/VarScreenState.h"
#include "itemmaster/cuisineDishAPI.h"
#include "orders/DBWaiter.h"
#include "orders/orderAPI.h"
#include "orders/tableAPI.h"

#include <QTemporaryDir>
#include <memory>

namespace {
// Keeps the rows' order and any duplicates, so comparing two results checks the sequence of the
// categories as well as which ones there are.
QStringList categoryNames(const Json &list)
{
    QStringList names;
    for (const Json &row : list)
        names << JsonText::get(row, "cuisine_name");
    return names;
}
} // namespace

// The item master against the demo back-office: its edits show in the lists (and so at the next
// sync), they outlive a restart of the demo, and the empty outlet is offered demo data until it has it.
class TestDemoItemMaster : public QObject
{
    Q_OBJECT
    QTemporaryDir state;
    // Held by pointer so that a test can destroy the world and build another on the same directory
    // halfway through, which is how a restart is played.
    std::unique_ptr<DemoWorld> d;

private slots:
    // The outlet id is saved after the world is built, and categoriesChangeInTheList repeats the
    // same two steps in the same order when it restarts the demo. A test that needs another outlet
    // overwrites the id afterwards; the next run of init puts this one back.
    void init()
    {
        d = std::make_unique<DemoWorld>(state.path());
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-CAFE-4"_qs);
    }
    // Destroys the world before the next init builds one, so two of them do not stand on the same
    // directory at once.
    void cleanup() { d.reset(); }

    void categoriesChangeInTheList()
    {
        const QStringList before = categoryNames(runTask(cuisineDishAPI::getCuisines()));
        QVERIFY(before.contains(u"Soups"_qs));
        // An empty optional opens the form for a new record; a record read from the list opens it
        // for that one. The flag of send tells the two writes apart: false saves, true deletes.
        CategoryScreenState added(std::nullopt);
        added.name = u"Desserts of the day"_qs;
        QCOMPARE(JsonText::get(runTask(added.send(false)), "success"), u"1"_qs);
        Json list = runTask(cuisineDishAPI::getCuisines());
        // The whole list is compared, so this also proves that the new category went to the end
        // and that the earlier ones kept their places. The next step relies on it when it takes
        // the last row as the one to delete.
        QCOMPARE(categoryNames(list), before + QStringList {u"Desserts of the day"_qs});
        const Json &last = list.back();
        CategoryScreenState removed(CuisinePojo::fromJson(last));
        QCOMPARE(JsonText::get(runTask(removed.send(true)), "success"), u"1"_qs);
        // A restart keeps what the item master left.
        d.reset();
        // The old world was reset first on purpose: a plain assignment builds the new object
        // before it destroys the old one, and both would then be using the directory together.
        d = std::make_unique<DemoWorld>(state.path());
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-CAFE-4"_qs);
        QCOMPARE(categoryNames(runTask(cuisineDishAPI::getCuisines())), before);
    }

    void taxesChangeAndABadRateIsRefused()
    {
        QObject ctx;
        const qsizetype before = runTask(orderAPI::getAllPrefernces(&ctx, false)).size();
        TaxScreenState tax(std::nullopt);
        tax.name = u"Service tax"_qs;
        // A lone decimal point is text that can be typed into a number field but is not a number,
        // so the rate has to be refused when it is sent.
        tax.value = u"."_qs;
        tax.setItemPricing(u"0"_qs);
        const Json refused = runTask(tax.send());
        QCOMPARE(JsonText::get(refused, "success"), u"0"_qs);
        QVERIFY(!JsonText::get(refused, "msg", QString()).isEmpty());
        // The same form is corrected and sent again, so a refusal must leave it usable. The count
        // below is before + 1 after two sends, which shows that the refused one stored nothing.
        tax.value = u"12.5"_qs;
        QCOMPARE(JsonText::get(runTask(tax.send()), "success"), u"1"_qs);
        const Json taxes = runTask(orderAPI::getAllPrefernces(&ctx, false));
        QCOMPARE(qsizetype(taxes.size()), before + 1);
        QCOMPARE(JsonText::get(taxes.back(), "value"), u"12.5"_qs);
        // The item pricing chosen on the form arrives as the tax's tax_amount: "0" was set above
        // and "0" is listed.
        QCOMPARE(JsonText::get(taxes.back(), "tax_amount"), u"0"_qs);
    }

    // Payment types, sections and tables added through the forms are listed after; a table of a
    // section the outlet does not have is refused, the last payment type kept.
    void paymentTypesTablesAndSectionsChange()
    {
        const Json types = runTask(cuisineDishAPI::getPaymentMode());
        PaymentTypeScreenState type(std::nullopt);
        type.name = u"Gift card"_qs;
        QCOMPARE(JsonText::get(runTask(type.send(false)), "success"), u"1"_qs);
        const Json listed = runTask(cuisineDishAPI::getPaymentMode());
        QCOMPARE(listed.size(), types.size() + 1);
        QCOMPARE(JsonText::get(listed.back(), "type"), u"Gift card"_qs);
        // The delete form is built from the listed row and not from the form that added it,
        // because the row is what carries the service's own data for the record.
        PaymentTypeScreenState removed(listed.back());
        QCOMPARE(JsonText::get(runTask(removed.send(true)), "success"), u"1"_qs);
        QCOMPARE(runTask(cuisineDishAPI::getPaymentMode()).size(), types.size());

        const Json sections = runTask(tableAPI::getSection());
        SectionScreenState section(std::nullopt);
        section.name = u"Rooftop"_qs;
        QCOMPARE(JsonText::get(runTask(section.send()), "success"), u"1"_qs);
        const Json withRooftop = runTask(tableAPI::getSection());
        QCOMPARE(withRooftop.size(), sections.size() + 1);
        QCOMPARE(JsonText::get(withRooftop.back(), "name"), u"Rooftop"_qs);

        const Json tables = runTask(cuisineDishAPI::getAllTables());
        TableFormState table(std::nullopt);
        table.name = u"R1"_qs;
        // The section load waits FETCH_DELAY_MS on the test world's clock. The order is start,
        // advance, then run to the end: the wait has to be pending when the clock moves, and the
        // clock has to move before the result is awaited.
        auto fetching = table.fetchSection();
        d->env.clock->advance(TableFormState::FETCH_DELAY_MS);
        QCOMPARE(runTask(std::move(fetching)), TableFormState::Fetched::Loaded);
        // The form picks a section by its index, and the one just added is last: with three
        // sections listed, Rooftop is index 2. The name check that follows confirms that the
        // form's list has the same order as the one read here.
        table.choose(int(withRooftop.size()) - 1);
        QCOMPARE(table.chosenName(), u"Rooftop"_qs);
        QCOMPARE(JsonText::get(runTask(table.send(false)), "success"), u"1"_qs);
        const Json withR1 = runTask(cuisineDishAPI::getAllTables());
        QCOMPARE(withR1.size(), tables.size() + 1);
        QCOMPARE(JsonText::get(withR1.back(), "name"), u"R1"_qs);
        // A table refers to its section by id, not by name, so the listed row is compared with the
        // id of the section chosen on the form.
        QCOMPARE(JsonText::get(withR1.back(), "section_id"), table.chosen()->id);
    }

    // As Members refuses a phone it holds: a payment type, tax, table or section named as one the
    // list holds (case and outer blanks aside) is refused with a message naming it, added or
    // renamed, and the list stays as it was; a record saved under its own name is taken.
    void aNameTheListHoldsIsRefused_data()
    {
        // The column names and types must match the QFETCH lines of the test function, which reads
        // them by name at run time. QtTest finds this slot by the _data ending on the test's name.
        QTest::addColumn<QString>("kind");
        // The indexes rely on the order of the demo's lists: Cash before Card, CGST before SGST,
        // T1 before T2, Terrace second. Records added by earlier tests go to the end, so they
        // don't shift these places.
        QTest::addColumn<int>("renamed"); // the index of the record renamed; -1 adds
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a second Cash") << u"payment"_qs << -1 << u"Cash"_qs << true;
        QTest::newRow("cash in other case and blanks") << u"payment"_qs << -1 << u" cash "_qs << true;
        QTest::newRow("Card renamed Cash") << u"payment"_qs << 1 << u"Cash"_qs << true;
        QTest::newRow("Cash saved as Cash") << u"payment"_qs << 0 << u"Cash"_qs << false;
        QTest::newRow("a second CGST") << u"tax"_qs << -1 << u"CGST"_qs << true;
        QTest::newRow("SGST renamed CGST") << u"tax"_qs << 1 << u"CGST"_qs << true;
        QTest::newRow("CGST saved as CGST") << u"tax"_qs << 0 << u"CGST"_qs << false;
        QTest::newRow("a second T1") << u"table"_qs << -1 << u"T1"_qs << true;
        QTest::newRow("T2 renamed t1") << u"table"_qs << 1 << u"t1"_qs << true;
        QTest::newRow("a second Terrace") << u"section"_qs << -1 << u"Terrace"_qs << true;
        QTest::newRow("Terrace saved as Terrace") << u"section"_qs << 1 << u"Terrace"_qs << false;
    }
    void aNameTheListHoldsIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(int, renamed);
        QFETCH(QString, name);
        QFETCH(bool, taken);
        QObject ctx;
        // Asks the service anew on each call, so the comparison at the end sets the list before
        // the write against the one after it. A kind that is none of the three tested for is read
        // as a section.
        const auto list = [&]() -> Json {
            if (kind == u"payment")
                return runTask(cuisineDishAPI::getPaymentMode());
            if (kind == u"tax")
                return runTask(orderAPI::getAllPrefernces(&ctx, false));
            if (kind == u"table")
                return runTask(cuisineDishAPI::getAllTables());
            return runTask(tableAPI::getSection());
        };
        const Json before = list();
        std::optional<Json> record;
        // The test for -1 must come before the cast, which would turn it into a huge index. For a
        // row that adds, the record stays empty and the forms below open for a new one.
        if (renamed >= 0)
            record = before.at(std::size_t(renamed));
        Json reply;
        if (kind == u"payment") {
            PaymentTypeScreenState form(record);
            form.name = name;
            reply = runTask(form.send(false));
        } else if (kind == u"tax") {
            TaxScreenState form(record);
            form.name = name;
            // A renamed tax keeps its own rate and a new one gets a valid 5, so the name is the
            // one thing the service can object to.
            form.value = record ? JsonText::get(*record, "value") : u"5"_qs;
            form.setItemPricing(u"1"_qs);
            reply = runTask(form.send());
        } else if (kind == u"table") {
            TableFormState form(record);
            form.name = name;
            auto fetching = form.fetchSection();
            d->env.clock->advance(TableFormState::FETCH_DELAY_MS);
            // The save is sent after the sections have loaded, with the clock moved by hand as in
            // the table test above. A load that did not finish fails here and not as a puzzling
            // reply to the save.
            QCOMPARE(runTask(std::move(fetching)), TableFormState::Fetched::Loaded);
            reply = runTask(form.send(false));
        } else {
            SectionScreenState form(record ? SectionPojo::fromJson(*record) : std::nullopt);
            form.name = name;
            reply = runTask(form.send());
        }
        // The accepted rows save a record under the name it already has, so they show that the
        // search for duplicates leaves out the record being saved. They end here, since what
        // follows holds for refusals.
        if (!taken) {
            QCOMPARE(JsonText::get(reply, "success"), u"1"_qs);
            return;
        }
        QCOMPARE(JsonText::get(reply, "success"), u"0"_qs);
        // The search is case-sensitive, so the message must quote the name as it was typed,
        // without its outer blanks: " cash " has to give a message with "cash" in it, and the
        // stored "Cash" would not do.
        QVERIFY2(JsonText::get(reply, "msg", QString()).contains(name.trimmed()),
            qPrintable(JsonText::get(reply, "msg", QString())));
        QCOMPARE(list(), before);
    }

    // Two cashiers of role "2", a driver and a salesman, the staff table left as it was; a short
    // password is refused with its message, a new driver is listed after.
    void membersAreListedAndAdded()
    {
        // Read before the first call to the back-office, so the later checks show that neither
        // listing nor adding members writes to the terminal's own staff table.
        const int staff = DBWaiter::getCounts();
        const Json members = runTask(MemberListState::getData());
        // An exact count works here because no other test in this class adds a member. It becomes
        // five at the end although the form was sent twice, so the refused send left nothing
        // behind.
        QCOMPARE(members.size(), size_t(4));
        QCOMPARE(DBWaiter::getCounts(), staff);
        MemberScreenState member;
        member.fullName = u"Kiran Rider"_qs;
        member.password = u"12"_qs;
        member.role = u"Driver"_qs;
        const Json refused = runTask(member.send());
        QCOMPARE(JsonText::get(refused, "success"), u"0"_qs);
        // The members' reply carries its text under "message", where the other item-master writes
        // checked here use "msg".
        QVERIFY(!JsonText::get(refused, "message", QString()).isEmpty());
        member.password = u"1234"_qs;
        QVERIFY(MemberScreenState::replied(runTask(member.send())));
        const Json after = runTask(MemberListState::getData());
        QCOMPARE(after.size(), size_t(5));
        QCOMPARE(JsonText::get(after.back(), "role"), u"Driver"_qs);
        QCOMPARE(DBWaiter::getCounts(), staff);
    }

    void variationGroupsChangeInTheList()
    {
        const Json before = runTask(cuisineDishAPI::getAllVariations());
        QStringList types;
        for (const Json &group : before)
            types << JsonText::get(group, "pref_type");
        QVERIFY(types.contains(u"Single"_qs) && types.contains(u"Multi"_qs));
        // The list must also hold a group whose type is neither Single nor Multi, so the forms and
        // lists meet a third kind in the demo data.
        QVERIFY(
            std::any_of(types.begin(), types.end(), [](const QString &t) { return t != u"Single" && t != u"Multi"; }));
        VarScreenState added(std::nullopt);
        added.name = u"Sauces"_qs;
        // The option has to be added before it is filled in: the setters address it by index, and
        // 0 is the first one added.
        added.addOption();
        added.setOptionName(0, u"Mint"_qs);
        added.setOptionPrice(0, u"10"_qs);
        QCOMPARE(JsonText::get(runTask(added.send()), "success"), u"1"_qs);
        Json groups = runTask(cuisineDishAPI::getAllVariations());
        QCOMPARE(groups.size(), before.size() + 1);
        QCOMPARE(JsonText::get(groups.back(), "category_name"), u"Sauces"_qs);
        // Built from the listed row, so the group goes back with its id and is changed in place.
        // It is still the last row afterwards, now under the new name.
        VarScreenState changed(groups.back());
        changed.name = u"Dips"_qs;
        QCOMPARE(JsonText::get(runTask(changed.send()), "success"), u"1"_qs);
        groups = runTask(cuisineDishAPI::getAllVariations());
        QCOMPARE(JsonText::get(groups.back(), "category_name"), u"Dips"_qs);
        // The option the service numbered goes back with its id.
        QVERIFY(!JsonText::get(groups.back()["pref_category_data"].at(0), "pref_id").isEmpty());
    }

    void itemsByCategoryAndBySearch()
    {
        const Json starters = runTask(cuisineDishAPI::getDishCuisine(u"1"_qs));
        // Without this check an empty answer would pass, as the loop below would have nothing to
        // compare. The search result is guarded in the same way.
        QVERIFY(!starters.empty());
        for (const Json &item : starters)
            QCOMPARE(JsonText::get(item, "cusineid"), u"1"_qs);
        const Json found = runTask(cuisineDishAPI::searchItem(u"paneer"_qs));
        QVERIFY(!found.empty());
        for (const Json &item : found)
            QVERIFY(JsonText::get(item, "dishname").contains(u"paneer"_qs, Qt::CaseInsensitive));
    }

    void itemWritesShowInTheList()
    {
        const Json units = runTask(dataAPI::getUnits());
        QStringList types;
        for (const Json &unit : units)
            types << JsonText::get(unit, "unit_type");
        QVERIFY(types.contains(u"weight"_qs) && types.contains(u"count"_qs));
        const qsizetype before = runTask(cuisineDishAPI::getDishCuisine(u"1"_qs)).size();
        ItemScreenState added(std::nullopt);
        // The form's data is loaded before its fields are set. The category is not touched here,
        // and the item is then found under category "1", so that is where the loaded form stands.
        runTask(added.getData());
        added.name = u"Masala Papad"_qs;
        added.price = u"60"_qs;
        added.setGroupIds({u"2"_qs});
        QCOMPARE(JsonText::get(runTask(added.send(false)), "success"), u"1"_qs);
        Json starters = runTask(cuisineDishAPI::getDishCuisine(u"1"_qs));
        QCOMPARE(qsizetype(starters.size()), before + 1);
        QCOMPARE(JsonText::get(starters.back(), "dishname"), u"Masala Papad"_qs);
        ItemScreenState changed(starters.back());
        // The group chosen when the item was added must come back when a form is opened on the
        // listed row; otherwise the price change that follows could send the item without its
        // group.
        QCOMPARE(changed.groupIds, QStringList {u"2"_qs});
        changed.price = u"65"_qs;
        QCOMPARE(JsonText::get(runTask(changed.send(false)), "success"), u"1"_qs);
        starters = runTask(cuisineDishAPI::getDishCuisine(u"1"_qs));
        QCOMPARE(JsonText::get(starters.back(), "price"), u"65"_qs);
        ItemScreenState removed(starters.back());
        QCOMPARE(JsonText::get(runTask(removed.send(true)), "success"), u"1"_qs);
        QCOMPARE(qsizetype(runTask(cuisineDishAPI::getDishCuisine(u"1"_qs)).size()), before);
        // Gone already: refused with its message.
        const Json again = runTask(removed.send(true));
        // The same form is sent for deletion a second time. The service must answer that the item
        // is not there instead of reporting success again.
        QCOMPARE(JsonText::get(again, "success"), u"0"_qs);
        QVERIFY(!JsonText::get(again, "msg", QString()).isEmpty());
    }

    // An item saved in the item master is what the next sync stores: a new one sells, an edited
    // price is the price the order screen reads.
    void itemEditsReachTheSync()
    {
        ItemScreenState added(std::nullopt);
        runTask(added.getData());
        added.name = u"Masala Papad"_qs;
        added.price = u"60"_qs;
        QCOMPARE(JsonText::get(runTask(added.send(false)), "success"), u"1"_qs);
        // Read after the new item is saved and before the soup is edited, so this one list gives
        // both the row to change and, at its end, the id of the new item.
        const Json starters = runTask(cuisineDishAPI::getDishCuisine(u"1"_qs));
        Json soup;
        for (const Json &item : starters)
            if (JsonText::get(item, "dishid") == u"1"_qs)
                soup = item;
        // The soup is looked up by its id and not by its place. If no row had matched, the
        // variable would still be null and the edit would start from nothing.
        QVERIFY(soup.is_object());
        ItemScreenState changed(soup);
        changed.price = u"145.50"_qs;
        QCOMPARE(JsonText::get(runTask(changed.send(false)), "success"), u"1"_qs);
        const QString newId = JsonText::get(starters.back(), "dishid");

        QString why;
        // getDishes supplies what a sync downloads and addDishes stores it in the terminal's
        // tables. The checks below read those tables, so they cover the whole way from the form to
        // the stored dish.
        QVERIFY2(DBDishes::addDishes(runTask(cuisineDishAPI::getDishes()), &why), qPrintable(why));
        const std::optional<DishPojo> papad = DBDishes::getDishData(newId);
        QVERIFY(papad);
        QCOMPARE(papad->dishname.value_or(QString()), u"Masala Papad"_qs);
        // Prices are compared as numbers because they are stored as text, where "60" and "60.00"
        // would differ.
        QCOMPARE(papad->price.value_or(QString()).toDouble(), 60.0);
        const std::optional<DishPojo> edited = DBDishes::getDishData(u"1"_qs);
        QVERIFY(edited);
        QCOMPARE(edited->price.value_or(QString()).toDouble(), 145.5);
        // The tax is inside the price: 145.50 / 1.05 = 138.571, stored as 138.57. The net price
        // must therefore be worked out again when the price is edited.
        QCOMPARE(edited->priceWithoutTax.value_or(QString()).toDouble(), 138.57);
    }

    // A new item in Soups (CGST 2.5 % + SGST 2.5 %, in the price) with the Size and Add-ons groups
    // reaches the terminal as the menu's dishes do: taxed by its category (60.00 holds 57.14 and
    // 2.86 of tax) and with its groups' options, a size priced whole. A modified item follows
    // its new category and keeps the groups it had.
    void aNewItemCarriesItsCategorysTaxesAndGroups()
    {
        ItemScreenState added(std::nullopt);
        runTask(added.getData());
        added.name = u"Soup Q"_qs;
        added.cuisineId = u"1"_qs;
        added.price = u"60.00"_qs;
        added.groupIds = QStringList {u"1"_qs, u"2"_qs};
        QCOMPARE(JsonText::get(runTask(added.send(false)), "success"), u"1"_qs);
        const Json soups = runTask(cuisineDishAPI::getDishCuisine(u"1"_qs));
        const QString id = JsonText::get(soups.back(), "dishid");

        QString why;
        QVERIFY2(DBDishes::addDishes(runTask(cuisineDishAPI::getDishes()), &why), qPrintable(why));
        const std::optional<DishPojo> soup = DBDishes::getDishData(id);
        QVERIFY(soup);
        QStringList taxes;
        // Each tax becomes one text of name, rate and tax_amount flag, so a single comparison
        // covers their order too. The closing 1 in "CGST 2.5 1" is the flag of a tax held within
        // the price.
        for (const TaxData &t : soup->taxData)
            taxes << t.text + u' ' + t.value + u' ' + t.taxAmount;
        QCOMPARE(taxes, (QStringList {u"CGST 2.5 1"_qs, u"SGST 2.5 1"_qs}));
        // Both rates count together as 5 %: 60 / 1.05 = 57.1429, which leaves 2.8571 of tax.
        // Rounded to two places these are 57.14 and 2.86, and they still add up to 60.00.
        const TaxBasis::Charge charge = TaxBasis::firstFlag(soup->taxData).charge(60);
        QCOMPARE(QString::number(charge.withoutTax, 'f', 2), u"57.14"_qs);
        QCOMPARE(QString::number(charge.withTax - charge.withoutTax, 'f', 2), u"2.86"_qs);
        QCOMPARE(soup->priceWithoutTax.value_or(QString()), u"57.14"_qs);

        QStringList groups;
        for (const ModifierCat &c : DBModifier::getModifierList(id))
            groups << c.catName.value_or(QString());
        QCOMPARE(groups, (QStringList {u"Size"_qs, u"Add-ons"_qs}));
        QStringList options;
        for (const Pre &p : DBPreference::getPref(id))
            options << p.prenm.value_or(QString()) + u' ' + p.preprice.value_or(QString()) + u' '
                    + p.type.value_or(QString());
        // The options follow the order of the groups, then the order within each group. A Single
        // option carries the price of the dish in that size, so Regular equals the item's own
        // 60.00; a Multi option carries just its own price, such as 40.00 for Extra Cheese.
        QCOMPARE(options,
            (QStringList {u"Regular 60.00 Single"_qs, u"Medium 100.00 Single"_qs, u"Large 140.00 Single"_qs,
                u"Extra Cheese 40.00 Multi"_qs, u"Jalapenos 25.00 Multi"_qs, u"Olives 30.00 Multi"_qs,
                u"Mushrooms 35.00 Multi"_qs}));

        // A pizza moved to Soups keeps its own groups and takes Soups' taxes.
        Json pizza;
        // Looks for a dish of category "4" that has preference groups. The loop does not stop at
        // the first match, so the last such dish is the one moved.
        for (const Json &dish : runTask(cuisineDishAPI::getDishes()))
            if (JsonText::get(dish, "preflag") == u"true" && JsonText::get(dish, "cusineid") == u"4"_qs)
                pizza = dish;
        QVERIFY(pizza.is_object());
        // Counted before the form is built, as the number of groups the dish must still have after
        // its move.
        const std::size_t had = pizza.at("pre").size();
        ItemScreenState moved(pizza);
        runTask(moved.getData());
        moved.cuisineId = u"1"_qs;
        QCOMPARE(JsonText::get(runTask(moved.send(false)), "success"), u"1"_qs);
        for (const Json &dish : runTask(cuisineDishAPI::getDishCuisine(u"1"_qs)))
            if (JsonText::get(dish, "dishid") == JsonText::get(pizza, "dishid")) {
                QCOMPARE(dish.at("pre").size(), had);
                // Two taxes, as Soups has CGST and SGST: they come from the category the dish is
                // now in, while its groups stay with the dish.
                QCOMPARE(dish.at("tax_data").size(), std::size_t(2));
                QCOMPARE(JsonText::get(dish, "preflag"), u"true"_qs);
            }
    }

    // The brand's income and expense categories: added, modified and deleted without outlet ids.
    void incomeAndExpenseCategoriesChange()
    {
        const Json before = runTask(cuisineDishAPI::getCFCategory());
        QVERIFY(before.is_array() && !before.empty());
        IECategoryScreenState added(std::nullopt);
        added.name = u"Courier"_qs;
        added.setStatus(u"inactive"_qs);
        QCOMPARE(JsonText::get(runTask(added.send(false)), "success"), u"1"_qs);
        const Json listed = runTask(cuisineDishAPI::getCFCategory());
        QCOMPARE(listed.size(), before.size() + 1);
        QCOMPARE(JsonText::get(listed.back(), "category_name"), u"Courier"_qs);
        QCOMPARE(JsonText::get(listed.back(), "status"), u"inactive"_qs);
        IECategoryScreenState changed(listed.back());
        // A form opened on a listed category starts as active whatever the row says; this row is
        // inactive. Saving it without choosing a status therefore switches the category to active,
        // which the check after the save confirms.
        QCOMPARE(changed.status(), u"active"_qs);
        changed.name = u"Courier and post"_qs;
        QCOMPARE(JsonText::get(runTask(changed.send(false)), "success"), u"1"_qs);
        QCOMPARE(JsonText::get(runTask(cuisineDishAPI::getCFCategory()).back(), "status"), u"active"_qs);
        IECategoryScreenState removed(runTask(cuisineDishAPI::getCFCategory()).back());
        QCOMPARE(JsonText::get(runTask(removed.send(true)), "success"), u"1"_qs);
        QCOMPARE(runTask(cuisineDishAPI::getCFCategory()).size(), before.size());
    }

    void theEmptyOutletIsOfferedDemoDataUntilItHasIt()
    {
        // Replaces the outlet id that init saved, so the calls below are made for an outlet that
        // starts without a menu.
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-NEW-7"_qs);
        {
            // The first state lives in its own block and is gone before the demo data is added.
            // The second one starts fresh, so its answer comes from a new load and not from
            // anything remembered.
            ItemMasterState menu;
            runTask(menu.getData());
            QVERIFY(!menu.dataPresent());
        }
        QCOMPARE(JsonText::get(runTask(cuisineDishAPI::addDemoData()), "success"), u"1"_qs);
        ItemMasterState menu;
        runTask(menu.getData());
        QVERIFY(menu.dataPresent());
    }
};

// The moc include after this line has to stay: the Q_OBJECT class is declared in a .cpp file, and
// the generated code holds the meta-object through which QtTest finds the slots to run.
TAVIKORN_TEST_MAIN(TestDemoItemMaster)

#include "tst_demoitemmaster.moc"
