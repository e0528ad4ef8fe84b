#include "core/ReplySettings.h"

#include "core/AppConst.h"

namespace ReplySettings {

std::optional<QString> decimalPlaces(const QString &replyText)
{
    // Two digits at most: a longer text is never in range, and no sign, point or space is taken.
    if (replyText.isEmpty() || replyText.size() > 2)
        return std::nullopt;
    for (QChar c : replyText)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int places = replyText.toInt();
    if (places > MAX_DECIMAL_PLACES)
        return std::nullopt;
    return QString::number(places);
}

void logKept(const QString &source, const QStringList &keys)
{
    if (keys.isEmpty())
        return;
    AppConst::printLogString(source + QStringLiteral(": kept the stored ") + keys.join(QStringLiteral(", "))
        + QStringLiteral(" (missing from the reply or not of its type)"));
}

} // namespace ReplySettings
