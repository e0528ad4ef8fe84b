#include "dinein/waiterAPI.h"

#include "core/ApiResponse.h"
#include "core/KeyConst.h"
#include "core/UiHook.h"
#include "core/api_service.h"

namespace {

QString setting(const char *key)
{
    return KeyConst::retriveString(QString::fromLatin1(key));
}

// The request under the spinner, and only the snackbar texts for the layer's two failure maps.
QCoro::Task<Json> postWithMessages(QString endpoint, api_service::Form form)
{
    UiHook::current().showProgress();
    Json reply = co_await api_service::apiPostHeaderService(std::move(endpoint), std::move(form));
    UiHook::current().hideProgress();
    if (api_service::isNoNetwork(reply))
        ApiResponse::showMsg(KeyConst::noNetMsg());
    else if (api_service::isFailure(reply))
        ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
    co_return reply;
}

} // namespace

QCoro::Task<Json> waiterAPI::updateBalance(QString type, QString balance, QString dailyBalanceId, BalanceExtras extras)
{
    api_service::Form form {{QStringLiteral("restaurant_id"), setting("rest_id")},
        {QStringLiteral("rest_unique_id"), setting("rest_uniq_id")}, {QStringLiteral("type"), type},
        {QStringLiteral("user_id"), setting("waiterid")}, {QStringLiteral("balance"), balance},
        {QStringLiteral("daily_balance_id"), dailyBalanceId}};
    const std::pair<const char *, const std::optional<QString> &> named[] = {{"expected_amt", extras.expactedAmt},
        {"difference_amt", extras.diffAmt}, {"reason", extras.reason}, {"denomination_data", extras.denomination}};
    for (const auto &[key, value] : named)
        if (value)
            form.append({QString::fromLatin1(key), *value});
    co_return co_await postWithMessages(QStringLiteral("balance_entry"), std::move(form));
}
