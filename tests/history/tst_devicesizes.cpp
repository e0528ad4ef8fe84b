// The device orders screen, its detail pane and the two detail screens at the window sizes
// terminals have, in a left-to-right and a right-to-left language: the layout settles after a
// resize, and nothing is cut off or lies over something else.
#include "LayoutAudit.h"
#include "LocalOrderFixtures.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "history/DeviceOrderScreen.h"
#include "ui/controls/ListDetailFrame.h"
#include "history/LocalListView.h"
#include "orders/DBOfflineOrder.h"
#include "ui/host/Navigator.h"
#include "ui/host/ThemeApplier.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QStyleFactory>

using namespace LocalOrderFixtures;
using LayoutAudit::problems;
using LayoutAudit::settled;
using LayoutAudit::World;

namespace {

// A table-service cafe with long names, a cancelled, a refused and a partly paid order.
void deviceWorld(World &w)
{
    KeyConst::saveVal(SettingKey::AllowDisplayToken, true);
    KeyConst::saveString(SettingKey::BusinessType, QStringLiteral("3"));
    KeyConst::saveString(SettingKey::Currency, QStringLiteral("Rs"));
    // Kept after the settings above, so that a configuration read here finds them in place.
    w.scope.placeOrderProvider().getConfig();
    // The numbers run from CAFE-20261215-9101 to CAFE-20261215-9112. screens() waits for exactly
    // 12 rows, so a change of this count has to be made there too.
    for (int i = 1; i <= 12; ++i) {
        SendOrderPojo p = counterOrder(QStringLiteral("CAFE-20261215-%1").arg(9100 + i), QString::number(i), 3);
        p.custName = QStringLiteral("Aarav Shah-Mehta");
        p.payModeTxt = QStringLiteral("Credit or debit card");
        if (i == 2)
            p.orderStatus = QStringLiteral("4");
        if (i == 3) {
            p.payMode = QStringLiteral("-2");
            // The part payments are JSON kept as text inside the order.
            p.partPaymentAmt = QStringLiteral(R"([{"amount":"40","payment_mode_text":"Cash"}])");
        }
        // The refused case is tested first, because 4 is even and would otherwise count as unsent.
        // So order 3 is sent, 4 refused and 6 unsent, and the list shows all three states.
        QVERIFY(insertOutbox(i, textOf(p),
            i == 4      ? DBOrder::SEND_REFUSED
                : i % 2 ? DBOrder::SEND_YES
                        : DBOrder::SEND_NO));
    }
    // Table id 12 is the one the order below names.
    QVERIFY(insertTable(12, QStringLiteral("Terrace Table 12")));
    QVERIFY(insertTableOrder(1, DBOfflineOrder::STATUS_FINISHED, DBOrder::SEND_NO, QStringLiteral("12")));
}

// Looks again every 10 ms, the world's clock moving on between looks, and gives up after 3
// seconds. A layout that never rests therefore returns false instead of hanging the test.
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

class TestDeviceSizes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A fixed style keeps the widget sizes independent of the desktop the test runs on.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        ThemeApplier::apply(false);
    }

    void screens_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        // Each page is crossed with each size and language, and the row's name holds all three, so
        // a failure tells where it happened.
        for (const char *page : {"DeviceOrders+detail", "LocalOrderDetail", "OfflineOrderDetail"})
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
        deviceWorld(w);
        QVERIFY(w.showAfterAResize(size));
        // The part before the plus is the route: "DeviceOrders+detail" opens DeviceOrders. A page
        // without a plus is its own route.
        const QString route = page.section(u'+', 0, 0);
        QVariant argument;
        // Order 3 is the partly paid one, which gives the detail its payment lines. For
        // DeviceOrders the argument stays empty.
        if (route == u"LocalOrderDetail")
            argument = QVariant::fromValue(DBOrder::getByOrderId(QStringLiteral("3")));
        else if (route == u"OfflineOrderDetail")
            argument = QVariant::fromValue(DBOfflineOrder::getOrderData(QStringLiteral("1")));
        w.nav.pushNamed(route, argument);
        w.wait(50);
        if (auto *device = qobject_cast<DeviceOrderScreen *>(w.nav.currentPage())) {
            // The comma expression lets the clock run 10 ms before each look; without it the
            // retries would see a world that stands still.
            QTRY_VERIFY((w.wait(10), device->list()->state().model().rowCount() == 12));
            QListView *rows = device->list()->list();
            // With the higher ids first, row 0 is order 12 and row 9 is order 3, the partly paid
            // one again.
            QTest::mouseClick(
                rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(9, 0)).center());
            QTRY_VERIFY((w.wait(10), device->list()->frame()->detail()));
        }
        QWidget *top = &w.window;
        QVERIFY2(restOf(w, top), "the layout keeps moving");
        saveScreenshot(top, u"%1-%2x%3-%4"_qs.arg(page).arg(size.width()).arg(size.height()).arg(language));
        const QStringList found = problems(top);
        // The problems are joined into the failure message, so one run names all that were found
        // on this page.
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

TAVIKORN_TEST_MAIN(TestDeviceSizes)
#include "tst_devicesizes.moc"
