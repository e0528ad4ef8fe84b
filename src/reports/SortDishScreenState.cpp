/*
 * Requests the dishes of one day choice and keeps them apart from the reply the report frame
 * holds.
 */
#include "reports/SortDishScreenState.h"

#include "signin/adminAPI.h"

SortDishScreenState::SortDishScreenState(QString year, QString mon, QString day)
    : m_year(std::move(year))
    , m_mon(std::move(mon))
    , m_day(std::move(day))
{ }

QCoro::Task<Json> SortDishScreenState::request() const
{
    return adminAPI::getDishes(m_year, m_mon, m_day);
}

std::optional<Json> SortDishScreenState::adopt(const Json &reply)
{
    // An empty list counts as success too and replaces the earlier dishes. A reply that is neither
    // list nor map gives no held reply.
    if (reply.is_array()) {
        m_dishes = reply;
        return Json {{"success", 1}};
    }
    if (reply.is_object())
        return reply;
    return std::nullopt;
}
