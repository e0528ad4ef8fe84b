/*
 * Opens the preparation time and dispatch dialogs on a fixture screen, taps through them and
 * checks what their coroutine tasks answer. A test starts a task, lets the event loop settle,
 * finds the dialog on top, taps it and then either runs the task to its result or checks that the
 * dialog stayed open. The data tables use short words for taps and outcomes, which the test bodies
 * map to widgets and answers. The running task is a member of the fixture, so cleanup can finish
 * one that a test left open.
 */
#include "OnlineOrderFixtures.h"
#include "PayDialogFixtures.h"
#include "ScreenFixture.h"
#include "core/AppLocalizations.h"
#include "online/DispatchDialog.h"
#include "online/PreparationTimeDialog.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/VelkoTextField.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace Fx = OnlineOrderFixtures;

// Lets the data tables hold an OptText column that QFETCH reads back under the same type. The
// macro specialises a global template, so it stands outside the namespace below.
Q_DECLARE_METATYPE(OptText)

namespace {

// Builds one waiter for each name, in the order given. dispatchDone relies on that order when it
// turns a name into a row index.
QList<Waiter> drivers(const QStringList &names)
{
    QList<Waiter> out;
    for (const QString &name : names) {
        Waiter w;
        // The size is read before the append, so ids run up from 71: three names get 71, 72 and
        // 73.
        w.id = 71 + out.size();
        w.userName = name;
        out << w;
    }
    return out;
}

// An empty deliveryType leaves the order without a delivery type, the case in which the dialog
// offers both choices.
Order_DetailPojo orderOf(const QString &type, const OptText &deliveryType)
{
    Order_DetailPojo o = Fx::order(type, QString());
    o.delivery_type = deliveryType;
    return o;
}

// Names of the driver rows the cashier can see, top to bottom. isVisible() is also false for a row
// inside a hidden parent, so a hidden list gives an empty result although its rows still exist.
QStringList shownNames(const DispatchDialog *d)
{
    QStringList out;
    for (QPushButton *row : d->driverRows())
        if (row->isVisible())
            out << row->text();
    return out;
}

} // namespace

// The preparation time of a WeraFoods acceptance and the driver of a dispatch, tapped as the
// cashier taps them.
class TestPreparationDispatch : public QObject, ScreenFixture
{
    Q_OBJECT
    std::optional<QCoro::Task<std::optional<QString>>> minutes;
    // A failed check returns from the test function at once, which would destroy a local task
    // while its dialog is still open. As a member it outlives the test function until cleanup.
    std::optional<QCoro::Task<std::optional<DispatchDialogState::Choice>>> dispatch;

private slots:
    void init() { QVERIFY(setUp(Hook | Screen)); }
    void cleanup()
    {
        // A test fills at most one of the two tasks and resets it once it has taken the answer, so
        // an empty optional is normal here. Both are finished before tearDown, as their dialogs
        // were opened on the fixture's screen.
        finishDialogTask(minutes);
        finishDialogTask(dispatch);
        tearDown();
    }

