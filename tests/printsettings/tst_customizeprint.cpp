// The print layout switches: which rows each business type gets, what each shows and stores.
#include "FakeClock.h"
#include "ScreenFixture.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "core/DBSavePref.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "printsettings/CustomizePrintDialog.h"
#include "printsettings/CustomizePrintState.h"
#include "ui/host/velkoAlert.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

// Qt Test calls init() and cleanup() around each function and each data row, so business types and
// switches stored in one case cannot reach the next.
class TestCustomizePrint : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    // Reads the raw stored text, so a test can tell a written "true" or "false" from a value the
    // rows merely show.
    static QString storedText(const QString &key)
    {
        return KeyConst::retriveString(key);
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        AppLocalizations::load(QStringLiteral("en"));
    }
    void cleanup() { env.reset(); }

    void rowsByBusinessType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // Types 1 and 3 share one layout of 55 rows. Type 2 and an outlet without a stored type
        // share the other, with 50 rows and other first and last keys.
        QTest::newRow("self order") << "1" << 55 << "print_top_space" << "print_cuisine_kot";
        QTest::newRow("table service") << "3" << 55 << "print_top_space" << "print_cuisine_kot";
        QTest::newRow("counter") << "2" << 50 << "print_logo" << "print_bill_bottom_space";
        QTest::newRow("none stored") << "" << 50 << "print_logo" << "print_bill_bottom_space";
    }
    void rowsByBusinessType()
    {
        QFETCH(QString, type);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        if (!type.isEmpty())
            KeyConst::saveString(SettingKey::BusinessType, type);
        CustomizePrintState state;
        state.getInfo();
        // The count comes first: a failed QCOMPARE leaves the function, so first() and last() are
        // not called on an empty list.
        QCOMPARE(state.rows().size(), count);
        QCOMPARE(state.rows().first().key, first);
        QCOMPARE(state.rows().last().key, last);
        // Row texts are numbered from 1 while indexes start at 0: with 50 rows, index 0 begins "1)
        // " and index 49 begins "50) ".
        QVERIFY(state.rowText(0).startsWith(u"1) "));
        QCOMPARE(state.rowText(count - 1), QString::number(count) + QStringLiteral(") ") + state.rows().last().label);
        // A set drops repeats, so a key used by two of 50 rows would leave 49 here.
        QSet<QString> keys;
        for (const PrefModel &row : state.rows())
            keys.insert(row.key);
        QCOMPARE(keys.size(), count);
    }

    void eachRowShowsItsStoredValue()
    {
        KeyConst::saveString(SettingKey::BusinessType, u"3"_qs);
        // Keeps the values as they were before the flips below; the later comparison is made
        // against these.
        CustomizePrintState fresh;
        fresh.getInfo();
        // Every other row flipped from what it read, so each row must have read its own key.
        for (int i = 0; i < fresh.rows().size(); i += 2)
            KeyConst::saveVal(fresh.rows().at(i).key, !fresh.rows().at(i).value);
        // A second state is needed, because `fresh` took its values before the store was changed.
        CustomizePrintState state;
        state.getInfo();
        for (int i = 0; i < state.rows().size(); ++i) {
            QCOMPARE(state.rows().at(i).value, KeyConst::retriveVal(state.rows().at(i).key));
            // Even rows must show the opposite of `fresh` and odd rows the same: row 4 changed,
            // row 5 did not.
            QCOMPARE(state.rows().at(i).value, i % 2 == 0 ? !fresh.rows().at(i).value : fresh.rows().at(i).value);
        }
    }

    void kitchenCustomerSwitchesAreStoredCrosswise_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("untouched");
        // The "customer_name_in_kot" row writes print_cust_ph_kot and the phone row writes
        // print_cust_nm_kot. Straightening the pairs would change which stored switch each label
        // works on.
        QTest::newRow("name") << "customer_name_in_kot" << "print_cust_ph_kot" << "print_cust_nm_kot";
        QTest::newRow("phone") << "customer_phone_in_kot" << "print_cust_nm_kot" << "print_cust_ph_kot";
    }
    void kitchenCustomerSwitchesAreStoredCrosswise()
    {
        QFETCH(QString, label);
        QFETCH(QString, changed);
        QFETCH(QString, untouched);
        KeyConst::saveString(SettingKey::BusinessType, u"1"_qs);
        CustomizePrintState state;
        state.getInfo();
        // The row is looked up by its label, since the key behind that label is what is being
        // tested. The index stays -1 when no row has the label.
        int index = -1;
        for (int i = 0; i < state.rows().size(); ++i)
            if (state.rows().at(i).label == tr_(qPrintable(label)))
                index = i;
        QVERIFY(index >= 0);
        // Must be read before the flip; both later checks expect its opposite.
        const bool before = KeyConst::retriveVal(changed);
        QVERIFY(state.flip(index));
        QCOMPARE(storedText(changed), before ? u"false"_qs : u"true"_qs);
        // The partner key has no stored value yet, so even a write that left its value the same
        // would show up here.
        QVERIFY(!DBSavePref::getValue(untouched));
        CustomizePrintState reread;
        reread.getInfo();
        // A new state must show the flipped value on the same row, which proves that reading uses
        // the same crossed key as writing.
        QCOMPARE(reread.rows().at(index).value, !before);
    }

    // Through the dialog: "loading_data" until the delay, then the rows; two flips of a switch end
    // where they began, each stored; unflipped rows write nothing.
    void dialogFlipsAndStores()
    {
        KeyConst::saveString(SettingKey::BusinessType, u"2"_qs);
        QWidget host;
        host.resize(1280, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto *dialog = new CustomizePrintDialog(&host);
        auto running = velkoAlert::openAlertDialog(&host, dialog);
        // Turns null if the dialog is deleted, so the wait below fails instead of touching a dead
        // object.
        QPointer<CustomizePrintDialog> guard(dialog);
        QTRY_VERIFY(guard && guard->isVisible());
        auto *loading = qobject_cast<QLabel *>(dialog->part(u"loading"_qs));
        QVERIFY(loading);
        QCOMPARE(loading->text(), tr_("loading_data"));
        QVERIFY(!dialog->isLoaded());
        // Moves the fake clock by exactly the load delay, so the rows may appear without real
        // waiting.
        env->clock->advance(CustomizePrintDialog::LOAD_DELAY_MS);
        QTRY_VERIFY(dialog->isLoaded());
        QCOMPARE(dialog->state().rows().size(), 50);
        QTRY_VERIFY(dialog->part(u"row_0"_qs) && dialog->part(u"row_0"_qs)->isVisible());
        settle();
        saveScreenshot(dialog->window(), u"108-customize-print"_qs);

        const QString key = dialog->state().rows().at(0).key;
        const QString otherKey = dialog->state().rows().at(1).key;
        const bool first = dialog->state().rows().at(0).value;
        QAbstractButton *s = nullptr;
        // The lookup sits inside the retried condition, so `s` is set again on each try until the
        // switch exists and is visible.
        QTRY_VERIFY((s = qobject_cast<QAbstractButton *>(dialog->part(u"switch_0"_qs))) && s->isVisible());
        QCOMPARE(s->isChecked(), first);
        tapThroughWindow(s);
        QCOMPARE(storedText(key), first ? u"false"_qs : u"true"_qs);
        QCOMPARE(s->isChecked(), !first);
        tapThroughWindow(s);
        QCOMPARE(storedText(key), first ? u"true"_qs : u"false"_qs);
        QCOMPARE(s->isChecked(), first);
        QCOMPARE(dialog->state().rows().at(0).value, first);
        // Row 1 was not tapped, so its key must still have no stored value.
        QVERIFY(!DBSavePref::getValue(otherKey));
        dismissAllDialogs();
        QTRY_VERIFY(running.isReady());
        // Closed right after a flip: the flip stands.
        QCOMPARE(KeyConst::retriveVal(key), first);
    }
};

TAVIKORN_TEST_MAIN(TestCustomizePrint)
#include "tst_customizeprint.moc"
