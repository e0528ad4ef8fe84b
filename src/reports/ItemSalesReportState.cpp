/*
 * Clears the model as soon as a load is requested and refills it from the list reply.
 */
#include "reports/ItemSalesReportState.h"

#include "reports/ReportLoad.h"
#include "signin/adminAPI.h"

QCoro::Task<Json> ItemSalesReportState::request(const QString &startDate, const QString &endDate)
{
    m_model.clear();
    return adminAPI::itemSalesReport(startDate, endDate);
}

std::optional<Json> ItemSalesReportState::adopt(const Json &reply)
{
    return ReportLoad::adoptList(reply, [this](const Json &rows) {
        QList<RItemSalePojo> lines;
        lines.reserve(qsizetype(rows.size()));
        for (const Json &element : rows) {
            if (std::optional<RItemSalePojo> line = RItemSalePojo::fromJson(element))
                lines.append(std::move(*line));
        }
        // The readable lines are gathered first, so a view sees one reset instead of one per line.
        m_model.setLines(std::move(lines));
    });
}
