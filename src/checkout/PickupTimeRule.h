#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

// The limits and steps of choosing an advance delivery's pick-up date and time.
namespace PickupTimeRule {

// The last day that can be picked: today plus `maxDate` days; 1 January of next year when the
// setting is empty or not a whole number; today for a negative one.
QDate lastDate(const QString &maxDate, QDate today);
// The day the picker opens at, kept inside the range it offers.
QDate initialDate(QDate initial, QDate first, QDate last);
// The pick-up time once a day is picked: that day at 00:00, or, for a day that has begun (today),
// now plus 15 minutes.
QDateTime afterDay(QDate day, const QDateTime &now);
// The picked day at the picked hour and minute, when that is later than now.
std::optional<QDateTime> afterTime(const QDateTime &pickupTime, QTime time, const QDateTime &now);

} // namespace PickupTimeRule
