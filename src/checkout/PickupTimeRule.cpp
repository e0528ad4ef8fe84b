/*
 * Works out the bounds and defaults of a pick-up date and time from values passed in, with the
 * current time always an argument.
 */
#include "checkout/PickupTimeRule.h"

namespace PickupTimeRule {

QDate lastDate(const QString &maxDate, QDate today)
{
    bool whole = false;
    const int days = maxDate.trimmed().toInt(&whole);
    if (!whole)
        return QDate(today.year() + 1, 1, 1);
    return today.addDays(qMax(days, 0));
}

QDate initialDate(QDate initial, QDate first, QDate last)
{
    if (!initial.isValid() || initial < first)
        return first;
    return initial > last ? last : initial;
}

QDateTime afterDay(QDate day, const QDateTime &now)
{
    const QDateTime midnight(day, QTime(0, 0));
    if (midnight >= now)
        return midnight;
    // Seconds are dropped before the step: 14:52:30 gives 15:07, and 23:50 gives 00:05 of the
    // following day.
    return QDateTime(day, QTime(now.time().hour(), now.time().minute())).addSecs(15 * 60);
}

std::optional<QDateTime> afterTime(const QDateTime &pickupTime, QTime time, const QDateTime &now)
{
    const QDateTime chosen(pickupTime.date(), QTime(time.hour(), time.minute()));
    if (chosen > now)
        return chosen;
    return std::nullopt;
}

} // namespace PickupTimeRule
