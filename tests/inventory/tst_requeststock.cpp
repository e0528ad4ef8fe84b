// The stock and raw-material request states against the fake back-office: the list the send-to
// text picks, the steps of DONE, the bodies, and what a success keeps for the next request.
#include "EntryFixtures.h"
#include "FakeBackOffice.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "RequestFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/RequestEntryState.h"

#include <QObject>
#include <memory>

using Reply = FakeBackOffice::Reply;
using namespace EntryFixtures;
using namespace RequestFixtures;

namespace {

// What one call of the confirm hook was given, kept so a test can check the question's text, its
// red button and whether it offers a note.
struct Asked {
    QString message;
    QString noLabel;
    bool withNote = false;
};

// The endpoint names in the order the fake recorded the requests, so one comparison checks which
// calls were made, how many and in what order.
std::vector<std::string> endpoints(const FakeBackOffice &bo)
{
    std::vector<std::string> out;
    for (const FakeBackOffice::Request &r : bo.requests())
        out.push_back(r.endpoint);
    return out;
}

} // namespace

// Drives the states with no widgets at all. The question and the picker are replaced by lambdas
// that count or record their calls and answer from the fields below, so a test steers a whole DONE
// by setting answer and pickIndex before it runs the task.
class TestRequestStock : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<RecordingUiHook> ui;
    std::unique_ptr<FakeBackOffice> bo;
    // Held by its base type, so shared steps such as done() and lineCount() can be tested alike
    // for both kinds of request.
    std::unique_ptr<EntryStateBase> s; // the open screen's state
    // Points into the state owned by s and is valid just as long as that state lives. open() sets
    // it anew and cleanup() clears it.
    EntryPickChoice *choice = nullptr;
    QList<Asked> asked;
    // What the question returns. Empty stands for a tap outside; otherwise the answer holds the
    // button's word and the typed note.
    std::optional<EntryAnswer> answer;
    int pickerOpened = 0;
    // Empty, or an index past the end of the list, makes the picker return nothing, as if it were
    // closed without a choice.
    std::optional<int> pickIndex; // what the picker returns

    // Waits up to ten seconds until the catalogue has a reply and neither it nor the supplier or
    // location list is still being read. Checks on request counts need this, since a read still
    // under way would be missed.
    bool quiet()
    {
        return QTest::qWaitFor([this] { return s->hasReply() && !s->reading() && !choice->loading(); }, 10000);
    }
    // Builds a state, puts the fake dialogs in, starts the load and waits for it. It returns a
    // borrowed pointer, or nullptr when the reads do not end in time; s keeps the ownership, so a
    // later open() destroys the state returned before.
    template <typename State> State *open(const QString &sendTo)
    {
        auto state = std::make_unique<State>(sendTo);
        State *raw = state.get();
        choice = &state->choice();
        // The lambda reads answer when it is called, not when it is made, so a test can set the
        // answer after the state is open.
        state->dialogs.confirm = [this](QString message, QString noLabel, bool withNote) {
            asked.append({message, noLabel, withNote});
            return answerNow(answer);
        };
        state->choice().setPicker([this](Json list) {
            ++pickerOpened;
            std::optional<Json> picked;
            // The index is checked against the list actually offered: with two entries, 1 gives
            // the second and 2 gives no choice.
            if (pickIndex && *pickIndex < int(list.size()))
                picked = list.at(*pickIndex);
            return answerNow(picked);
        });
        // Moving the unique_ptr does not move the state itself, so raw and choice stay valid. The
        // hooks are already in place when load() starts.
        s = std::move(state);
        s->load();
        return quiet() ? raw : nullptr;
    }
    RequestStockState *stock(const QString &sendTo) { return open<RequestStockState>(sendTo); }
    RequestRawMaterialState *raw(const QString &sendTo) { return open<RequestRawMaterialState>(sendTo); }
    // Makes a choice the way a tap on the control does and tells whether one is now held. The
    // index is cleared afterwards, so a picker opened later by DONE returns nothing unless the
    // test sets an index again.
    bool pick(int index)
    {
        pickIndex = index;
        runTask(choice->tap());
        pickIndex.reset();
        return choice->chosen().has_value();
    }
    // Three punches leave two lines: item 102 merges 2 and 3 into 5, and 101 stays at 1.5, for a
    // total of 6.5. Other tests count on these numbers.
    void fillStock(RequestStockState &r)
    {
        r.punch(stockLine("102", u"2"_qs, u"2026-12-15"_qs, QString()));
        r.punch(stockLine("101", u"1.5"_qs, u"2026-12-15"_qs, QString()));
        r.punch(stockLine("102", u"3"_qs, u"2026-12-15"_qs, QString()));
    }
    // Material 1 is punched twice with the same day and price, so its 2 and 3 merge. Material 2
    // has a comment and no price, which puts both cases into the expected body.
    void fillRaw(RequestRawMaterialState &r)
    {
        r.punch(recipeLine(1, u"2"_qs, u"2026-12-15"_qs, u"25"_qs));
        ReceipeStockPojo sugar = recipeLine(2, u"1"_qs, u"2026-12-15"_qs, QString());
        sugar.comment = u"top shelf"_qs;
        r.punch(sugar);
        r.punch(recipeLine(1, u"3"_qs, u"2026-12-15"_qs, u"25"_qs));
    }

