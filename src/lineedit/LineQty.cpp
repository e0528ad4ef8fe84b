#include "lineedit/LineQty.h"

#include "core/PrintFormat.h"

#include <algorithm>
#include <cmath>

namespace LineQty {

qint64 whole(const QString &qty)
{
    const auto v = PrintFormat::parseNumber(qty);
    if (!v || !std::isfinite(*v) || *v < 1 || *v > 1e15)
        return 1;
    return qint64(std::trunc(*v));
}

QString plus(const QString &qty)
{
    return QString::number(whole(qty) + 1);
}

QString minus(const QString &qty)
{
    return QString::number(std::max<qint64>(1, whole(qty) - 1));
}

} // namespace LineQty
