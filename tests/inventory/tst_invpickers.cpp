/*
 * Opens the inventory dialogs over a test screen and checks what each one hands back to its
 * caller. The opening call returns a task; the test waits for the dialog to appear, taps in it,
 * and then passes the task to runTask to get the result. That result is an optional, so a
 * dismissed dialog gives no value at all and not an empty one. The fixture is set up and torn down
 * around every test.
 */
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "inventory/AddInvDialog.h"
#include "inventory/LocationDialog.h"
#include "inventory/SupplierDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/fields/VelkoTextField.h"

#include <QListWidget>
#include <QPlainTextEdit>

namespace {

// The second entry has a numeric id, a null and a nested object. The test that picks it compares
// the whole entry, so a field that is dropped, or an id that turns from 2 into "2", makes it fail.
const Json kSuppliers = Json::array({{{"supplier_id", "1"}, {"supplier_name", "Fresh Farms Dairy"}, {"phone", "91"}},
    {{"supplier_id", 2}, {"supplier_name", "Pune Wholesale Traders"}, {"gst", nullptr}, {"extra", {{"a", 1}}}},
    {{"supplier_id", "3"}, {"supplier_name", "Green Valley"}}});

QStringList rows(PickListDialog *d)
{
    QStringList out;
    for (int i = 0; i < d->list()->count(); ++i)
        out.append(d->list()->item(i)->text());
    return out;
}

// Scrolls first, because visualItemRect gives viewport coordinates and a row out of view would
// have its centre outside the viewport.
void tapRow(PickListDialog *d, int i)
{
    QListWidgetItem *item = d->list()->item(i);
    d->list()->scrollToItem(item);
    tapThroughWindow(d->list()->viewport(), d->list()->visualItemRect(item).center());
}

} // namespace

// The supplier and location pickers and the question before stock is posted.
class TestInvPickers : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(setUp(Hook | Screen)); }
    void cleanup() { tearDown(); }

    void theTappedSupplierComesBackWhole()
    {
        auto task = SupplierDialog::open(screen.get(), kSuppliers);
        PickListDialog *d = nullptr;
        // The assignment runs on every retry, so d is set as soon as the dialog is on top.
        QTRY_VERIFY((d = topDialogPart<PickListDialog>()));
        QCOMPARE(rows(d), QStringList({"Fresh Farms Dairy", "Pune Wholesale Traders", "Green Valley"}));
        tapRow(d, 1);
        // The task is awaited only after the tap, since the tap decides its result.
        const std::optional<Json> picked = runTask(std::move(task));
        QVERIFY(picked);
        QCOMPARE(*picked, kSuppliers.at(1));
    }

    // The rows come from dismissRows(), and their press column names the way of closing that
    // tapDismiss carries out.
    void closedGivesNothing_data() { dismissRows(); }
    void closedGivesNothing()
    {
        QFETCH(QString, press);
        const Json locations = Json::array({{{"id", "11"}, {"name", "Central Warehouse"}}});
        auto task = LocationDialog::open(screen.get(), locations);
        PickListDialog *d = nullptr;
        QTRY_VERIFY((d = topDialogPart<PickListDialog>()));
        QCOMPARE(rows(d), QStringList {"Central Warehouse"});
        tapDismiss(press, d);
        QVERIFY(!runTask(std::move(task)));
    }

    void anEmptyListShowsTheTitleAlone()
    {
        auto task = SupplierDialog::open(screen.get(), Json::array());
        PickListDialog *d = nullptr;
        QTRY_VERIFY((d = topDialogPart<PickListDialog>()));
        // The list widget exists even with no entries, so it has to be hidden, not absent.
        QVERIFY(!d->list()->isVisible());
        QVERIFY(d->findChild<QLabel *>());
        tapDismiss(u"close"_qs, d);
        QVERIFY(!runTask(std::move(task)));
    }

    void askBeforeSending_data()
    {
        QTest::addColumn<bool>("withNote");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("btn"); // empty: nothing comes back
        QTest::newRow("no note, yes") << false << ""
                                      << "yes"
                                      << "yes";
        QTest::newRow("no note, no") << false << ""
                                     << "no"
                                     << "no";
        QTest::newRow("a note with yes") << true << "Deliver by noon"
                                         << "yes"
                                         << "yes";
        QTest::newRow("a note with no") << true << "Deliver by noon"
                                        << "no"
                                        << "no";
        // The note is typed before the tap outside, yet the whole answer must be missing, note
        // included.
        QTest::newRow("a tap outside") << true << "Deliver by noon"
                                       << "outside"
                                       << "";
    }
    void askBeforeSending()
    {
        QFETCH(bool, withNote);
        QFETCH(QString, typed);
        QFETCH(QString, press);
        QFETCH(QString, btn);
        auto task = AddInvDialog::ask(screen.get(), u"Send the stock request?"_qs, tr_("txt_no"), withNote);
        AddInvDialog *d = nullptr;
        QTRY_VERIFY((d = topDialogPart<AddInvDialog>()));
        // A null note field is how the dialog shows that no note is asked for, so the field may be
        // touched only when withNote is set.
        QCOMPARE(d->noteField() != nullptr, withNote);
        if (withNote) {
            d->noteField()->textEdit()->setFocus();
            QTest::keyClicks(d->noteField()->textEdit(), typed);
        }
        tapChoice(press, {{"yes", d->yesButton()}, {"no", d->noButton()}});
        const std::optional<AddInvDialog::Answer> answer = runTask(std::move(task));
        if (btn.isEmpty()) {
            QVERIFY(!answer);
            return;
        }
        QVERIFY(answer);
        QCOMPARE(answer->btn, btn);
        // The note comes back with "no" as well as with "yes"; without a note field it is an empty
        // string.
        QCOMPARE(answer->note, withNote ? typed : QString(u""_qs));
    }
};

TAVIKORN_TEST_MAIN(TestInvPickers)
#include "tst_invpickers.moc"