private slots:
    // The fake must be listening before its address is written to the installation settings, and
    // both come before any state is opened.
    void init()
    {
        env = std::make_unique<TestEnv>();
        ui = std::make_unique<RecordingUiHook>();
        bo = std::make_unique<FakeBackOffice>();
        QVERIFY(bo->start());
        env->writeInstallation({"backoffice/base_url=" + bo->baseUrl()});
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        KeyConst::saveString(SettingKey::RestUniqId, u"R4"_qs);
        KeyConst::saveString(SettingKey::RestaurantAddress, u"12 Lake Road"_qs);
        bo->setReply("get_inventory_item_category_wise", Reply::json(categories()));
        bo->setReply("get_recipe_item", Reply::json(recipes()));
        bo->setReply("get_supplier_list", Reply::json(suppliers()));
        bo->setReply("get_warehouse_outlet_list", Reply::json(locations()));
        bo->setReply("add_item_purchase_order", Reply::json({{"status", 200}, {"message", "Order saved"}}));
        bo->setReply("add_recipe_purchase_order", Reply::json({{"status", 200}, {"message", "Order saved"}}));
        // Qt Test runs all functions and data rows on one object, so whatever the last run
        // recorded or set has to be cleared here.
        asked.clear();
        answer.reset();
        pickerOpened = 0;
        pickIndex.reset();
    }
    void cleanup()
    {
        // The state goes first, while the server, the message hook and the environment it was
        // opened with still exist.
        s.reset();
        choice = nullptr;
        bo.reset();
        ui.reset();
        env.reset();
        AppLocalizations::load(u"en"_qs);
    }

    // The catalogue first, then the list the send-to text names, quietly: no picker.
    void theSendToPicksTheList_data()
    {
        QTest::addColumn<bool>("recipe");
        QTest::addColumn<QString>("sendTo");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("prompt");
        // How many progress spinners opening shows: one when the send-to text leads to the
        // supplier list, none when it leads to the locations.
        QTest::addColumn<int>("spinners");
        QTest::addColumn<QString>("picked");
        QTest::newRow("stock to a supplier") << false << u"supplier"_qs << u"get_supplier_list"_qs
                                             << u"select_supplier"_qs << 1 << u"Metro Wholesale"_qs;
        QTest::newRow("stock to an outlet") << false << u"outlet"_qs << u"get_warehouse_outlet_list"_qs
                                            << u"select_location"_qs << 0 << u"Lake Road Outlet"_qs;
        // Just "supplier" selects the supplier list. Any other text, here "warehouse", takes the
        // same path as "outlet".
        QTest::newRow("any other text is a location") << false << u"warehouse"_qs
                                                      << u"get_warehouse_outlet_list"_qs << u"select_location"_qs
                                                      << 0 << u"Lake Road Outlet"_qs;
        QTest::newRow("raw materials to a supplier") << true << u"supplier"_qs << u"get_supplier_list"_qs
                                                     << u"select_supplier"_qs << 1 << u"Metro Wholesale"_qs;
        QTest::newRow("raw materials to an outlet") << true << u"outlet"_qs << u"get_warehouse_outlet_list"_qs
                                                    << u"select_location"_qs << 0 << u"Lake Road Outlet"_qs;
    }
    void theSendToPicksTheList()
    {
        QFETCH(bool, recipe);
        QFETCH(QString, sendTo);
        QFETCH(QString, list);
        QFETCH(QString, prompt);
        QFETCH(int, spinners);
        QFETCH(QString, picked);
        if (recipe)
            QVERIFY(raw(sendTo));
        else
            QVERIFY(stock(sendTo));
        // The whole request log is compared: two calls, the catalogue first. An extra read or a
        // swapped order fails.
        QCOMPARE(endpoints(*bo),
            (std::vector<std::string> {recipe ? "get_recipe_item" : "get_inventory_item_category_wise",
                list.toStdString()}));
        QVERIFY(choice->loaded());
        QCOMPARE(pickerOpened, 0);
        QCOMPARE(ui->progressShown, spinners);
        QCOMPARE(choice->controlText(), tr_(prompt.toLatin1().constData()));
        // Index 1 is the second entry of the list, which is the name each row expects.
        QVERIFY(pick(1));
        QCOMPARE(choice->controlText(), picked);
    }

    // DONE's rules in their order; the first that holds ends the tap.
    void done_data()
    {
        QTest::addColumn<QString>("sendTo");
        QTest::addColumn<bool>("lines");
        // What the list endpoint answers when the state is opened. It is used just in rows with
        // nothing chosen; the others need the full list from init() to pick from.
        QTest::addColumn<Json>("listReply");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("message"); // "" none
        QTest::addColumn<int>("listReads"); // reads of the list by the tap
        QTest::addColumn<int>("pickers"); // pickers opened by the tap
        QTest::addColumn<bool>("confirms");
        const Json none = Json::array();
        // Neither of these two replies counts as a loaded list, so DONE has to read it again. An
        // empty array does count as loaded and leads to a message with no new read.
        const Json failed = {{"success", 102}};
        const Json refused = {{"success", 0}, {"message", "no"}};
        // A supplier is already chosen here, so the missing lines alone stop the tap.
        QTest::newRow("no lines") << u"supplier"_qs << false << suppliers() << true << u"txt_fill_data"_qs << 0 << 0
                                  << false;
        QTest::newRow("no suppliers") << u"supplier"_qs << true << none << false << u"empty_supplier"_qs << 0 << 0
                                      << false;
        QTest::newRow("no locations") << u"outlet"_qs << true << none << false << u"empty_location"_qs << 0 << 0
                                      << false;
        QTest::newRow("suppliers not loaded: read, then the picker")
            << u"supplier"_qs << true << failed << false << QString() << 1 << 1 << false;
        QTest::newRow("locations refused: read, then the picker")
            << u"outlet"_qs << true << refused << false << QString() << 1 << 1 << false;
        QTest::newRow("none chosen: the picker")
            << u"supplier"_qs << true << suppliers() << false << QString() << 0 << 1 << false;
        QTest::newRow("no location chosen: the picker")
            << u"outlet"_qs << true << locations() << false << QString() << 0 << 1 << false;
        QTest::newRow("a supplier chosen: the question")
            << u"supplier"_qs << true << suppliers() << true << QString() << 0 << 0 << true;
        QTest::newRow("a location chosen: the question")
            << u"outlet"_qs << true << locations() << true << QString() << 0 << 0 << true;
    }
    void done()
    {
        QFETCH(QString, sendTo);
        QFETCH(bool, lines);
        QFETCH(Json, listReply);
        QFETCH(bool, chosen);
        QFETCH(QString, message);
        QFETCH(int, listReads);
        QFETCH(int, pickers);
        QFETCH(bool, confirms);
        const char *listEndpoint = sendTo == u"supplier" ? "get_supplier_list" : "get_warehouse_outlet_list";
        // The reply has to be set before the state is opened, because opening makes the first read
        // of the list.
        if (!chosen)
            bo->setReply(listEndpoint, Reply::json(listReply));
        RequestStockState *r = stock(sendTo);
        QVERIFY(r);
        if (chosen)
            QVERIFY(pick(0));
        // The next read of the list answers with the whole list.
        bo->setReply(listEndpoint, Reply::json(sendTo == u"supplier" ? suppliers() : locations()));
        if (lines)
            fillStock(*r);
        // Opening and pick() may already have left messages, reads and an opened picker behind.
        // Clearing the messages and noting the counts leaves what the tap itself did.
        ui->messages.clear();
        const int pickersBefore = pickerOpened;
        const std::size_t readsBefore = bo->requests(listEndpoint).size();
        // The question is answered with "no", so rows that reach it can be checked without a
        // request being sent.
        answer = EntryAnswer {u"no"_qs, QString()};
        runTask(r->done());
        QVERIFY(quiet());
        QCOMPARE(ui->messages, message.isEmpty() ? QStringList() : QStringList {tr_(message.toLatin1().constData())});
        QCOMPARE(int(bo->requests(listEndpoint).size() - readsBefore), listReads);
        QCOMPARE(pickerOpened - pickersBefore, pickers);
        QCOMPARE(asked.size(), confirms ? 1 : 0);
        QVERIFY(bo->requests("add_item_purchase_order").empty());
        // No path through DONE short of a sent request drops the lines: the three punches still
        // stand as two.
        QCOMPARE(r->lineCount(), lines ? 2 : 0);
    }

    // Before any choice DONE opens the picker and sends nothing; the second DONE asks.
    void aSecondDoneAfterTheChoiceAsks()
    {
        RequestStockState *r = stock(u"supplier"_qs);
        QVERIFY(r);
        fillStock(*r);
        // Set directly and not through pick(), because here DONE itself must open the picker and
        // take the first supplier.
        pickIndex = 0;
        runTask(r->done());
        pickIndex.reset();
        QCOMPARE(pickerOpened, 1);
        QVERIFY(asked.isEmpty());
        QCOMPARE(choice->controlText(), u"Fresh Farms"_qs);
        // The answer is still empty, so this question is closed as by a tap outside. That shows it
        // was asked and that nothing goes out without a yes.
        runTask(r->done());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).message, tr_("req_stock_alert_msg"));
        QCOMPARE(asked.at(0).noLabel, tr_("txt_close"));
        QVERIFY(asked.at(0).withNote);
        QVERIFY(bo->requests("add_item_purchase_order").empty());
    }

    // The red button or a tap outside sends nothing and keeps the lines and the choice.
    void closingTheQuestionKeepsAll_data()
    {
        QTest::addColumn<std::optional<EntryAnswer>>("reply");
        // The note is filled in although the button is "no": a typed text must not turn a refusal
        // into a request.
        QTest::newRow("the red button") << std::optional<EntryAnswer>(EntryAnswer {u"no"_qs, u"typed"_qs});
        QTest::newRow("a tap outside") << std::optional<EntryAnswer>();
    }
    void closingTheQuestionKeepsAll()
    {
        QFETCH(std::optional<EntryAnswer>, reply);
        RequestRawMaterialState *r = raw(u"outlet"_qs);
        QVERIFY(r);
        QVERIFY(pick(0));
        fillRaw(*r);
        answer = reply;
        runTask(r->done());
        QCOMPARE(asked.size(), 1);
        QVERIFY(bo->requests("add_recipe_purchase_order").empty());
        QCOMPARE(r->lineCount(), 2);
        QCOMPARE(choice->controlText(), u"Central Warehouse"_qs);
    }

    // The bodies as the service reads them: keys in order, status "1", one of the two target keys.
    void bodies_data()
    {
        QTest::addColumn<bool>("recipe");
        QTest::addColumn<QString>("sendTo");
        QTest::addColumn<Json>("body");
        // The ids are those of the second entry in each list, "12" for the supplier and "22" for
        // the location, since the test picks index 1.
        QTest::newRow("stock to a supplier") << false << u"supplier"_qs << stockBody("supplier", "12", "by Friday");
        QTest::newRow("stock to an outlet") << false << u"outlet"_qs << stockBody("outlet", "22", "by Friday");
        QTest::newRow("raw materials to a supplier")
            << true << u"supplier"_qs << recipeBody("supplier", "12", "by Friday");
        QTest::newRow("raw materials to a warehouse")
            << true << u"warehouse"_qs << recipeBody("warehouse", "22", "by Friday");
    }
    void bodies()
    {
        QFETCH(bool, recipe);
        QFETCH(QString, sendTo);
        QFETCH(Json, body);
        if (recipe) {
            RequestRawMaterialState *r = raw(sendTo);
            QVERIFY(r);
            fillRaw(*r);
            QCOMPARE(r->lineCount(), 2);
        } else {
            RequestStockState *r = stock(sendTo);
            QVERIFY(r);
            fillStock(*r);
            QCOMPARE(r->lineCount(), 2);
            QCOMPARE(r->total(), u"6.5"_qs);
        }
        QVERIFY(pick(1));
        answer = EntryAnswer {u"yes"_qs, u"by Friday"_qs};
        // Run through the base pointer, so the two kinds of request share the rest of the test.
        runTask(s->done());
        const char *endpoint = recipe ? "add_recipe_purchase_order" : "add_item_purchase_order";
        const std::vector<FakeBackOffice::Request> sent = bo->requests(endpoint);
        QCOMPARE(sent.size(), std::size_t(1));
        QVERIFY(sent.at(0).json);
        // Comparing the dumped text checks the type of each value too: a status of "1" differs
        // from the number 1.
        QCOMPARE(QString::fromStdString(sent.at(0).json->dump()), QString::fromStdString(body.dump()));
        QCOMPARE(sent.at(0).header("content-type"), "application/json");
        QCOMPARE(ui->messages.last(), tr_("request_sent"));
    }

    // The raw-material lines of one material and day merge only at one price.
    void rawLinesOfTwoPricesStayTwo()
    {
        RequestRawMaterialState *r = raw(u"supplier"_qs);
        QVERIFY(r);
        r->punch(recipeLine(1, u"2"_qs, u"2026-12-15"_qs, u"25"_qs));
        // Same material and day as the line above, but 30 against 25. Merging them would lose one
        // of the prices.
        r->punch(recipeLine(1, u"3"_qs, u"2026-12-15"_qs, u"30"_qs));
        QCOMPARE(r->lineCount(), 2);
    }

    // A text that matches only one item's barcode shows that item's whole category.
    void aBarcodeShowsTheWholeCategory()
    {
        RequestStockState *r = stock(u"supplier"_qs);
        QVERIFY(r);
        r->setSearch(u"8902"_qs);
        // One flag for each category. The search changes these flags and leaves the catalogue
        // alone, so the first category still holds both its items.
        QCOMPARE(r->shown(), (QList<bool> {true, false, false}));
        QCOMPARE(r->catalogue().at(0).inventoryItemData.size(), 2);
    }

    // What a success keeps for the next request: a location stays chosen; a supplier goes.
    void afterASuccess_data()
    {
        QTest::addColumn<bool>("recipe");
        QTest::addColumn<QString>("sendTo");
        // The submit itself is left out of this list. Stock requests read the catalogue and then
        // the target list again; raw-material requests read nothing.
        QTest::addColumn<QStringList>("reads"); // what the success reads again
        QTest::addColumn<bool>("nextAsks"); // the next DONE asks at once; else it opens the picker
        QTest::newRow("stock to a location: read again, the location stays")
            << false << u"outlet"_qs
            << QStringList {u"get_inventory_item_category_wise"_qs, u"get_warehouse_outlet_list"_qs} << true;
        QTest::newRow("stock to a supplier: read again, the supplier goes")
            << false << u"supplier"_qs << QStringList {u"get_inventory_item_category_wise"_qs, u"get_supplier_list"_qs}
            << false;
        QTest::newRow("raw materials to a location: nothing read") << true << u"outlet"_qs << QStringList() << true;
        QTest::newRow("raw materials to a supplier: nothing read, the supplier goes")
            << true << u"supplier"_qs << QStringList() << false;
    }
    void afterASuccess()
    {
        QFETCH(bool, recipe);
        QFETCH(QString, sendTo);
        QFETCH(QStringList, reads);
        QFETCH(bool, nextAsks);
        RequestStockState *st = nullptr;
        RequestRawMaterialState *rw = nullptr;
        if (recipe) {
            QVERIFY((rw = raw(sendTo)));
            fillRaw(*rw);
        } else {
            QVERIFY((st = stock(sendTo)));
            fillStock(*st);
        }
        QVERIFY(pick(0));
        const QString chosenName = choice->controlText();
        // Drops the reads made while opening, so the submit is the first request left in the log.
        bo->clearRequests();
        answer = EntryAnswer {u"yes"_qs, QString()};
        runTask(s->done());
        QCOMPARE(ui->messages.last(), tr_("request_sent"));
        QCOMPARE(s->lineCount(), 0);
        QCOMPARE(s->total(), u"0.0"_qs);
        // A stock success starts new reads, and they must end before the log is compared.
        QVERIFY(quiet());
        QStringList after;
        for (const std::string &e : endpoints(*bo))
            after << QString::fromStdString(e);
        // Skips the submit at index 0 and compares what followed it, in order.
        QCOMPARE(after.mid(1), reads);
        // A location is still shown by its name, while a supplier has given way to the prompt.
        QCOMPARE(choice->controlText(), nextAsks ? chosenName : tr_("select_supplier"));
        QVERIFY(choice->loaded());

        // The next request.
        if (recipe)
            fillRaw(*rw);
        else
            fillStock(*st);
        // The first DONE has already asked once, so the record is emptied and the picker count
        // noted before the second.
        asked.clear();
        const int pickersBefore = pickerOpened;
        // With no answer and no index set, the second DONE stops at the question or at the picker.
        // Which of the two it reaches shows whether the choice was kept.
        answer.reset();
        runTask(s->done());
        QCOMPARE(asked.size(), nextAsks ? 1 : 0);
        QCOMPARE(pickerOpened - pickersBefore, nextAsks ? 0 : 1);
    }

    // A refusal keeps the lines and the choice and reads nothing again.
    void aRefusalKeepsLinesAndChoice_data()
    {
        QTest::addColumn<bool>("recipe");
        QTest::addColumn<Json>("reply");
        QTest::newRow("stock, status 400") << false << Json {{"status", 400}, {"message", "Closed"}};
        // Success rests on status 200 alone: neither a success field of 1 nor the neighbouring
        // status 201 is enough.
        QTest::newRow("stock, success 1 without status 200") << false << Json {{"success", 1}};
        QTest::newRow("raw materials, status 201") << true << Json {{"status", 201}};
    }
    void aRefusalKeepsLinesAndChoice()
    {
        QFETCH(bool, recipe);
        QFETCH(Json, reply);
        const char *endpoint = recipe ? "add_recipe_purchase_order" : "add_item_purchase_order";
        bo->setReply(endpoint, Reply::json(reply));
        if (recipe) {
            RequestRawMaterialState *r = raw(u"supplier"_qs);
            QVERIFY(r);
            fillRaw(*r);
        } else {
            RequestStockState *r = stock(u"supplier"_qs);
            QVERIFY(r);
            fillStock(*r);
        }
        QVERIFY(pick(0));
        // After this the log should hold the refused submit and nothing else, which the total
        // count at the end checks: a refusal starts no new reads.
        bo->clearRequests();
        answer = EntryAnswer {u"yes"_qs, u"n"_qs};
        runTask(s->done());
        QCOMPARE(bo->requests(endpoint).size(), std::size_t(1));
        QCOMPARE(s->lineCount(), 2);
        QCOMPARE(choice->controlText(), u"Fresh Farms"_qs);
        QVERIFY(!ui->messages.contains(tr_("request_sent")));
        QCOMPARE(bo->requests().size(), std::size_t(1));
    }

    // The raw-material question's red button reads the same word in every language; the stock
    // screen's is translated.
    void theRedButtonInArabic()
    {
        // The language is loaded before the state is made; cleanup() puts English back, even after
        // a failed check.
        QVERIFY(AppLocalizations::load(u"ar"_qs));
        RequestRawMaterialState *r = raw(u"supplier"_qs);
        QVERIFY(r);
        QVERIFY(pick(0));
        fillRaw(*r);
        runTask(r->done());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).noLabel, u"Close"_qs);
        QCOMPARE(asked.at(0).message, tr_("req_raw_material_alert_msg"));
        // Comparing with tr_ alone would also pass if the Arabic text were missing and English
        // came back, so the text must differ from the English one too.
        QVERIFY(asked.at(0).message != AppLocalizations::of().translateEn(u"req_raw_material_alert_msg"_qs));

        // Opening the second state destroys the first, so r must not be used from here on. The new
        // state has its own choice and needs its own pick, while asked goes on growing and holds
        // this question at index 1.
        RequestStockState *st = stock(u"supplier"_qs);
        QVERIFY(st);
        QVERIFY(pick(0));
        fillStock(*st);
        runTask(st->done());
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(1).noLabel, tr_("txt_close"));
        QVERIFY(asked.at(1).noLabel != u"Close"_qs);
    }
};

// As the class with Q_OBJECT lives in this .cpp file, its moc output is included right after.
TAVIKORN_TEST_MAIN(TestRequestStock)
#include "tst_requeststock.moc"
