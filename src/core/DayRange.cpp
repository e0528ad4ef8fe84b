#include "core/DayRange.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

DayRange::DayRange(std::function<void()> changed)
    : m_start(Platform::clock().now().date())
    , m_end(m_start)
    , m_changed(std::move(changed))
{ }

void DayRange::setStartDate(const QDate &date)
{
    if (!date.isValid())
        return;
    m_start = date;
    m_changed();
}

void DayRange::setEndDate(const QDate &date)
{
    if (!date.isValid())
        return;
    m_end = date;
    m_changed();
}

QDate DayRange::lastPickableDay()
{
    return Platform::clock().now().date();
}
