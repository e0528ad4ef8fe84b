#pragma once

#include "core/Json.h"
#include "signin/adminAPI.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QVariantMap>

// The month and weekday report's choice: a year, a month and a weekday. It starts as today on the
// clock in English; once the names are made (the report's delayed first step) the month and the
// weekday are shown in the interface's language and sent as the English month and the weekday's
// number ("1" Monday to "7" Sunday).
class MonthlyDayReportState
{
public:
    static const QStringList &monthKeys();
    static const QStringList &weekdayKeys();

    // Today's year, month and weekday in English, and the five years either side of this one.
    MonthlyDayReportState();

    // The names in the current and the English language; the month and the weekday found among
    // the English ones take the shown name at the same place.
    void makeNames();

    const QString &year() const { return m_year; }
    const QString &month() const { return m_month; }
    const QString &weekday() const { return m_weekday; }
    const QStringList &years() const { return m_years; }
    const QStringList &months() const { return m_months; }
    const QStringList &weekdays() const { return m_weekdays; }
    void setYear(const QString &year) { m_year = year; }
    void setMonth(const QString &month) { m_month = month; }
    void setWeekday(const QString &weekday) { m_weekday = weekday; }

    // The weekday's number as sent; "0" for a weekday not among the shown names.
    QString dayNumber() const;
    // The month as sent: the English name of the shown one, else the month as it stands.
    QString monthSent() const;

    QCoro::Task<Json> request() const;
    adminAPI::ReportPeriod emailPeriod() const;
    // The argument of the full dish list of the same choice.
    QVariantMap dishesArgument() const;

private:
    QString m_year;
    QString m_month;
    QString m_weekday;
    QStringList m_years;
    QStringList m_months;
    QStringList m_englishMonths;
    QStringList m_weekdays;
    QStringList m_englishWeekdays;
};
