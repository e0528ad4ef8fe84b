/*
 * Fetches one of two kinds of stock, keeps the accepted rows in m_rows and reshapes them on demand
 * for the screen and the print slip. A load calls request() first and adopt() with its reply; the
 * readers work from m_rows alone, so between the two they give empty results.
 */
#include "reports/StockReportState.h"

#include "reports/ReportLoad.h"
#include "reports/ReportText.h"
#include "signin/adminAPI.h"

const char *StockReportState::titleKey() const
{
    return m_kind == Kind::Items ? "report_stock" : "report_recipe_stock";
}

QString StockReportState::emailType() const
{
    return m_kind == Kind::Items ? QStringLiteral("item_stock_report") : QStringLiteral("recipe_stock_report");
}

QCoro::Task<Json> StockReportState::request()
{
    // There is no co_await here, so the rows are cleared at the call itself, even if the returned
    // task is awaited later.
    m_rows = Json::array();
    if (m_kind == Kind::Items)
        return adminAPI::stockReport();
    return adminAPI::recipestockReport();
}

std::optional<Json> StockReportState::adopt(const Json &reply)
{
    // Cleared before the reply is looked at: when adoptList does not call the lambda, no older
    // rows remain.
    m_rows = Json::array();
    return ReportLoad::adoptList(reply, [this](const Json &rows) { m_rows = rows; });
}

QList<StockReportState::Category> StockReportState::categories() const
{
    QList<Category> out;
    for (const Json &category : m_rows) {
        Category c {ReportText::plain(category, "cuisine_name"), {}};
        for (const Json &item : ReportText::list(category, "dish_data"))
            c.items.append({ReportText::plain(item, "dish_name"), ReportText::plain(item, "in_stock")});
        out.append(std::move(c));
    }
    return out;
}

QList<InventoryRowsModel::Row> StockReportState::materials() const
{
    QList<InventoryRowsModel::Row> out;
    for (const Json &material : m_rows) {
        out.append({ReportText::plain(material, "dish_name"),
            ReportText::plain(material, "in_stock") + u' ' + ReportText::plain(material, "unit_name")});
    }
    return out;
}

std::optional<Json> StockReportState::printData() const
{
    if (m_rows.empty())
        return std::nullopt;
    return Json {{"data", m_rows}};
}
