// The add recipe stock screen's state against the fake back-office: its question, its two posts
// and what each success keeps.
#include "EntryFixtures.h"
#include "FakeBackOffice.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/AddEntryState.h"

#include <QObject>
#include <memory>

using Reply = FakeBackOffice::Reply;
using Body = EntryStateBase::Body;
using namespace EntryFixtures;

namespace {

// Keeps the order of arrival, so a test can check the sequence of requests as well as their
// number.
std::vector<std::string> recipeEndpoints(const FakeBackOffice &bo)
{
    std::vector<std::string> out;
    for (const FakeBackOffice::Request &r : bo.requests())
        out.push_back(r.endpoint);
    return out;
}

} // namespace

// Holds one screen state with its dialogs replaced by prepared answers. A test adjusts the
// replies, calls open, punches lines, sets answer and runs done, then looks at the questions asked
// and the requests sent.
class TestAddRecipe : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<RecordingUiHook> ui;
    std::unique_ptr<FakeBackOffice> bo;
    std::unique_ptr<AddRecipeState> s;
    // One entry per question, written as message|no label|note, with "-" in the last place when no
    // note is offered.
    QStringList asked;
    // Empty stands for a question closed without an answer.
    std::optional<EntryAnswer> answer;
    int pickerOpened = 0;
    // Empty stands for a picker closed without a choice.
    std::optional<int> pickIndex;

    bool quiet()
    {
        // All three conditions are needed, because the supplier list is read after the recipe
        // reply and may still be on its way. The result is false after ten seconds, so callers
        // must check it.
        return QTest::qWaitFor([this] { return s->hasReply() && !s->reading() && !s->suppliers().loading(); }, 10000);
    }
    bool open()
    {
        s = std::make_unique<AddRecipeState>();
        // The dialogs are replaced before load is called, so no question or picker can reach a
        // real window.
        s->dialogs.confirm = [this](QString message, QString noLabel, bool withNote) {
            asked << message + u'|' + noLabel + u'|' + (withNote ? u"note"_qs : u"-"_qs);
            return answerNow(answer);
        };
        s->suppliers().setPicker([this](Json list) {
            ++pickerOpened;
            std::optional<Json> picked;
            // An index beyond the list counts as no choice and does not throw.
            if (pickIndex && *pickIndex < int(list.size()))
                picked = list.at(*pickIndex);
            return answerNow(picked);
        });
        s->load();
        return quiet();
    }
    bool pick(int index)
    {
        pickIndex = index;
        runTask(s->suppliers().tap());
        // Cleared at once, so a later tap that was not prepared picks nothing.
        pickIndex.reset();
        // Tells whether a supplier is chosen now, which would also be true for an earlier choice;
        // tests that care whether the picker opened compare pickerOpened.
        return s->suppliers().chosen().has_value();
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        ui = std::make_unique<RecordingUiHook>();
        bo = std::make_unique<FakeBackOffice>();
        QVERIFY(bo->start());
        env->writeInstallation({"backoffice/base_url=" + bo->baseUrl()});
        // These three values come back in the expected request bodies, so they must be changed
        // together.
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        KeyConst::saveString(SettingKey::RestUniqId, u"R4"_qs);
        KeyConst::saveString(SettingKey::RestaurantAddress, u"12 Lake Road"_qs);
        bo->setReply("get_recipe_item", Reply::json(recipes()));
        bo->setReply("get_supplier_list", Reply::json(suppliers()));
        // The two posts report success under different keys, `success` here and `status` for the
        // purchase order.
        bo->setReply("purchase_recipe_item", Reply::json({{"success", 200}, {"message", "Saved"}}));
        bo->setReply("add_recipe_purchase_order", Reply::json({{"status", 200}, {"message", "Saved"}}));
        // Qt Test runs all cases on one object, so leftovers from the previous case have to be
        // cleared by hand.
        asked.clear();
        answer.reset();
        pickerOpened = 0;
        pickIndex.reset();
    }
    void cleanup()
    {
        // The state goes first, while the fakes it talks to still exist; the environment goes
        // last.
        s.reset();
        bo.reset();
        ui.reset();
        env.reset();
    }

    void aMapReplyLeavesAnEmptyLayout()
    {
        // An object where a list is expected counts as a reply without items, not as a failed
        // read.
        bo->setReply("get_recipe_item", Reply::json({{"message", "No recipe items"}}));
        QVERIFY(open());
        QCOMPARE(s->body(), Body::Empty);
        QCOMPARE(s->catalogue().size(), 0);
        // Loaded after any reply, without a picker.
        QCOMPARE(bo->requests("get_supplier_list").size(), std::size_t(1));
        QCOMPARE(pickerOpened, 0);
    }

    // The recipe screen offers the note only with a pick from a loaded list.
    void confirmation_data()
    {
        QTest::addColumn<Json>("supplierReply");
        QTest::addColumn<bool>("pickFirst");
        QTest::addColumn<QString>("expected");
        // The plain question is expected in three of the four rows; only a loaded list with nobody
        // picked asks about the supplier instead.
        const QString plain = tr_("add_recipe_stock_alert_msg") + u'|' + tr_("txt_no");
        QTest::newRow("no suppliers") << Json::array() << false << plain + u"|-"_qs;
        QTest::newRow("suppliers, none picked")
            << suppliers() << false
            << tr_("add_stock_select_supplier_alert_msg") + u'|' + tr_("no_complete") + u"|-"_qs;
        QTest::newRow("a pick") << suppliers() << true << plain + u"|note"_qs;
        // An object is not a supplier list, so the list stays unloaded and the screen does not ask
        // for a choice the user could not make.
        QTest::newRow("list not loaded") << Json {{"success", 101}} << false << plain + u"|-"_qs;
    }
    void confirmation()
    {
        QFETCH(Json, supplierReply);
        QFETCH(bool, pickFirst);
        QFETCH(QString, expected);
        bo->setReply("get_supplier_list", Reply::json(supplierReply));
        QVERIFY(open());
        if (pickFirst)
            QVERIFY(pick(0));
        s->punch(recipeLine(1, u"2"_qs, u"2026-12-15"_qs, u"25"_qs));
        // The answer is still empty here, so done stops after asking and no purchase is posted.
        runTask(s->done());
        QCOMPARE(asked, QStringList {expected});
        QVERIFY(bo->requests("purchase_recipe_item").empty());
    }

    // A pick made while the list is not loaded posts with the supplier, but with no note to offer.
    void aPickWithTheListUnloaded()
    {
        QVERIFY(open());
        QVERIFY(pick(1));
        // The reload fails after the pick, which leaves a chosen supplier beside an unloaded list.
        bo->setReply("get_supplier_list", Reply::json({{"success", 102}}));
        runTask(s->suppliers().load(false));
        QVERIFY(!s->suppliers().loaded());
        s->punch(recipeLine(1, u"2"_qs, u"2026-12-15"_qs, u"25"_qs));
        answer = EntryAnswer {u"yes"_qs, QString()};
        runTask(s->done());
        QCOMPARE(asked, QStringList {tr_("add_recipe_stock_alert_msg") + u'|' + tr_("txt_no") + u"|-"_qs});
        const auto sent = bo->requests("add_recipe_purchase_order");
        QCOMPARE(sent.size(), std::size_t(1));
        QCOMPARE(sent.at(0).json->value("supplier_id", ""), "12");
        // The "?" default would show if the key were absent, so this proves that an empty note is
        // sent.
        QCOMPARE(sent.at(0).json->value("notes", "?"), "");
    }

    void bodies_data()
    {
        QTest::addColumn<bool>("withSupplier");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<Json>("body");
        // Four punched lines become three. Flour 1 at "25" and 2 at "25.0" have the same date and
        // an equal price, so they join as "3.0" in the first one's place and keep its price text.
        // Flour at 40 stays apart, and Sugar's empty price is sent as "0". A quantity that was not
        // joined keeps its text "1".
        const Json lines = Json::array({
            {{"recipe_item_id", "1"}, {"quantity", "3.0"}, {"purchase_date", "2026-12-15"}, {"price", "25"},
                {"stock_comment", ""}},
            {{"recipe_item_id", "1"}, {"quantity", "1"}, {"purchase_date", "2026-12-15"}, {"price", "40"},
                {"stock_comment", ""}},
            {{"recipe_item_id", "2"}, {"quantity", "1"}, {"purchase_date", "2026-12-14"}, {"price", "0"},
                {"stock_comment", ""}},
        });
        QTest::newRow("a purchase") << false << u"purchase_recipe_item"_qs
                                    << Json {{"restaurant_id", "4"}, {"rest_unique_id", "R4"},
                                           {"recipe_stock_purchase", lines}};
        QTest::newRow("a purchase order")
            << true << u"add_recipe_purchase_order"_qs
            << Json {{"restaurant_id", "4"}, {"rest_unique_id", "R4"}, {"recipe_stock_purchase", lines},
                   {"purchase_date", "2026-12-15"}, {"notes", "by noon"}, {"shipping_address", "12 Lake Road"},
                   {"supplier_id", "11"}, {"status", "3"}};
    }
    void bodies()
    {
        QFETCH(bool, withSupplier);
        QFETCH(QString, endpoint);
        QFETCH(Json, body);
        QVERIFY(open());
        if (withSupplier)
            QVERIFY(pick(0));
        s->punch(recipeLine(1, u"1"_qs, u"2026-12-15"_qs, u"25"_qs));
        s->punch(recipeLine(1, u"1"_qs, u"2026-12-15"_qs, u"40"_qs));
        s->punch(recipeLine(1, u"2"_qs, u"2026-12-15"_qs, u"25.0"_qs));
        s->punch(recipeLine(2, u"1"_qs, u"2026-12-14"_qs, QString()));
        // With suppliers loaded and none picked, "no" is the answer that completes a plain
        // purchase; with a pick, "yes" sends the order. The note is given in both rows but appears
        // only in the order's body.
        answer = EntryAnswer {withSupplier ? u"yes"_qs : u"no"_qs, u"by noon"_qs};
        runTask(s->done());
        const auto sent = bo->requests(endpoint.toStdString());
        QCOMPARE(sent.size(), std::size_t(1));
        // Compared as text, so a failure prints both bodies.
        QCOMPARE(QString::fromStdString(sent.at(0).json->dump()), QString::fromStdString(body.dump()));
    }

    // purchase_recipe_item says done with `success` 200 only.
    void purchaseReplies_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<bool>("done");
        QTest::newRow("success 200") << Json {{"success", 200}} << true;
        QTest::newRow("status 200 alone") << Json {{"status", 200}, {"message", "ok"}} << false;
        QTest::newRow("success 1") << Json {{"success", 1}} << false;
    }
    void purchaseReplies()
    {
        QFETCH(Json, reply);
        QFETCH(bool, done);
        bo->setReply("purchase_recipe_item", Reply::json(reply));
        // Without suppliers the plain question is asked, and there "yes" posts the purchase.
        bo->setReply("get_supplier_list", Reply::json(Json::array()));
        QVERIFY(open());
        s->punch(recipeLine(1, u"2"_qs, u"2026-12-15"_qs, u"25"_qs));
        // Drops the requests made while opening, so the list below starts with the post.
        bo->clearRequests();
        answer = EntryAnswer {u"yes"_qs, QString()};
        runTask(s->done());
        QVERIFY(quiet());
        // Lines are cleared only on success; after a refusal they stay, so the user can try again.
        QCOMPARE(s->lines().isEmpty(), done);
        // A success reads the recipe list and then the suppliers again, while a refusal is
        // followed by no request.
        const std::vector<std::string> expected = done
            ? std::vector<std::string> {"purchase_recipe_item", "get_recipe_item", "get_supplier_list"}
            : std::vector<std::string> {"purchase_recipe_item"};
        QCOMPARE(recipeEndpoints(*bo), expected);
        QCOMPARE(ui->messages.contains(tr_("recipe_stock_added")), done);
    }

    // After a purchase order nothing is read again: the list stays, the next tap opens the picker.
    void aPurchaseOrderKeepsTheList()
    {
        QVERIFY(open());
        QVERIFY(pick(0));
        s->punch(recipeLine(1, u"2"_qs, u"2026-12-15"_qs, u"25"_qs));
        bo->clearRequests();
        answer = EntryAnswer {u"yes"_qs, u"n"_qs};
        runTask(s->done());
        QVERIFY(quiet());
        QCOMPARE(recipeEndpoints(*bo), std::vector<std::string> {"add_recipe_purchase_order"});
        QVERIFY(s->lines().isEmpty());
        // The choice is gone but the list is still loaded, so the control shows its prompt again.
        QCOMPARE(s->suppliers().controlText(), tr_("select_supplier"));
        QVERIFY(s->suppliers().loaded());
        const int before = pickerOpened;
        QVERIFY(pick(1));
        QCOMPARE(pickerOpened, before + 1);
        // The second pick used the list already held; a reload would have added a
        // get_supplier_list request here.
        QCOMPARE(recipeEndpoints(*bo), std::vector<std::string> {"add_recipe_purchase_order"});
    }
};

TAVIKORN_TEST_MAIN(TestAddRecipe)
#include "tst_addrecipe.moc"
