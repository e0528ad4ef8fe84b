// The add item stock screen's state against the fake back-office: scans, the supplier, the
// question before the post, the bodies, and what a success starts afresh.
#include "EntryFixtures.h"
#include "FakeBackOffice.h"
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/AddStockState.h"
#include "platform/CameraScanner.h"
#include "platform/Platform.h"

#include <QObject>
#include <memory>

using Reply = FakeBackOffice::Reply;
using namespace EntryFixtures;

namespace {

// Answers a scan with one fixed string and never suspends, so the camera path runs without a
// device. cameraScans() hands one to Platform after the state has opened.
class OneCameraScan : public CameraScanner
{
public:
    explicit OneCameraScan(QString answer)
        : m_answer(std::move(answer))
    { }
    QCoro::Task<QString> scan(const QString &) override { co_return m_answer; }

private:
    QString m_answer;
};

// The arguments of one confirm call, kept so that a test can check the question once done() has
// finished.
struct Asked {
    QString message;
    QString noLabel;
    bool withNote = false;
};

// Flattens each line to "id quantity [unit ][date] price" so that a whole list compares in one go.
// The unit and the space after it drop out when unitId is unset or empty: "101 2.0 1 [] 0" is item
// 101, quantity 2.0, unit 1, no date, price 0, while "102 1 [] 0" has no unit.
QStringList lineTexts(const AddStockState &s)
{
    QStringList out;
    for (const StockItemPojo &l : s.lines()) {
        const QString unit = l.unitId.value_or(QString());
        out << l.stockItemId + u' ' + l.addStock + u' ' + (unit.isEmpty() ? QString() : unit + u' ') + u"["_qs
                + l.stockDate + u"] "_qs + l.totalPrice;
    }
    return out;
}

// Keeps the order of requests(), so a comparison checks the sequence of the calls and that none
// was made twice.
std::vector<std::string> endpoints(const FakeBackOffice &bo)
{
    std::vector<std::string> out;
    for (const FakeBackOffice::Request &r : bo.requests())
        out.push_back(r.endpoint);
    return out;
}

} // namespace

