#include "OpenDishFixture.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "lineedit/CustomQtyPrice.h"
#include "ui/controls/KeyPadKey.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoKeyPadNew.h"
#include "ui/controls/VelkoQty.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

DishPojo qtyPriceDish(bool openPrice, bool openName)
{
    return openDish(
        QStringLiteral("Market fish"), QStringLiteral("120"), QStringLiteral("114.286"), openPrice, openName);
}

const QSize kPortrait(600, 1000);
const QSize kLandscape(1000, 800);

} // namespace

// The quantity and open-price dialog driven as a cashier does: taps on its keypads, stepper,
// tabs and fields, and the map it closes with.
class TestCustomQtyPrice : public QObject, public ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<PlaceOrderProvider> provider;
    std::optional<QCoro::Task<std::optional<QVariantMap>>> task;

    CustomQtyPrice *open(const DishPojo &dish, bool showQty, bool fromEdit = false,
        std::optional<QString> startQty = std::nullopt, QSize size = kLandscape)
    {
        screen->resize(size);
        settle();
        task.emplace(CustomQtyPrice::open(screen.get(), dish, showQty, fromEdit, std::move(startQty), *provider));
        settle();
        return topDialog() ? qobject_cast<CustomQtyPrice *>(topDialog()->part()) : nullptr;
    }

    std::optional<QVariantMap> confirm(CustomQtyPrice *dlg)
    {
        tapThroughWindow(dlg->addButton());
        auto result = runTask(std::move(*task));
        task.reset();
        return result;
    }

    // A tap on whatever the label names: a quantity key, "+" or "-" on the stepper.
    static void qtyTap(CustomQtyPrice *dlg, const QString &label)
    {
        if (label == u"+")
            tapThroughWindow(dlg->qtyStepper()->plusButton());
        else if (label == u"-")
            tapThroughWindow(dlg->qtyStepper()->minusButton());
        else
            tapThroughWindow(dlg->qtyKeypad()->key(label));
        settle();
    }

    static QString stepperText(CustomQtyPrice *dlg)
    {
        return dlg->qtyStepper()->findChild<QLabel *>(QStringLiteral("velkoQtyValue"))->text();
    }

    static bool shown(QWidget *w) { return w && w->isVisible(); }

