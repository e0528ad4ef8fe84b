#include "dinein/waiterAPI.h"

#include "core/ApiResponse.h"
#include "core/KeyConst.h"
#include "core/UiHook.h"
#include "core/api_service.h"

QCoro::Task<Json> waiterAPI::update_setting(Settings values)
{
    api_service::Form form {{QStringLiteral("restaurant_id"), KeyConst::retriveString(QStringLiteral("rest_id"))},
        {QStringLiteral("rest_unique_id"), KeyConst::retriveString(QStringLiteral("rest_uniq_id"))}};
    const std::pair<const char *, const std::optional<QString> *> named[]
        = {{"reporting_emails", &values.emails}, {"cash_drawer", &values.cashDrawer}, {"name", &values.name},
            {"address", &values.address}, {"phno", &values.phno}, {"gst_no", &values.gstno}};
    for (const auto &[key, value] : named)
        if (value->has_value())
            form.append({QString::fromLatin1(key), **value});
    UiHook::current().showProgress();
    const Json reply = co_await api_service::apiPostHeaderService(QStringLiteral("menu_settings"), std::move(form));
    UiHook::current().hideProgress();
    ApiResponse::showFailure(reply);
    co_return reply;
}
