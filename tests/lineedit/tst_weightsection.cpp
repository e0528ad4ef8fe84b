/*
 * Opens the UpdateDish editor on a weighed line, works it by taps, and checks both what it shows
 * and what saving leaves in AppConst::dishorederlist. openOn stores the dish, puts the line in
 * that shared list and starts the dialog, whose coroutine waits in `task`. A test that saves runs
 * the task to its result and clears it; otherwise cleanup finishes it.
 */
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "WeighedDishFixture.h"
#include "catalog/DBDishes.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "lineedit/UpdateDish.h"
#include "lineedit/WeighedLine.h"
#include "ui/controls/KeyPadKey.h"
#include "ui/controls/VelkoKeyPad.h"
#include "ui/fields/VelkoTextField.h"

#include <QDir>
#include <QLabel>
#include <QScrollArea>

using namespace WeighedDishFixture;

namespace {

const QSize kSectionPortrait(700, 1100);
const QSize kSectionLandscape(1366, 768);

} // namespace

// The line editor's weight section driven by its tabs, unit chips and keypad.
class TestWeightSection : public QObject, public ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<PlaceOrderProvider> provider;
    // Optional, so that it can be started late with emplace and emptied once its result has been
    // taken.
    std::optional<QCoro::Task<std::optional<QString>>> task;

    // `used` picks the unit in which `weight` is entered. Gives null when no dialog came up or the
    // top one holds another part, so callers check the pointer first.
    UpdateDish *openOn(const DishPojo &d, const QString &weight, bool used, QSize size = kSectionLandscape)
    {
        QString error;
        // QVERIFY cannot stand in a function that returns a value, so a failed insert is logged
        // with its reason.
        if (!DBDishes::addDishes(Json::array({d.toJson()}), &error))
            qWarning().noquote() << error;
        WeighedLine w(d);
        used ? w.setUsedUnit() : w.setPurchaseUnit();
        w.weCal(true, weight, QString(), QString());
        const DishOrderPojo line = w.newLine(QStringLiteral("1"), QString(), false);
        // Replaces the list, so the edited line is its sole entry and the tests can read it back
        // with first().
        AppConst::dishorederlist = {line};
        screen->resize(size);
        settle();
        task.emplace(UpdateDish::open(screen.get(), line, 0, false, *provider));
        settle();
        return topDialog() ? qobject_cast<UpdateDish *>(topDialog()->part()) : nullptr;
    }

    static void tap(QWidget *w) { tapInView(w); }

    // One tap per character, so `keys` may hold only characters that name a key of the pad.
    static void press(UpdateDish *box, const QString &keys)
    {
        for (const QChar c : keys)
            tap(box->weightKeypad()->key(QString(c)));
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | Screen));
        addKiloGram();
        provider = std::make_unique<PlaceOrderProvider>();
        provider->getConfig();
    }
    void cleanup()
    {
        // The open dialog was given the screen and the provider, so it is finished before either
        // of them goes.
        finishDialogTask(task);
        AppConst::dishorederlist.clear();
        tearDown();
        provider.reset();
    }

    void amountByKeypad_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("landscape") << kSectionLandscape;
        QTest::newRow("portrait") << kSectionPortrait;
    }
    void amountByKeypad()
    {
        QFETCH(QSize, size);
        UpdateDish *box = openOn(dishA(QStringLiteral("200"), QStringLiteral("200")), QStringLiteral("1"), false, size);
        QVERIFY(box);
        tap(box->priceTab());
        // Looked up again after the tab is tapped, so the checks run on the part that is on top
        // now.
        box = qobject_cast<UpdateDish *>(topDialog()->part());
        QVERIFY(box->weighAmountField());
        tap(box->weightKeypad()->key(QStringLiteral("C")));
        press(box, QStringLiteral("50"));
        QCOMPARE(box->weighAmountField()->text(), QStringLiteral("50"));
        // 50 at a price of 200 is 0.25 of a kilogram, hence 250 GRAM. The text before the colon is
        // left unchecked.
        QVERIFY(box->weighLine()->text().endsWith(QStringLiteral(" : 250 GRAM")));
        // One picture per orientation in the temp folder; a later run overwrites it.
        const QString file = QDir::temp().filePath(
            QStringLiteral("weightsection-%1.png").arg(size.width() > size.height() ? "landscape" : "portrait"));
        QVERIFY(topDialog()->window()->grab().save(file));
        tap(box->saveButton());
        QCOMPARE(runTask(std::move(*task)), std::optional<QString>(UpdateDish::UPDATED));
        // The task was moved from above; without the reset cleanup would try to finish it a second
        // time.
        task.reset();
        QCOMPARE(AppConst::dishorederlist.first().price, QStringLiteral("50.0"));
        QCOMPARE(AppConst::dishorederlist.first().unitname, QStringLiteral("GRAM"));
    }

    void unitChipAndClear()
    {
        UpdateDish *box = openOn(dishA(QStringLiteral("200"), QStringLiteral("200")), QStringLiteral("500"), false);
        QVERIFY(box);
        QCOMPARE(box->unitChips().size(), 2);
        tap(box->unitChips().first());
        // 500 at 200 for a thousand gives 100.
        QCOMPARE(box->state().amountText, QStringLiteral("100.0"));
        tap(box->weightKeypad()->key(QStringLiteral("C")));
        QCOMPARE(box->state().weighedLine().weight(), 0.0);
        tap(box->saveButton());
        // With the weight cleared to zero, saving is refused with a message; the dialog is still
        // pending and is left to cleanup.
        QCOMPARE(hook->messages, QStringList {tr_("txt_fill_data")});
    }

    void oneUnitHasNoUsedChip()
    {
        UpdateDish *box = openOn(dishB(), QStringLiteral("250"), false);
        QVERIFY(box);
        // dishA offers two chips in the test above; a dish with a single unit has no second one to
        // switch to.
        QCOMPARE(box->unitChips().size(), 1);
    }
};

TAVIKORN_TEST_MAIN(TestWeightSection)
#include "tst_weightsection.moc"
