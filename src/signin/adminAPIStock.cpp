/*
 * Fetches stock reports and the inventory valuation, handing each reply back as it came, with no
 * spinner, message or retry here. Three requests start from the shared reportForm body; the
 * valuation builds its own one-field body.
 */
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "signin/adminAPI.h"

QCoro::Task<Json> adminAPI::stockReport()
{
    api_service::Form form = reportForm();
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("current_stock_report_new"), std::move(form));
}

QCoro::Task<Json> adminAPI::recipestockReport()
{
    api_service::Form form = reportForm();
    co_return co_await api_service::apiPostHeaderService(
        QStringLiteral("current_recipe_stock_report"), std::move(form));
}

QCoro::Task<Json> adminAPI::expiryStockReport(QString expiredIn, QString categoryId)
{
    // The two filter texts join the common report fields as extra pairs, with no check of their
    // format here.
    api_service::Form form
        = reportForm({{QStringLiteral("expired_in"), expiredIn}, {QStringLiteral("category_id"), categoryId}});
    co_return co_await api_service::apiPostHeaderService(
        QStringLiteral("expiry_date_wise_stock_report"), std::move(form));
}

QCoro::Task<Json> adminAPI::getInvValuation()
{
    // The service answers this one by the outlet id alone.
    api_service::Form form {{QStringLiteral("restaurant_id"), KeyConst::retriveString(SettingKey::RestId)}};
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("get_inventory_valuation"), std::move(form));
}
