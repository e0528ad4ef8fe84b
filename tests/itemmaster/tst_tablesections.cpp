/*
 * Drives the list of tables and sections by taps in a window whose back-office is a fake. A test
 * scripts the get_alltables reply before it opens the list, because opening starts the first read;
 * it then taps, waits, and looks at the recorded requests, the collected messages and the widgets.
 * openList and openForm are the shared way in: one waits for the two table rows, the other for the
 * section fetch that a table form makes after a delay. Replies, clock, reachability and message
 * hook all hang off the MasterListWindow that each test creates for itself.
 */
#include "MasterListWindow.h"
#include "PlatformFakes.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/api_service.h"
#include "itemmaster/CustomListDialog.h"
#include "itemmaster/MasterListScreen.h"
#include "itemmaster/SectionScreen.h"
#include "itemmaster/TableFormScreen.h"
#include "itemmaster/TableList.h"
#include "ui/controls/VelkoAddBtn.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;

namespace {

// Order matters: a new table is expected to get row 0, and a tap on chooser row 2 is expected to
// give "Private Dining". The ids are numbers here, while the form's chosen section and the sent
// fields are compared as text such as "1".
Json sections()
{
    return Json::array({{{"id", 1}, {"name", "Ground Floor"}}, {{"id", 2}, {"name", "Terrace"}},
        {{"id", 3}, {"name", "Private Dining"}}});
}

// T2 has a section_id but no section_name. Its list row therefore has just one label, while its
// form can still show "Terrace" by matching id 2 against sections(). openList waits for exactly
// two rows, so another table here would make it time out.
Json tables()
{
    return Json::array({{{"id", 11}, {"name", "T1"}, {"section_id", 1}, {"section_name", "Ground Floor"}},
        {{"id", 12}, {"name", "T2"}, {"section_id", 2}}});
}

// visualItemRect answers in viewport coordinates, so the tap is aimed at the viewport and not at
// the list widget around it. The row has to exist.
void tapRow(QListWidget *list, int row)
{
    tapThroughWindow(list->viewport(), list->visualItemRect(list->item(row)).center());
    settle();
}

} // namespace

// Tables and sections against the back-office: the section a table form offers and sends, the
// chooser, the outlet ids each request carries, and what the two views show and reload.
class TestTableSections : public QObject
{
    Q_OBJECT

    TableList *openList(MasterListWindow &w)
    {
        // Rows arrive with the reply, not with the window, so the list is handed out once both
        // tables are there. A reply with another number of tables ends in null after 5 seconds,
        // which callers catch with QVERIFY(list).
        auto *list = w.open<TableList>(u"TableList"_qs);
        if (list && !QTest::qWaitFor([&] { return int(list->tablesView()->rows().size()) == 2; }, 5000))
            return nullptr;
        return list;
    }

    // The form of a row (-1: the add button), its sections asked for and answered.
    TableFormScreen *openForm(MasterListWindow &w, TableList *list, int row)
    {
        MasterListScreen *view = list->tablesView();
        // The cast gives both branches of the conditional one pointer type. A row index has to lie
        // within the rows already loaded.
        tapThroughWindow(row < 0 ? static_cast<QWidget *>(view->addButton()) : view->rows().at(row));
        TableFormScreen *form = w.form<TableFormScreen>();
        if (!form)
            return nullptr;
        // Counted before the clock moves, so the wait below looks for one further request however
        // many were made earlier.
        const size_t asked = w.bo.requests("get_all_section").size();
        // The form asks for its sections once this delay has passed on the fake clock. Without the
        // step the clock stands still and the wait below runs out.
        w.env.clock->advance(TableFormState::FETCH_DELAY_MS);
        // The request being recorded does not mean that its reply was handled. Waiting for
        // progressDepth to fall back to 0 as well keeps callers from reading the section field too
        // early.
        if (!QTest::qWaitFor(
                [&] { return w.bo.requests("get_all_section").size() == asked + 1 && w.hook.progressDepth == 0; }, 5000))
            return nullptr;
        settle();
        return form;
    }

private slots:
    void rowsShowTheSectionNameWhenSent()
    {
        MasterListWindow w;
        w.bo.setReply("get_alltables", Reply::json(tables()));
        TableList *list = openList(w);
        QVERIFY(list);
        // The second label comes from section_name alone. T2 has section_id 2, but no section list
        // is read here to look the name up in, so just "T2" is shown.
        QCOMPARE(labelTextsOf(list->tablesView()->rows().at(0)), (QStringList {"T1", "Ground Floor"}));
        QCOMPARE(labelTextsOf(list->tablesView()->rows().at(1)), QStringList {"T2"});
        // The button names the view it leads to, not the one on screen.
        QCOMPARE(list->switchButton()->text(), u"Sections"_qs);
        // Vectors compare element by element, so this fixes the order of the fields as well as
        // their names.
        QCOMPARE(w.fieldsOf("get_alltables"), (std::vector<std::string> {"restaurant_id", "rest_unique_id"}));
    }

