/*
 * Holds the chosen year, month and weekday as shown and translates them to what is sent. The shown
 * and the English names are kept in parallel lists, so a position in one is the same name in the
 * other. makeNames() has to run before a request: until then the lists are empty and dayNumber()
 * gives "0".
 */
#include "reports/MonthlyDayReportState.h"

#include "core/AppLocalizations.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QLocale>

const QStringList &MonthlyDayReportState::monthKeys()
{
    static const QStringList keys {QStringLiteral("january"), QStringLiteral("february"), QStringLiteral("march"),
        QStringLiteral("april"), QStringLiteral("may"), QStringLiteral("june"), QStringLiteral("july"),
        QStringLiteral("august"), QStringLiteral("september"), QStringLiteral("october"), QStringLiteral("november"),
        QStringLiteral("december")};
    return keys;
}

// The order matters: dayNumber() counts the position in it from 1, Monday first.
const QStringList &MonthlyDayReportState::weekdayKeys()
{
    static const QStringList keys {QStringLiteral("monday"), QStringLiteral("tuesday"), QStringLiteral("wednesday"),
        QStringLiteral("thursday"), QStringLiteral("friday"), QStringLiteral("saturday"), QStringLiteral("sunday")};
    return keys;
}

MonthlyDayReportState::MonthlyDayReportState()
{
    const QDate today = Platform::clock().now().date();
    const QLocale english(QLocale::English);
    m_year = english.toString(today, QStringLiteral("yyyy"));
    m_month = english.toString(today, QStringLiteral("MMMM"));
    m_weekday = english.toString(today, QStringLiteral("dddd"));
    // In 2024 this gives 2019 to 2029, eleven years.
    for (int y = today.year() - 5; y <= today.year() + 5; ++y)
        m_years << QString::number(y);
}

void MonthlyDayReportState::makeNames()
{
    const AppLocalizations &texts = AppLocalizations::of();
    // Emptied first, so that a second call does not double the lists.
    m_months.clear();
    m_englishMonths.clear();
    m_weekdays.clear();
    m_englishWeekdays.clear();
    for (const QString &key : monthKeys()) {
        m_months << texts.translate(key);
        m_englishMonths << texts.translateEn(key);
    }
    for (const QString &key : weekdayKeys()) {
        m_weekdays << texts.translate(key);
        m_englishWeekdays << texts.translateEn(key);
    }
    // "March" found at position 2 becomes the shown name at position 2; a name not found stays.
    if (const qsizetype at = m_englishMonths.indexOf(m_month); at >= 0)
        m_month = m_months.at(at);
    if (const qsizetype at = m_englishWeekdays.indexOf(m_weekday); at >= 0)
        m_weekday = m_weekdays.at(at);
}

QString MonthlyDayReportState::dayNumber() const
{
    // Wednesday is at position 2 and gives "3"; a miss is -1 and gives "0".
    return QString::number(m_weekdays.indexOf(m_weekday) + 1);
}

QString MonthlyDayReportState::monthSent() const
{
    const qsizetype at = m_months.indexOf(m_month);
    return at >= 0 ? m_englishMonths.at(at) : m_month;
}

QCoro::Task<Json> MonthlyDayReportState::request() const
{
    return adminAPI::dailyReport(m_year, monthSent(), dayNumber());
}

adminAPI::ReportPeriod MonthlyDayReportState::emailPeriod() const
{
    adminAPI::ReportPeriod period;
    period.year = m_year;
    period.month = monthSent();
    period.day = dayNumber();
    return period;
}

QVariantMap MonthlyDayReportState::dishesArgument() const
{
    // The same three values as in request(), so the dish list is asked for the same choice.
    return {
        {QStringLiteral("day"), dayNumber()}, {QStringLiteral("mon"), monthSent()}, {QStringLiteral("year"), m_year}};
}
