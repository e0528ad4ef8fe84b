/*
 * Steps quantities kept as text by first reading them as whole numbers: "2.7" counts as 2 and goes
 * up to "3".
 */
#include "lineedit/LineQty.h"

#include "core/PrintFormat.h"
#include "core/UiHook.h"

#include <algorithm>
#include <cmath>

namespace LineQty {

bool refusedShown(qint64 qty)
{
    const AmountInput::Reading reading = input().read(QString::number(qty));
    if (!reading.refused())
        return false;
    UiHook::current().showMessage(reading.message);
    return true;
}

qint64 whole(const QString &qty)
{
    const auto v = PrintFormat::parseNumber(qty);
    // Up to 1e15 a double holds every whole number exactly, and the cast to qint64 cannot
    // overflow.
    if (!v || !std::isfinite(*v) || *v < 1 || *v > 1e15)
        return 1;
    return qint64(std::trunc(*v));
}

QString plus(const QString &qty)
{
    const qint64 next = whole(qty) + 1;
    return refusedShown(next) ? QString::number(whole(qty)) : QString::number(next);
}

QString minus(const QString &qty)
{
    return QString::number(std::max<qint64>(1, whole(qty) - 1));
}

} // namespace LineQty
