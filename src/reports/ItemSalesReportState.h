#pragma once

#include "core/Json.h"
#include "reports/ItemSalesModel.h"

#include <QCoro/QCoroTask>
#include <optional>

// The item-wise sales report's lines. Every load empties them first, so a refresh or a failed
// load never shows the lines of an earlier one. A list reply is the lines (an element that is no
// map is passed over) and holds an empty map; a map reply is held as it came.
class ItemSalesReportState
{
public:
    QCoro::Task<Json> request(const QString &startDate, const QString &endDate);
    std::optional<Json> adopt(const Json &reply);

    ItemSalesModel &model() { return m_model; }
    const ItemSalesModel &model() const { return m_model; }

private:
    ItemSalesModel m_model;
};
