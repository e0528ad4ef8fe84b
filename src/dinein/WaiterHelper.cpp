#include "dinein/WaiterHelper.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "online/WebSocketService.h"
#include "signin/authenticationAPI.h"
#include "signin/waiterAPI.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"

#include <QPointer>

namespace {

QString setting(QLatin1StringView key)
{
    return KeyConst::retriveString(key);
}

bool accepted(const Json &reply)
{
    return reply.is_object() && JsonText::get(reply, "success") == u"1"_qs;
}

// The check's "user_exist" is "no": the sign-in is no longer valid, and its message (when sent) says why.
bool signInGone(const Json &reply)
{
    if (!reply.is_object() || !reply.contains("user_exist") || JsonText::get(reply, "user_exist") != u"no"_qs)
        return false;
    if (reply.contains("message")) {
        // A null or empty message says nothing: the generic failure text does.
        const QString why = JsonText::get(reply, "message", QString(), true);
        ApiResponse::showMsg(why.isEmpty() ? tr_("api_catch_error_msg") : why);
    }
    return true;
}

// The reset clears device_code, so the next screen is chosen from the value read before it.
QCoro::Task<void> signOut(AppScope &scope, bool hadDeviceCode)
{
    KeyConst::logoutWaiter();
    if (Navigator *nav = scope.navigator())
        nav->pushNamedAndRemoveAll(hadDeviceCode ? QStringLiteral("Login") : QStringLiteral("OutletDashboard"));
    co_return;
}

} // namespace

QCoro::Task<WebSocketService *> WaiterHelper::checkUser(AppScope &scope, QObject *owner)
{
    QPointer<QObject> guard(owner);
    const QString deviceCode = setting(SettingKey::DeviceCode);
    // GCC 12 miscompiles co_await inside a conditional expression.
    Json reply;
    if (deviceCode.isEmpty())
        reply = co_await authenticationAPI::checkUser();
    else
        reply = co_await authenticationAPI::checkCode(deviceCode);
    if (!reply.is_object() || !reply.contains("user_exist"))
        co_return nullptr;
    if (signInGone(reply)) {
        co_await logout(scope);
        co_return nullptr;
    }
    if (!guard)
        co_return nullptr;
    const Json registration = co_await waiterAPI::registerDeviceSocket(nullptr);
    if (!accepted(registration) || !guard)
        co_return nullptr;
    const QString token = JsonText::get(registration, "user_token", QString());
    // The socket takes the token as it comes and nothing reads it later: no copy is kept at rest,
    // and one an earlier version stored goes.
    if (!setting(SettingKey::UserToken).isEmpty() && !KeyConst::saveString(SettingKey::UserToken, QString()))
        qWarning("the stored notification token could not be removed");
    auto *socket = new WebSocketService(guard.data());
    socket->channelconnect(token);
    co_return socket;
}

QCoro::Task<void> WaiterHelper::checkKitchenUser(AppScope &scope, std::function<void()> logoutLocal)
{
    const QString deviceCode = setting(SettingKey::DeviceCode);
    if (deviceCode.isEmpty())
        co_return;
    const Json reply = co_await authenticationAPI::checkCode(deviceCode);
    if (!signInGone(reply))
        co_return;
    if (logoutLocal)
        logoutLocal();
    else
        co_await logout(scope);
}

QCoro::Task<void> WaiterHelper::logout(AppScope &scope)
{
    const bool hadDeviceCode = !setting(SettingKey::DeviceCode).isEmpty();
    Json reply;
    if (setting(SettingKey::StaffRole) == StaffRole::KitchenManager) {
        reply = co_await waiterAPI::kitchen_logout(nullptr);
        // A kitchen manager always signs out, even when the service did not answer.
        reply = Json {{"success", 1}};
    } else {
        reply = co_await waiterAPI::waiterLogout(nullptr);
    }
    if (!accepted(reply)) {
        // The request has already said why for no network and failures; a refusal says so here.
        if (!api_service::isNoNetwork(reply) && !api_service::isFailure(reply)) {
            const QString why = reply.is_object() ? JsonText::get(reply, "message", QString()) : QString();
            ApiResponse::showMsg(why.isEmpty() || why == u"null"_qs ? tr_("txt_logout_failed") : why);
        }
        co_return;
    }
    co_await signOut(scope, hadDeviceCode);
}

QCoro::Task<void> WaiterHelper::logoutLocally(AppScope &scope)
{
    co_await signOut(scope, !setting(SettingKey::DeviceCode).isEmpty());
}
