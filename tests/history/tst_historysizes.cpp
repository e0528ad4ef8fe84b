// The order history's screens and the order action sheet at the window sizes terminals have, in
// a left-to-right and a right-to-left language: the layout settles after a resize, and nothing
// is cut off or lies over something else.
#include "LayoutAudit.h"
#include "PayDialogFixtures.h"
#include "ServerOrderFixtures.h"
#include "TestMain.h"
#include "history/ListDetailFrame.h"
#include "history/OrderActionSheet.h"
#include "history/OrderDetailScreen.h"
#include "history/OrderListScreen.h"
#include "ui/host/Navigator.h"
#include "ui/host/ThemeApplier.h"
#include "ui/host/VelkoDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QStyleFactory>

using Reply = FakeBackOffice::Reply;
using LayoutAudit::problems;
using LayoutAudit::settled;
using LayoutAudit::World;

namespace {

// Today's orders of the cafe, long names and a cancelled one among them.
Json orderRows()
{
    Json rows = Json::array();
    const char *kinds[] = {"dinein", "delivery", "urban_piper", "takeaway"};
    for (int i = 0; i < 12; ++i) {
        const std::string id = std::to_string(9101 + i);
        rows.push_back({{"order_id", id}, {"order_no", "CAFE-20261215-" + id}, {"display_token", std::to_string(i)},
            {"start_time", "2026-12-15 13:20:00"}, {"grand_total", "12450.5"}, {"table_id", i % 4 ? "0" : "12"},
            {"table_name", "Terrace Table 12"}, {"status", i == 2 ? "4" : "3"}, {"order_type", kinds[i % 4]},
            {"payment_mode", "Credit or debit card"}, {"pay_mode", "2"}, {"cust_name", "Aarav Shah-Mehta"},
            {"cust_phone", "9820000001"}, {"sitting", ""}});
    }
    return rows;
}

void orderWorld(World &w)
{
    KeyConst::saveVal("allow_dt", true);
    KeyConst::saveVal("cashprinter", true);
    KeyConst::saveVal("kitchenprinter", true);
    KeyConst::saveString("sms_settings", "enable");
    KeyConst::saveVal("allow_update_order", true);
    KeyConst::saveString("currency", "Rs");
    w.scope.placeOrderProvider().getConfig();
    PayDialogFixtures::addPayType(u"1"_qs, u"Cash"_qs);
    PayDialogFixtures::addPayType(u"2"_qs, u"Credit or debit card on the counter terminal"_qs);
    w.bo.setReply("get_all_orders", Reply::json(orderRows()));
    w.bo.setReply("get_order_details", Reply::json(ServerOrderFixtures::everyRow()));
}

// Lets the screen come to rest, the clock going on meanwhile.
bool restOf(World &w, QWidget *top)
{
    QElapsedTimer resting;
    resting.start();
    bool rest = settled(top);
    while (!rest && resting.elapsed() < 3000) {
        w.wait(10);
        rest = settled(top);
    }
    return rest;
}

} // namespace

class TestHistorySizes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        ThemeApplier::apply(false);
    }

    // "OrderList+detail": a row tapped, its order in the pane; "+sheet": the action sheet open
    // over the order.
    void screens_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        for (const char *page : {"OrderList", "OrderList+detail", "OrderDetail", "OrderDetail+sheet"})
            for (const QSize &size : LayoutAudit::kSizes)
                for (const QString &language : LayoutAudit::kLanguages)
                    QTest::addRow("%s %dx%d %s", page, size.width(), size.height(), qPrintable(language))
                        << QString::fromLatin1(page) << size << language;
    }
    void screens()
    {
        QFETCH(QString, page);
        QFETCH(QSize, size);
        QFETCH(QString, language);
        World w(language);
        orderWorld(w);
        QVERIFY(w.showAfterAResize(size));
        const QString route = page.section(u'+', 0, 0);
        w.nav.pushNamed(route, route == u"OrderDetail"_qs ? QVariant(u"9101"_qs) : QVariant());
        w.wait(50);
        // Each page is looked at with its order or its rows in place.
        if (auto *list = qobject_cast<OrderListScreen *>(w.nav.currentPage())) {
            QTRY_VERIFY((w.wait(10), list->state().model().rowCount() == 12));
            if (page.endsWith(u"+detail"_qs)) {
                QListView *rows = list->list();
                QTest::mouseClick(
                    rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(0, 0)).center());
                QTRY_VERIFY((w.wait(10), list->frame()->detail()));
                auto *detail = qobject_cast<OrderDetailScreen *>(list->frame()->detail());
                QTRY_COMPARE((w.wait(10), detail->bodyIndex()), 3);
            }
        }
        if (auto *detail = qobject_cast<OrderDetailScreen *>(w.nav.currentPage())) {
            QTRY_COMPARE((w.wait(10), detail->bodyIndex()), 3);
            // A screen of its own keeps its way back in a wide window.
            QVERIFY(detail->titleBar()->isVisible());
            if (page.endsWith(u"+sheet"_qs)) {
                detail->openBtnSheet();
                QTRY_VERIFY((w.wait(10), topDialogPart<OrderActionSheet>()));
            }
        }
        QWidget *top = topDialog() ? static_cast<QWidget *>(topDialog()) : &w.window;
        QVERIFY2(restOf(w, top), "the layout keeps moving");
        QVERIFY(w.window.isVisible());
        saveScreenshot(top, u"%1-%2x%3-%4"_qs.arg(page).arg(size.width()).arg(size.height()).arg(language));
        const QStringList found = problems(top);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        dismissAllDialogs();
        settle();
    }
};

TAVIKORN_TEST_MAIN(TestHistorySizes)
#include "tst_historysizes.moc"