private slots:
    void init()
    {
        QVERIFY(setUp(Screen));
        QVERIFY(KeyConst::saveString("currency", QStringLiteral("₹")));
        provider = std::make_unique<PlaceOrderProvider>();
        provider->getConfig();
    }
    void cleanup()
    {
        finishDialogTask(task);
        tearDown();
        provider.reset();
    }

    void confirmAtOnce_data()
    {
        QTest::addColumn<bool>("openPrice");
        QTest::addColumn<bool>("openName");
        QTest::addColumn<QSize>("size");
        QTest::newRow("plain dish") << false << false << kLandscape;
        QTest::newRow("name offered but left empty") << false << true << kLandscape;
        QTest::newRow("everything offered, portrait") << true << true << kPortrait;
    }
    void confirmAtOnce()
    {
        QFETCH(bool, openPrice);
        QFETCH(bool, openName);
        QFETCH(QSize, size);
        CustomQtyPrice *dlg = open(qtyPriceDish(openPrice, openName), true, false, std::nullopt, size);
        QVERIFY(dlg);
        QCOMPARE(shown(dlg->nameField()), openName);
        const auto result = confirm(dlg);
        QVERIFY(result);
        QCOMPARE(*result, (QVariantMap {{"qty", "1"}, {"changePrice", ""}}));
    }

    void openPriceWithoutQuantity_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("portrait") << kPortrait;
        QTest::newRow("landscape") << kLandscape;
    }
    void openPriceWithoutQuantity()
    {
        QFETCH(QSize, size);
        CustomQtyPrice *dlg = open(qtyPriceDish(true, false), false, false, std::nullopt, size);
        QVERIFY(shown(dlg->pricePane()));
        QVERIFY(!dlg->qtyPane());
        QVERIFY(!dlg->priceTabChip() && !dlg->qtyTabChip());
        tapThroughWindow(dlg->priceKeypad()->key("9"));
        const auto result = confirm(dlg);
        QCOMPARE(*result, (QVariantMap {{"qty", "1"}, {"changePrice", "9"}}));
    }

    void quantityPane_data()
    {
        QTest::addColumn<QString>("startQty"); // "<none>": from item punching
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QStringList>("stepper"); // after each tap
        QTest::addColumn<QString>("returned");
        const QString none = QStringLiteral("<none>");
        QTest::newRow("1, 2 then C") << none << QStringList {"1", "2", "C"} << QStringList {"1", "12", "0"} << "1";
        QTest::newRow("0 then 5") << none << QStringList {"0", "5"} << QStringList {"0", "5"} << "5";
        QTest::newRow("plus on 0") << none << QStringList {"+"} << QStringList {"1"} << "1";
        QTest::newRow("minus on 0") << none << QStringList {"-"} << QStringList {"0"} << "1";
        QTest::newRow("minus on 1") << none << QStringList {"+", "-"} << QStringList {"1", "1"} << "1";
        QTest::newRow("plus then digits")
            << none << QStringList {"+", "+", "4", "-"} << QStringList {"1", "2", "24", "23"} << "23";
        QTest::newRow("a point adds nothing")
            << none << QStringList {"1", ".", "5", "."} << QStringList {"1", "1", "15", "15"} << "15";
        QTest::newRow("no tenth digit") << none << QStringList {"9", "8", "7", "6", "5", "4", "3", "2", "1", "0", "+"}
                                        << QStringList {"9", "98", "987", "9876", "98765", "987654", "9876543",
                                               "98765432", "987654321", "987654321", "987654322"}
                                        << "987654322";
        QStringList nines(9, QStringLiteral("9"));
        QStringList ninesShown;
        for (int i = 1; i <= 9; ++i)
            ninesShown << QString(i, u'9');
        QTest::newRow("no tenth digit by the plus either")
            << none << (nines << "+") << (ninesShown << "999999999") << "999999999";
        QTest::newRow("editor: 5 on 3") << "3" << QStringList {"5"} << QStringList {"35"} << "35";
        QTest::newRow("editor: C then 5") << "3" << QStringList {"C", "5"} << QStringList {"0", "5"} << "5";
        QTest::newRow("editor: C gives 1") << "3" << QStringList {"C"} << QStringList {"0"} << "1";
        QTest::newRow("editor: a fraction steps from its whole part")
            << "2.5" << QStringList {"-", "+"} << QStringList {"1", "2"} << "2";
    }
    void quantityPane()
    {
        QFETCH(QString, startQty);
        QFETCH(QStringList, taps);
        QFETCH(QStringList, stepper);
        QFETCH(QString, returned);
        const bool fromEdit = startQty != u"<none>";
        CustomQtyPrice *dlg = open(qtyPriceDish(false, true), true, fromEdit,
            fromEdit ? std::optional<QString>(startQty) : std::nullopt, kPortrait);
        QVERIFY(shown(dlg->qtyPane()));
        QCOMPARE(stepperText(dlg), fromEdit ? startQty : QStringLiteral("0"));
        for (int i = 0; i < taps.size(); ++i) {
            qtyTap(dlg, taps[i]);
            QCOMPARE(stepperText(dlg), stepper[i]);
            // The keypad is made anew from the quantity: empty while it is 0.
            QCOMPARE(dlg->qtyKeypad()->text(), stepper[i] == u"0" ? QString() : stepper[i]);
            QVERIFY(dlg->qtyKeypad()->isVisible());
        }
        const auto result = confirm(dlg);
        QCOMPARE(result->value("qty").toString(), returned);
        QVERIFY(!result->contains("changeName"));
    }

    void fromTheEditor_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("portrait") << kPortrait;
        QTest::newRow("landscape") << kLandscape;
    }
    void fromTheEditor()
    {
        QFETCH(QSize, size);
        CustomQtyPrice *dlg = open(qtyPriceDish(true, true), true, true, QStringLiteral("3"), size);
        QVERIFY(!dlg->nameField());
        QVERIFY(!dlg->priceTabChip() && !dlg->qtyTabChip());
        QVERIFY(!dlg->pricePane());
        QVERIFY(shown(dlg->qtyPane()));
        // Alone, the quantity pane takes the whole width.
        QVERIFY(dlg->qtyPane()->width() > dlg->width() - 40);
        qtyTap(dlg, "5");
        const auto result = confirm(dlg);
        QCOMPARE(*result, (QVariantMap {{"qty", "35"}, {"changePrice", ""}}));
    }

    void priceAsTyped()
    {
        CustomQtyPrice *dlg = open(qtyPriceDish(true, false), true);
        QStringList fieldAfter;
        for (const char *key : {"1", "2", ".", "5", ".", "0"}) {
            tapThroughWindow(dlg->priceKeypad()->key(QString::fromLatin1(key)));
            fieldAfter << dlg->priceField()->text();
        }
        QCOMPARE(fieldAfter, (QStringList {"1", "12", "12.", "12.5", "12.5", "12.50"}));
        const auto result = confirm(dlg);
        QCOMPARE(*result, (QVariantMap {{"qty", "1"}, {"changePrice", "12.50"}}));
    }

    void priceTypedIntoTheField()
    {
        CustomQtyPrice *dlg = open(qtyPriceDish(true, false), true);
        QLineEdit *edit = dlg->priceField()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("7.2.5"));
        // The second point stays shown with its message; the price stands at what was accepted.
        QCOMPARE(dlg->priceField()->text(), QStringLiteral("7.2.5"));
        QCOMPARE(dlg->priceField()->error(), tr_("amount_not_a_number"));
        // The keypad continues from the price that stands, and its text replaces the refused one.
        tapThroughWindow(dlg->priceKeypad()->key("0"));
        QCOMPARE(dlg->priceField()->text(), QStringLiteral("7.20"));
        QCOMPARE(dlg->priceField()->error(), QString());
        tapThroughWindow(dlg->priceKeypad()->key("C"));
        QCOMPARE(dlg->priceField()->text(), QString());
        QTest::keyClicks(edit, QStringLiteral("40"));
        tapThroughWindow(dlg->priceKeypad()->key("."));
        const auto result = confirm(dlg);
        QCOMPARE(result->value("changePrice").toString(), QStringLiteral("40."));
    }

    void changedName()
    {
        CustomQtyPrice *dlg = open(qtyPriceDish(false, true), true);
        QLineEdit *edit = dlg->nameField()->lineEdit();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("Catch of the day"));
        qtyTap(dlg, "2");
        const auto result = confirm(dlg);
        QCOMPARE(*result, (QVariantMap {{"qty", "2"}, {"changePrice", ""}, {"changeName", "Catch of the day"}}));
    }

    void closedByTheTitleBar()
    {
        CustomQtyPrice *dlg = open(qtyPriceDish(true, true), true);
        QTest::keyClicks(dlg->nameField()->lineEdit(), QStringLiteral("x"));
        qtyTap(dlg, "4");
        auto *close = dlg->titleBar()->findChild<QToolButton *>(QStringLiteral("velkoClose"));
        QVERIFY(close);
        tapThroughWindow(close);
        QCOMPARE(runTask(std::move(*task)), std::nullopt);
        task.reset();
    }

    void titleShowsNameAndPrice_data()
    {
        QTest::addColumn<QString>("showPriceWt");
        QTest::addColumn<QString>("price");
        QTest::newRow("without tax") << "true"
                                     << "₹ 114.29";
        QTest::newRow("with tax") << "false"
                                  << "₹ 120.00";
    }
    void titleShowsNameAndPrice()
    {
        QFETCH(QString, showPriceWt);
        QFETCH(QString, price);
        QVERIFY(KeyConst::saveString("show_pricewt", showPriceWt));
        provider->getConfig();
        CustomQtyPrice *dlg = open(qtyPriceDish(false, false), true);
        QCOMPARE(dlg->titleBar()->findChild<QLabel *>("qtyPriceDishName")->text(), QStringLiteral("Market fish"));
        QCOMPARE(dlg->titleBar()->findChild<QLabel *>("qtyPriceDishPrice")->text(), price);
        QCOMPARE(dlg->addButton()->text(), tr_("btn_add_to_order").toUpper());
    }

    void panesFollowTheOrientation()
    {
        CustomQtyPrice *dlg = open(qtyPriceDish(true, false), true, false, std::nullopt, kLandscape);
        QVERIFY(shown(dlg->pricePane()) && shown(dlg->qtyPane()));
        QVERIFY(!dlg->priceTabChip());
        QCOMPARE(dlg->qtyPane()->geometry().left() - dlg->pricePane()->geometry().right() - 1, 10);
        QVERIFY(qAbs(dlg->qtyPane()->width() - dlg->pricePane()->width()) <= 1);
        tapThroughWindow(dlg->priceKeypad()->key("8"));

        // Turned to portrait: the tabs, the price pane first.
        screen->resize(kPortrait);
        settle();
        QVERIFY(dlg->state().isPortrait);
        QVERIFY(shown(dlg->priceTabChip()) && shown(dlg->qtyTabChip()));
        QVERIFY(shown(dlg->pricePane()));
        QVERIFY(!dlg->qtyPane());
        QCOMPARE(dlg->priceField()->text(), QStringLiteral("8"));

        tapThroughWindow(dlg->qtyTabChip());
        settle();
        QVERIFY(!dlg->pricePane());
        QVERIFY(shown(dlg->qtyPane()));
        qtyTap(dlg, "3");
        // The chosen tab stays through a redraw.
        QVERIFY(shown(dlg->qtyPane()));

        tapThroughWindow(dlg->priceTabChip());
        settle();
        QVERIFY(shown(dlg->pricePane()));
        QVERIFY(!dlg->qtyPane());

        // Landscape shows both again; back in portrait the first rule applies once more.
        tapThroughWindow(dlg->qtyTabChip());
        screen->resize(kLandscape);
        settle();
        QVERIFY(shown(dlg->pricePane()) && shown(dlg->qtyPane()));
        screen->resize(kPortrait);
        settle();
        QVERIFY(shown(dlg->pricePane()));
        QVERIFY(!dlg->qtyPane());

        const auto result = confirm(dlg);
        QCOMPARE(*result, (QVariantMap {{"qty", "3"}, {"changePrice", "8"}}));
    }
};

TAVIKORN_TEST_MAIN(TestCustomQtyPrice)
#include "tst_customqtyprice.moc"
