// The purchase-order list against the fake back-office and the fake clock: the start step, the
// status and the dates a search sends, what the body shows, and the detail beside the list.
#include "FakeClock.h"
#include "POFixtures.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/PODetailScreen.h"
#include "inventory/POListScreen.h"
#include "inventory/PORowDelegate.h"
#include "ui/alerts/NoInternetDialog.h"
#include "ui/controls/ListDetailFrame.h"
#include "ui/controls/VelkoButton.h"
#include "ui/dialogs/ChooseListDialog.h"
#include "ui/fields/VelkoIconField.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>

using Reply = FakeBackOffice::Reply;

class TestPOList : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;

    // The list after its start step and first read.
    POListScreen *openList(QSize size = {1280, 800}, int reads = 1)
    {
        if (!w->show(size))
            return nullptr;
        w->nav.pushNamed(u"POList"_qs);
        settle();
        auto *s = qobject_cast<POListScreen *>(w->nav.currentPage());
        if (!s || w->bo.count("po_list") != 0)
            return nullptr;
        w->env.clock->advance(POListState::startDelayMs);
        if (!QTest::qWaitFor([&] { return w->bo.count("po_list") == reads && !s->state().reading(); }))
            return nullptr;
        settle();
        return s;
    }
    void chooseStatus(POListScreen *s, int row)
    {
        tapThroughWindow(s->statusBar());
        auto *dlg = topDialogPart<ChooseListDialog>();
        QVERIFY(dlg);
        QListWidget *list = dlg->list();
        tapThroughWindow(list->viewport(), list->visualItemRect(list->item(row)).center());
        tapThroughWindow(dlg->findChild<QPushButton *>("chooseListSubmit"));
        settle();
    }
    void search(POListScreen *s, int reads)
    {
        tapThroughWindow(s->searchButton());
        QTRY_COMPARE(w->bo.count("po_list"), reads);
        QTRY_VERIFY(!s->state().reading());
        settle();
    }
    void tapRow(POListScreen *s, int row)
    {
        QListView *list = s->list();
        tapThroughWindow(list->viewport(), list->visualRect(list->model()->index(row, 0)).center());
    }
    // All orders listed, the dispatched one opened in the pane with its accept fields; nullptr
    // when it does not open so.
    PODetailScreen *openDispatched(POListScreen *s)
    {
        chooseStatus(s, 0);
        search(s, 2);
        tapRow(s, 1);
        w->env.clock->advance(POListScreen::paneDelayMs);
        auto *detail = qobject_cast<PODetailScreen *>(s->frame()->detail());
        if (!detail || !QTest::qWaitFor([detail] { return detail->acceptFields().size() == 2; }))
            return nullptr;
        return detail;
    }
    static QStringList numbers(POListScreen *s)
    {
        QStringList out;
        for (int i = 0; i < s->list()->model()->rowCount(); ++i)
            out << s->list()->model()->index(i, 0).data(POListModel::NumberRole).toString();
        return out;
    }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString(SettingKey::RestId, "4");
        KeyConst::saveString(SettingKey::RestUniqId, "R4");
        POFixtures::serve(w->bo, Json::array({POFixtures::pending(), POFixtures::dispatchedOrder()}));
    }
    void cleanup()
    {
        dismissAllDialogs();
        w.reset();
        AppLocalizations::load(u"en"_qs);
    }

    // Nothing is read at once; 10 ms later this month's pending orders.
    void firstReadIsThisMonthsPending()
    {
        POListScreen *s = openList();
        QVERIFY(s);
        const FakeBackOffice::Request r = w->bo.requests("po_list").back();
        QCOMPARE(r.fieldNames(),
            std::vector<std::string>({"restaurant_id", "rest_unique_id", "startdate", "enddate", "status"}));
        QCOMPARE(r.qfield("restaurant_id"), u"4"_qs);
        QCOMPARE(r.qfield("rest_unique_id"), u"R4"_qs);
        QCOMPARE(r.qfield("startdate"), u"2026-12-01"_qs);
        QCOMPARE(r.qfield("enddate"), u"2026-12-15"_qs);
        QCOMPARE(r.qfield("status"), u"1"_qs);
        QCOMPARE(s->statusChosen()->text(), u"Pending"_qs);
        QCOMPARE(s->startField()->lineEdit()->text(), u"01 December 2026"_qs);
        QCOMPARE(s->endField()->lineEdit()->text(), u"15 December 2026"_qs);
        QCOMPARE(numbers(s), QStringList({u"PO-0001"_qs, u"PO-0002"_qs}));
        // Statuses as staff read them, not as codes.
        QCOMPARE(s->list()->model()->index(1, 0).data(POListModel::StatusRole).toString(), tr_("txt_dispatched"));
        QVERIFY(!s->list()->model()->index(1, 0).data().toString().endsWith(u" 5"_qs));
        // The date fields show their texts from the start.
        QCOMPARE(s->startField()->lineEdit()->cursorPosition(), 0);
        QCOMPARE(w->hook.progressShown, 0);
    }

    void searchSendsTheChosenStatus_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("status");
        QTest::newRow("txt_all") << 0 << "all";
        QTest::newRow("txt_pending") << 1 << "1";
        QTest::newRow("txt_dispatched") << 2 << "5";
        QTest::newRow("partially_received") << 3 << "2";
        QTest::newRow("closed") << 4 << "3";
    }
    void searchSendsTheChosenStatus()
    {
        QFETCH(int, row);
        QFETCH(QString, status);
        POListScreen *s = openList();
        QVERIFY(s);
        chooseStatus(s, row);
        QCOMPARE(s->state().selectedStatus(), row);
        search(s, 2);
        QCOMPARE(w->bo.requests("po_list").back().qfield("status"), status);
    }

    // A status or a date takes effect at the search: the rows of the last read stay meanwhile.
    void aChoiceWaitsForTheSearch()
    {
        POListScreen *s = openList();
        QVERIFY(s);
        chooseStatus(s, 0);
        QCOMPARE(s->statusChosen()->text(), u"All"_qs);
        s->state().setStartDate(QDate(2026, 11, 20));
        settle();
        QCOMPARE(s->startField()->lineEdit()->text(), u"20 November 2026"_qs);
        QCOMPARE(numbers(s).size(), 2);
        QVERIFY(s->list()->isVisible());
        QCOMPARE(w->bo.count("po_list"), 1);
        w->bo.setReply("po_list", Reply::json(Json::array({POFixtures::pending()})));
        search(s, 2);
        const FakeBackOffice::Request r = w->bo.requests("po_list").back();
        QCOMPARE(r.qfield("status"), u"all"_qs);
        QCOMPARE(r.qfield("startdate"), u"2026-11-20"_qs);
        QCOMPARE(numbers(s), QStringList({u"PO-0001"_qs}));
    }

    // The closing dialog hands back nothing: the status stays.
    void closingTheChooserKeepsTheStatus()
    {
        POListScreen *s = openList();
        QVERIFY(s);
        tapThroughWindow(s->statusBar());
        auto *dlg = topDialogPart<ChooseListDialog>();
        QVERIFY(dlg);
        QCOMPARE(dlg->selected(), 1);
        tapThroughWindow(dlg->findChild<QPushButton *>("chooseListClose"));
        settle();
        QCOMPARE(s->state().selectedStatus(), 1);
        QCOMPARE(s->statusChosen()->text(), u"Pending"_qs);
    }

    // An empty list, or a map the service answers instead, shows the filters and nothing below.
    void noRowsShowOnlyTheFilters_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::newRow("an empty list") << Json::array();
        QTest::newRow("a refusal") << Json {{"success", 0}, {"message", "Not allowed"}};
    }
    void noRowsShowOnlyTheFilters()
    {
        QFETCH(Json, reply);
        w->bo.setReply("po_list", Reply::json(reply));
        POListScreen *s = openList();
        QVERIFY(s);
        QCOMPARE(s->bodyIndex(), 3);
        QVERIFY(s->statusBar()->isVisible());
        QVERIFY(s->startField()->isVisible() && s->endField()->isVisible());
        QVERIFY(s->searchButton()->isVisible());
        QVERIFY(!s->busy()->isVisible());
        QVERIFY(!s->list()->isVisible());
    }

    // Offline the whole body is the retry panel, and the retry reads the list with its filter.
    void noNetworkAndFailureReplaceTheBody()
    {
        w->env.reachability->connected = false;
        POListScreen *s = openList({1280, 800}, 0);
        QVERIFY(s);
        QCOMPARE(s->bodyIndex(), 1);
        QVERIFY(!s->statusBar()->isVisible());
        w->env.reachability->connected = true;
        tapThroughWindow(s->findChild<NoInternetDialog *>()->retryButton());
        QTRY_COMPARE(s->bodyIndex(), 3);
        QTRY_COMPARE(numbers(s).size(), 2);
        QCOMPARE(w->bo.requests("po_list").back().qfield("status"), u"1"_qs);

        w->bo.setReply("po_list", Reply::raw("<html>down</html>", "text/html", 500));
        search(s, 2);
        QCOMPARE(s->bodyIndex(), 2);
    }

    // Two labels with one text: the first row of the table decides.
    void twoLabelsOfOneTextTakeTheFirstStatus()
    {
        const QByteArray table = "{\"txt_all\":\"All\",\"txt_pending\":\"Pending\",\"txt_dispatched\":\"Done\","
                                 "\"partially_received\":\"Part\",\"closed\":\"Done\"}";
        QVERIFY(AppLocalizations::loadFromJson(u"en"_qs, table, table));
        QCOMPARE(POListState::statusOf(u"Done"_qs), u"5"_qs);
        QCOMPARE(POListState::statusOf(u"anything else"_qs), u"1"_qs);
        POListScreen *s = openList();
        QVERIFY(s);
        chooseStatus(s, 4);
        search(s, 2);
        QCOMPARE(w->bo.requests("po_list").back().qfield("status"), u"5"_qs);
    }

    // Each tap empties the pane; the tapped order's detail comes 100 ms later, read afresh, the
    // same order too.
    // The date fields show their whole day, year and all, in the list column of a landscape
    // screen as across a portrait one; where the column is too narrow for both side by side
    // they stand one under the other, and the longest month's name fits as well.
    void theDatesShowWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QDate>("start");
        for (const QSize size : {QSize(1024, 600), QSize(1280, 800), QSize(1366, 768), QSize(800, 1280)}) {
            const QByteArray turn = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
            QTest::newRow(turn + ", December") << size << QDate(2026, 12, 1);
            QTest::newRow(turn + ", September") << size << QDate(2026, 9, 30);
        }
    }
    void theDatesShowWhole()
    {
        QFETCH(QSize, size);
        QFETCH(QDate, start);
        POListScreen *s = openList(size);
        QVERIFY(s);
        s->state().setStartDate(start);
        settle();
        QCOMPARE(w->window.size(), size);
        for (VelkoIconField *field : {s->startField(), s->endField()}) {
            QVERIFY(field->lineEdit()->text().endsWith(u"2026"_qs));
            QVERIFY2(wholeTextShows(field->lineEdit()), qPrintable(field->lineEdit()->text()));
            QVERIFY(wholeInWindow(field));
        }
        QVERIFY(wholeInWindow(s->searchButton()));
        // A row's date and time show whole beside a short number: the ink of the top line
        // starts where the whole date would.
        const QModelIndex first = s->list()->model()->index(0, 0);
        const QRect row = s->list()->visualRect(first);
        const QImage shot = s->list()->viewport()->grab(row).toImage();
        const QFontMetrics fm(ColorHelper::font(PORowDelegate::fontSize));
        const QString date = first.data(POListModel::DateRole).toString();
        const int numberEnd = 16 + fm.horizontalAdvance(first.data(POListModel::NumberRole).toString()) + 4;
        const QColor paper = shot.pixelColor(shot.width() / 2, 2);
        int dateStart = -1;
        for (int x = numberEnd; x < shot.width() && dateStart < 0; ++x)
            for (int y = 10; y < 10 + fm.height() && dateStart < 0; ++y)
                if (shot.pixelColor(x, y) != paper)
                    dateStart = x;
        QVERIFY2(dateStart <= shot.width() - 16 - fm.horizontalAdvance(date) + 4,
            qPrintable(u"the date starts at %1 of %2"_qs.arg(dateStart).arg(shot.width())));
        saveScreenshot(&w->window, u"130-po-dates"_qs);
    }

    void landscapeTapsReplaceThePane()
    {
        POListScreen *s = openList();
        QVERIFY(s);
        QVERIFY(s->frame()->isLandscape());
        QVERIFY(!s->frame()->detail());
        tapRow(s, 0);
        QVERIFY(!s->frame()->detail());
        w->env.clock->advance(POListScreen::paneDelayMs);
        QPointer<QWidget> first = s->frame()->detail();
        auto *detail = qobject_cast<PODetailScreen *>(first.data());
        QVERIFY(detail);
        QCOMPARE(w->nav.currentPage(), s);
        QTRY_COMPARE(detail->pageIndex(), 1);
        QCOMPARE(detail->numberLabel()->text(), u"PO-0001"_qs);
        QVERIFY(!detail->appBar()->isVisible());

        tapRow(s, 1);
        QVERIFY(!s->frame()->detail());
        w->env.clock->advance(POListScreen::paneDelayMs - 1);
        QVERIFY(!s->frame()->detail());
        w->env.clock->advance(1);
        detail = qobject_cast<PODetailScreen *>(s->frame()->detail());
        QVERIFY(detail);
        QTRY_COMPARE(detail->numberLabel()->text(), u"PO-0002"_qs);
        settle();
        QVERIFY(!first);

        const int reads = w->bo.count("po_detail");
        QPointer<QWidget> second = detail;
        tapRow(s, 1);
        w->env.clock->advance(POListScreen::paneDelayMs);
        QTRY_COMPARE(w->bo.count("po_detail"), reads + 1);
        QVERIFY(s->frame()->detail() && s->frame()->detail() != second.data());
        QCOMPARE(w->bo.requests("po_detail").back().qfield("purchase_order_id"), u"2"_qs);
        QTRY_COMPARE(qobject_cast<PODetailScreen *>(s->frame()->detail())->acceptFields().size(), 2);
        saveScreenshot(&w->window, u"130-po-list-landscape"_qs);
    }

    // An acceptance in the pane reads the list again with the filter as it stands; the pane stays.
    void acceptanceInThePaneReadsTheListAgain()
    {
        POListScreen *s = openList();
        QVERIFY(s);
        PODetailScreen *detail = openDispatched(s);
        QVERIFY(detail);
        for (VelkoTextField *f : detail->acceptFields())
            QTest::keyClicks(f->lineEdit(), u"5"_qs);
        tapThroughWindow(detail->acceptButton());
        QTRY_COMPARE(w->bo.count("accept_po_items"), 1);
        QTRY_COMPARE(w->bo.count("po_list"), 3);
        QCOMPARE(w->bo.requests("po_list").back().qfield("status"), u"all"_qs);
        QCOMPARE(s->frame()->detail(), detail);
    }

    // An acceptance whose reply was lost: the order read again tells. Taken, the list beside is read
    // again as after any acceptance and shows the new status; not taken, it is not.
    void aLostAcceptanceReplyIsToldByTheOrder_data()
    {
        QTest::addColumn<bool>("taken");
        QTest::newRow("taken") << true;
        QTest::newRow("not taken") << false;
    }
    void aLostAcceptanceReplyIsToldByTheOrder()
    {
        QFETCH(bool, taken);
        POListScreen *s = openList();
        QVERIFY(s);
        PODetailScreen *detail = openDispatched(s);
        QVERIFY(detail);
        // What the service holds once the acceptance is in, or as before it.
        if (taken) {
            Json closed = POFixtures::dispatchedOrder();
            closed["status"] = "3";
            closed["show_accept_btn"] = "no";
            POFixtures::serve(w->bo, Json::array({POFixtures::pending(), closed}));
        }
        w->bo.enqueue("accept_po_items", Reply::dropped());
        for (VelkoTextField *f : detail->acceptFields())
            QTest::keyClicks(f->lineEdit(), u"5"_qs);
        const int detailReads = w->bo.count("po_detail");
        tapThroughWindow(detail->acceptButton());
        QTRY_COMPARE(w->bo.count("po_detail"), detailReads + 1);
        const QString said = tr_(taken ? "stock_result_saved" : "stock_result_not_saved");
        QTRY_VERIFY(w->hook.messages.contains(said));
        if (!taken) {
            QCOMPARE(w->bo.count("po_list"), 2);
            return;
        }
        QTRY_COMPARE(w->bo.count("po_list"), 3);
        QTRY_COMPARE(s->list()->model()->index(1, 0).data(POListModel::StatusRole).toString(), tr_("closed"));
    }

    // In portrait the order opens as its own page; an acceptance there reads no list.
    void portraitOpensThePage()
    {
        POListScreen *s = openList({800, 1280});
        QVERIFY(s);
        QVERIFY(!s->frame()->isLandscape());
        tapRow(s, 1);
        settle();
        QCOMPARE(w->nav.currentRouteName(), u"PODetail"_qs);
        auto *detail = qobject_cast<PODetailScreen *>(w->nav.currentPage());
        QVERIFY(detail);
        QTRY_COMPARE(detail->acceptFields().size(), 2);
        QVERIFY(detail->appBar()->isVisible());
        for (VelkoTextField *f : detail->acceptFields())
            QTest::keyClicks(f->lineEdit(), u"5"_qs);
        tapThroughWindow(detail->acceptButton());
        QTRY_COMPARE(w->bo.count("accept_po_items"), 1);
        QTRY_COMPARE(w->bo.count("po_detail"), 2);
        QCOMPARE(w->bo.count("po_list"), 1);
        QTest::keyClick(detail, Qt::Key_Escape);
        settle();
        QCOMPARE(w->nav.currentPage(), s);
        QCOMPARE(w->bo.count("po_list"), 1);
    }
};

TAVIKORN_TEST_MAIN(TestPOList)
#include "tst_polist.moc"
