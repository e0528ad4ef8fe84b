#include "printsettings/DisplayTokenEntry.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDateTime>

namespace DisplayTokenEntry {

Result apply(const QString &typed)
{
    if (typed.isEmpty())
        return Result::Empty;
    // The field takes digits only; a longer or other text from elsewhere is refused, not cut.
    bool ok = typed.size() <= MAX_DIGITS;
    for (QChar c : typed)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        return Result::Refused;
    const qint64 n = typed.toLongLong();
    KeyConst::saveString(SettingKey::DisplayToken, QString::number(qMax<qint64>(0, n - 1)));
    KeyConst::saveString(
        SettingKey::DisplayTokenDate, Platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return Result::Stored;
}

} // namespace DisplayTokenEntry
