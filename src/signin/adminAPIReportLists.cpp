/*
 * Requests the cash in and out, item sales and purchase reports. Each method lists its own fields
 * and hands them to reportListPost, which puts the outlet's fields in front through
 * adminAPI::reportForm and posts with the header. The methods aren't coroutines themselves; they
 * return that helper's task.
 */
#include "signin/adminAPI.h"

namespace {
QCoro::Task<Json> reportListPost(QString endpoint, api_service::Form fields)
{
    api_service::Form form = adminAPI::reportForm(fields);
    co_return co_await api_service::apiPostHeaderService(std::move(endpoint), std::move(form));
}

api_service::Form reportListRange(const QString &startDate, const QString &endDate)
{
    return {{QStringLiteral("start_date"), startDate}, {QStringLiteral("end_date"), endDate}};
}
} // namespace

QCoro::Task<Json> adminAPI::cashinoutReport(QString startDate, QString endDate, QString catId, QString type)
{
    // The range comes first, then cat_id and type. Both are sent even when empty: for every
    // category and both directions the form still carries the two keys with "".
    api_service::Form fields = reportListRange(startDate, endDate);
    fields.append({QStringLiteral("cat_id"), catId});
    fields.append({QStringLiteral("type"), type});
    return reportListPost(QStringLiteral("cash_in_out_statistics"), std::move(fields));
}

QCoro::Task<Json> adminAPI::itemSalesReport(QString startDate, QString endDate)
{
    return reportListPost(QStringLiteral("item_wise_sales_report"), reportListRange(startDate, endDate));
}

QCoro::Task<Json> adminAPI::purchaseItemReport(QString startDate, QString endDate)
{
    return reportListPost(QStringLiteral("item_purchase_report"), reportListRange(startDate, endDate));
}

QCoro::Task<Json> adminAPI::purchaseRecipeReport(QString startDate, QString endDate)
{
    return reportListPost(QStringLiteral("recipe_item_purchase_report"), reportListRange(startDate, endDate));
}
