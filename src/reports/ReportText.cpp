/*
 * Turns members of a reply into display text and lists. The keyed money reads its figure through
 * plain before formatting it, and lists come back as copies that callers can iterate unchecked.
 */
#include "reports/ReportText.h"

#include "core/PrintFormat.h"

QString ReportText::money(const QString &currency, const QString &amount)
{
    if (amount.isEmpty())
        return {};
    return currency + PrintFormat::setFormat(amount);
}

QString ReportText::money(const QString &currency, const Json &map, const char *key)
{
    return money(currency, plain(map, key));
}

QString ReportText::plain(const Json &map, const char *key)
{
    return JsonText::get(map, key, QString(), true);
}

Json ReportText::list(const Json &map, const char *key)
{
    // A reply that is no map, or a member of another type, ends in the empty array below.
    if (map.is_object()) {
        const auto it = map.find(key);
        if (it != map.end() && it->is_array())
            return *it;
    }
    return Json::array();
}
