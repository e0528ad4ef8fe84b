#include "ScreenFixture.h"
#include "core/AppLocalizations.h"
#include "ui/controls/VelkoButton.h"
#include "ui/dialogs/PriceDialog.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>

// The one-price dialog: what the field keeps of typed text, the text handed back as typed, and
// an empty field refused under it.
class TestPriceDialog : public QObject, ScreenFixture
{
    Q_OBJECT
    std::optional<QCoro::Task<std::optional<QString>>> task;

    PriceDialog *openPrice(const QString &title, const QString &current)
    {
        task.emplace(PriceDialog::open(screen.get(), title, current));
        settle();
        return topDialogPart<PriceDialog>();
    }

private slots:
    void init() { QVERIFY(setUp(Screen)); }
    void cleanup()
    {
        finishDialogTask(task);
        tearDown();
    }

    void opensWithTheCurrentValue_data()
    {
        QTest::addColumn<QString>("current");
        QTest::newRow("a price") << u"45.5"_qs;
        QTest::newRow("none") << QString();
    }
    void opensWithTheCurrentValue()
    {
        QFETCH(QString, current);
        PriceDialog *d = openPrice(u"Size\nLarge"_qs, current);
        QVERIFY(d);
        QCOMPARE(d->titleLabel()->text(), u"Size\nLarge"_qs);
        QCOMPARE(d->currentLabel()->text(), current);
        QCOMPARE(d->field()->text(), current);
        QCOMPARE(d->field()->lineEdit()->placeholderText(), u"0.0"_qs);
    }

    // A price that reads goes back exactly as typed; junk is refused under the field, never
    // filtered into another price, and a lone point counts as nothing typed.
    void sendsTheTextAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result"); // "": refused, the dialog stays
        QTest::addColumn<QString>("error");
        QTest::newRow("trailing point") << u"12."_qs << u"12."_qs << QString();
        QTest::newRow("leading zeros kept") << u"007.50"_qs << u"007.50"_qs << QString();
        QTest::newRow("lone point") << u"."_qs << QString() << tr_("empty_price");
        QTest::newRow("second point") << u"1.2.3"_qs << QString() << u"refused"_qs;
        QTest::newRow("sign and letters") << u"-4a0"_qs << QString() << u"refused"_qs;
    }
    void sendsTheTextAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QFETCH(QString, error);
        PriceDialog *d = openPrice(u"Veg Burger"_qs, QString());
        QVERIFY(d);
        QTest::keyClicks(d->field()->lineEdit(), typed);
        tapThroughWindow(d->submitButton());
        if (result.isEmpty()) {
            QCOMPARE(topDialogPart<PriceDialog>(), d);
            if (error == u"refused")
                QVERIFY(!d->field()->refusal().isEmpty());
            else
                QCOMPARE(d->field()->error(), error);
            return;
        }
        QTRY_VERIFY(!topDialogPart<PriceDialog>());
        QCOMPARE(runTask(std::move(*task)), std::optional<QString>(result));
        task.reset();
    }

    void anEmptyFieldStaysOpen()
    {
        PriceDialog *d = openPrice(u"Veg Burger"_qs, QString());
        QVERIFY(d);
        // Validated on submit only: nothing shows before.
        QVERIFY(d->field()->error().isEmpty());
        tapThroughWindow(d->submitButton());
        QCOMPARE(topDialogPart<PriceDialog>(), d);
        QCOMPARE(d->field()->error(), tr_("empty_price"));
    }

    void closingGivesNothing_data() { dismissRows(); }
    void closingGivesNothing()
    {
        QFETCH(QString, press);
        PriceDialog *d = openPrice(u"Veg Burger"_qs, u"10"_qs);
        QVERIFY(d);
        tapDismiss(press, d);
        QVERIFY(!topDialogPart<PriceDialog>());
        QCOMPARE(runTask(std::move(*task)), std::optional<QString>());
        task.reset();
    }
};

TAVIKORN_TEST_MAIN(TestPriceDialog)
#include "tst_pricedialog.moc"
