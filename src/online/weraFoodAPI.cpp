/*
 * Builds the form of each aggregator request and posts it, handing the reply to the caller without
 * looking into it. Every function is a coroutine that takes its arguments by value, so the texts
 * stay alive in the coroutine while the request is under way. The restaurant and merchant ids are
 * read from the stored settings on each call rather than kept here, so a changed setting counts
 * from the next request.
 */
#include "online/weraFoodAPI.h"

#include "core/ApiResponse.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/orderAPI.h"

QCoro::Task<Json> weraFoodAPI::changeStatusOrderApp(
    QString orderId, QString newState, api_service::Form fields, QObject *ctx)
{
    // Both flags come from whether ctx is null; the pointer itself is not kept or followed, so the
    // screen may close while the request runs.
    const ApiResponse::Show show {ctx != nullptr, ctx != nullptr};
    api_service::Form values = api_service::outletForm();
    values.append({u"order_id"_qs, orderId});
    values.append({u"new_state"_qs, newState});
    // An order accepted with "1" carries user_id; any other state, such as "2", goes without it.
    if (newState == u"1")
        values.append({u"user_id"_qs, KeyConst::retriveString(SettingKey::WaiterId)});
    // The merge has to come before the post, because the post moves the caller's fields away.
    orderAPI::putStatusFields(fields, values);
    co_return co_await ApiResponse::post(u"werafoods_update_online_order_status"_qs, std::move(fields), show);
}

namespace {

// restaurant_id, then the aggregator's merchant: the form of the aggregator's item writes.
api_service::Form weraMerchantForm()
{
    // Each call returns a new form, so a caller can append its own two fields without affecting
    // another request.
    return {{u"restaurant_id"_qs, KeyConst::retriveString(SettingKey::RestId)},
        {u"werafood_merchant_id"_qs, KeyConst::retriveString(SettingKey::WeraFoodMerchantId)}};
}

} // namespace

QCoro::Task<Json> weraFoodAPI::wf_getPlatforms()
{
    api_service::Form form {{u"restaurant_id"_qs, KeyConst::retriveString(SettingKey::RestId)}};
    // Sent through apiPostHeaderService instead of ApiResponse::post, which the writes below use
    // for their spinner and texts.
    co_return co_await api_service::apiPostHeaderService(u"werafoods_get_rest_status"_qs, std::move(form));
}

QCoro::Task<Json> weraFoodAPI::wf_updatePlatformStatus(QString activePlatforms)
{
    // Written out in full because active_platform stands between the two ids, an order that
    // appending to weraMerchantForm() would not give.
    api_service::Form form {{u"restaurant_id"_qs, KeyConst::retriveString(SettingKey::RestId)},
        {u"active_platform"_qs, activePlatforms},
        {u"werafood_merchant_id"_qs, KeyConst::retriveString(SettingKey::WeraFoodMerchantId)}};
    co_return co_await ApiResponse::post(u"werafoods_update_rest_status"_qs, std::move(form));
}

QCoro::Task<Json> weraFoodAPI::wf_update_online_items_status(QString itemId, QString status)
{
    api_service::Form form = weraMerchantForm();
    form.append({u"item_id"_qs, itemId});
    form.append({u"status"_qs, status});
    co_return co_await ApiResponse::post(u"werafoods_update_online_items_status"_qs, std::move(form));
}

QCoro::Task<Json> weraFoodAPI::wf_updateVarStatus(QString prefId, QString status)
{
    api_service::Form form = weraMerchantForm();
    // A variation is addressed by pref_id, where a whole item is addressed by item_id.
    form.append({u"pref_id"_qs, prefId});
    form.append({u"status"_qs, status});
    co_return co_await ApiResponse::post(u"werafoods_update_online_variation_status"_qs, std::move(form));
}

QCoro::Task<Json> weraFoodAPI::wf_updateOnlineItem(QString itemId, QString price)
{
    api_service::Form form = weraMerchantForm();
    // The price stays text: "120.50" is sent with exactly those characters, neither parsed nor
    // rounded.
    form.append({u"item_id"_qs, itemId});
    form.append({u"online_price"_qs, price});
    co_return co_await ApiResponse::post(u"werafoods_update_online_items_price"_qs, std::move(form));
}

QCoro::Task<Json> weraFoodAPI::wf_updateOnlineVar(QString prefId, QString price)
{
    api_service::Form form = weraMerchantForm();
    // The price field is online_pref_price here, not the online_price of a whole item.
    form.append({u"pref_id"_qs, prefId});
    form.append({u"online_pref_price"_qs, price});
    co_return co_await ApiResponse::post(u"update_online_variation_price"_qs, std::move(form));
}
