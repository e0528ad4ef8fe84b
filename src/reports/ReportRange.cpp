/*
 * Starts both ends of a range from one reading of the platform clock, and formats dates for the
 * fields and for sending.
 */
#include "reports/ReportRange.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDateTime>

ReportRange::ReportRange()
    : m_start(today())
    , m_end(m_start)
{ }

QDate ReportRange::today()
{
    return Platform::clock().now().date();
}

QString ReportRange::shown(QDate date)
{
    return date.toString(QStringLiteral("dd MMMM yyyy"));
}

QString ReportRange::sent(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}
