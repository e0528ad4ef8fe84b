/*
 * Picks the texts and the endpoint by the kind of report and passes the rows between the server
 * and the row model: request() empties the model and asks, adopt() fills it from the reply.
 */
#include "reports/PurchaseReportState.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "reports/ReportLoad.h"
#include "signin/adminAPI.h"

const char *PurchaseReportState::titleKey() const
{
    return m_kind == Kind::Item ? "report_purchase_item_stock" : "report_purchase_recipe_stock";
}

QString PurchaseReportState::emailType() const
{
    return m_kind == Kind::Item ? QStringLiteral("item_purchase_report")
                                : QStringLiteral("recipe_item_purchase_report");
}

// Not a coroutine itself: the prefix is set and the rows are emptied during the call, before the
// caller awaits the returned task.
QCoro::Task<Json> PurchaseReportState::request(const QString &startDate, const QString &endDate)
{
    if (m_kind == Kind::Recipe)
        m_model.setPrefix(KeyConst::retriveString(SettingKey::Currency));
    m_model.clear();
    if (m_kind == Kind::Item)
        return adminAPI::purchaseItemReport(startDate, endDate);
    return adminAPI::purchaseRecipeReport(startDate, endDate);
}

std::optional<Json> PurchaseReportState::adopt(const Json &reply)
{
    return ReportLoad::adoptList(reply, [this](const Json &rows) { m_model.setRows(rows); });
}
