/*
 * Posts the staff requests of a signed-in device. Each public method builds a form from the stored
 * outlet ids, adds the fields its endpoint needs and hands it to post(), which handles the
 * spinner, the failure text and the reply. The QWidget argument is not used; the spinner goes
 * through UiHook.
 */
#include "dinein/waiterAPI.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/UiHook.h"
#include "core/api_service.h"
#include "signin/authenticationAPI.h"

namespace {

api_service::Form outletIds()
{
    return {{QStringLiteral("restaurant_id"), KeyConst::retriveString(QStringLiteral("rest_id"))},
        {QStringLiteral("rest_unique_id"), KeyConst::retriveString(QStringLiteral("rest_uniq_id"))}};
}

// The endpoint and the form are taken by value so that the coroutine owns them while it is
// suspended.
QCoro::Task<Json> post(QString endpoint, api_service::Form form, bool spinner)
{
    if (spinner)
        UiHook::current().showProgress();
    const Json reply = co_await api_service::apiPostHeaderService(std::move(endpoint), std::move(form));
    // The spinner is hidden before the failure text is shown, and under the same condition that
    // showed it, so a quiet request never hides the spinner of another.
    if (spinner)
        UiHook::current().hideProgress();
    ApiResponse::showFailure(reply);
    co_return reply;
}

} // namespace

QCoro::Task<Json> waiterAPI::registerDeviceSocket(QWidget *)
{
    api_service::Form form = outletIds();
    form.append({QStringLiteral("user_id"), KeyConst::retriveString(QStringLiteral("waiterid"))});
    form.append({QStringLiteral("platform_type"), authenticationAPI::platformName()});
    // Registration runs without the spinner, but a failure still shows its text.
    co_return co_await post(QStringLiteral("register_device_socket"), std::move(form), false);
}

QCoro::Task<Json> waiterAPI::waiterLogout(QWidget *)
{
    api_service::Form form = outletIds();
    form.append({QStringLiteral("device_id"), AppConst::getDeviceId()});
    co_return co_await post(QStringLiteral("waiter_logout"), std::move(form), true);
}

QCoro::Task<Json> waiterAPI::kitchen_logout(QWidget *)
{
    api_service::Form form = outletIds();
    // The kitchen logout names the person by the stored id, whereas waiterLogout() names the
    // terminal by its device id.
    form.append({QStringLiteral("user_id"), KeyConst::retriveString(QStringLiteral("waiterid"))});
    co_return co_await post(QStringLiteral("kitchen_mngr_logout"), std::move(form), true);
}

QCoro::Task<Json> waiterAPI::dailybalanceInfo(QWidget *)
{
    co_return co_await post(QStringLiteral("check_daily_bal_add"), outletIds(), true);
}
