#include "online/weraFoodAPI.h"

#include "core/ApiResponse.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/orderAPI.h"

QCoro::Task<Json> weraFoodAPI::changeStatusOrderApp(
    QString orderId, QString newState, api_service::Form fields, QObject *ctx)
{
    const ApiResponse::Show show {ctx != nullptr, ctx != nullptr};
    api_service::Form values = api_service::outletForm();
    values.append({u"order_id"_qs, orderId});
    values.append({u"new_state"_qs, newState});
    if (newState == u"1")
        values.append({u"user_id"_qs, KeyConst::retriveString(SettingKey::WaiterId)});
    orderAPI::putStatusFields(fields, values);
    co_return co_await ApiResponse::post(u"werafoods_update_online_order_status"_qs, std::move(fields), show);
}
