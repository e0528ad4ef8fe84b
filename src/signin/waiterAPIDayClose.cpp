// The requests of a closed cash day's summary.
#include "core/ApiResponse.h"
#include "core/api_service.h"
#include "signin/waiterAPI.h"

// Fetches the summary of one closed day by its balance id, with spinner and messages off, so the
// caller has to handle a failed reply.
QCoro::Task<Json> waiterAPI::balanceSummary(QString balanceId)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("balance_id"), balanceId});
    co_return co_await ApiResponse::post(
        QStringLiteral("get_summary_by_end_day_id"), form, {.spinner = false, .messages = false});
}

// Both times are forwarded as given, without parsing or an order check; they bound the item
// report.
QCoro::Task<Json> waiterAPI::getItems(QString opTime, QString clTime)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("op_time"), opTime});
    form.append({QStringLiteral("cl_time"), clTime});
    co_return co_await ApiResponse::post(
        QStringLiteral("get_end_day_item_summary_report"), form, {.spinner = false, .messages = false});
}
