#include "itemmaster/cuisineDishAPI.h"

#include "core/ApiResponse.h"
#include "core/KeyConst.h"
#include "core/UiHook.h"
#include "core/api_service.h"

QCoro::Task<Json> cuisineDishAPI::updateDecimalVal(QString decimalValue, QString checkPinAdmin, QString checkPinCashier)
{
    api_service::Form form {{QStringLiteral("restaurant_id"), KeyConst::retriveString(QStringLiteral("rest_id"))},
        {QStringLiteral("rest_unique_id"), KeyConst::retriveString(QStringLiteral("rest_uniq_id"))},
        {QStringLiteral("decimal_value"), decimalValue}, {QStringLiteral("check_pin_admin"), checkPinAdmin},
        {QStringLiteral("check_pin_cashier"), checkPinCashier}};
    UiHook::current().showProgress();
    const Json reply = co_await api_service::apiPostHeaderService(QStringLiteral("update_setting"), std::move(form));
    UiHook::current().hideProgress();
    ApiResponse::showFailure(reply);
    co_return reply.is_object() ? reply : Json::object();
}