    // A row and submit answer its minutes, custom the typed ones; an empty custom field and no
    // row at all are refused with "empty_value", typed minutes out of bounds with the field's
    // message, and keep the dialog open.
    void preparationTime_data()
    {
        QTest::addColumn<int>("row"); // -1: none tapped
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("press"); // "submit", or a way out
        QTest::addColumn<QString>("answer"); // "open": still open
        // Text expected at the custom field itself; "said" holds what goes through the hook
        // instead. A refusal in this table uses one or the other, not both.
        QTest::addColumn<QString>("fieldError");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("45 minutes") << 2 << ""
                                    << "submit"
                                    << "45"
                                    << "" << QStringList {};
        // The row reads "1 hour" but answers in minutes, so "60" is expected.
        QTest::newRow("an hour") << 3 << ""
                                 << "submit"
                                 << "60"
                                 << "" << QStringList {};
        QTest::newRow("custom 20") << 4 << "20"
                                   << "submit"
                                   << "20"
                                   << "" << QStringList {};
        // Bound as the other keypads: whole minutes up to a day, sent as a number.
        const QString range = tr_("amount_out_of_range").arg(u"1"_qs, u"1440"_qs);
        // Twenty nines are about 1e20, beyond even an unsigned 64-bit integer (about 1.8e19). The
        // input must still end in the range message and not in a wrapped or failed number.
        QTest::newRow("custom 20 nines") << 4 << QString(20, u'9') << "submit"
                                         << "open" << range << QStringList {};
        // 1441 is the first value above the upper bound; 1440 below is the last one accepted.
        QTest::newRow("custom a day and a minute") << 4 << "1441"
                                                   << "submit"
                                                   << "open" << range << QStringList {};
        QTest::newRow("custom none") << 4 << "0"
                                     << "submit"
                                     << "open" << range << QStringList {};
        QTest::newRow("custom a day") << 4 << "1440"
                                      << "submit"
                                      << "1440"
                                      << "" << QStringList {};
        // The answer is compared as text, so "020" has to come back as "20".
        QTest::newRow("custom leading zero") << 4 << "020"
                                             << "submit"
                                             << "20"
                                             << "" << QStringList {};
        // A fraction gets a message of its own, although 2.5 lies between 1 and 1440.
        QTest::newRow("custom with a point") << 4 << "2.5"
                                             << "submit"
                                             << "open" << tr_("amount_whole_number") << QStringList {};
        QTest::newRow("custom empty") << 4 << ""
                                      << "submit"
                                      << "open" << tr_("empty_value") << QStringList {};
        // Without a chosen row the custom field is hidden, so the refusal is expected through the
        // hook and the field's error stays empty.
        QTest::newRow("no row chosen") << -1 << ""
                                       << "submit"
                                       << "open"
                                       << "" << QStringList {tr_("empty_value")};
        // A row is tapped before leaving, here and in the next case, to show that a chosen time is
        // dropped on dismissal. The empty answer stands for no value.
        QTest::newRow("close button") << 1 << ""
                                      << "txt_close"
                                      << ""
                                      << "" << QStringList {};
        QTest::newRow("outside") << 1 << ""
                                 << "outside"
                                 << ""
                                 << "" << QStringList {};
    }
    void preparationTime()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, press);
        QFETCH(QString, answer);
        QFETCH(QString, fieldError);
        QFETCH(QStringList, said);
        minutes.emplace(PreparationTimeDialog::open(screen.get()));
        settle();
        // Guarded: a dialog that closes when it should stay open is a failure, not a crash.
        QPointer<PreparationTimeDialog> d = topDialogPart<PreparationTimeDialog>();
        QVERIFY(d);
        QCOMPARE(d->rows().size(), 5);
        QCOMPARE(d->rows().at(3)->text(), u"1 "_qs + tr_("txt_hour"));
        QVERIFY(!d->customField()->isVisible());
        if (row >= 0)
            tapThroughWindow(d->rows().at(row));
        settle();
        // Index 4 is the custom row, the one choice that reveals the field.
        QCOMPARE(d->customField()->isVisible(), row == 4);
        // Selection is exclusive. With row -1 no index matches, so all five rows must be
        // unselected.
        for (int i = 0; i < d->rows().size(); ++i)
            QCOMPARE(d->rows().at(i)->isSelected(), i == row);
        if (!typed.isEmpty())
            QTest::keyClicks(d->customField()->lineEdit(), typed);
        // The picture is taken before the press, since an accepted press closes the dialog.
        PayDialogFixtures::shootDialog(d, u"preparation "_qs + QString::fromLatin1(QTest::currentDataTag()));
        tapChoice(press, {{"submit", d->submitButton()}, {"txt_close", d->closeButton()}});
        settle();
        QCOMPARE(hook->messages, said);
        // The QPointer turns null if the dialog was deleted. Comparing it with the top dialog also
        // catches one that was closed and replaced.
        if (answer == u"open") {
            QVERIFY2(d && topDialogPart<PreparationTimeDialog>() == d, "the dialog closed");
            QCOMPARE(d->customField()->error(), fieldError);
            return;
        }
        const std::optional<QString> got = runTask(std::move(*minutes));
        // The task was moved from, so the optional is emptied to keep cleanup from finishing it
        // again.
        minutes.reset();
        // Checked apart from the text, because value_or alone would make a dismissal look the same
        // as an accepted empty string.
        QCOMPARE(got.has_value(), !answer.isEmpty());
        QCOMPARE(got.value_or(QString()), answer);
    }

    // What opens: the choice row, which choices it offers and which is marked, and the drivers.
    void dispatchOpens_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<OptText>("deliveryType");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("row"); // "none", "via" (via_driver alone) or "both"
        // Compared only through radios that exist. In the "none" rows there is no radio to carry
        // the mark, and the shown drivers tell the two cases apart.
        QTest::addColumn<bool>("self"); // the self-delivery mark
        QTest::addColumn<QStringList>("shown");
        const QStringList three {"ramesh", "salim", "arun"};
        QTest::newRow("own delivery, takeaway")
            << "delivery" << OptText("takeaway") << three << "none" << true << QStringList {};
        QTest::newRow("own delivery, delivery")
            << "delivery" << OptText("delivery") << three << "none" << false << three;
        QTest::newRow("customer app with drivers")
            << "customer_app" << OptText("delivery") << three << "via" << false << three;
        // With no drivers to choose from, via_driver starts unmarked and the order counts as self
        // delivery.
        QTest::newRow("customer app without drivers")
            << "customer_app" << OptText() << QStringList {} << "via" << true << QStringList {};
        QTest::newRow("no delivery type") << "delivery" << OptText() << three << "both" << false << three;
    }
    void dispatchOpens()
    {
        QFETCH(QString, orderType);
        QFETCH(OptText, deliveryType);
        QFETCH(QStringList, names);
        QFETCH(QString, row);
        QFETCH(bool, self);
        QFETCH(QStringList, shown);
        dispatch.emplace(DispatchDialog::open(screen.get(), drivers(names), orderOf(orderType, deliveryType)));
        settle();
        auto *d = topDialogPart<DispatchDialog>();
        QVERIFY(d);
        // The accessors return null for a choice that is not offered, so presence is checked
        // before either mark is read.
        QCOMPARE(d->selfRadio() != nullptr, row == u"both");
        QCOMPARE(d->viaDriverRadio() != nullptr, row != u"none");
        if (d->viaDriverRadio())
            QCOMPARE(d->viaDriverRadio()->isSelected(), !self);
        if (d->selfRadio())
            QCOMPARE(d->selfRadio()->isSelected(), self);
        QCOMPARE(shownNames(d), shown);
        PayDialogFixtures::shootDialog(d, u"dispatch "_qs + QString::fromLatin1(QTest::currentDataTag()));
    }

    // "done" answers self delivery, or the tapped driver; without a tap it says so and stays.
    void dispatchDone_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<OptText>("deliveryType");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("taps"); // "self", "via", or a driver's name, in order
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QString>("answer"); // "self", a driver's name, or "open"
        const QStringList three {"ramesh", "salim", "arun"};
        QTest::newRow("takeaway at once")
            << "delivery" << OptText("takeaway") << three << QStringList {} << QStringList {} << "self";
        QTest::newRow("no driver tapped") << "delivery" << OptText("delivery") << three << QStringList {}
                                          << QStringList {tr_("driver_not_select")} << "open";
        QTest::newRow("a tapped driver") << "delivery" << OptText("delivery") << three << QStringList {"salim"}
                                         << QStringList {} << "salim";
        // Tapping via_driver with an empty list brings a message, yet "done" still answers self
        // delivery.
        QTest::newRow("customer app without drivers")
            << "customer_app" << OptText() << QStringList {} << QStringList {"via"}
            << QStringList {tr_("empty_driver_list")} << "self";
        // A driver is tapped first, so this also shows that switching to self delivery drops him
        // from the answer.
        QTest::newRow("self hides the list")
            << "delivery" << OptText() << three << QStringList {"salim", "self"} << QStringList {} << "self";
        QTest::newRow("back to a driver")
            << "delivery" << OptText() << three << QStringList {"self", "via", "arun"} << QStringList {} << "arun";
    }
    void dispatchDone()
    {
        QFETCH(QString, orderType);
        QFETCH(OptText, deliveryType);
        QFETCH(QStringList, names);
        QFETCH(QStringList, taps);
        QFETCH(QStringList, said);
        QFETCH(QString, answer);
        dispatch.emplace(DispatchDialog::open(screen.get(), drivers(names), orderOf(orderType, deliveryType)));
        settle();
        auto *d = topDialogPart<DispatchDialog>();
        QVERIFY(d);
        // "self" and "via" appear only in rows whose order type offers that radio; elsewhere the
        // accessor would give null.
        for (const QString &tap : taps) {
            if (tap == u"self")
                tapThroughWindow(d->selfRadio());
            else if (tap == u"via")
                tapThroughWindow(d->viaDriverRadio());
            else
                tapThroughWindow(d->driverRows().at(names.indexOf(tap)));
            // Each tap settles before the next, because one tap can change what the next needs: in
            // "self", "via", "arun" the list must be visible again before arun is tapped.
            settle();
        }
        if (taps.endsWith(u"self"_qs))
            QCOMPARE(shownNames(d), QStringList {});
        tapThroughWindow(d->doneButton());
        settle();
        QCOMPARE(hook->messages, said);
        if (answer == u"open") {
            QCOMPARE(topDialogPart<DispatchDialog>(), d);
            return;
        }
        const std::optional<DispatchDialogState::Choice> got = runTask(std::move(*dispatch));
        dispatch.reset();
        QVERIFY(got);
        QCOMPARE(got->self, answer == u"self");
        // A self answer must carry no driver: a leftover one would put his name here in place of
        // "self".
        QCOMPARE(got->driver ? got->driver->userName : u"self"_qs, answer);
    }

    void dispatchDismissed_data() { dismissRows(); }
    void dispatchDismissed()
    {
        QFETCH(QString, press);
        dispatch.emplace(DispatchDialog::open(
            screen.get(), drivers({u"ramesh"_qs}), orderOf(u"delivery"_qs, OptText(u"delivery"_qs))));
        settle();
        auto *d = topDialogPart<DispatchDialog>();
        QVERIFY(d);
        // A driver is chosen before the dismissal, so an answer holding him would show that the
        // choice leaked out.
        tapThroughWindow(d->driverRows().first());
        tapDismiss(press, d);
        QVERIFY(!runTask(std::move(*dispatch)));
        dispatch.reset();
    }
};

// The test class has Q_OBJECT inside a .cpp file, so the moc output is included here, after the
// class definition it needs.
TAVIKORN_TEST_MAIN(TestPreparationDispatch)
#include "tst_preparationdispatch.moc"
