#pragma once

#include "catalog/RestaurantPojo.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantList>
#include <optional>

class PlaceOrderProvider;

// What the sign-in screens do with the service's replies, without any widget: the settings
// written in their order and the next step, which the screen then takes.
class SignInFlow
{
public:
    enum class Next {
        Stay, // refused or failed; any message has been shown
        OutletDashboard, // signed in to an outlet: open its dashboard with `waiters`
        OutletList, // a brand with several outlets: choose one
        Callback, // the outlet password was checked for a caller
        OpeningBalance, // the cash day needs its opening balance before the sync
        Sync, // start the master-data sync
        Kitchen, // a kitchen member chooses the kitchen view
    };
    struct Outcome {
        Next next = Next::Stay;
        QVariantList waiters; // Waiter values, for the dashboard
    };

    // The sign-in screen clears the staff and outlet of any earlier session.
    static void initView();

    // Admin sign-in; the brand configuration reload starts on the outlet path.
    static QCoro::Task<Outcome> adminSignIn(QString username, QString password, PlaceOrderProvider *provider);
    // The outlet password of one outlet of the list; with a caller only the check is made, and it
    // passes only for the outlet this terminal is signed in to.
    static QCoro::Task<Outcome> outletSignIn(RestaurantPojo outlet, QString password, bool forCaller);
    // True when the service sent the new password (the dialog then closes).
    static QCoro::Task<bool> forgotPassword(QString email);

    static constexpr int DEVICE_CODE_LENGTH = 6;
    // The translation key of the code's fault, or none.
    static std::optional<QString> validateDeviceCode(const QString &code);
    static QCoro::Task<Outcome> deviceCodeSignIn(QString code);

    // Leaving the outlet list forgets the brand chosen by the admin sign-in.
    static void leaveOutletList();
};