class TestAddStock : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<RecordingUiHook> ui;
    std::unique_ptr<FakeBackOffice> bo;
    std::unique_ptr<AddStockState> s;
    // One entry for each confirm call. An empty list proves that done() stopped before asking.
    QList<Asked> asked;
    // What the confirm callback returns. Left unset it stands for a question closed without
    // choosing a button, which the "a tap outside" row relies on.
    std::optional<EntryAnswer> answer;
    int pickerOpened = 0;
    std::optional<int> pickIndex; // which supplier the picker returns

    // Runs the event loop until both reads have ended, for at most 10 seconds. The supplier read
    // follows the category read, so waiting for the categories alone would return with the
    // supplier request still to come.
    bool quiet()
    {
        return QTest::qWaitFor([this] { return s->hasReply() && !s->reading() && !s->suppliers().loading(); }, 10000);
    }
    // Builds a new state and connects both callbacks before load(). Replies that the first read
    // should see must therefore be set before this call. It returns false on a timeout, so callers
    // wrap it in QVERIFY.
    bool open()
    {
        s = std::make_unique<AddStockState>();
        // Reads the answer member at the moment of the question, so a test sets it before it runs
        // done().
        s->dialogs.confirm = [this](QString message, QString noLabel, bool withNote) {
            asked.append({message, noLabel, withNote});
            return answerNow(answer);
        };
        s->suppliers().setPicker([this](Json list) {
            ++pickerOpened;
            std::optional<Json> picked;
            // An index past the end picks nothing, just as an unset one does. A negative index is
            // not caught here, so callers skip pick() when their row holds -1.
            if (pickIndex && *pickIndex < int(list.size()))
                picked = list.at(*pickIndex);
            return answerNow(picked);
        });
        s->load();
        return quiet();
    }
    // Picks the supplier through the app-bar control.
    bool pick(int index)
    {
        pickIndex = index;
        runTask(s->suppliers().tap());
        // Cleared so that the index serves one tap only: a picker opened later in the same test
        // returns no choice unless pick() is called again.
        pickIndex.reset();
        // Tells whether some supplier is chosen, not which one. Tests that care about the name
        // compare controlText() as well.
        return s->suppliers().chosen().has_value();
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        ui = std::make_unique<RecordingUiHook>();
        bo = std::make_unique<FakeBackOffice>();
        QVERIFY(bo->start());
        // The server has to be running by now, because its own address is what goes into the
        // installation settings.
        env->writeInstallation({"backoffice/base_url=" + bo->baseUrl()});
        // These values come back in the posted bodies: "4" as restaurant_id and the address as
        // shipping_address. "R4" is stored too, and bodies() compares whole bodies, so it would
        // show up there if it were sent.
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        KeyConst::saveString(SettingKey::RestUniqId, u"R4"_qs);
        KeyConst::saveString(SettingKey::RestaurantAddress, u"12 Lake Road"_qs);
        bo->setReply("get_inventory_item_category_wise", Reply::json(categories()));
        bo->setReply("get_supplier_list", Reply::json(suppliers()));
        // A status of 200 in the body counts as success here; aRefusalKeepsLinesAndSupplier()
        // replaces it with 400.
        bo->setReply("add_stock", Reply::json({{"status", 200}, {"message", "Stock saved"}}));
        bo->setReply("add_item_purchase_order", Reply::json({{"status", 200}, {"message", "Order saved"}}));
        asked.clear();
        answer.reset();
        pickerOpened = 0;
        pickIndex.reset();
    }
    // Takes things down in the reverse of the order they were made, so the state goes before the
    // server, the hook and the settings it was built on.
    void cleanup()
    {
        s.reset();
        bo.reset();
        ui.reset();
        env.reset();
    }

    // The categories first, then the suppliers quietly: the spinner, no picker.
    void loadsTheSuppliersAfterTheCategories()
    {
        QVERIFY(open());
        QCOMPARE(endpoints(*bo), (std::vector<std::string> {"get_inventory_item_category_wise", "get_supplier_list"}));
        // The supplier request carries no fields.
        QVERIFY(bo->requests("get_supplier_list").at(0).fieldNames().empty());
        QVERIFY(s->suppliers().loaded());
        QCOMPARE(pickerOpened, 0);
        // Two reads, yet progress is shown once.
        QCOMPARE(ui->progressShown, 1);
        QCOMPARE(s->suppliers().controlText(), tr_("select_supplier"));
        QVERIFY(pick(1));
        QCOMPARE(s->suppliers().controlText(), u"Metro Wholesale"_qs);
        QCOMPARE(pickerOpened, 1);
        // A picker closed without a pick keeps the supplier.
        runTask(s->suppliers().tap());
        QCOMPARE(s->suppliers().controlText(), u"Metro Wholesale"_qs);
    }

    void scans_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("onScreen");
        QTest::addColumn<QStringList>("lines");
        // The first scan writes the quantity as "1". The second is added to it and the sum is
        // written as a decimal, so the line reads "2.0" and not "2".
        QTest::newRow("a weighed item twice: one line in its purchase unit, no date")
            << QStringList {u"8901"_qs, u"8901"_qs} << true << QStringList {u"101 2.0 1 [] 0"_qs};
        QTest::newRow("a counted item: no unit") << QStringList {u"8902"_qs} << true << QStringList {u"102 1 [] 0"_qs};
        QTest::newRow("a shared code: a line for each item")
            << QStringList {u"7001"_qs} << true << QStringList {u"201 1 [] 0"_qs, u"202 1 [] 0"_qs};
        QTest::newRow("an unknown code") << QStringList {u"0000"_qs} << true << QStringList();
        // The barcode lookup has to stay apart from product numbers: an item's product number
        // scanned as a code adds no line.
        QTest::newRow("a product number is no barcode") << QStringList {u"PX-9"_qs} << true << QStringList();
        // The code is the known 8901, so only the false onScreen flag can be what keeps the line
        // out.
        QTest::newRow("the strip covered") << QStringList {u"8901"_qs} << false << QStringList();
        QTest::newRow("an empty burst") << QStringList {QString()} << true << QStringList();
    }
    void scans()
    {
        QFETCH(QStringList, codes);
        QFETCH(bool, onScreen);
        QFETCH(QStringList, lines);
        QVERIFY(open());
        for (const QString &code : codes)
            s->wedgeScan(code, onScreen);
        QCOMPARE(lineTexts(*s), lines);
        // Codes that match nothing are dropped without a message, as are the covered and the empty
        // scans.
        QVERIFY(ui->messages.isEmpty());
    }

    void cameraScans_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("a code") << u"8902"_qs << QStringList {u"102 1 [] 0"_qs};
        // CANCELLED arrives as an ordinary string through the same return path as a code, so the
        // state has to tell it apart and add nothing.
        QTest::newRow("cancelled") << CameraScanner::CANCELLED << QStringList();
    }
    void cameraScans()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, lines);
        QVERIFY(open());
        Platform::setCameraScanner(std::make_unique<OneCameraScan>(answer));
        runTask(s->cameraScan());
        QCOMPARE(lineTexts(*s), lines);
    }

    // A price typed on a scanned line stays through the next scan; a dialog line, which has a
    // date, never joins a scanned one.
    void aScanKeepsATypedPrice()
    {
        QVERIFY(open());
        s->wedgeScan(u"8902"_qs, true);
        // A copy is edited and handed back through replaceLine(), as lines() itself is only read
        // here.
        StockItemPojo edited = s->lines().at(0);
        edited.totalPrice = u"40"_qs;
        s->replaceLine(0, edited);
        s->wedgeScan(u"8902"_qs, true);
        // The scan adds 1 to the quantity, 1 + 1 = 2.0, and leaves the typed 40 alone.
        QCOMPARE(lineTexts(*s), QStringList {u"102 2.0 [] 40"_qs});
        s->punch(stockLine("102", u"1"_qs, u"2026-12-15"_qs, u"10"_qs));
        QCOMPARE(lineTexts(*s), (QStringList {u"102 2.0 [] 40"_qs, u"102 1 [2026-12-15] 10"_qs}));
        // The total sums quantities, not prices: 2.0 on the scanned line and 1 on the dated one
        // give 3.0.
        QCOMPARE(s->total(), u"3.0"_qs);
    }

    // The barcode map is made again with each list.
    void aNewListBringsNewBarcodes()
    {
        QVERIFY(open());
        Json changed = categories();
        // Gives the first item of the third category a code that the first reply did not map to
        // it. The scan below finds item 301 only if the map follows the second reply.
        changed[2]["inventory_item_data"][0]["barcode_no"] = "5555";
        bo->setReply("get_inventory_item_category_wise", Reply::json(changed));
        s->reload();
        QVERIFY(quiet());
        s->wedgeScan(u"5555"_qs, true);
        QCOMPARE(lineTexts(*s), QStringList {u"301 1 1 [] 0"_qs});
    }

    void doneWithoutLinesAsksNothing()
    {
        QVERIFY(open());
        // With no lines, done() says that data is missing and returns before the confirm callback
        // is reached.
        runTask(s->done());
        QCOMPARE(ui->messages, QStringList {tr_("txt_fill_data")});
        QVERIFY(asked.isEmpty());
    }

    // The question by the supplier list and the pick, and what each answer leads to.
    void confirmation_data()
    {
        // The message, noLabel and btn columns hold keys, not shown texts; confirmation()
        // translates the first two. The btn value is what the dialog would hand back, and an empty
        // one means no answer at all.
        QTest::addColumn<Json>("supplierReply");
        QTest::addColumn<int>("picked"); // -1 none
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("noLabel");
        QTest::addColumn<bool>("withNote");
        QTest::addColumn<QString>("btn");
        QTest::addColumn<QString>("posted"); // "" nothing
        QTest::addColumn<int>("pickers"); // pickers opened by the answer
        const Json none = Json::array();
        const Json two = suppliers();
        // A reply without a list leaves the suppliers unloaded, which differs from the empty
        // array: there "yes" posts the stock, here it only asks for the list again.
        const Json failed = {{"success", 102}};
        const QString plain = u"add_stock_alert_msg"_qs;
        const QString choose = u"add_stock_select_supplier_alert_msg"_qs;
        QTest::newRow("no suppliers, yes: added stock")
            << none << -1 << plain << u"txt_no"_qs << false << u"yes"_qs << u"add_stock"_qs << 0;
        QTest::newRow("no suppliers, no: nothing")
            << none << -1 << plain << u"txt_no"_qs << false << u"no"_qs << QString() << 0;
        // With suppliers to choose from, the "no" button reads no_complete and means going on
        // without one. So "no" posts here, while in the rows labelled txt_no it cancels.
        QTest::newRow("suppliers, none picked, complete: added stock")
            << two << -1 << choose << u"no_complete"_qs << false << u"no"_qs << u"add_stock"_qs << 0;
        QTest::newRow("suppliers, none picked, yes: the picker, nothing posted")
            << two << -1 << choose << u"no_complete"_qs << false << u"yes"_qs << QString() << 1;
        // The note is offered only when a supplier is picked, since only the purchase order body
        // carries it.
        QTest::newRow("a supplier picked, yes: a purchase order")
            << two << 0 << plain << u"txt_no"_qs << true << u"yes"_qs << u"add_item_purchase_order"_qs << 0;
        QTest::newRow("a supplier picked, no: nothing")
            << two << 0 << plain << u"txt_no"_qs << true << u"no"_qs << QString() << 0;
        QTest::newRow("list not loaded, none picked: no note, yes loads the list")
            << failed << -1 << plain << u"txt_no"_qs << false << u"yes"_qs << QString() << 0;
        QTest::newRow("a tap outside") << two << -1 << choose << u"no_complete"_qs << false << QString() << QString()
                                       << 0;
    }
    void confirmation()
    {
        QFETCH(Json, supplierReply);
        QFETCH(int, picked);
        QFETCH(QString, message);
        QFETCH(QString, noLabel);
        QFETCH(bool, withNote);
        QFETCH(QString, btn);
        QFETCH(QString, posted);
        QFETCH(int, pickers);
        // Set before open(), because opening already reads the suppliers.
        bo->setReply("get_supplier_list", Reply::json(supplierReply));
        QVERIFY(open());
        if (picked >= 0)
            QVERIFY(pick(picked));
        // open() and pick() have already read the list and perhaps shown the picker, so both
        // counts are taken here and only the differences are checked.
        const int pickersBefore = pickerOpened;
        const std::size_t supplierReads = bo->requests("get_supplier_list").size();
        s->punch(stockLine("102", u"2"_qs, u"2026-12-15"_qs, u"50"_qs));
        if (!btn.isEmpty())
            answer = EntryAnswer {btn, withNote ? u"leave at the back door"_qs : QString()};
        runTask(s->done());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).message, tr_(message.toLatin1().constData()));
        QCOMPARE(asked.at(0).noLabel, tr_(noLabel.toLatin1().constData()));
        QCOMPARE(asked.at(0).withNote, withNote);
        // A post or a "yes" may start further reads; counting before they end would miss requests.
        QVERIFY(quiet());
        // Both endpoints are summed so that a post to the wrong one, or to both, fails as well.
        const std::size_t posts = bo->requests("add_stock").size() + bo->requests("add_item_purchase_order").size();
        QCOMPARE(posts, std::size_t(posted.isEmpty() ? 0 : 1));
        if (!posted.isEmpty())
            QCOMPARE(bo->requests(posted.toStdString()).size(), std::size_t(1));
        QCOMPARE(pickerOpened - pickersBefore, pickers);
        // "yes" with nothing to pick from loads the list again.
        const bool loadsAgain = btn == u"yes" && posted.isEmpty();
        // A successful post expects 1 read because the screen starts afresh. "yes" without a post
        // also expects 1, including the row where the picker opens. "no" without a post and a tap
        // outside expect 0.
        QCOMPARE(bo->requests("get_supplier_list").size() - supplierReads,
            std::size_t(loadsAgain     ? 1
                    : posted.isEmpty() ? 0
                                       : 1));
    }

    // The bodies, written from the rules: no rest_unique_id; the supplier keys only with a supplier.
    void bodies_data()
    {
        QTest::addColumn<int>("picked");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<Json>("body");
        // Four entries become two lines, in the order the items first appeared. Item 102 gets 1 +
        // 2 = 3.0 for 30 + 50 = 80, so each costs 80 / 3 = 26.666666666666668. Item 101, scanned
        // twice without a price, gets 2.0 at 0.0 each. Numbers travel as strings.
        const Json lines = Json::array({
            {{"stock_item_id", "102"}, {"stock", "3.0"}, {"purchase_price_per_each", "26.666666666666668"},
                {"purchase_price_total", "80"}, {"stock_comment", ""}, {"purchase_date", "2026-12-15"},
                {"mfg_date", ""}, {"exp_date", ""}, {"batch_no", ""}},
            {{"stock_item_id", "101"}, {"stock", "2.0"}, {"purchase_price_per_each", "0.0"},
                {"purchase_price_total", "0"}, {"stock_comment", ""}, {"purchase_date", ""}, {"mfg_date", ""},
                {"exp_date", ""}, {"batch_no", ""}},
        });
        QTest::newRow("added stock") << -1 << u"add_stock"_qs << Json {{"restaurant_id", "4"}, {"stock_update", lines}};
        QTest::newRow("a purchase order")
            << 1 << u"add_item_purchase_order"_qs
            << Json {{"restaurant_id", "4"}, {"stock_update", lines}, {"purchase_date", "2026-12-15"},
                   {"notes", "leave at the back door"}, {"shipping_address", "12 Lake Road"}, {"supplier_id", "12"},
                   {"status", "3"}};
    }
    void bodies()
    {
        QFETCH(int, picked);
        QFETCH(QString, endpoint);
        QFETCH(Json, body);
        QVERIFY(open());
        if (picked >= 0)
            QVERIFY(pick(picked));
        // Dialog entries and scans alternate, so joining has to find the matching line anywhere in
        // the list and not just the last one. The two dialog entries share a date, which lets them
        // join.
        s->punch(stockLine("102", u"1"_qs, u"2026-12-15"_qs, u"30"_qs));
        s->wedgeScan(u"8901"_qs, true);
        s->punch(stockLine("102", u"2"_qs, u"2026-12-15"_qs, u"50"_qs));
        s->wedgeScan(u"8901"_qs, true);
        // The note is given in both rows, yet the added stock body has no notes key, so the
        // comparison also shows that it is left out there.
        answer = EntryAnswer {picked >= 0 ? u"yes"_qs : u"no"_qs, u"leave at the back door"_qs};
        runTask(s->done());
        const std::vector<FakeBackOffice::Request> sent = bo->requests(endpoint.toStdString());
        QCOMPARE(sent.size(), std::size_t(1));
        // The parsed body may be absent; checking first keeps the dereference below from running
        // on nothing.
        QVERIFY(sent.at(0).json);
        QCOMPARE(QString::fromStdString(sent.at(0).json->dump()), QString::fromStdString(body.dump()));
        QCOMPARE(sent.at(0).header("content-type"), "application/json");
    }

    // After a success: the total at 0.0, no supplier, the categories read, then the suppliers quietly.
    void aSuccessStartsAfresh_data()
    {
        QTest::addColumn<int>("picked");
        QTest::newRow("added stock") << -1;
        QTest::newRow("a purchase order") << 0;
    }
    void aSuccessStartsAfresh()
    {
        QFETCH(int, picked);
        QVERIFY(open());
        if (picked >= 0)
            QVERIFY(pick(picked));
        s->punch(stockLine("102", u"2"_qs, u"2026-12-15"_qs, u"50"_qs));
        // Forgets the reads made by open(), so the endpoint list below holds only the post and
        // what followed it.
        bo->clearRequests();
        answer = EntryAnswer {picked >= 0 ? u"yes"_qs : u"no"_qs, QString()};
        runTask(s->done());
        // The screen's own text is shown, not the "Stock saved" that the reply carries.
        QCOMPARE(ui->messages.last(), tr_("stock_added"));
        // The clearing is checked before quiet(), so it must not depend on waiting for the new
        // reads.
        QCOMPARE(s->lines().size(), 0);
        QCOMPARE(s->total(), u"0.0"_qs);
        QCOMPARE(s->suppliers().controlText(), tr_("select_supplier"));
        QVERIFY(!s->suppliers().chosen());
        QVERIFY(quiet());
        QCOMPARE(endpoints(*bo),
            (std::vector<std::string> {picked >= 0 ? "add_item_purchase_order" : "add_stock",
                "get_inventory_item_category_wise", "get_supplier_list"}));
        // The single opening comes from pick() itself; starting afresh opens no picker.
        QCOMPARE(pickerOpened, picked >= 0 ? 1 : 0);
        QVERIFY(s->suppliers().loaded());
    }

    void aRefusalKeepsLinesAndSupplier()
    {
        bo->setReply("add_item_purchase_order", Reply::json({{"status", 400}, {"message", "Closed supplier"}}));
        QVERIFY(open());
        QVERIFY(pick(0));
        s->punch(stockLine("102", u"2"_qs, u"2026-12-15"_qs, u"50"_qs));
        answer = EntryAnswer {u"yes"_qs, u"n"_qs};
        runTask(s->done());
        QCOMPARE(s->lines().size(), 1);
        QCOMPARE(s->suppliers().controlText(), u"Fresh Farms"_qs);
        // The service's reason is said.
        QCOMPARE(ui->messages, QStringList {u"Closed supplier"_qs});
        // The one category read is from open(), so a refusal does not reload the screen.
        QCOMPARE(bo->requests("get_inventory_item_category_wise").size(), std::size_t(1));
    }
};

// The moc include after this line is needed because the Q_OBJECT class is declared in a .cpp file.
TAVIKORN_TEST_MAIN(TestAddStock)
#include "tst_addstock.moc"