    // A new table is offered the reply's first section; saving at once sends its id.
    void aNewTableGetsTheFirstSection()
    {
        MasterListWindow w;
        w.bo.setReply("get_alltables", Reply::json(tables()));
        w.bo.setReply("get_all_section", Reply::json(sections()));
        w.bo.setReply("add_table", Reply::json({{"success", 1}, {"msg", "Table added"}}));
        TableList *list = openList(w);
        QVERIFY(list);
        TableFormScreen *form = openForm(w, list, -1);
        QVERIFY(form);
        // The count runs from the creation of the window, so 1 stands for the section fetch and
        // also says that reading the tables showed no progress.
        QCOMPARE(w.hook.progressShown, 1);
        QCOMPARE(form->sectionField()->lineEdit()->text(), u"Ground Floor"_qs);
        standStillThen(form);
        // The first save is made with an empty name. It puts an error on the field, sends nothing
        // and leaves the form open for the second try.
        tapThroughWindow(form->saveButton());
        settle();
        QCOMPARE(form->nameField()->error(), tr_("empty_table_name"));
        QVERIFY(w.bo.requests("add_table").empty());
        typeIntoField(form->nameField(), u"T9"_qs);
        standStillThen(form);
        tapThroughWindow(form->saveButton());
        // The request may arrive after the tap has returned. The front() calls below need it to be
        // there, so the test waits for it first.
        QTRY_COMPARE(w.bo.requests("add_table").size(), size_t(1));
        QCOMPARE(w.fieldsOf("add_table"), (std::vector<std::string> {"restaurant_id", "rest_unique_id", "name", "section_id"}));
        // The section field was not touched, and what goes out is the id behind "Ground Floor", 1,
        // not its name.
        QCOMPARE(w.bo.requests("add_table").front().qfield("section_id"), u"1"_qs);
        QCOMPARE(w.bo.requests("add_table").front().qfield("name"), u"T9"_qs);
        // A successful save closes the form, and the close reads the tables again: openList caused
        // request 1, this one is request 2.
        QTRY_VERIFY(!topDialog());
        QTRY_COMPARE(w.bo.requests("get_alltables").size(), size_t(2));
        QCOMPARE(w.hook.messages, QStringList {u"Table added"_qs});
    }

    // The chooser always opens on its first row; a tap only selects, "btn_submit" chooses.
    void theChooserStartsOnTheFirstRow()
    {
        MasterListWindow w;
        w.bo.setReply("get_alltables", Reply::json(tables()));
        w.bo.setReply("get_all_section", Reply::json(sections()));
        TableList *list = openList(w);
        QVERIFY(list);
        TableFormScreen *form = openForm(w, list, -1);
        QVERIFY(form);
        standStillThen(form);
        tapThroughWindow(form->sectionField());
        QTRY_VERIFY(topDialogPart<CustomListDialog>());
        auto *chooser = topDialogPart<CustomListDialog>();
        // selected() is a row index, not a section id: row 0 holds id 1 and row 2 holds id 3.
        QCOMPARE(chooser->selected(), 0);
        QCOMPARE(chooser->list()->count(), 3);
        tapRow(chooser->list(), 2);
        QCOMPARE(chooser->selected(), 2);
        // The same chooser is still on top, so the tap on a row did not close it.
        QCOMPARE(topDialogPart<CustomListDialog>(), chooser);
        tapThroughWindow(chooser->submitButton());
        QTRY_COMPARE(topDialogPart<TableFormScreen>(), form);
        QCOMPARE(form->sectionField()->lineEdit()->text(), u"Private Dining"_qs);

        // "Private Dining" is the current choice now, yet the chooser opens on row 0 again.
        // Submitting without a tap therefore changes the choice back to id 1.
        tapThroughWindow(form->sectionField());
        QTRY_VERIFY(topDialogPart<CustomListDialog>());
        // Looked up again instead of reusing the earlier pointer, since a second opening may bring
        // a new object.
        chooser = topDialogPart<CustomListDialog>();
        QCOMPARE(chooser->selected(), 0);
        tapThroughWindow(chooser->submitButton());
        QTRY_COMPARE(topDialogPart<TableFormScreen>(), form);
        QCOMPARE(form->state().chosen()->id, u"1"_qs);

        // Its close changes nothing.
        tapThroughWindow(form->sectionField());
        QTRY_VERIFY(topDialogPart<CustomListDialog>());
        chooser = topDialogPart<CustomListDialog>();
        // Row 1 is "Terrace", id 2. If closing counted as choosing, the check below would find "2"
        // instead of "1".
        tapRow(chooser->list(), 1);
        tapThroughWindow(chooser->closeButton());
        QTRY_COMPARE(topDialogPart<TableFormScreen>(), form);
        QCOMPARE(form->state().chosen()->id, u"1"_qs);
        dismissAllDialogs();
    }

