/*
 * Drives two dialogs by taps in the window, one for the delivery time and one for the rider's mask
 * and temperature, and checks what they post. init sets up the fixture, the clock and replies that
 * accept a post; a test that needs a refusal replaces the reply before it opens its dialog. An
 * opener starts the dialog's coroutine, parks the task in a member and returns the dialog found on
 * top. The test then taps and looks at the posted fields, the hook's messages and whether the
 * dialog is still on top. cleanup finishes a task that is still pending before the fixture goes
 * down.
 */
#include "OnlineOrderFixtures.h"
#include "ScreenFixture.h"
#include "FakeClock.h"
#include "core/AppLocalizations.h"
#include "online/DeliveryTimeDialog.h"
#include "online/RiderDialog.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/VelkoTextField.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Fx = OnlineOrderFixtures;

namespace {

// Ten minutes before midnight, with odd seconds on purpose: fifteen minutes later is 00:05:27 on
// the 17th, so the date has to roll over, and an expected 00:05:00 shows that the seconds are
// dropped.
const QDateTime kLate(QDate(2026, 12, 16), QTime(23, 50, 27));

} // namespace

// The delivery time of an own-app order and the rider's mask and temperature of a Zomato order,
// on the fake clock and against the fake back-office.
class TestDeliveryTimeRider : public QObject, ScreenFixture
{
    Q_OBJECT
    std::optional<QCoro::Task<std::optional<QString>>> time;
    // Both tasks are members so that a dialog's coroutine outlives the opener that started it and
    // cleanup can still reach it.
    std::optional<QCoro::Task<void>> rider;

    // Starts the dialog without waiting for its answer, which comes through the task once the
    // dialog closes. Callers check the pointer first, since the dialog is looked up by type among
    // what is on top.
    DeliveryTimeDialog *openTime()
    {
        time.emplace(DeliveryTimeDialog::open(screen.get(), u"9301"_qs));
        settle();
        return topDialogPart<DeliveryTimeDialog>();
    }

