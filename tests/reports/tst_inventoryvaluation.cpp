/*
 * Flattens the inventory valuation panel into a list of strings and compares it with what a canned
 * reply should give. The reply must be set before the page is opened, because the page asks once
 * on opening and offers no refresh. The body exists only after a reply has been handled, so tests
 * wait for bodyContent() before they call shown(). Failed reads have no panel to flatten and are
 * checked by the index of the page in view.
 */
#include "ReportFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "reports/TotalInventoryReport.h"
#include "ui/alerts/ReplyPages.h"

#include <QLabel>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;

namespace {

// Each card as "value | label", in panel order; "gap" where the gap stands.
QStringList shown(TotalInventoryReport *report)
{
    QStringList out;
    // Before the body is built there is nothing to read, and the result is an empty list, which
    // differs from a panel holding just the gap.
    if (!report->bodyContent())
        return out;
    QWidget *gap = report->gap();
    const QList<QWidget *> cards = report->cards();
    for (QWidget *card : cards) {
        // The gap is placed by its height on the panel: it is listed before the first card that
        // lies below it. The contains check keeps it to one entry when more cards follow.
        if (gap && card->y() > gap->y() && !out.contains(u"gap"_qs))
            out << u"gap"_qs;
        out << card->findChild<QLabel *>(u"valuationValue"_qs)->text() + u" | "_qs
                + card->findChild<QLabel *>(u"valuationLabel"_qs)->text();
    }
    // Reached without a gap entry when no card lies below it. A reply with just total_stock_value
    // therefore gives the card and then "gap", and a panel without cards gives "gap" alone.
    if (gap && !out.contains(u"gap"_qs))
        out << u"gap"_qs;
    return out;
}

struct ValuationWindow : ReportWindow {
    TotalInventoryReport *openReport(QSize size = QSize(800, 1280))
    {
        return openRoute<TotalInventoryReport>(u"ReportInvValuation"_qs, size);
    }
};

} // namespace

// The inventory valuation: the two totals as money, each card only when the reply has it, asked
// by the outlet id alone, the frame's pages for a failed read and an empty panel for anything else.
class TestInventoryValuation : public QObject
{
    Q_OBJECT

private slots:
    void bothTotalsAsMoneyAroundTheGap()
    {
        ValuationWindow w;
        // The delay leaves time to see the spinner before the answer comes. One total is a number
        // and the other is text, and both must come out with two decimals: 10500 as 10500.00 and
        // "8250.5" as 8250.50.
        w.bo.setReply("get_inventory_valuation",
            Reply::json({{"total_stock_value", 10500}, {"total_stock_costing_value", "8250.5"}}).after(100));
        TotalInventoryReport *report = w.openReport();
        QVERIFY(report);
        // A spinner until the reply.
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::Busy));
        QTRY_VERIFY(report->bodyContent());
        QCOMPARE(shown(report),
            QStringList({"Rs 10500.00 | " + tr_("total_stock_value"), "gap",
                "Rs 8250.50 | " + tr_("total_stock_costing_valuation")}));
        QCOMPARE(formFields(*w.bo.last("get_inventory_valuation")), QStringList({"restaurant_id=4"}));
        // Asked once per opening: no refresh, no actions.
        QVERIFY(!report->refreshButton());
        QVERIFY(!report->printButton() && !report->emailButton());
        QCOMPARE(w.bo.count("get_inventory_valuation"), 1);
    }

    void eachCardOnlyWhenItsFigureIsThere_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("cards");
        // The costing card stands below the gap, so the gap comes first although the upper card is
        // absent.
        QTest::newRow("only the costing value")
            << "{\"total_stock_costing_value\":\"300\"}"
            << QStringList {"gap", "Rs 300.00 | " + tr_("total_stock_costing_valuation")};
        // A key that is present but empty keeps its card, with nothing after "Rs ". A missing key
        // drops the card altogether.
        QTest::newRow("an empty value after the currency")
            << "{\"total_stock_value\":\"\"}" << QStringList {"Rs  | " + tr_("total_stock_value"), "gap"};
        // This row and the next carry neither total, so the panel opens with no cards, and no
        // error page is shown.
        QTest::newRow("the service's message") << "{\"success\":0,\"message\":\"Off\"}" << QStringList {"gap"};
        QTest::newRow("not an object") << "[1,2]" << QStringList {"gap"};
    }
    void eachCardOnlyWhenItsFigureIsThere()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, cards);
        ValuationWindow w;
        w.bo.setReply("get_inventory_valuation", Reply::json(Json::parse(reply.toStdString())));
        TotalInventoryReport *report = w.openReport();
        QTRY_VERIFY(report->bodyContent());
        // Checked before the cards, so that a panel left behind a frame page would not pass.
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        QCOMPARE(shown(report), cards);
        QVERIFY(w.hook.messages.isEmpty());
    }

    // A failed read is told as what it is, with the frame's retry, never as an empty panel.
    void aFailedReadShowsTheFramesPage_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("page");
        QTest::newRow("no network") << false << int(ReplyPages::NoNetwork);
        QTest::newRow("a failed request") << true << int(ReplyPages::Failed);
    }
    void aFailedReadShowsTheFramesPage()
    {
        QFETCH(bool, online);
        QFETCH(int, page);
        ValuationWindow w;
        w.env.reachability->connected = online;
        // The reply is the same for both rows, so the connection state alone decides between the
        // no-network page and the failed one.
        w.bo.setReply("get_inventory_valuation", Reply::raw("<html>down</html>", "text/html", 500));
        TotalInventoryReport *report = w.openReport(QSize(1280, 800));
        QVERIFY(report);
        QTRY_COMPARE(report->pages()->currentIndex(), page);
    }

    void landscapeShowsThePanelWithoutTitleBar()
    {
        ValuationWindow w;
        w.bo.setReply("get_inventory_valuation",
            Reply::json({{"total_stock_value", "7540"}, {"total_stock_costing_value", "5500"}}));
        TotalInventoryReport *report = w.openReport(QSize(1280, 800));
        QTRY_VERIFY(report->bodyContent());
        // The body can be ready before the window has taken its landscape shape, so the title bar
        // is checked after this wait.
        QTRY_VERIFY(report->isLandscape());
        QVERIFY(!report->appBar()->isVisible());
        settle();
        saveScreenshot(&w.window, u"123-inventory-valuation-landscape"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestInventoryValuation)
#include "tst_inventoryvaluation.moc"