    // An existing table keeps the section its "section_id" names; none named, nothing is sent.
    void anExistingTableKeepsItsSection_data()
    {
        // The row number picks the table: row 0 has its section changed below to one that is not
        // in the list, row 1 keeps section 2. An empty field and an unsent save belong together.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("sent");
        QTest::newRow("section 2") << 1 << "Terrace" << true;
        QTest::newRow("no such section") << 0 << "" << false;
    }
    void anExistingTableKeepsItsSection()
    {
        QFETCH(int, row);
        QFETCH(QString, shown);
        QFETCH(bool, sent);
        MasterListWindow w;
        Json listed = tables();
        // No section has id 9, so the form of T1 finds no match. It leaves the field empty: it
        // does not fall back to the first section, as a new table does, nor does it show the
        // section_name "Ground Floor" still in the data.
        listed[0]["section_id"] = 9;
        w.bo.setReply("get_alltables", Reply::json(listed));
        w.bo.setReply("get_all_section", Reply::json(sections()));
        w.bo.setReply("update_table", Reply::json({{"success", 1}, {"msg", "Table updated"}}));
        TableList *list = openList(w);
        QVERIFY(list);
        TableFormScreen *form = openForm(w, list, row);
        QVERIFY(form);
        QCOMPARE(form->sectionField()->lineEdit()->text(), shown);
        standStillThen(form);
        // For an existing table a tap on the section field opens no chooser; the form itself is
        // still the top dialog afterwards.
        tapThroughWindow(form->sectionField());
        settle();
        QCOMPARE(topDialogPart<TableFormScreen>(), form);
        tapThroughWindow(form->saveButton());
        // Without a chosen section the save stops before the request, shows its message and keeps
        // the form open. The checks further down need a recorded request, hence the early return.
        if (!sent) {
            settle();
            QCOMPARE(w.hook.messages, QStringList {tr_("txt_add_section_first")});
            QVERIFY(w.bo.requests("update_table").empty());
            QCOMPARE(topDialogPart<TableFormScreen>(), form);
            dismissAllDialogs();
            return;
        }
        QTRY_COMPARE(w.bo.requests("update_table").size(), size_t(1));
        // An update has the fields of add_table with the id between name and section_id.
        QCOMPARE(w.fieldsOf("update_table"),
            (std::vector<std::string> {"restaurant_id", "rest_unique_id", "name", "id", "section_id"}));
        const auto request = w.bo.requests("update_table").front();
        // Row 1 is T2. Nothing was edited, so its own id 12, name and section 2 go back as they
        // were read.
        QCOMPARE(request.qfield("id"), u"12"_qs);
        QCOMPARE(request.qfield("name"), u"T2"_qs);
        QCOMPARE(request.qfield("section_id"), u"2"_qs);
        QTRY_VERIFY(!topDialog());
    }

    // An outlet without sections: a new table is not sent.
    void noSectionsNoNewTable()
    {
        MasterListWindow w;
        w.bo.setReply("get_alltables", Reply::json(tables()));
        // An empty array is still a good reply, so the form stays open, unlike after a failed
        // fetch. There is just no first section to offer.
        w.bo.setReply("get_all_section", Reply::json(Json::array()));
        TableList *list = openList(w);
        QVERIFY(list);
        TableFormScreen *form = openForm(w, list, -1);
        QVERIFY(form);
        // A name is typed so that the check for an empty name cannot be what stops the save.
        typeIntoField(form->nameField(), u"T9"_qs);
        standStillThen(form);
        tapThroughWindow(form->doneIcon());
        settle();
        QCOMPARE(w.hook.messages, QStringList {tr_("txt_add_section_first")});
        QVERIFY(w.bo.requests("add_table").empty());
        dismissAllDialogs();
    }

