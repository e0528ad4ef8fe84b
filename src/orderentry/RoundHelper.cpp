#include "orderentry/RoundHelper.h"

#include "core/Json.h"
#include "core/PrintFormat.h"

QString RoundHelper::extractRoundJSON(const QString &roundingJson)
{
    if (roundingJson.isEmpty())
        return QString();
    const std::optional<Json> parsed = JsonText::parse(roundingJson);
    if (!parsed || !parsed->is_object())
        return QString();
    const QString rounding = JsonText::get(*parsed, "cash_rounding", QString(), true);
    if (rounding.isEmpty())
        return QString();
    const QString formatted = PrintFormat::setFormat(rounding);
    const std::optional<double> value = PrintFormat::parseNumber(formatted);
    if (!value || *value == 0)
        return QString();
    return formatted;
}
