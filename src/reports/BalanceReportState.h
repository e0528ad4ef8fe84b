#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class ReportRange;

// The cash days of a date range: for each its opening balance with when and by whom it was
// opened, and its closing balance the same. A list reply is the days; a map (no network, a
// failure, anything else) is the held reply and the days stay as they were.
class BalanceReportState
{
public:
    enum class Side { Opening, Closing };

    static QCoro::Task<Json> request(const ReportRange &range);
    // The held reply made from a reply: an empty map for a list, which then becomes the days.
    std::optional<Json> adopt(const Json &reply);
    const Json &days() const { return m_days; }

    // The lines of one side of a day: the amount after `currency`, then the time and the person
    // as far as the day has them; none when that balance is missing or empty.
    static QStringList box(const Json &day, Side side, const QString &currency);
    // The argument of the day's summary: its balance id as text, alone.
    static QVariantMap summaryArgument(const Json &day);

private:
    Json m_days = Json::array();
};
