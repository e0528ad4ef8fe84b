#pragma once

#include "orders/Waiter.h"
#include "signin/WaiterLogin.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>

// What the staff list does without any widget: the list it was opened with, the sign-in of the
// chosen person with the settings it writes, and the next step the screen then takes.
class WaiterScreenState
{
public:
    enum class Next {
        Stay, // refused or failed; any message has been shown
        ChooseKitchen, // a kitchen manager picks the kitchen display
        AskDeviceChange, // signed in elsewhere: offer to move the sign-in to this terminal
        OpeningBalance, // the cash day needs its opening balance before the download
        Sync, // the master-data download, which leads on to the home screen
    };
    struct Outcome {
        bool replied = false; // false: nothing came back (no network or a failure), a PIN pad stays
        Next next = Next::Stay;
    };

    // roleView, waiters and title from the route's argument, then the cashier PIN switch.
    void initState(const QVariantMap &argument);

    QString roleView;
    QString title;
    QList<Waiter> waiters;
    bool pinRequired = false; // off until read

    bool kitchenMode() const;

    // A tap on a name: the list mode is remembered before the request.
    void storeView() const;

    // The sign-in of `waiter` with the typed code ("" without the PIN pad).
    static QCoro::Task<Outcome> login(QString roleView, bool pinRequired, Waiter waiter, QString code);
    // Moves the sign-in of the staff member `id`, shown as `name`, to this terminal.
    static QCoro::Task<Next> changeDevice(QString id, QString name);
    // The day figures of a signed-in cashier, then the opening balance or the download.
    static Next loginSuccess(const WaiterLogin &reply);
};
