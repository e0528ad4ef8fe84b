#include "core/RelativeTime.h"

#include <QDateTime>

QString RelativeTime::ago(const OptText &startTime, const QDateTime &now)
{
    if (!startTime)
        return {};
    const QDateTime start = QDateTime::fromString(*startTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!start.isValid())
        return {};
    const qint64 seconds = start.secsTo(now);
    const bool future = seconds < 0;
    const qint64 s = future ? -seconds : seconds;
    const qint64 minutes = s / 60, hours = minutes / 60, days = hours / 24;
    QString amount;
    if (s < 45)
        amount = QStringLiteral("a moment");
    else if (s < 90)
        amount = QStringLiteral("a minute");
    else if (minutes < 45)
        amount = QStringLiteral("%1 minutes").arg(minutes);
    else if (minutes < 90)
        amount = QStringLiteral("about an hour");
    else if (hours < 24)
        amount = QStringLiteral("%1 hours").arg(hours);
    else if (hours < 48)
        amount = QStringLiteral("a day");
    else if (days < 30)
        amount = QStringLiteral("%1 days").arg(days);
    else if (days < 60)
        amount = QStringLiteral("about a month");
    else if (days < 365)
        amount = QStringLiteral("%1 months").arg(days / 30);
    else if (days < 730)
        amount = QStringLiteral("about a year");
    else
        amount = QStringLiteral("%1 years").arg(days / 365);
    return future ? QStringLiteral("%1 from now").arg(amount) : QStringLiteral("%1 ago").arg(amount);
}
