/*
 * Words a stored time relative to now: measures the gap in whole seconds, picks a phrase by its
 * size and adds the direction last.
 */
#include "core/RelativeTime.h"

#include <QDateTime>

QString RelativeTime::ago(const OptText &startTime, const QDateTime &now)
{
    if (!startTime)
        return {};
    const QDateTime start = QDateTime::fromString(*startTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!start.isValid())
        return {};
    // Negative when start lies after now; `future` keeps the sign, and the phrases work on the
    // magnitude alone.
    const qint64 seconds = start.secsTo(now);
    const bool future = seconds < 0;
    const qint64 s = future ? -seconds : seconds;
    // Counts are rounded, to the nearest whole: 90 s is "2 minutes", never "1 minutes".
    const qint64 minutes = (s + 30) / 60, hours = (s + 1800) / 3600, days = (s + 43200) / 86400;
    QString amount;
    // The first limit that matches wins, so they must stay in ascending order. They also keep each
    // rounded count at two or more: 5400 s gives (5400 + 1800) / 3600 = 2 hours, and 60 days gives
    // (60 + 15) / 30 = 2 months.
    if (s < 45)
        amount = QStringLiteral("a moment");
    else if (s < 90)
        amount = QStringLiteral("a minute");
    else if (s < 45 * 60)
        amount = QStringLiteral("%1 minutes").arg(minutes);
    else if (s < 90 * 60)
        amount = QStringLiteral("about an hour");
    else if (s < 24 * 3600)
        amount = QStringLiteral("%1 hours").arg(hours);
    else if (s < 48 * 3600)
        amount = QStringLiteral("a day");
    else if (s < 30 * 86400)
        amount = QStringLiteral("%1 days").arg(days);
    else if (s < 60 * 86400)
        amount = QStringLiteral("about a month");
    else if (s < 365 * 86400)
        amount = QStringLiteral("%1 months").arg((s + 15 * 86400) / (30 * 86400));
    else if (s < 730 * 86400)
        amount = QStringLiteral("about a year");
    else
        amount = QStringLiteral("%1 years").arg((s + 365 * 43200) / (365 * 86400));
    return future ? QStringLiteral("%1 from now").arg(amount) : QStringLiteral("%1 ago").arg(amount);
}
