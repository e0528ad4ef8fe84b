#include "reports/ItemSalesReportState.h"

#include "signin/adminAPI.h"

QCoro::Task<Json> ItemSalesReportState::request(const QString &startDate, const QString &endDate)
{
    m_model.clear();
    return adminAPI::itemSalesReport(startDate, endDate);
}

std::optional<Json> ItemSalesReportState::adopt(const Json &reply)
{
    if (reply.is_array()) {
        QList<RItemSalePojo> lines;
        lines.reserve(qsizetype(reply.size()));
        for (const Json &element : reply) {
            if (std::optional<RItemSalePojo> line = RItemSalePojo::fromJson(element))
                lines.append(std::move(*line));
        }
        m_model.setLines(std::move(lines));
        return Json::object();
    }
    if (reply.is_object())
        return reply;
    return std::nullopt;
}
