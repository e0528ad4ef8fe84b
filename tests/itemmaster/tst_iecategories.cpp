/*
 * Drives the category list and its form by taps in a window, against a fake back-office that
 * answers with set replies and records what it was sent. The replies are set before the list
 * opens, because opening it sends the first read. A tap on a row or on the add button brings up
 * the form, and its requests are then fetched from the fake by endpoint name. A second read of
 * get_cash_flow_category shows that the list loaded again after the form closed.
 */
#include "MasterListWindow.h"
#include "PlatformFakes.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "itemmaster/IECategoryList.h"
#include "itemmaster/IECategoryScreen.h"
#include "itemmaster/cuisineDishAPI.h"
#include "ui/controls/VelkoAddBtn.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/VelkoTextField.h"

#include <QToolButton>

using Reply = FakeBackOffice::Reply;

namespace {

// The order counts: row 0 is Milk with id 3 and row 1 is Tips with id 4, and the tests tap rows by
// position. openList waits for exactly two rows, so adding a category here means changing it too.
Json categories()
{
    return Json::array({{{"id", 3}, {"category_name", "Milk"}, {"status", "inactive"}},
        {{"id", 4}, {"category_name", "Tips"}, {"status", "active"}}});
}

// Looks at the first request alone. An empty result can mean no request or a request without
// fields, so callers also check the reply, a message or the request count.
std::vector<std::string> fieldsSent(FakeBackOffice &bo, const std::string &endpoint)
{
    const auto sent = bo.requests(endpoint);
    return sent.empty() ? std::vector<std::string>() : sent.front().fieldNames();
}

} // namespace

// The income and expense categories against the back-office: a bare read, writes without the
// outlet ids, the status each form opens with, and a reload after every close.
class TestIECategories : public QObject
{
    Q_OBJECT

    IECategoryList *openList(MasterListWindow &w)
    {
        // QVERIFY expands to a bare return and can't stand in a function that returns a pointer,
        // so a failure comes back as null and the caller checks it.
        auto *list = w.open<IECategoryList>(u"CashFlowCategory"_qs);
        if (!list)
            return nullptr;
        w.env.clock->advance(10);
        if (!QTest::qWaitFor([&] { return list->rows().size() == 2; }, 5000))
            return nullptr;
        return list;
    }

private slots:
    void theReadSendsNoFields_data()
    {
        // The codes are labels for the test to branch on: 101 cuts the network, 102 puts a 503
        // reply in place, and 200 leaves the good reply.
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("list") << 200 << QStringList();
        QTest::newRow("no network") << 101 << QStringList {tr_("api_no_net_msg")};
        QTest::newRow("failure") << 102 << QStringList {tr_("api_catch_error_msg")};
    }
    void theReadSendsNoFields()
    {
        QFETCH(int, code);
        QFETCH(QStringList, shown);
        MasterListWindow w;
        // With an outlet id stored, the check for an empty field list shows that the read leaves
        // it out, not that there was none to send.
        KeyConst::saveString("rest_id", "4");
        w.bo.setReply("get_cash_flow_category", Reply::json(categories()));
        if (code == 101)
            w.env.reachability->connected = false;
        if (code == 102)
            w.bo.setReply("get_cash_flow_category", Reply::raw("down", "text/html", 503));
        const Json reply = runTask(cuisineDishAPI::getCFCategory());
        // A failed read gives something other than an array, so it can be told from a list with no
        // categories.
        QCOMPARE(reply.is_array(), code == 200);
        QCOMPARE(w.hook.messages, shown);
        QCOMPARE(w.hook.progressShown, 0);
        if (code != 101)
            QVERIFY(fieldsSent(w.bo, "get_cash_flow_category").empty());
    }