    // Deleting goes through a question that names the table. The yes button is followed by a
    // single request with the outlet ids and the table's id, but neither its name nor its section.
    void deleteSendsTheId()
    {
        MasterListWindow w;
        w.bo.setReply("get_alltables", Reply::json(tables()));
        w.bo.setReply("get_all_section", Reply::json(sections()));
        w.bo.setReply("delete_table", Reply::json({{"success", 1}}));
        TableList *list = openList(w);
        QVERIFY(list);
        TableFormScreen *form = openForm(w, list, 0);
        QVERIFY(form);
        standStillThen(form);
        tapThroughWindow(static_cast<QWidget *>(form->deleteButton()));
        // Until the question appears the form is the top dialog, so waiting for just any dialog
        // would succeed at once and look for the button in the wrong one.
        QTRY_VERIFY(topDialog() && topDialog()->part() != form);
        QVERIFY(labelTextsOf(topDialog()->part()).join(u' ').contains(u"T1"_qs));
        tapThroughWindow(buttonWithText(topDialog()->part(), tr_("txt_yes")));
        QTRY_COMPARE(w.bo.requests("delete_table").size(), size_t(1));
        QCOMPARE(w.fieldsOf("delete_table"), (std::vector<std::string> {"restaurant_id", "rest_unique_id", "id"}));
        QCOMPARE(w.bo.requests("delete_table").front().qfield("id"), u"11"_qs);
        // Nothing may be left on top: the question and the form below it both have to close.
        QTRY_VERIFY(!topDialog());
    }

