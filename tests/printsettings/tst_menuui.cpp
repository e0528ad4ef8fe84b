#include "TestMain.h"
#include "UiTestHelpers.h"
#include "app/AppObjects.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "printsettings/MenuUIDialog.h"
#include "ui/host/velkoAlert.h"

#include <QSignalSpy>
#include <QToolButton>

class TestMenuUi : public QObject
{
    Q_OBJECT
private slots:
    // The first layout: no way out but a choice; choosing stores it and reloads the order settings.
    void firstChoiceStoresAndCloses()
    {
        TestEnv env;
        AppObjects scope;
        PlaceOrderProvider &provider = scope.placeOrderProvider(); // its first load runs while showing
        QWidget host;
        host.resize(1000, 700);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy reloads(&provider, &PlaceOrderProvider::changed);

        auto task = velkoAlert::openAlertDialog(&host, new MenuUIDialog(provider, &host), false);
        auto *dlg = qobject_cast<MenuUIDialog *>(topDialog()->part());
        QVERIFY(dlg);
        QVERIFY(!dlg->backButton());
        tapThroughWindow(dlg->card("barcode"));
        QVERIFY(!runTask(std::move(task)));
        QCOMPARE(KeyConst::retriveString("menu_ui"), QString("barcode"));
        QVERIFY(reloads.count() > 0);
        settle();
    }

    // With a layout stored: the current card does nothing, the back arrow leaves it unchanged.
    void storedLayoutCanBeKept()
    {
        TestEnv env;
        AppObjects scope;
        KeyConst::saveString("menu_ui", "vertical");
        PlaceOrderProvider &provider = scope.placeOrderProvider(); // its first load runs while showing
        QWidget host;
        host.resize(1000, 700);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy reloads(&provider, &PlaceOrderProvider::changed);

        auto task = velkoAlert::openAlertDialog(&host, new MenuUIDialog(provider, &host));
        auto *dlg = qobject_cast<MenuUIDialog *>(topDialog()->part());
        QVERIFY(dlg);
        tapThroughWindow(dlg->card("vertical"));
        QCOMPARE(topDialog() ? topDialog()->part() : nullptr, dlg);
        QVERIFY(dlg->backButton());
        tapThroughWindow(dlg->backButton());
        QVERIFY(!runTask(std::move(task)));
        QCOMPARE(KeyConst::retriveString("menu_ui"), QString("vertical"));
        QCOMPARE(reloads.count(), 0);
        settle();
    }
};

TAVIKORN_TEST_MAIN(TestMenuUi)
#include "tst_menuui.moc"
