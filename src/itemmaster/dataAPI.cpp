#include "itemmaster/dataAPI.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"

QCoro::Task<Json> dataAPI::getDataCount()
{
    api_service::Form form {{QStringLiteral("restaurant_id"), KeyConst::retriveString(SettingKey::RestId)},
        {QStringLiteral("rest_unique_id"), KeyConst::retriveString(SettingKey::RestUniqId)}};
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("get_count"), std::move(form));
}
