// The kitchen ticket as printed: line texts, sub-rows, the order-type row, the customer row, a
// reprint, image mode on two printers, padded pairs and the rules of each paper.
#include "KotFixture.h"

#include "catalog/DishOrderPojo.h"
#include "core/AppLocalizations.h"
#include "core/AppPaths.h"
#include "printing/OtherPrintReceipt.h"

#include <QImage>

using CategoryFixtures::addCategory;

// Orders go through KitchenPrintReceipt and the result is read back at one of three places: the
// bytes a FakePrinter received over its socket, the last job on the spooler, or the record written
// to the log. Printed texts come back trimmed, and many checks match a whole line, so a changed
// blank inside a row is enough to fail them.
class TestKotLayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<KotFixture> f;

    // The lines of the one ticket the kitchen printer took, each trimmed.
    QStringList printOnKitchen(KitchenPrintReceipt::KotOrder order, KitchenPrintReceipt::KotRequest request = {})
    {
        // Adds a new printer on each call and waits for exactly one job on it, so it suits tests
        // that print once. Failures come back as a one-line list because QVERIFY returns without a
        // value and cannot stand in a function that returns a list; the text then shows up in the
        // caller's failed comparison.
        FakePrinter &kitchen = f->addPrinter();
        f->useKitchenPrinter(PrinterFixtures::networkRecord(kitchen));
        KitchenPrintReceipt job(nullptr);
        // The category ids are left empty. The kitchen printer takes the order's lines whatever
        // their category, so it needs none.
        if (!f->print(job, std::move(order), QString(), std::move(request)))
            return {QStringLiteral("call did not end")};
        // The end of the call does not mean the fake printer has read its bytes yet. The wait
        // keeps the event loop running until the job is complete on the receiving side.
        if (!QTest::qWaitFor([&] { return kitchen.jobs().size() == 1; }))
            return {QStringLiteral("no ticket")};
        return KotFixture::linesOf(kitchen.jobs().first());
    }

    // The ticket's texts on the spooler's last job, each trimmed.
    QStringList spooled()
    {
        // last() on an empty list is not allowed, so a run that spooled nothing gives an empty
        // list, which the callers' size checks then report.
        if (f->env->spooler->jobs.isEmpty())
            return {};
        return KotFixture::linesOf(f->env->spooler->jobs.last().data);
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so job counts
    // and log entries start from nothing every time. Ids 5 and 7 are the categories the order
    // lines below refer to.
    void init()
    {
        f = std::make_unique<KotFixture>();
        addCategory("5", "Mains");
        addCategory("7", "Drinks");
    }
    void cleanup()
    {
        // The renderer is static and would outlive the test that set it. The one set below holds a
        // reference to a local list, so it has to go before another test prints. Clearing it here
        // also covers a test that stopped early at a failed check.
        OtherPrintReceipt::setImageRenderer({});
        f.reset();
    }

    void headerRowsInOrder()
    {
        QStringList printed;
        for (const QString &l : printOnKitchen(KotFixture::order({KotFixture::line("1", "Fish", "5")}))) {
            const QString simple = l.simplified();
            // A row made only of dashes is shortened to one dash, so the expected list does not
            // depend on the paper's width. The other rows have their runs of blanks made one,
            // which hides padding too.
            printed << (simple.count(u'-') == simple.size() ? QStringLiteral("-") : simple);
        }
        // Labels are looked up with tr_ so the list follows the language in use. The time prints
        // day first, as the order holds it, and the order type prints as its raw text. The list is
        // compared as a whole, so an extra or missing row fails as well as a changed one.
        const QStringList expected {tr_("txt_token").toUpper() + " # 12", "Bistro Tavi", "-",
            tr_("invoice_no") + " # T-1001", "-", tr_("txt_order_by") + " : Asha", "16-12-2026 09:30:05", "take_away",
            "-", "1 X Fish", "-"};
        QCOMPARE(printed, expected);
    }

    // A combo's and a package's dishes print under their line, each with its quantity.
    void membersWithTheirQuantities()
    {
        DishOrderPojo feast;
        feast.dishid = QStringLiteral("154");
        feast.dishname = QStringLiteral("Family Feast Package");
        feast.qty = QStringLiteral("1");
        feast.cusineid = QStringLiteral("5");
        feast.packagelist = QList<ComboItem> {
            *ComboItem::fromJson(Json {{"item_id", "76"}, {"item_name", "Butter Chicken"}, {"qty", "1"}}),
            *ComboItem::fromJson(Json {{"item_id", "91"}, {"item_name", "Butter Naan"}, {"qty", "4"}})};
        // The order itself has no lines. What prints comes from the request's items, which replace
        // the order's own lines when the list is not empty.
        KitchenPrintReceipt::KotRequest request;
        request.items = KotLine::listOf(QList<DishOrderPojo> {feast});
        const QStringList printed = printOnKitchen(KotFixture::order({}), std::move(request));
        // The position of the package's line is needed because the members must follow it
        // directly. The check on it comes first, since with -1 the mid() below would read from the
        // top of the ticket.
        const qsizetype at = printed.indexOf(QStringLiteral("1 X Family Feast Package"));
        QVERIFY2(at >= 0, qPrintable(printed.join(u'|')));
        QCOMPARE(printed.mid(at + 1, 2), (QStringList {"1 X Butter Chicken", "4 X Butter Naan"}));
        const QList<Json> logged = KotFixture::logRecords();
        // The log keeps the members in one string under "combo", joined by a line break and two
        // blanks. There is no indent before the first, so the text starts with "1 X Butter
        // Chicken".
        QCOMPARE(JsonText::get(logged.last()["item"][0], "combo"), QStringLiteral("1 X Butter Chicken\n  4 X Butter Naan"));
    }

    // The weight prints only when it is a number other than zero, with the unit joined on without
    // a blank: 0.750 and kg give "0.750kg". For "0", an empty text or "abc" the unit is dropped
    // along with the weight, so no lone "kg" is left behind the name.
    void weightPart_data()
    {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("printed");
        QTest::newRow("weight and unit") << "0.750" << "kg" << "2 X Fish 0.750kg";
        QTest::newRow("weight without unit") << "0.750" << "" << "2 X Fish 0.750";
        QTest::newRow("zero weight") << "0" << "kg" << "2 X Fish";
        QTest::newRow("empty weight") << "" << "kg" << "2 X Fish";
        QTest::newRow("weight that is no number") << "abc" << "kg" << "2 X Fish";
    }
    void weightPart()
    {
        QFETCH(QString, weight);
        QFETCH(QString, unit);
        QFETCH(QString, printed);
        Order l = KotFixture::line("2", "Fish", "5");
        l.weight = weight;
        l.unitSortName = unit;
        const QStringList lines = printOnKitchen(KotFixture::order({l}));
        // contains() on a string list compares whole entries. "2 X Fish" is therefore not
        // satisfied by "2 X Fish 0.750kg", which is what makes the rows without a weight
        // meaningful.
        QVERIFY2(lines.contains(printed), qPrintable(lines.join('\n')));
    }

    // Takes a cart line through KotLine::from, unlike the tests that start from an Order. The
    // changed name replaces the dish name on the ticket, and the variations and then the dish
    // comment follow as rows of their own.
    void cartLineChangedNameAndVariations()
    {
        DishOrderPojo cart;
        cart.qty = QStringLiteral("1");
        cart.dishname = QStringLiteral("Pizza");
        cart.changename = QStringLiteral("Pizza for Ravi");
        cart.cusineid = QStringLiteral("5");
        cart.status = QStringLiteral("0");
        VarPojo cheese;
        cheese.name = QStringLiteral("Cheese");
        cheese.quantity = QStringLiteral("1");
        VarPojo olives;
        olives.name = QStringLiteral("Olives");
        olives.quantity = QStringLiteral("2");
        cart.varPojoList = QList<VarPojo> {cheese, olives};
        cart.dish_comment = QStringLiteral("well done");
        const QStringList lines = printOnKitchen(KotFixture::order({}), {.items = QList<KotLine> {KotLine::from(cart)}});
        const qsizetype at = lines.indexOf("1 X Pizza for Ravi");
        QVERIFY2(at >= 0, qPrintable(lines.join('\n')));
        // The three rows must come straight after the dish and in this order: variations as listed
        // in the cart, then the comment. Each variation carries its own quantity, so two olives
        // print as "2 X Olives".
        QCOMPARE(lines.mid(at + 1, 3), (QStringList {"1 X Cheese", "2 X Olives", "well done"}));
        // The original name must not appear as a second line. The whole-line match keeps "1 X
        // Pizza for Ravi" from counting as "1 X Pizza".
        QVERIFY(!lines.contains("1 X Pizza"));
        const Json item = KotFixture::logRecords().first()["item"][0];
        // In the log the variations share one string under "prenm", joined in the same way as the
        // members of a combo. The dish comment is not part of it.
        QCOMPARE(JsonText::fromStd(item["prenm"].get<std::string>()), QStringLiteral("1 X Cheese\n  2 X Olives"));
    }

    void cancelTicket_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancel ticket") << true;
        QTest::newRow("ordinary ticket") << false;
    }
    // The fish has status "3", which makes it a cancelled line. A cancel ticket prints it with the
    // cancelled word behind the name; an ordinary ticket leaves it out altogether. The plain "1 X
    // Fish" must therefore be missing in both cases.
    void cancelTicket()
    {
        QFETCH(bool, cancel);
        const QList<Order> lines {KotFixture::line("1", "Fish", "5", "3"), KotFixture::line("1", "Tea", "7")};
        const QStringList printed = printOnKitchen(KotFixture::order(lines), {.cancelItem = cancel});
        const QString cancelled = "1 X Fish " + tr_("item_status_cancelled");
        QCOMPARE(printed.contains(cancelled), cancel);
        QVERIFY(!printed.contains("1 X Fish"));
    }

    // The channel number and the table count only for a werafood order, and the channel number
    // goes before the table. In the first row T4 is ignored because W-77 is there; in the last,
    // W-77 is ignored because the order is take_away. An empty recordKey means that none of the
    // three keys may be in the log record.
    void orderTypeRow_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("expected"); // the row, blanks made one
        QTest::addColumn<QString>("recordKey");
        QTest::newRow("werafood with a channel number") << "werafood" << "W-77" << "T4"
                                                        << tr_("channel_order_no") + " # W-77 1" << "channelorderid";
        QTest::newRow("werafood without one: the table") << "werafood" << "" << "T4"
                                                         << tr_("table").toUpper() + " # T4" << "table";
        QTest::newRow("the order type") << "take_away" << "W-77" << "" << "take_away" << "";
    }
    void orderTypeRow()
    {
        QFETCH(QString, orderType);
        QFETCH(QString, channel);
        QFETCH(QString, table);
        QFETCH(QString, expected);
        QFETCH(QString, recordKey);
        SendOrderPojo o = KotFixture::order({KotFixture::line("1", "Fish", "5")});
        o.orderType = orderType;
        o.channelOrderId = channel;
        o.tableName = table;
        // The pay mode is the right half of the channel row. It is the "1" at the end of the
        // expected "W-77 1" once the padding between the halves is made one blank.
        o.payMode = QStringLiteral("1");
        QStringList simple;
        for (const QString &l : printOnKitchen(o))
            simple << l.simplified();
        QVERIFY2(simple.contains(expected), qPrintable(simple.join('\n')));
        const Json record = KotFixture::logRecords().first();
        // Each of the three keys is checked for presence or absence, so a record holding both the
        // channel number and the table fails. "sitting" is never a recordKey here, so it must be
        // missing in all three rows.
        for (const char *key : {"channelorderid", "table", "sitting"})
            QCOMPARE(record.contains(key), recordKey == QLatin1String(key));
    }

    void phoneWithoutName()
    {
        SendOrderPojo o = KotFixture::order({KotFixture::line("1", "Fish", "5")});
        o.custPhone = QStringLiteral("9876543210");
        const QStringList lines = printOnKitchen(o);
        // The label and the number are two blanks apart because the empty name still has a blank
        // on either side. These lines are trimmed only at the ends, so both blanks count.
        QVERIFY2(lines.contains(tr_("customer") + "  9876543210"), qPrintable(lines.join('\n')));
        const Json record = KotFixture::logRecords().first();
        // An empty name leaves the key out of the record instead of storing an empty text, while
        // the phone is stored under its own key.
        QVERIFY(!record.contains("custnm"));
        QCOMPARE(JsonText::get(record, "custph"), QStringLiteral("9876543210"));
    }

    void reprintHasNoCustomerNorCommentAndIsNotStored()
    {
        SendOrderPojo o = KotFixture::order({KotFixture::line("1", "Fish", "5")});
        o.custName = QStringLiteral("Ravi");
        o.orderComment = QStringLiteral("no onions");
        // The printer is set up here and not through printOnKitchen, since the reprint must reach
        // the same one for its two jobs to be counted together.
        FakePrinter &kitchen = f->addPrinter();
        f->useKitchenPrinter(PrinterFixtures::networkRecord(kitchen));
        KitchenPrintReceipt job(nullptr);
        QVERIFY(f->print(job, o, "5"));
        QTRY_COMPARE(kitchen.jobs().size(), 1);
        const QStringList first = KotFixture::tickets(kitchen).first();
        QVERIFY(first.contains(tr_("customer") + " Ravi"));
        QCOMPARE(DBKP::getList().size(), 1);

        // The reprint is made from the stored JSON record and not from the order. That record does
        // hold the customer's name and the comment, so it is the printing that has to leave them
        // out.
        const Json record = KotFixture::logRecords().first();
        KitchenPrintReceipt again(nullptr);
        QVERIFY(f->print(again, record, "5"));
        QTRY_COMPARE(kitchen.jobs().size(), 2);
        const QStringList reprint = KotFixture::tickets(kitchen).last();
        QVERIFY(reprint.contains("1 X Fish"));
        QVERIFY(reprint.contains("Bistro Tavi"));
        // filter() matches part of a row, so the name and the comment are ruled out anywhere on
        // the ticket, not just as rows of their own.
        QVERIFY(reprint.filter("Ravi").isEmpty());
        QVERIFY(reprint.filter("no onions").isEmpty());
        // Still one entry after two tickets: printing from a record adds nothing to the log.
        QCOMPARE(DBKP::getList().size(), 1);
    }

    void imageModeOnTwoCategoryPrinters()
    {
        FakePrinter &grill = f->addPrinter();
        FakePrinter &bar = f->addPrinter();
        f->useCategoryPrinters();
        // The last argument turns on image mode for this printer's row, so its ticket goes through
        // the renderer set below and not out as text.
        KotFixture::addCategoryPrinter("5", PrinterFixtures::networkRecord(grill), "Grill", true);
        KotFixture::addCategoryPrinter("7", PrinterFixtures::networkRecord(bar), "Bar", true);
        QList<QStringList> rendered;
        // Stands in for the real renderer. It keeps the texts of the rows it was given, one list
        // per ticket, and answers with the path of a small white picture. The printed image holds
        // no words, so the texts can be checked only here.
        OtherPrintReceipt::setImageRenderer([&rendered](QObject *, QString, QList<PrintFormat::Row> rows) {
            QStringList texts;
            for (const PrintFormat::Row &r : rows)
                texts << r.texts;
            rendered << texts;
            QImage picture(64, 16, QImage::Format_RGB32);
            picture.fill(Qt::white);
            // The ticket was added to the list just above, so the files are kot1.png and kot2.png
            // and the second ticket does not overwrite the first one's picture.
            const QString file = AppPaths::filePath(QStringLiteral("kot%1.png").arg(rendered.size()));
            picture.save(file);
            // The path is passed as a parameter and not captured. A coroutine copies its
            // parameters into its own frame, while captures stay in the lambda object, which is
            // gone at the end of this statement, possibly before the task runs.
            return [](QString f) -> QCoro::Task<std::optional<QString>> { co_return f; }(file);
        });
        const QList<Order> lines {KotFixture::line("1", "Fish", "5"), KotFixture::line("2", "Tea", "7")};
        KitchenPrintReceipt job(nullptr);
        QVERIFY(f->print(job, KotFixture::order(lines), "5,7"));
        QTRY_COMPARE(grill.jobs().size(), 1);
        QTRY_COMPARE(bar.jobs().size(), 1);
        QCOMPARE(rendered.size(), 2);
        // The tickets are rendered in the order of the printer rows, Grill before Bar. Each must
        // hold its own category's dish and not the other's.
        QVERIFY(rendered[0].contains("1 X Fish") && !rendered[0].contains("2 X Tea"));
        QVERIFY(rendered[1].contains("2 X Tea") && !rendered[1].contains("1 X Fish"));
        QCOMPARE(EscPosDecoder::decode(grill.jobs().first()).pictures().size(), 1);
        QCOMPARE(EscPosDecoder::decode(bar.jobs().first()).pictures().size(), 1);
    }

    void pairsOnAnInstalledPrinterArePadded()
    {
        SendOrderPojo o = KotFixture::order({KotFixture::line("1", "Fish", "5")});
        o.orderType = QStringLiteral("werafood");
        o.channelOrderId = QStringLiteral("W-77");
        o.payMode = QStringLiteral("1");
        f->useKitchenPrinter(PrinterFixtures::installedRecord("80mm"));
        KitchenPrintReceipt job(nullptr);
        QVERIFY(f->print(job, o, "5"));
        // No wait is needed for an installed printer: the spooler has the job by the time the call
        // ends. A network printer still has to read its socket.
        QCOMPARE(f->env->spooler->jobs.size(), 1);
        const QString left = tr_("channel_order_no") + " # W-77";
        const QStringList rows = spooled().filter(left);
        QCOMPARE(rows.size(), 1);
        // One text line of the paper's width: the label at the start, the pay mode at the end.
        QVERIFY(rows.first().endsWith(" 1"));
        // An 80mm text row is 48 characters wide. Trimming takes nothing off this one, since it
        // starts with the label and ends with the pay mode, so its size shows the full width.
        QCOMPARE(rows.first().size(), 48);
    }

    void spacesAndCategoryName_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("switches on") << true;
        QTest::newRow("switches off") << false;
    }
    void spacesAndCategoryName()
    {
        QFETCH(bool, on);
        // All three switches move together, so two data rows cover them. The feeds show the space
        // settings and the first printed line shows the category name.
        KotFixture::set(SettingKey::PrintTopSpace, on);
        KotFixture::set(SettingKey::PrintBottomSpace, on);
        KotFixture::set(SettingKey::PrintCategoryOnKot, on);
        FakePrinter &grill = f->addPrinter();
        f->useCategoryPrinters();
        // Only the drinks have a printer. The fish belongs to category 5, which has no row, so it
        // is on no ticket and its category name must not print either.
        KotFixture::addCategoryPrinter("7", PrinterFixtures::networkRecord(grill), "Bar");
        KitchenPrintReceipt job(nullptr);
        const QList<Order> lines {KotFixture::line("1", "Fish", "5"), KotFixture::line("2", "Tea", "7")};
        QVERIFY(f->print(job, KotFixture::order(lines), "5,7"));
        QTRY_COMPARE(grill.jobs().size(), 1);
        const EscPosDecoder d = EscPosDecoder::decode(grill.jobs().first());
        QList<int> feeds;
        for (const EscPosDecoder::Event &e : d.all(EscPosDecoder::Kind::Feed))
            feeds << e.value;
        // Two lines before and after the ticket; one, then the cut's own five, always.
        QCOMPARE(feeds, on ? (QList<int> {2, 2, 1, 5}) : (QList<int> {1, 5}));
        const QStringList printed = KotFixture::linesOf(grill.jobs().first());
        QCOMPARE(printed.first() == QLatin1String("Drinks"), on);
        QVERIFY(printed.filter("Mains").isEmpty());
    }

    // Expected length of a dashed rule in characters for each paper. On 80mm the rule is 46
    // characters, two fewer than the 48 of a padded text row, so the two widths must not be merged
    // into one.
    void rulesOnACommandGenerator_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("width");
        QTest::newRow("80mm") << "80mm" << 46;
        QTest::newRow("79mm") << "79mm" << 43;
        QTest::newRow("58mm") << "58mm" << 32;
    }
    void rulesOnACommandGenerator()
    {
        QFETCH(QString, paper);
        QFETCH(int, width);
        f->useKitchenPrinter(PrinterFixtures::installedRecord(paper));
        KitchenPrintReceipt job(nullptr);
        QVERIFY(f->print(job, KotFixture::order({KotFixture::line("1", "Fish", "5")}), "5"));
        QStringList rules;
        // Collects the rows that are nothing but dashes. The check for an empty line matters: it
        // has zero dashes and size zero, so it would otherwise count as a rule of width 0.
        for (const QString &l : spooled())
            if (!l.isEmpty() && l.count(u'-') == l.size())
                rules << l;
        // A ticket like this has four rules: under the restaurant name, under the invoice number,
        // above the dishes and below them. Without this check an empty list would pass the loop
        // below with nothing compared.
        QVERIFY(rules.size() >= 4);
        // as_const keeps the range loop from detaching the shared list, which a loop over a
        // non-const Qt container can do.
        for (const QString &r : std::as_const(rules))
            QCOMPARE(r.size(), width);
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in a source file and
// not in a header. Without it the class's meta-object code would be missing at link time.
TAVIKORN_TEST_MAIN(TestKotLayout)
#include "tst_kotlayout.moc"