    // No section list when the form opens: its text, the form closes, the tables read again.
    void theFormClosesWithoutSections_data()
    {
        // The code selects how the section fetch is made to fail: 101 cuts the network, 102
        // scripts a 503 with an HTML body. The message is the text expected for each.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no network") << 101 << tr_("api_no_net_msg");
        QTest::newRow("failure") << 102 << tr_("api_catch_error_msg");
    }
    void theFormClosesWithoutSections()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        MasterListWindow w;
        w.bo.setReply("get_alltables", Reply::json(tables()));
        if (code == 102)
            w.bo.setReply("get_all_section", Reply::raw("down", "text/html", 503));
        TableList *list = openList(w);
        QVERIFY(list);
        // openForm does not fit here, as it hands back a form that is still open with its sections
        // answered, while this form is expected to go away.
        tapThroughWindow(list->tablesView()->addButton());
        QVERIFY(w.form<TableFormScreen>());
        // Cut after the form has opened and before the clock moves. The first read of the tables
        // has succeeded by then, so the section fetch and the reload after it are what meet the
        // missing network.
        if (code == 101)
            w.env.reachability->connected = false;
        w.env.clock->advance(TableFormState::FETCH_DELAY_MS);
        QTRY_VERIFY(!topDialog());
        QCOMPARE(w.hook.messages, QStringList {message});
        // A failed fetch has to take its progress down too, or the window would stay busy after
        // the form is gone.
        QCOMPARE(w.hook.progressDepth, 0);
        // The tables read again; without network that read finds none: the panel.
        if (code == 101) {
            QTRY_COMPARE(list->tablesView()->state().body(), MasterListState::Body::NoNetwork);
            // Without network the second read does not reach the back-office, so the one request
            // from openList remains the count.
            QCOMPARE(w.bo.requests("get_alltables").size(), size_t(1));
        } else {
            QTRY_COMPARE(w.bo.requests("get_alltables").size(), size_t(2));
        }
    }

    // A reload that fails keeps the tables of the last list; the view shows them while it loads.
    void aFailedReloadKeepsTheTables()
    {
        MasterListWindow w;
        w.bo.setReply("get_alltables", Reply::json(tables()));
        TableList *list = openList(w);
        QVERIFY(list);
        MasterListScreen *view = list->tablesView();
        // The delayed reply leaves a time in which the reload is still pending, so the checks
        // right after load() see the view before the failure arrives.
        w.bo.setReply("get_alltables", Reply::raw("down", "text/html", 503).after(200));
        view->state().load();
        // Checked without waiting. The body stays at Rows and does not turn to Busy, because there
        // are rows from the earlier load to show.
        QCOMPARE(view->state().body(), MasterListState::Body::Rows);
        QCOMPARE(int(view->rows().size()), 2);
        QTRY_COMPARE(w.bo.requests("get_alltables").size(), size_t(2));
        // An arrived request says nothing yet about its reply. Unchanged rows prove something only
        // after the 503 has replaced the earlier good reply in the state.
        QTRY_VERIFY(view->state().reply() && api_service::isFailure(*view->state().reply()));
        settle();
        QCOMPARE(int(view->rows().size()), 2);
        QCOMPARE(view->state().body(), MasterListState::Body::Rows);
        // A failed reload of the list is silent, whereas the form's failed section fetch shows a
        // message.
        QVERIFY(w.hook.messages.isEmpty());
    }

    // Sections: no rest_unique_id in their writes; a closed form reads them again; the switch goes
    // back and reads the tables.
    void sectionWrites_data()
    {
        // One form serves both writes. The add button leads to add_section, a tap on a row to
        // update_section, which sends the id after the name.
        QTest::addColumn<bool>("row");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("add") << false << "add_section" << QStringList {"restaurant_id", "name"};
        QTest::newRow("rename") << true << "update_section" << QStringList {"restaurant_id", "name", "id"};
    }
    void sectionWrites()
    {
        QFETCH(bool, row);
        QFETCH(QString, endpoint);
        QFETCH(QStringList, fields);
        MasterListWindow w;
        w.bo.setReply("get_alltables", Reply::json(tables()));
        w.bo.setReply("get_all_section", Reply::json(::sections()));
        w.bo.setReply(endpoint.toStdString(), Reply::json({{"success", 1}, {"msg", "Saved"}}));
        TableList *list = openList(w);
        QVERIFY(list);
        tapThroughWindow(list->switchButton());
        QVERIFY(!list->showingTables());
        QTRY_COMPARE(int(list->sectionsView()->rows().size()), 3);
        QCOMPARE(list->switchButton()->text(), tr_("table"));
        MasterListScreen *view = list->sectionsView();
        // Row 1 is "Terrace", which is why the rename is expected to send id 2.
        tapThroughWindow(row ? view->rows().at(1) : static_cast<QWidget *>(view->addButton()));
        auto *form = w.form<SectionScreen>();
        QVERIFY(form);
        // The section form offers no way to delete, neither when adding nor when renaming: both
        // accessors give null.
        QVERIFY(!form->deleteIcon());
        QVERIFY(!form->deleteButton());
        QCOMPARE(form->saveButton()->text(), tr_(row ? "txt_update" : "txt_add"));
        standStillThen(form);
        // Emptying the field brings adding and renaming to the same start. Saving then marks the
        // field and leaves the form open.
        typeIntoField(form->nameField(), QString());
        tapThroughWindow(form->doneIcon());
        settle();
        QCOMPARE(form->nameField()->error(), tr_("empty_value"));
        typeIntoField(form->nameField(), u"Rooftop"_qs);
        standStillThen(form);
        tapThroughWindow(form->doneIcon());
        const std::string sentTo = endpoint.toStdString();
        QTRY_COMPARE(w.bo.requests(sentTo).size(), size_t(1));
        // The recorded names are std::string and the data column is a QStringList, so they are
        // converted before the comparison.
        QStringList sentFields;
        for (const std::string &f : w.fieldsOf(sentTo))
            sentFields << QString::fromStdString(f);
        QCOMPARE(sentFields, fields);
        if (row)
            QCOMPARE(w.bo.requests(sentTo).front().qfield("id"), u"2"_qs);
        QTRY_VERIFY(!topDialog());
        // The switch to the sections caused read 1, the closing form read 2.
        QTRY_COMPARE(w.bo.requests("get_all_section").size(), size_t(2));
        tapThroughWindow(list->switchButton());
        QVERIFY(list->showingTables());
        QTRY_COMPARE(w.bo.requests("get_alltables").size(), size_t(2));
        // The other view's rows stay while it loads again.
        QCOMPARE(int(list->tablesView()->rows().size()), 2);
    }

    // Any close of a form reloads its view, and that view only.
    void closingAFormReloadsItsView_data()
    {
        QTest::addColumn<bool>("tablesView");
        QTest::addColumn<bool>("row");
        QTest::newRow("table add") << true << false;
        QTest::newRow("table row") << true << true;
        QTest::newRow("section add") << false << false;
        QTest::newRow("section row") << false << true;
    }
    void closingAFormReloadsItsView()
    {
        QFETCH(bool, tablesView);
        QFETCH(bool, row);
        MasterListWindow w;
        w.bo.setReply("get_alltables", Reply::json(tables()));
        w.bo.setReply("get_all_section", Reply::json(::sections()));
        TableList *list = openList(w);
        QVERIFY(list);
        if (!tablesView) {
            tapThroughWindow(list->switchButton());
            QTRY_COMPARE(int(list->sectionsView()->rows().size()), 3);
        }
        // currentView follows the switch, so the steps from here on are the same for tables and
        // sections.
        MasterListScreen *view = list->currentView();
        tapThroughWindow(row ? view->rows().first() : static_cast<QWidget *>(view->addButton()));
        QTRY_VERIFY(topDialog());
        // A table form fetches sections after this delay. Letting that finish first keeps its
        // get_all_section request out of the counts taken below, where it would look like a reload
        // of the wrong view.
        w.env.clock->advance(TableFormState::FETCH_DELAY_MS);
        QTRY_VERIFY(w.hook.progressDepth == 0);
        settle();
        const size_t tableReads = w.bo.requests("get_alltables").size();
        const size_t sectionReads = w.bo.requests("get_all_section").size();
        // A tap at (2, 2) of the dialog closes the form without using its buttons, so the reload
        // cannot come from a save.
        tapThroughWindow(topDialog(), QPoint(2, 2));
        QTRY_VERIFY(!topDialog());
        if (tablesView)
            QTRY_COMPARE(w.bo.requests("get_alltables").size(), tableReads + 1);
        else
            QTRY_COMPARE(w.bo.requests("get_all_section").size(), sectionReads + 1);
        // The wait above ends as soon as the expected read arrives. Settling once more and
        // comparing both counts shows that no second read followed and that the other view stayed
        // quiet.
        settle();
        QCOMPARE(w.bo.requests("get_alltables").size(), tableReads + (tablesView ? 1 : 0));
        QCOMPARE(w.bo.requests("get_all_section").size(), sectionReads + (tablesView ? 0 : 1));
    }

    // No network at the first sections load: the panel; its retry shows the spinner until the reply.
    void theSectionsRetryShowsTheSpinner()
    {
        MasterListWindow w;
        w.bo.setReply("get_alltables", Reply::json(tables()));
        TableList *list = openList(w);
        QVERIFY(list);
        // Cut after the tables have loaded; the switch below starts the first load of the
        // sections, which then has no earlier rows to fall back on.
        w.env.reachability->connected = false;
        tapThroughWindow(list->switchButton());
        QTRY_COMPARE(list->sectionsView()->state().body(), MasterListState::Body::NoNetwork);
        w.env.reachability->connected = true;
        // Scripted before the retry, with a delay that holds the reply back while the busy state
        // is checked.
        w.bo.setReply("get_all_section", Reply::json(::sections()).after(200));
        list->sectionsView()->state().retry();
        // With no rows from an earlier load the view turns to Busy, unlike the reload in
        // aFailedReloadKeepsTheTables, which stays at Rows.
        QCOMPARE(list->sectionsView()->state().body(), MasterListState::Body::Busy);
        QTRY_COMPARE(list->sectionsView()->state().body(), MasterListState::Body::Rows);
        QCOMPARE(int(list->sectionsView()->rows().size()), 3);
        // The panel is the only notice of the missing network; no message is added to it.
        QVERIFY(w.hook.messages.isEmpty());
    }

    // Saves a picture of each view. The checks here cover the arrival of the rows, not the look of
    // the pictures.
    void screenshots()
    {
        MasterListWindow w;
        w.bo.setReply("get_alltables", Reply::json(tables()));
        w.bo.setReply("get_all_section", Reply::json(::sections()));
        TableList *list = openList(w);
        QVERIFY(list);
        settle();
        saveScreenshot(&w.window, u"114-tables"_qs);
        tapThroughWindow(list->switchButton());
        QTRY_COMPARE(int(list->sectionsView()->rows().size()), 3);
        settle();
        saveScreenshot(&w.window, u"114-sections"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestTableSections)

#include "tst_tablesections.moc"
