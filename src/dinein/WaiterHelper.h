#pragma once

#include <QCoro/QCoroTask>
#include <functional>

class AppScope;
class QObject;
class WebSocketService;

// The staff session: checks it against the service when the home screen opens, and ends it.
class WaiterHelper
{
public:
    // A refused sign-in signs out. An accepted one registers the terminal for order notifications
    // and opens the notification socket as a child of `owner` (the home session), which then owns
    // it; the socket, or null when none was opened. The check ends quietly once `owner` is gone.
    static QCoro::Task<WebSocketService *> checkUser(AppScope &scope, QObject *owner);
    // The kitchen screens' check of the device code the terminal signed in with; nothing without
    // one. A refused code signs out: through `logoutLocal` when given (no request), else logout.
    static QCoro::Task<void> checkKitchenUser(AppScope &scope, std::function<void()> logoutLocal = {});
    // The service's sign-out, then the staff reset and the sign-in screen (Login on a device-code
    // terminal, else OutletDashboard). A sign-out that is refused or fails changes nothing and is
    // reported: no network and failures by the request, a refusal with the service's reason or,
    // without one, that the person is still signed in.
    static QCoro::Task<void> logout(AppScope &scope);
    // The same without a request.
    static QCoro::Task<void> logoutLocally(AppScope &scope);
};
