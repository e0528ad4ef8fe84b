// The purchase-order detail against the fake back-office: the read-only lines, the accept form
// typed by real key clicks (digits only, never above what was dispatched), what an acceptance
// sends and what each reply does.
#include "POFixtures.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "inventory/PODetailScreen.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>

using Reply = FakeBackOffice::Reply;

namespace {

// Keys come in the order Json holds them. acceptanceBody relies on that: accepted_date is expected
// third, where sorted keys would put it first.
QStringList keysOf(const Json &o)
{
    QStringList keys;
    for (auto it = o.begin(); it != o.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

} // namespace

// A test opens the page, types and taps, then reads the outcome off three places: the page, the
// back-office's request counts and the hook's record of spinners and messages. The window is new
// for each case, so counts start from nothing.
class TestPODetail : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;

    // The detail of order 2 as its own page, once its order (and its dispatched lines) are in.
    PODetailScreen *openDetail(QSize size = {800, 1280}, const char *id = "2")
    {
        if (!w->show(size))
            return nullptr;
        w->nav.pushNamed(u"PODetail"_qs, QString::fromLatin1(id));
        settle();
        auto *s = qobject_cast<PODetailScreen *>(w->nav.currentPage());
        // Page 0 is the busy one and 1 the order. A wait that runs out gives null instead of a
        // page half loaded, so callers check for it first.
        if (!s || !QTest::qWaitFor([s] { return s->pageIndex() == 1; }))
            return nullptr;
        // An order to accept needs a second read, for the dispatched lines. The fields stand only
        // after it, so the spinner has to be gone before a test touches them.
        if (s->state().showsAcceptForm() && !QTest::qWaitFor([this] { return w->hook.progressDepth == 0; }))
            return nullptr;
        settle();
        return s;
    }
    // The accepted quantities typed key by key, then the accept button tapped.
    void typeInto(PODetailScreen *s, const QStringList &typed)
    {
        // Runs over the texts, not the fields: a shorter list leaves the remaining fields empty,
        // and a longer one would index past the end.
        for (int i = 0; i < typed.size(); ++i) {
            QLineEdit *edit = s->acceptFields().at(i)->lineEdit();
            tapThroughWindow(edit);
            // Single keys, so that the field's filter and its limit act after every one of them,
            // as they would for a user.
            QTest::keyClicks(edit, typed.at(i));
        }
    }
    void typeAndAccept(PODetailScreen *s, const QStringList &typed)
    {
        typeInto(s, typed);
        tapThroughWindow(s->acceptButton());
    }
    // The body of the latest acceptance, null if it was no JSON. Wait for the request's count
    // first: back() needs at least one.
    Json sentBody() const { return w->bo.requests("accept_po_items").back().json.value_or(Json()); }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString(SettingKey::RestId, "4");
        KeyConst::saveString(SettingKey::RestUniqId, "R4");
        // pending() is opened as order 1 and dispatchedOrder() as order 2, the default of
        // openDetail. A test that needs another order calls serve again before it opens the page.
        POFixtures::serve(w->bo, Json::array({POFixtures::pending(), POFixtures::dispatchedOrder()}));
    }
    void cleanup() { w.reset(); }