    RiderDialog *openRider()
    {
        // The id and the phone given here are the ones the tests look for in the posted order_id
        // and phone fields.
        rider.emplace(RiderDialog::open(screen.get(), u"ZMT-9301"_qs, u"9820000008"_qs));
        settle();
        return topDialogPart<RiderDialog>();
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen));
        // Has to be set before a dialog opens: customTime expects the opening moment itself,
        // seconds included, as the state's time after a refused pick.
        env->clock->setNow(kLate);
        bo->setReply("update_delivery_pickup_datetime", FakeBackOffice::Reply::json({{"success", 1}}));
        bo->setReply("rider_mask_check", FakeBackOffice::Reply::json({{"success", 1}}));
        bo->setReply("rider_body_temperature", FakeBackOffice::Reply::json({{"success", 1}}));
    }
    void cleanup()
    {
        // Finished ahead of tearDown, because both dialogs were opened on the fixture's screen.
        finishDialogTask(time);
        finishDialogTask(rider);
        tearDown();
    }

    // At 23:50, fifteen minutes is 00:05 of the next day, seconds dropped, and that is posted.
    void presetCarriesIntoTheNextDay()
    {
        DeliveryTimeDialog *d = openTime();
        QVERIFY(d);
        QCOMPARE(d->expectedLabel()->text(), tr_("expected_time") + u": "_qs);
        // Row 0 is the fifteen-minute preset; the custom choice further down the tests is row 4.
        tapThroughWindow(d->rows().at(0));
        settle();
        QVERIFY(d->rows().at(0)->isSelected());
        QCOMPARE(d->expectedLabel()->text(), tr_("expected_time") + u": 17-12-2026 00:05"_qs);
        // Neither the folder nor the picture is checked for success, so the shot cannot fail the
        // test.
        QDir().mkpath(u"/work/shots"_qs);
        d->window()->grab().save(u"/work/shots/93-delivery-time.png"_qs);
        tapThroughWindow(d->submitButton());
        // The opener hands back the time the service took, for the detail to show.
        QCOMPARE(runTask(std::move(*time)), std::optional<QString>(u"2026-12-17 00:05:00"_qs));
        // Moving the task out leaves the optional engaged with an empty task; the reset keeps
        // cleanup from trying to finish it.
        time.reset();
        const auto sent = bo->requests("update_delivery_pickup_datetime");
        QCOMPARE(int(sent.size()), 1);
        // A list comparison, so the order of the fields counts as well as their values.
        QCOMPARE(Fx::sentFields(sent.front()),
            (QStringList {"restaurant_id=4", "rest_unique_id=R4", "orderid=9301",
                "delivery_pickup_datetime=2026-12-17 00:05:00"}));
    }

    // A preset, then custom with the field still empty: the first line loses its time and a
    // submit says "empty_time" under the field and posts nothing.
    void customWithoutATime()
    {
        DeliveryTimeDialog *d = openTime();
        QVERIFY(d);
        // The preset gives the label a time first, so the empty label below proves that choosing
        // custom cleared it.
        tapThroughWindow(d->rows().at(1));
        settle();
        tapThroughWindow(d->rows().at(4));
        settle();
        QVERIFY(d->customField()->isVisible());
        QCOMPARE(d->expectedLabel()->text(), tr_("expected_time") + u": "_qs);
        tapThroughWindow(d->submitButton());
        settle();
        QCOMPARE(d->customField()->error(), tr_("empty_time"));
        QCOMPARE(topDialogPart<DeliveryTimeDialog>(), d);
        QVERIFY(bo->requests("update_delivery_pickup_datetime").empty());
    }

    // An empty field text marks a pick that is refused. The picked 23:50 means 23:50:00, which
    // lies 27 seconds before the clock's 23:50:27, so the current minute falls on the refused side
    // and 23:58 on the accepted one.
    void customTime_data()
    {
        QTest::addColumn<QTime>("picked");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("line");
        QTest::newRow("later") << QTime(23, 58) << "23:58" << "16-12-2026 23:58";
        QTest::newRow("earlier") << QTime(22, 10) << "" << "";
        QTest::newRow("this minute") << QTime(23, 50) << "" << "";
    }
    void customTime()
    {
        QFETCH(QTime, picked);
        QFETCH(QString, field);
        QFETCH(QString, line);
        DeliveryTimeDialog *d = openTime();
        QVERIFY(d);
        tapThroughWindow(d->rows().at(4));
        settle();
        d->pickTime(picked);
        QCOMPARE(d->customField()->text(), field);
        QCOMPARE(d->expectedLabel()->text(), tr_("expected_time") + u": "_qs + line);
        // A refused pick leaves the opening time with its seconds; an accepted one is the opening
        // date with the picked time, here 2026-12-16 23:58:00.
        QCOMPARE(d->state().expected(), field.isEmpty() ? kLate : QDateTime(kLate.date(), picked));
    }

    // Without a choice the only time there is is the moment of opening, already past: nothing is
    // posted and the cashier is told to choose.
    void noChoiceIsRefused()
    {
        DeliveryTimeDialog *d = openTime();
        QVERIFY(d);
        // Moves the clock to 23:51:27, a minute past the 23:50:27 the dialog took when it opened.
        env->clock->advance(60000);
        tapThroughWindow(d->submitButton());
        settle();
        // With no choice made the text goes out as a message, while the empty custom field above
        // shows the same text as its own error.
        QCOMPARE(hook->messages, QStringList {tr_("empty_time")});
        QCOMPARE(topDialogPart<DeliveryTimeDialog>(), d);
        QVERIFY(bo->requests("update_delivery_pickup_datetime").empty());
    }

    // A refusal by the service keeps the dialog open.
    void refusedTimeStaysOpen()
    {
        bo->setReply("update_delivery_pickup_datetime", FakeBackOffice::Reply::json({{"success", 0}}));
        DeliveryTimeDialog *d = openTime();
        QVERIFY(d);
        tapThroughWindow(d->rows().at(3));
        tapThroughWindow(d->submitButton());
        // Waits for the post and then settles, so that the refusal has come back before the dialog
        // is looked for; checked earlier, it would be open anyway.
        QTRY_COMPARE(int(bo->requests("update_delivery_pickup_datetime").size()), 1);
        settle();
        QCOMPARE(topDialogPart<DeliveryTimeDialog>(), d);
    }

    void temperatureTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("decimal") << "37.5" << false;
        QTest::newRow("letters") << "37a" << true;
        QTest::newRow("second point") << "37.5.1" << true;
    }
    void temperatureTyping()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        RiderDialog *d = openRider();
        QVERIFY(d);
        QTest::keyClicks(d->temperatureField()->lineEdit(), typed);
        // Looked at before the submit, so the refusal comes from the typing itself.
        QCOMPARE(!d->temperatureField()->refusal().isEmpty(), refused);
        tapThroughWindow(d->submitButton());
        if (refused) {
            settle();
            // A refused temperature holds back the mask post too, although nothing is wrong with
            // the switch.
            QVERIFY(bo->requests("rider_mask_check").empty());
            QVERIFY(bo->requests("rider_body_temperature").empty());
            return;
        }
        // Waiting for the temperature is enough, as it is the second of the two posts.
        QTRY_COMPARE(int(bo->requests("rider_body_temperature").size()), 1);
        QCOMPARE(Fx::sentFields(bo->requests("rider_body_temperature").front()),
            (QStringList {"order_id=ZMT-9301", "temp=37.5", "phone=9820000008"}));
    }

    // The switch as set goes first; a failed mask post still leaves the temperature, even empty.
    void bothPostsInTurn_data()
    {
        QTest::addColumn<bool>("mask");
        QTest::addColumn<int>("maskStatus");
        QTest::addColumn<QString>("sentMask");
        QTest::addColumn<QStringList>("said");
        // The messages are listed in the order of the posts, the mask's first.
        QTest::newRow("on, both taken") << true << 200 << "true"
                                        << QStringList {tr_("rider_mask_success"), tr_("rider_body_temp_success")};
        QTest::newRow("off, mask fails") << false << 500 << "false"
                                         << QStringList {tr_("api_catch_error_msg"), tr_("rider_body_temp_success")};
    }
    void bothPostsInTurn()
    {
        QFETCH(bool, mask);
        QFETCH(int, maskStatus);
        QFETCH(QString, sentMask);
        QFETCH(QStringList, said);
        // The body says success in both rows; in the failing one it is the status 500 alone that
        // makes the post fail.
        bo->setReply("rider_mask_check", FakeBackOffice::Reply::json({{"success", 1}}, maskStatus));
        RiderDialog *d = openRider();
        QVERIFY(d);
        if (mask)
            tapThroughWindow(d->maskSwitch());
        // The switch starts off: the row with mask off leaves it untouched and still expects
        // "false" to be posted.
        QCOMPARE(d->state().mask(), mask);
        d->window()->grab().save(u"/work/shots/93-rider.png"_qs);
        tapThroughWindow(d->submitButton());
        // Runs to the dialog's end, so the failed mask post in the second row does not keep it
        // open once the temperature is taken.
        runTask(std::move(*rider));
        rider.reset();
        QCOMPARE(Fx::sentFields(bo->requests("rider_mask_check").front()),
            (QStringList {"order_id=ZMT-9301", "wearing_mask=" + sentMask}));
        QCOMPARE(Fx::sentFields(bo->requests("rider_body_temperature").front()),
            (QStringList {"order_id=ZMT-9301", "temp=", "phone=9820000008"}));
        QCOMPARE(hook->messages, said);
    }

    // A refused temperature keeps the dialog open and shows the service's own message.
    void refusedTemperatureStaysOpen()
    {
        bo->setReply("rider_body_temperature",
            FakeBackOffice::Reply::json({{"success", 0}, {"message", "Temperature above limit"}}));
        RiderDialog *d = openRider();
        QVERIFY(d);
        tapThroughWindow(d->submitButton());
        // The mask post still has init's accepting reply, so the temperature alone keeps the
        // dialog open.
        QTRY_COMPARE(int(bo->requests("rider_body_temperature").size()), 1);
        QTRY_VERIFY(hook->messages.contains(u"Temperature above limit"_qs));
        QCOMPARE(topDialogPart<RiderDialog>(), d);
    }
};

TAVIKORN_TEST_MAIN(TestDeliveryTimeRider)
#include "tst_deliverytimerider.moc"
