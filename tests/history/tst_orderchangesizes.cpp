// The return and cancel of a server order at the window sizes terminals have, in a left-to-right
// and a right-to-left language: the returned lines' screen, the new totals with the discount
// section open, and the cancel dialog with the stock question. The layout settles after a
// resize, and nothing is cut off or lies over something else.
#include "LayoutAudit.h"
#include "PayDialogFixtures.h"
#include "ServerOrderFixtures.h"
#include "TestMain.h"
#include "checkout/CheckoutParts.h"
#include "checkout/UpdatePaymentMode.h"
#include "history/CancelOrderDialog.h"
#include "history/UpdateOrderScreen.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/host/Navigator.h"
#include "ui/host/ThemeApplier.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStyleFactory>

using LayoutAudit::problems;
using LayoutAudit::settled;
using LayoutAudit::World;

namespace {

// Looks at settled() first and then again after each 10 ms wait until it holds or 3 seconds have
// passed. The last answer is returned, so a layout that never comes to rest gives false instead of
// hanging the test.
bool changeRest(World &w, QWidget *top)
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

class TestOrderChangeSizes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CheckoutParts::install();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        ThemeApplier::apply(false);
    }

    void pages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        // One row for each page, size and language. The part after the plus sign in the page name
        // picks what pages() opens on top of the screen.
        for (const char *page : {"UpdateOrder", "UpdateOrder+totals", "UpdateOrder+cancel"})
            for (const QSize &size : LayoutAudit::kSizes)
                for (const QString &language : LayoutAudit::kLanguages)
                    QTest::addRow("%s %dx%d %s", page, size.width(), size.height(), qPrintable(language))
                        << QString::fromLatin1(page) << size << language;
    }
    void pages()
    {
        QFETCH(QString, page);
        QFETCH(QSize, size);
        QFETCH(QString, language);
        World w(language);
        KeyConst::saveString("currency", "Rs");
        KeyConst::saveString("truck_inv", "true");
        w.scope.placeOrderProvider().getConfig();
        PayDialogFixtures::addPayType(u"1"_qs, u"Cash"_qs);
        PayDialogFixtures::addPayType(u"2"_qs, u"Credit or debit card on the counter terminal"_qs);
        QVERIFY(w.showAfterAResize(size));
        Json order = ServerOrderFixtures::everyRow();
        // With the flag at "no" the order is not taken for one with a part still due, which would
        // change what can be done with it.
        order["part_payment_flag"] = "no";
        const Order_DetailPojo detail = *Order_DetailPojo::fromJson(order);
        // The update screen is pushed on top of another page, so it does not stand alone on the
        // navigator.
        w.nav.pushNamed(u"CashFlow"_qs, u""_qs);
        w.nav.pushNamed(
            u"UpdateOrder"_qs, QVariantMap {{u"detail"_qs, QVariant::fromValue(detail)}, {u"id"_qs, u"9101"_qs}});
        w.wait(50);
        auto *screen = qobject_cast<UpdateOrderScreen *>(w.nav.currentPage());
        QVERIFY(screen);
        if (page == u"UpdateOrder+totals") {
            tapThroughWindow(screen->rows().at(0));
            screen->continueClick();
            // The comma operator runs w.wait(10) before each look for the dialog, and the outer
            // parentheses keep the macro from reading that comma as a second argument.
            QTRY_VERIFY((w.wait(10), topDialogPart<UpdatePaymentMode>()));
            UpdatePaymentMode *d = topDialogPart<UpdatePaymentMode>();
            // The discount section is opened only when the dialog has a percent radio; without one
            // the dialog is audited as it stands.
            if (d->percentRadio()) {
                tapThroughWindow(d->percentRadio());
                tapThroughWindow(d->discountChips().last());
            }
        } else if (page == u"UpdateOrder+cancel") {
            CancelOrderDialog::cancel(screen, detail, u"9101"_qs);
            QTRY_VERIFY((w.wait(10), topDialogPart<CancelOrderDialog>()));
        }
        // An open dialog is what gets audited, otherwise the whole window. The cast gives both
        // branches of the conditional one pointer type.
        QWidget *top = topDialog() ? static_cast<QWidget *>(topDialog()) : &w.window;
        // The audit has to wait for rest: positions read while the layout still moves could report
        // overlaps that do not last.
        QVERIFY2(changeRest(w, top), "the layout keeps moving");
        saveScreenshot(top, u"97-%1-%2x%3-%4"_qs.arg(page).arg(size.width()).arg(size.height()).arg(language));
        const QStringList found = problems(top);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        dismissAllDialogs();
        settle();
    }
};

TAVIKORN_TEST_MAIN(TestOrderChangeSizes)
#include "tst_orderchangesizes.moc"