    // Anything but "yes" shows the order's lines read only, without an accept button.
    void readOnlyLines_data()
    {
        QTest::addColumn<QString>("showAccept"); // "<null>", "<missing>"
        QTest::newRow("no") << "no";
        QTest::newRow("Yes in capitals") << "YES";
        QTest::newRow("null") << "<null>";
        QTest::newRow("missing") << "<missing>";
    }
    void readOnlyLines()
    {
        QFETCH(QString, showAccept);
        Json order = POFixtures::dispatchedOrder();
        // The bracketed texts stand for states a text column cannot hold: the key taken out, or
        // present with null.
        if (showAccept == u"<missing>"_qs)
            order.erase("show_accept_btn");
        else if (showAccept == u"<null>"_qs)
            order["show_accept_btn"] = nullptr;
        else
            order["show_accept_btn"] = JsonText::toStd(showAccept);
        POFixtures::serve(w->bo, Json::array({order}));
        PODetailScreen *s = openDetail();
        QVERIFY(s);
        QVERIFY(s->linesPart()->isVisible());
        QVERIFY(!s->acceptForm()->isVisible());
        QVERIFY(!s->acceptButton()->isVisible());
        // The dispatched lines are asked for only where there is a form to fill.
        QCOMPARE(w->bo.count("po_dispatch_data"), 0);
        QCOMPARE(s->numberLabel()->text(), u"PO-0002"_qs);
        QCOMPARE(s->dateLabel()->text(), u"Order date:2026-12-12"_qs);
        QAbstractItemModel *m = s->lineList()->model();
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->index(0, 0).data(POLinesModel::NameRole).toString(), u"Basmati Rice"_qs);
        QCOMPARE(m->index(0, 0).data(POLinesModel::QtyRole).toString(), u"25"_qs);
        QCOMPARE(m->index(0, 0).data(POLinesModel::PriceRole).toString(), PrintFormat::setFormat(u"90"_qs));
        QCOMPARE(m->index(0, 0).data(POLinesModel::TotalRole).toString(), PrintFormat::setFormat(u"2250.0"_qs));
        const FakeBackOffice::Request r = w->bo.requests("po_detail").back();
        QCOMPARE(r.fieldNames(), std::vector<std::string>({"restaurant_id", "rest_unique_id", "purchase_order_id"}));
        QCOMPARE(r.qfield("purchase_order_id"), u"2"_qs);
    }

    // A received order shows what came (25 of 25, 5 of 10) and what that cost, not what was ordered
    // (the service keeps the ordered total of 420.00 on the sugar).
    void aReceivedOrderShowsWhatCame()
    {
        Json order = POFixtures::dispatchedOrder();
        order["show_accept_btn"] = "no";
        order["status"] = "2";
        order["received"] = "1";
        order["purchase_details"][0]["received_qty"] = "25";
        order["purchase_details"][1]["received_qty"] = "5";
        POFixtures::serve(w->bo, Json::array({order}));
        PODetailScreen *s = openDetail();
        QVERIFY(s);
        QAbstractItemModel *m = s->lineList()->model();
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->index(0, 0).data(POLinesModel::QtyRole).toString(), u"25"_qs);
        QCOMPARE(m->index(1, 0).data(POLinesModel::QtyRole).toString(), u"5"_qs);
        // 25 at 90 make 2250; for the sugar 5 at 42 make 210, half of the 420 it was ordered for.
        QCOMPARE(m->index(0, 0).data(POLinesModel::TotalRole).toString(), PrintFormat::money(2250));
        QCOMPARE(m->index(1, 0).data(POLinesModel::TotalRole).toString(), PrintFormat::money(210));
        QCOMPARE(m->index(1, 0).data(POLinesModel::PriceRole).toString(), PrintFormat::setFormat(u"42"_qs));
    }

    void noLineList_data()
    {
        QTest::addColumn<Json>("lines");
        QTest::newRow("missing") << Json();
        QTest::newRow("empty") << Json::array();
    }
    void noLineList()
    {
        QFETCH(Json, lines);
        Json order = POFixtures::pending();
        if (lines.is_null())
            order.erase("purchase_details");
        else
            order["purchase_details"] = lines;
        POFixtures::serve(w->bo, Json::array({order}));
        PODetailScreen *s = openDetail({800, 1280}, "1");
        QVERIFY(s);
        // No list and an empty list stay apart in the order, though both show no rows.
        QCOMPARE(s->state().order()->purchaseDetails.has_value(), !lines.is_null());
        QCOMPARE(s->lineList()->model()->rowCount(), 0);
    }

    // Typed key by key: digits only, and never above the dispatched quantity; the amount follows.
    void typedQuantities_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("amount"); // of the 10 dispatched at 90
        QTest::addColumn<QString>("rejected");
        // After 1 the second key makes 12, above the 10 dispatched, so the field falls back to 10
        // and the amount is 10 at 90.
        QTest::newRow("above the dispatched") << "12"
                                              << "10" << 900.0 << "0";
        QTest::newRow("within it") << "7"
                                   << "7" << 630.0 << "3";
        // The text stays 07 in the field and in the request, while the amount and the rejected 3
        // are worked out from 7.
        QTest::newRow("a leading zero goes as typed") << "07"
                                                      << "07" << 630.0 << "3";
        QTest::newRow("a minus cannot be typed") << "-3"
                                                 << "3" << 270.0 << "7";
        // The point is dropped, so the keys make 2 and then 25, which is cut to the 10 dispatched:
        // 900.0 and nothing rejected.
        QTest::newRow("a point cannot be typed") << "2.5"
                                                 << "10" << 900.0 << "0";
        QTest::newRow("zero") << "0"
                              << "0" << 0.0 << "10";
    }
    void typedQuantities()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(double, amount);
        QFETCH(QString, rejected);
        PODetailScreen *s = openDetail();
        QVERIFY(s);
        QCOMPARE(s->acceptFields().size(), 2);
        QCOMPARE(s->amountLabel(0)->text(), PrintFormat::money(0));
        // The second field gets its whole 8, as one empty field would keep the acceptance from
        // going out.
        typeInto(s, {keys, u"8"_qs});
        QCOMPARE(s->acceptFields().at(0)->text(), shown);
        QCOMPARE(s->amountLabel(0)->text(), PrintFormat::money(amount));
        tapThroughWindow(s->acceptButton());
        QTRY_COMPARE(w->bo.count("accept_po_items"), 1);
        const Json line = sentBody().at("stock_dispatch").at(0);
        // Compared as text; as numbers 07 and 7 would be the same.
        QCOMPARE(JsonText::fromStd(line.value("accepted_qty", "")), shown);
        QCOMPARE(JsonText::fromStd(line.value("rejected_qty", "")), rejected);
    }

    // What goes out: the keys in order, every value a text, today's date, one line per dispatch.
    void acceptanceBody()
    {
        PODetailScreen *s = openDetail();
        QVERIFY(s);
        // Columns of a line: name, price, ordered quantity, dispatched quantity, unit. The limit
        // for typing is the dispatched 10, not the ordered 25.
        QCOMPARE(s->cell(0, 0)->text(), u"Basmati Rice"_qs);
        QCOMPARE(s->cell(0, 1)->text(), PrintFormat::setFormat(u"90"_qs));
        QCOMPARE(s->cell(0, 2)->text(), u"25"_qs);
        QCOMPARE(s->cell(0, 3)->text(), u"10"_qs);
        QCOMPARE(s->cell(0, 4)->text(), u"kg"_qs);
        typeAndAccept(s, {u"10"_qs, u"6"_qs});
        QTRY_COMPARE(w->bo.count("accept_po_items"), 1);
        const Json body = sentBody();
        QCOMPARE(keysOf(body),
            QStringList({u"restaurant_id"_qs, u"purchase_order_id"_qs, u"accepted_date"_qs, u"stock_dispatch"_qs}));
        QCOMPARE(body.at("restaurant_id"), Json("4"));
        QCOMPARE(body.at("purchase_order_id"), Json("2"));
        QCOMPARE(body.at("accepted_date"), Json("2026-12-15"));
        // What is not accepted goes out as rejected: 10 - 10 = 0 and 8 - 6 = 2. The lines keep the
        // order of the fields.
        const Json expected = Json::array({{{"id", "2"}, {"item_id", "201"}, {"accepted_qty", "10"}, {"rejected_qty", "0"}},
            {{"id", "3"}, {"item_id", "202"}, {"accepted_qty", "6"}, {"rejected_qty", "2"}}});
        QCOMPARE(body.at("stock_dispatch"), expected);
        QCOMPARE(keysOf(body.at("stock_dispatch").at(0)),
            QStringList({u"id"_qs, u"item_id"_qs, u"accepted_qty"_qs, u"rejected_qty"_qs}));
        const FakeBackOffice::Request r = w->bo.requests("accept_po_items").back();
        QCOMPARE(r.header("content-type"), std::string("application/json"));
    }

    // An empty field says so under it; nothing is sent.
    void anEmptyFieldSendsNothing()
    {
        PODetailScreen *s = openDetail();
        QVERIFY(s);
        // One text for two fields leaves the second empty.
        typeAndAccept(s, {u"5"_qs});
        // Nothing is expected to happen, and a QTRY on a count of 0 would pass at once; pending
        // events have to run first.
        settle();
        QCOMPARE(s->acceptFields().at(0)->error(), QString());
        QCOMPARE(s->acceptFields().at(1)->error(), tr_("empty_qty"));
        QCOMPARE(w->bo.count("accept_po_items"), 0);
    }

    // The lines are read under the spinner; a failed read leaves nothing to accept, and the
    // button does nothing rather than send an empty acceptance.
    void aFailedDispatchReadLeavesAcceptInactive_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("failure") << false;
        QTest::newRow("no network") << true;
    }
    void aFailedDispatchReadLeavesAcceptInactive()
    {
        QFETCH(bool, offline);
        w->bo.setReply("po_dispatch_data", Reply::raw("<html>down</html>", "text/html", 500));
        if (offline)
            w->bo.setHandler("po_detail", [this](const FakeBackOffice::Request &) {
                // The order comes in; the network goes before the lines are asked for.
                w->env.reachability->connected = false;
                return Reply::json(POFixtures::dispatchedOrder());
            });
        PODetailScreen *s = openDetail();
        QVERIFY(s);
        // Shown once and back to 0: the failed read must also take its spinner down.
        QCOMPARE(w->hook.progressShown, 1);
        QCOMPARE(w->hook.progressDepth, 0);
        QVERIFY(s->acceptForm()->isVisible());
        QCOMPARE(s->acceptFields().size(), 0);
        QVERIFY(!s->acceptButton()->isEnabled());
        // Both calls go past the disabled button, so the refusal to send an acceptance without
        // lines has to lie in the code behind it.
        s->accept();
        runTask(s->state().accept());
        settle();
        QCOMPARE(w->bo.count("accept_po_items"), 0);
    }

    // A failed acceptance keeps what was typed, to send again; each reply has its message.
    void aFailedAcceptanceKeepsTheQuantities_data()
    {
        QTest::addColumn<Json>("reply"); // null: the network is gone
        QTest::addColumn<QString>("message");
        // A message starting with api_ is a key to translate; the others are compared as they
        // stand, and an empty one means that no message appears.
        QTest::newRow("no network") << Json() << "api_no_net_msg";
        QTest::newRow("refused with a message") << Json {{"success", 0}, {"message", "Already accepted"}}
                                                << "Already accepted";
        QTest::newRow("refused with a null message") << Json {{"success", 0}, {"message", nullptr}} << "";
        // A reply without success is handled as a failure, and its message is not shown.
        QTest::newRow("a map without success") << Json {{"message", "Stock saved"}} << "";
    }
    void aFailedAcceptanceKeepsTheQuantities()
    {
        QFETCH(Json, reply);
        QFETCH(QString, message);
        if (reply.is_string())
            w->bo.setReply("accept_po_items", Reply::raw("<html>down</html>", "text/html", 500));
        else if (!reply.is_null())
            w->bo.setReply("accept_po_items", Reply::json(reply));
        PODetailScreen *s = openDetail();
        QVERIFY(s);
        const int detailReads = w->bo.count("po_detail");
        // 4 lies below both dispatched quantities, 10 and 8, so the limit leaves it as typed.
        for (int i = 0; i < 2; ++i)
            QTest::keyClicks(s->acceptFields().at(i)->lineEdit(), u"4"_qs);
        // Cut only now, because opening the page needs the network for its two reads.
        if (reply.is_null())
            w->env.reachability->connected = false;
        // The count is taken before the tap. Depth is 0 at that point, so waiting for it alone
        // would end before the acceptance began; the spinner must first be seen to come up.
        const int shown = w->hook.progressShown;
        tapThroughWindow(s->acceptButton());
        QTRY_COMPARE(w->hook.progressShown, shown + 1);
        QTRY_COMPARE(w->hook.progressDepth, 0);
        settle();
        const QString expected = message.startsWith(u"api_"_qs) ? AppLocalizations::of().translate(message) : message;
        QCOMPARE(w->hook.messages, expected.isEmpty() ? QStringList() : QStringList({expected}));
        QCOMPARE(s->acceptFields().at(0)->text(), u"4"_qs);
        QCOMPARE(s->acceptFields().at(1)->text(), u"4"_qs);
        QVERIFY(s->acceptButton()->isEnabled());
        // Unlike an acceptance without an answer, a failed one does not read the order again.
        QCOMPARE(w->bo.count("po_detail"), detailReads);
    }

    // No answer: it may have been taken. Only that is said, the order is read again first, and
    // nothing is accepted again until that read came.
    void anUnsureAcceptanceReadsTheOrderFirst()
    {
        PODetailScreen *s = openDetail();
        QVERIFY(s);
        const int detailReads = w->bo.count("po_detail");
        w->bo.setReply("accept_po_items", Reply::dropped());
        // Set only after the page has opened, so the first read succeeds and the one after the
        // acceptance fails.
        w->bo.setReply("po_detail", Reply::json({{"success", 102}}));
        typeAndAccept(s, {u"4"_qs, u"4"_qs});
        QTRY_COMPARE(w->bo.count("po_detail"), detailReads + 1);
        QTRY_COMPARE(w->hook.progressDepth, 0);
        settle();
        // One message in all; the failed read adds none of its own.
        QCOMPARE(w->hook.messages, QStringList {tr_("stock_result_unknown")});
        // The read failed: the order may stand accepted, so accept stays held.
        QVERIFY(!s->acceptButton()->isEnabled());
        // The tap lands on a held button, and the count stays at the one acceptance already sent.
        tapThroughWindow(s->acceptButton());
        settle();
        QCOMPARE(w->bo.count("accept_po_items"), 1);
    }

    // Taken: the order is read again and, while it still waits, its lines too, the fields empty.
    void anAcceptanceReadsTheOrderAgain()
    {
        PODetailScreen *s = openDetail();
        QVERIFY(s);
        // A QPointer turns null when its object is deleted, which shows that the fields are built
        // anew and not just emptied.
        QPointer<VelkoTextField> old = s->acceptFields().at(0);
        typeAndAccept(s, {u"9"_qs, u"8"_qs});
        // One read from opening the page and one after the acceptance. The served order still says
        // yes, so its lines are read a second time too.
        QTRY_COMPARE(w->bo.count("po_detail"), 2);
        QTRY_COMPARE(w->bo.count("po_dispatch_data"), 2);
        QTRY_COMPARE(w->hook.progressDepth, 0);
        settle();
        QVERIFY(!old);
        QCOMPARE(s->acceptFields().size(), 2);
        QCOMPARE(s->acceptFields().at(0)->text(), QString());
        QVERIFY(w->hook.messages.isEmpty());

        // Closed now: the read-only lines.
        Json closed = POFixtures::dispatchedOrder();
        closed["show_accept_btn"] = "no";
        closed["status"] = "3";
        // Replaced only after the first acceptance, so that the second one's read finds the order
        // closed. The handler holds its own copy of closed.
        w->bo.setHandler("po_detail", [closed](const FakeBackOffice::Request &) { return Reply::json(closed); });
        typeAndAccept(s, {u"1"_qs, u"1"_qs});
        QTRY_COMPARE(w->bo.count("po_detail"), 3);
        QTRY_VERIFY(s->linesPart()->isVisible());
        QCOMPARE(w->bo.count("po_dispatch_data"), 2);
    }

    // The service's quantities that are no whole number show as sent, unclamped; nothing is
    // accepted on them. A missing ordered quantity leaves its column empty.
    void quantitiesThatAreNoWholeNumber_data()
    {
        QTest::addColumn<Json>("qty"); // null: the key is missing
        QTest::newRow("a fraction") << Json("8.5");
        QTest::newRow("no number") << Json("eight");
        QTest::newRow("missing") << Json();
    }
    void quantitiesThatAreNoWholeNumber()
    {
        QFETCH(Json, qty);
        Json lines = POFixtures::dispatchLines();
        // Without main_qty the ordered column, cell 2, is empty in each case; qty feeds the
        // dispatched column, cell 3.
        lines[1].erase("main_qty");
        if (qty.is_null())
            lines[1].erase("qty");
        else
            lines[1]["qty"] = qty;
        POFixtures::serve(w->bo, Json::array({POFixtures::dispatchedOrder()}), lines);
        PODetailScreen *s = openDetail();
        QVERIFY(s);
        QCOMPARE(s->cell(1, 2)->text(), QString());
        QCOMPARE(s->cell(1, 3)->text(), qty.is_null() ? QString() : JsonText::fromStd(qty.get<std::string>()));
        // The first line is in order with 5 of 10, so what stops the acceptance is the second. Its
        // 12 stays although 8.5 was sent, since there is no whole number to limit it by.
        typeAndAccept(s, {u"5"_qs, u"12"_qs});
        QCOMPARE(s->acceptFields().at(1)->text(), u"12"_qs);
        settle();
        QCOMPARE(w->bo.count("accept_po_items"), 0);
        // The user gets the general error text, and only once.
        QCOMPARE(w->hook.messages, QStringList({KeyConst::apiCatchErrorMsg()}));
    }

    // A "10.0" dispatched is a whole number: the clamp writes it as digits.
    void aWholeNumberWithAPoint()
    {
        Json lines = POFixtures::dispatchLines();
        lines[0]["qty"] = "10.0";
        POFixtures::serve(w->bo, Json::array({POFixtures::dispatchedOrder()}), lines);
        PODetailScreen *s = openDetail();
        QVERIFY(s);
        // 99 is above 10, and the field then shows 10 and not 10.0. Rejected follows from the same
        // value: 10 - 10 = 0.
        typeInto(s, {u"99"_qs, u"1"_qs});
        QCOMPARE(s->acceptFields().at(0)->text(), u"10"_qs);
        tapThroughWindow(s->acceptButton());
        QTRY_COMPARE(w->bo.count("accept_po_items"), 1);
        QCOMPARE(sentBody().at("stock_dispatch").at(0).at("rejected_qty"), Json("0"));
    }

    void clampRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("dispatched"); // "<none>": not sent
        QTest::addColumn<QString>("kept");
        QTest::newRow("empty") << "" << "10" << "";
        QTest::newRow("equal") << "10" << "10" << "10";
        QTest::newRow("above") << "11" << "10" << "10";
        // Twenty digits exceed a 64-bit integer. The text must still count as above the limit, not
        // as unreadable and left alone.
        QTest::newRow("too many digits for a number") << "99999999999999999999" << "10" << "10";
        QTest::newRow("no whole dispatch") << "12" << "8.5" << "12";
        QTest::newRow("none dispatched") << "12" << "<none>" << "12";
        // A dispatch below zero sets no limit; otherwise the field would be set to -2, which
        // cannot be typed.
        QTest::newRow("a negative dispatch") << "12" << "-2" << "12";
    }
    void clampRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, dispatched);
        QFETCH(QString, kept);
        const OptText qty = dispatched == u"<none>"_qs ? OptText() : OptText(dispatched);
        QCOMPARE(PODetailState::clamped(typed, qty), kept);
    }

    // The app bar with its way back only in portrait.
    void appBarInPortraitOnly()
    {
        PODetailScreen *s = openDetail({1280, 800});
        QVERIFY(s);
        QVERIFY(!s->appBar()->isVisible());
        // The same page is resized while open: the bar has to follow the window, not just the size
        // at opening. The resize arrives as an event, hence the QTRY.
        w->window.resize(800, 1280);
        QTRY_VERIFY(s->appBar()->isVisible());
        saveScreenshot(&w->window, u"130-po-accept-form"_qs);
    }

    // A failed read of the order shows nothing: the busy page stays.
    void aFailedOrderReadKeepsTheBusyPage()
    {
        w->bo.setReply("po_detail", Reply::raw("<html>down</html>", "text/html", 500));
        QVERIFY(w->show({800, 1280}));
        // Opened by hand, since openDetail waits for page 1 and would return null here.
        w->nav.pushNamed(u"PODetail"_qs, u"2"_qs);
        settle();
        auto *s = qobject_cast<PODetailScreen *>(w->nav.currentPage());
        QVERIFY(s);
        QTRY_COMPARE(w->bo.count("po_detail"), 1);
        // The count rises when the request arrives; the failed reply still has to reach the page
        // before its state means anything.
        settle();
        QCOMPARE(s->pageIndex(), 0);
        QVERIFY(w->hook.messages.isEmpty());
    }
};

TAVIKORN_TEST_MAIN(TestPODetail)
#include "tst_podetail.moc"
