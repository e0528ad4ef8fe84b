#include "loyalty/walletAPI.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"

QCoro::Task<Json> walletAPI::getCustomers(int pageNo)
{
    api_service::Form form {{QStringLiteral("restaurant_id"), KeyConst::retriveString(SettingKey::RestId)},
        {QStringLiteral("page_no"), QString::number(pageNo)}};
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("customer_list_card_wise"), std::move(form));
}
