#include "TestMain.h"
#include "UiTestHelpers.h"
#include "inventory/LowStockDialog.h"

#include <QGuiApplication>
#include <QLabel>

// Stock lines start on the screen's reading side, also when the item's name is in another script.
class TestLowStockDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }

    void linesFollowTheScreenDirection_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("side");
        QTest::newRow("Latin name, left to right") << int(Qt::LeftToRight) << "Tea" << -1;
        QTest::newRow("Arabic name, left to right") << int(Qt::LeftToRight) << QString::fromUtf8("شاي") << -1;
        QTest::newRow("Latin name, right to left") << int(Qt::RightToLeft) << "Tea" << 1;
        QTest::newRow("Arabic name, right to left") << int(Qt::RightToLeft) << QString::fromUtf8("شاي") << 1;
    }
    void linesFollowTheScreenDirection()
    {
        QFETCH(int, direction);
        QFETCH(QString, name);
        QFETCH(int, side);
        TestEnv env;
        QGuiApplication::setLayoutDirection(Qt::LayoutDirection(direction));
        const Json low = Json::array({{{"dish_name", name.toStdString()}, {"in_stock", "2"}}});
        const Json expiry = Json::array({{{"item_name", name.toStdString()}, {"unit", "kg"}}});
        LowStockDialog dialog(low, expiry);
        dialog.resize(900, 600);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
        int rows = 0;
        for (QLabel *l : labels) {
            if (!l->text().contains(name))
                continue;
            ++rows;
            QCOMPARE(inkSide(l), side);
        }
        QCOMPARE(rows, 2);
    }
};

TAVIKORN_TEST_MAIN(TestLowStockDialog)
#include "tst_lowstockdialog.moc"
