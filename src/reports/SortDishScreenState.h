#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// Every dish counted for one year, month (its English name) and weekday ("1" Monday to "7"
// Sunday), as the month and weekday report hands them on. A list reply is the dishes; a map
// (no network, a failure, anything else) is the held reply and the dishes stay as they were.
class SortDishScreenState
{
public:
    SortDishScreenState(QString year, QString mon, QString day);

    QCoro::Task<Json> request() const;
    // The held reply made from a reply: {"success": 1} for a list, which then becomes the dishes.
    std::optional<Json> adopt(const Json &reply);
    const Json &dishes() const { return m_dishes; }

private:
    QString m_year;
    QString m_mon;
    QString m_day;
    Json m_dishes = Json::array();
};
