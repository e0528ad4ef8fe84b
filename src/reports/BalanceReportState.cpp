/*
 * Turns balance replies into what the report shows: request() fetches a range, adopt() keeps the
 * day list, and the static helpers read one day's texts.
 */
#include "reports/BalanceReportState.h"

#include "reports/ReportLoad.h"
#include "reports/ReportRange.h"
#include "reports/ReportText.h"
#include "signin/adminAPI.h"

QCoro::Task<Json> BalanceReportState::request(const ReportRange &range)
{
    return adminAPI::balanceReport(range.startSent(), range.endSent());
}

std::optional<Json> BalanceReportState::adopt(const Json &reply)
{
    return ReportLoad::adoptList(reply, [this](const Json &days) { m_days = days; });
}

QStringList BalanceReportState::box(const Json &day, Side side, const QString &currency)
{
    const bool opening = side == Side::Opening;
    const QString amount = ReportText::plain(day, opening ? "opening_bal" : "closing_bal");
    // Without an amount the box stays blank, even if the day has a time or a user.
    if (amount.isEmpty())
        return {};
    // Up to three lines in this order: amount with currency, time, user; the last two only where
    // the day has them.
    QStringList lines {ReportText::money(currency, amount)};
    for (const char *key : {opening ? "op_time" : "cl_time", opening ? "op_user_name" : "cl_user_name"}) {
        if (JsonText::has(day, key))
            lines << ReportText::plain(day, key);
    }
    return lines;
}

QVariantMap BalanceReportState::summaryArgument(const Json &day)
{
    return {{QStringLiteral("balId"), ReportText::plain(day, "id")}};
}