    // An inactive category saved untouched goes back "active"; no write carries outlet ids.
    void writes_data()
    {
        QTest::addColumn<int>("row"); // -1: the add button
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<QString>("endpoint");
        // Compared in order: the update sends the same two fields as the add and then the id.
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("status");
        QTest::newRow("add") << -1 << false << "add_income_expense_category"
                             << QStringList {"category_name", "status"} << "active";
        QTest::newRow("add inactive") << -1 << true << "add_income_expense_category"
                                      << QStringList {"category_name", "status"} << "inactive";
        QTest::newRow("inactive, untouched") << 0 << false << "update_income_expense_category"
                                             << QStringList {"category_name", "status", "id"} << "active";
    }
    void writes()
    {
        QFETCH(int, row);
        QFETCH(bool, inactive);
        QFETCH(QString, endpoint);
        QFETCH(QStringList, fields);
        QFETCH(QString, status);
        MasterListWindow w;
        w.bo.setReply("get_cash_flow_category", Reply::json(categories()));
        const std::string sentTo = endpoint.toStdString();
        w.bo.setReply(sentTo, Reply::json({{"success", 1}, {"msg", "Saved"}}));
        IECategoryList *list = openList(w);
        QVERIFY(list);
        tapThroughWindow(row < 0 ? static_cast<QWidget *>(list->addButton()) : list->rows().at(row));
        auto *form = w.form<IECategoryScreen>();
        QVERIFY(form);
        standStillThen(form);
        QVERIFY(form->activeRadio()->isSelected());
        QVERIFY(!form->inactiveRadio()->isSelected());
        // A new category has no name yet, so the first attempt to save must stop at the field
        // error. The request check waits for settle, since a request still on its way would go
        // unseen.
        if (row < 0) {
            tapThroughWindow(form->doneIcon());
            settle();
            QCOMPARE(form->nameField()->error(), tr_("empty_category_name"));
            QVERIFY(w.bo.requests(sentTo).empty());
            typeIntoField(form->nameField(), u"Petty cash"_qs);
            standStillThen(form);
        }
        if (inactive) {
            tapThroughWindow(form->inactiveRadio());
            QVERIFY(form->inactiveRadio()->isSelected());
        }
        tapThroughWindow(form->saveButton());
        // The request may leave after the tap returns, hence the retry. A count of one also shows
        // that the refused attempt sent nothing.
        QTRY_COMPARE(w.bo.requests(sentTo).size(), size_t(1));
        QStringList sent;
        for (const std::string &f : fieldsSent(w.bo, sentTo))
            sent << QString::fromStdString(f);
        QCOMPARE(sent, fields);
        const auto request = w.bo.requests(sentTo).front();
        QCOMPARE(request.qfield("status"), status);
        if (row >= 0) {
            // The id came as the number 3 and goes back as text.
            QCOMPARE(request.qfield("id"), u"3"_qs);
            QCOMPARE(request.qfield("category_name"), u"Milk"_qs);
        }
        QTRY_VERIFY(!topDialog());
        // One read from opening the list and one from the form closing.
        QTRY_COMPARE(w.bo.requests("get_cash_flow_category").size(), size_t(2));
        QCOMPARE(w.hook.messages, QStringList {u"Saved"_qs});
    }

    void deleteSendsTheIdAlone()
    {
        MasterListWindow w;
        w.bo.setReply("get_cash_flow_category", Reply::json(categories()));
        w.bo.setReply("delete_income_expense_category", Reply::json({{"success", 1}}));
        IECategoryList *list = openList(w);
        QVERIFY(list);
        tapThroughWindow(list->rows().at(1));
        auto *form = w.form<IECategoryScreen>();
        QVERIFY(form);
        standStillThen(form);
        tapThroughWindow(static_cast<QWidget *>(form->deleteButton()));
        // The form is itself a dialog, so waiting for just some dialog would pass at once; the
        // wait is for one that holds a different part.
        QTRY_VERIFY(topDialog() && topDialog()->part() != form);
        QVERIFY(labelTextsOf(topDialog()->part()).join(u' ').contains(u"Tips"_qs));
        tapThroughWindow(buttonWithText(topDialog()->part(), tr_("txt_yes")));
        QTRY_COMPARE(w.bo.requests("delete_income_expense_category").size(), size_t(1));
        QCOMPARE(fieldsSent(w.bo, "delete_income_expense_category"), std::vector<std::string> {"id"});
        QCOMPARE(w.bo.requests("delete_income_expense_category").front().qfield("id"), u"4"_qs);
        QTRY_VERIFY(!topDialog());
    }

    // However a form closes, the list reads again.
    void everyCloseReloads_data()
    {
        QTest::addColumn<bool>("row");
        QTest::addColumn<bool>("outside");
        QTest::newRow("add, outside") << false << true;
        QTest::newRow("row, outside") << true << true;
        QTest::newRow("row, header close") << true << false;
    }
    void everyCloseReloads()
    {
        QFETCH(bool, row);
        QFETCH(bool, outside);
        MasterListWindow w;
        w.bo.setReply("get_cash_flow_category", Reply::json(categories()));
        IECategoryList *list = openList(w);
        QVERIFY(list);
        tapThroughWindow(row ? list->rows().first() : static_cast<QWidget *>(list->addButton()));
        auto *form = w.form<IECategoryScreen>();
        QVERIFY(form);
        standStillThen(form);
        // The point lies near the dialog's top left corner, away from the form.
        if (outside)
            tapThroughWindow(topDialog(), QPoint(2, 2));
        else
            tapThroughWindow(form->findChild<QToolButton *>(u"velkoClose"_qs));
        QTRY_VERIFY(!topDialog());
        // Nothing was saved, so the second read comes from the closing alone.
        QTRY_COMPARE(w.bo.requests("get_cash_flow_category").size(), size_t(2));
    }
};

TAVIKORN_TEST_MAIN(TestIECategories)

#include "tst_iecategories.moc"
