#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/orderAPI.h"

QCoro::Task<Json> orderAPI::initVOLMTrans(
    QString contactNumber, QString billAmount, QString payableAmount, QString redeemablePoints, QObject *ctx)
{
    api_service::Form form {{QStringLiteral("contact_number"), contactNumber},
        {QStringLiteral("outlet_id"), KeyConst::retriveString(SettingKey::RestId)},
        {QStringLiteral("bill_amount"), billAmount}, {QStringLiteral("redeemable_points"), redeemablePoints},
        {QStringLiteral("payable_amount"), payableAmount}};
    const Ui ui {.spinner = false, .messages = ctx != nullptr};
    co_return co_await ApiResponse::post(QStringLiteral("volm_init_transaction"), std::move(form), ui);
}

QCoro::Task<Json> orderAPI::initTransReelo(SendOrderPojo order, std::optional<QVariantMap> reeloCust)
{
    Json body = order.toReeloJson(reeloCust);
    body["customer_key"] = JsonText::toStd(KeyConst::retriveString(SettingKey::RestId));
    co_return co_await ApiResponse::post(
        QStringLiteral("reelo_add_award_points_to_customer_by_fetching_bill"), std::move(body), QUIET);
}
