/*
 * Drives the weight dialog on a real screen widget, by taps and key presses, and checks what ends
 * up in the cart. open() starts the dialog as a coroutine and keeps its task, result() waits for
 * that task and takes its value, and cleanup() ends a dialog that is still open. Added lines go to
 * the global AppConst::dishorederlist, which is cleared around each test together with selidlist.
 * Delays run on a fake clock, so the custom entry's scroll and the automatic adding of a scale
 * label happen when a test advances the time.
 */
#include "FakeClock.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "WeighedDishFixture.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "lineedit/WeightDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoQty.h"
#include "ui/fields/VelkoTextField.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>

using namespace WeighedDishFixture;

namespace {

const QSize kWeighPortrait(600, 1000);
const QSize kWeighLandscape(1280, 800);

} // namespace

// The weight dialog driven by taps on its chips, custom entries, stepper and add button.
class TestWeightDialog : public QObject, public ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<PlaceOrderProvider> provider;
    // Filled by open() and emptied by result(), because the task is moved out when its value is
    // taken. The inner optional is the dialog's own result, "added" once a line has gone into the
    // cart.
    std::optional<QCoro::Task<std::optional<QVariant>>> task;

    // `weight` and `count` are the digit strings of a scale label; without them the dialog opens
    // for choosing by hand. The result is null when no dialog is on top or it holds another part,
    // so the tests check it before use.
    WeightDialog *open(const DishPojo &dish, std::optional<QString> weight = std::nullopt,
        std::optional<QString> count = std::nullopt, QSize size = kWeighLandscape)
    {
        // The screen gets its size before the dialog opens, so the dialog is laid out for that
        // orientation from the start.
        screen->resize(size);
        settle();
        task.emplace(WeightDialog::open(screen.get(), dish, std::move(weight), std::move(count), *provider));
        settle();
        return topDialog() ? qobject_cast<WeightDialog *>(topDialog()->part()) : nullptr;
    }

    std::optional<QVariant> result()
    {
        // Needs a task from open() that has not been taken yet, since dereferencing an empty
        // optional is undefined.
        auto r = runTask(std::move(*task));
        task.reset();
        return r;
    }

    static void tap(QWidget *w) { tapInView(w); }

    // The custom entry scrolls its column to the end a moment after the tap.
    void tapCustom(QWidget *button)
    {
        tap(button);
        env->clock->advance(10);
        settle();
    }

    // Finds the chip by its text in the state and takes the widget at the same index, which relies
    // on both lists having the same order. A text with no chip gives null.
    static QWidget *weightChip(WeightDialog *dlg, const QString &text)
    {
        const int i = int(dlg->state().weightChips.indexOf(text));
        return i < 0 ? nullptr : dlg->weightChips().value(i);
    }

    static void typeInto(VelkoTextField *field, const QString &text)
    {
        // On a null field this leaves the helper before the field is used, but the calling test
        // carries on.
        QVERIFY(field);
        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), text);
        settle();
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | Screen));
        addKiloGram();
        provider = std::make_unique<PlaceOrderProvider>();
        provider->getConfig();
        AppConst::dishorederlist.clear();
        AppConst::selidlist.clear();
    }
    void cleanup()
    {
        // The dialog was given the screen and the provider, so its task is ended first, while both
        // still exist.
        finishDialogTask(task);
        AppConst::dishorederlist.clear();
        AppConst::selidlist.clear();
        tearDown();
        provider.reset();
    }

    void chipsOfBothUnits()
    {
        WeightDialog *dlg = open(dishA());
        QVERIFY(dlg);
        // The gram chips come first and the chips for 1 to 10 kilograms follow, 13 + 10 = 23 in
        // all. Other tests depend on this order, as defaultSaleValueChosen does with its index.
        QStringList expected {
            "100", "125", "150", "200", "250", "300", "400", "500", "600", "700", "800", "900", "1000"};
        for (int i = 1; i <= 10; ++i)
            expected << QString::number(i);
        QCOMPARE(dlg->state().weightChips, expected);
        QCOMPARE(dlg->weightChips().size(), expected.size());
    }

    void weightChipAdds_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("landscape") << kWeighLandscape;
        QTest::newRow("portrait") << kWeighPortrait;
    }
    void weightChipAdds()
    {
        QFETCH(QSize, size);
        DishPojo d = dishA();
        d.taxData = {weighedTax(QStringLiteral("5"), QStringLiteral("0"))};
        WeightDialog *dlg = open(d, std::nullopt, std::nullopt, size);
        QVERIFY(dlg);
        // The chip brings its unit with it: 250 belongs to the gram chips, so no unit has to be
        // tapped.
        tap(weightChip(dlg, QStringLiteral("250")));
        QVERIFY(dlg->weightLine()->text().endsWith(QStringLiteral(" : 250 GRAM")));
        // One tap takes the quantity from 1 to 2. The price and tax checked below are still those
        // of a single piece.
        tap(dlg->qtyStepper()->plusButton());
        tap(dlg->addButton());
        QCOMPARE(result(), std::optional<QVariant>(QStringLiteral("added")));
        QCOMPARE(AppConst::dishorederlist.size(), 1);
        const DishOrderPojo &line = AppConst::dishorederlist.first();
        QCOMPARE(line.price, QStringLiteral("100.0"));
        QCOMPARE(line.price_without_tax, QStringLiteral("95.0"));
        QCOMPARE(line.unitname, QStringLiteral("GRAM"));
        QCOMPARE(line.tax_amt, QStringLiteral("5.0"));
        QCOMPARE(line.tot_tax, QStringLiteral("5.0"));
        QCOMPARE(line.qty, QStringLiteral("2"));
        QCOMPARE(AppConst::selidlist, QList<int> {41});
    }

    void amountChipGivesWeight()
    {
        WeightDialog *dlg = open(dishA());
        QVERIFY(dlg);
        // 2 is one of the kilogram chips, so the price is 2 x 400 = 800 before the amount is
        // typed.
        tap(weightChip(dlg, QStringLiteral("2")));
        QCOMPARE(dlg->state().line().price(), 800.0);
        tapCustom(dlg->customAmountButton());
        // The typed amount replaces the chip's weight: 50 / 400 = 0.125 kg, shown as 125 grams.
        // The unit changes from kilograms to grams without a tap.
        typeInto(dlg->amountField(), QStringLiteral("50"));
        QCOMPARE(dlg->state().line().weight(), 125.0);
        QCOMPARE(dlg->state().line().unitName(), QStringLiteral("GRAM"));
        QCOMPARE(dlg->state().line().price(), 50.0);
    }

    // Each of these entries amounts to a weight of zero. Adding must then show the message once,
    // leave the cart empty and keep the dialog open for another try.
    void nothingToAdd_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing") << "";
        QTest::newRow("lone point") << ".";
        QTest::newRow("zero") << "0";
    }
    void nothingToAdd()
    {
        QFETCH(QString, typed);
        WeightDialog *dlg = open(dishA());
        QVERIFY(dlg);
        tapCustom(dlg->customWeightButton());
        if (!typed.isEmpty())
            typeInto(dlg->weightField(), typed);
        tap(dlg->addButton());
        QCOMPARE(hook->messages, QStringList {tr_("txt_fill_data")});
        QVERIFY(AppConst::dishorederlist.isEmpty());
        QVERIFY(topDialog());
    }

    void customWeightInChosenUnit()
    {
        WeightDialog *dlg = open(dishA());
        QVERIFY(dlg);
        tapCustom(dlg->customWeightButton());
        typeInto(dlg->weightField(), QStringLiteral("500"));
        QCOMPARE(dlg->state().weightText(), QStringLiteral("500"));
        QCOMPARE(dlg->unitChips().size(), 2);
        // The first of the two unit chips is grams, so the typed 500 is priced as 0.5 kg x 400 =
        // 200.
        tap(dlg->unitChips().first());
        QCOMPARE(dlg->state().line().price(), 200.0);
    }

    void scaleLabel_data()
    {
        QTest::addColumn<bool>("dishAUnits");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("lineWeight");
        QTest::addColumn<QString>("unit");
        // The label's digits are grams with leading zeros. 01500 is 1.5 kg and costs 1.5 x 400 =
        // 600.0; 00250 stays in grams.
        QTest::newRow("1500 grams become kilograms") << true << "01500"
                                                     << "600.0"
                                                     << "1.500"
                                                     << "KILOGRAM";
        QTest::newRow("250 grams") << true << "00250"
                                   << "100.0"
                                   << "250"
                                   << "GRAM";
        // A dish sold only by the gram, at 0.5 each, comes to 250 x 0.5 = 125.0.
        QTest::newRow("gram-only dish") << false << "00250"
                                        << "125.0"
                                        << "250"
                                        << "GRAM";
    }
    void scaleLabel()
    {
        QFETCH(bool, dishAUnits);
        QFETCH(QString, weight);
        QFETCH(QString, price);
        QFETCH(QString, lineWeight);
        QFETCH(QString, unit);
        WeightDialog *dlg = open(dishAUnits ? dishA() : dishB(), weight, QStringLiteral("00001"));
        QVERIFY(dlg);
        // A label is added by itself after 1000 ms. Stopping at 999 shows that the line is not
        // added early, and the last millisecond sets it off.
        env->clock->advance(999);
        settle();
        QVERIFY(AppConst::dishorederlist.isEmpty());
        env->clock->advance(1);
        // The adding may need further turns of the event loop once the time is up, so the size is
        // polled and not compared at once.
        QTRY_COMPARE(AppConst::dishorederlist.size(), 1);
        QCOMPARE(result(), std::optional<QVariant>(QStringLiteral("added")));
        const DishOrderPojo &line = AppConst::dishorederlist.first();
        QCOMPARE(line.price, price);
        QCOMPARE(line.weight, lineWeight);
        QCOMPARE(line.unitname, unit);
        QCOMPARE(line.qty, QStringLiteral("1"));
    }

    void labelNotAddedByItself_data()
    {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<bool>("closeInWait");
        QTest::newRow("zero weight") << "00000" << false;
        QTest::newRow("closed within the second") << "00250" << true;
    }
    void labelNotAddedByItself()
    {
        QFETCH(QString, weight);
        QFETCH(bool, closeInWait);
        WeightDialog *dlg = open(dishA(), weight, QStringLiteral("00001"));
        QVERIFY(dlg);
        if (closeInWait) {
            // Closes the dialog while the wait is still running, so that the passing second must
            // not add a line for it. `dlg` is not used after this point, as the dialog may be
            // gone.
            dismissAllDialogs();
            settle();
        }
        // Goes well past the 1000 ms after which a label would be added.
        env->clock->advance(1500);
        settle();
        QVERIFY(AppConst::dishorederlist.isEmpty());
    }

    // Without a GRAM unit the label's weight is shown in the purchase unit for the cashier to check.
    void labelWithoutGramWaits()
    {
        DishPojo d = dishA();
        // Making the used unit the same as the purchase unit leaves the dish with kilograms only.
        d.usedUnitId = d.purchasedUnitId;
        d.usedUnitName = d.purchasedUnitName;
        WeightDialog *dlg = open(d, QStringLiteral("00002"), QStringLiteral("00001"));
        QVERIFY(dlg);
        env->clock->advance(1500);
        settle();
        QVERIFY(AppConst::dishorederlist.isEmpty());
        QCOMPARE(dlg->state().selWeight, int(WeightDialogState::CUSTOM));
        // The label's number is carried over without conversion, so 00002 stands as 2.0 KILOGRAM.
        // It goes into the cart only through the add button, at 2 x 400 = 800.0.
        QCOMPARE(dlg->weightField()->text(), QStringLiteral("2.0"));
        QCOMPARE(dlg->state().line().unitName(), QStringLiteral("KILOGRAM"));
        tap(dlg->addButton());
        QCOMPARE(AppConst::dishorederlist.value(0).price, QStringLiteral("800.0"));
    }

    void defaultSaleValueChosen()
    {
        DishPojo d = dishA();
        d.defaultSaleValue = QStringLiteral("500");
        WeightDialog *dlg = open(d);
        QVERIFY(dlg);
        // The default of 500 matches a gram chip, the one at index 7 counting from 0, and gives
        // 0.5 x 400 = 200.
        QCOMPARE(dlg->state().selWeight, 7);
        QCOMPARE(dlg->state().line().price(), 200.0);
    }

    void looks_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("landscape") << kWeighLandscape;
        QTest::newRow("portrait") << kWeighPortrait;
    }
    void looks()
    {
        QFETCH(QSize, size);
        WeightDialog *dlg = open(dishA(), std::nullopt, std::nullopt, size);
        QVERIFY(dlg);
        tapCustom(dlg->customWeightButton());
        // The picture is left in the temp directory to be looked at and is not compared with
        // anything. Each orientation has its own fixed name, so a new run overwrites the last
        // picture.
        const QString file = QDir::temp().filePath(
            QStringLiteral("weightdialog-%1.png").arg(size.width() > size.height() ? "landscape" : "portrait"));
        QVERIFY(topDialog()->window()->grab().save(file));
        QVERIFY(dlg->addButton()->isVisible());
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc code has to be included at the end of the
// same file.
TAVIKORN_TEST_MAIN(TestWeightDialog)
#include "tst_weightdialog.moc"
