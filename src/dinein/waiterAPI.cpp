#include "dinein/waiterAPI.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/UiHook.h"
#include "core/api_service.h"

namespace {

QString setting(const char *key)
{
    return KeyConst::retriveString(QString::fromLatin1(key));
}

api_service::Form outletIds()
{
    return {{QStringLiteral("restaurant_id"), setting("rest_id")},
        {QStringLiteral("rest_unique_id"), setting("rest_uniq_id")}};
}

QCoro::Task<Json> postWithSpinner(QString endpoint, api_service::Form form)
{
    UiHook::current().showProgress();
    Json reply = co_await api_service::apiPostHeaderService(std::move(endpoint), std::move(form));
    UiHook::current().hideProgress();
    co_return reply;
}

} // namespace

QCoro::Task<QList<Waiter>> waiterAPI::getWaiters()
{
    const Json reply = co_await postWithSpinner(QStringLiteral("get_waiters"), outletIds());
    QList<Waiter> list;
    // The retry's list goes nowhere: the caller has already moved on with the empty one.
    if (ApiResponse::showFailure(reply, [] { getWaiters(); }) || !reply.is_array())
        co_return list;
    try {
        for (const Json &element : reply)
            list.append(Waiter::fromJson(element));
    } catch (const std::exception &e) {
        AppConst::printLog(QVariant(u"get_waiters reply unreadable: "_qs + QString::fromUtf8(e.what())));
        list.clear();
    }
    co_return list;
}

QCoro::Task<Json> waiterAPI::changepwd(QString currentPassword, QString newPassword)
{
    api_service::Form form = outletIds();
    form.append({QStringLiteral("current_password"), currentPassword});
    form.append({QStringLiteral("new_password"), newPassword});
    form.append({QStringLiteral("member_id"), setting("waiterid")});
    const Json reply = co_await postWithSpinner(QStringLiteral("cashier_change_pwd"), std::move(form));
    ApiResponse::showFailure(reply);
    co_return reply;
}
