#include "lan/LanLog.h"

#include "core/AppConst.h"
#include "core/Json.h"
#include "core/LogMask.h"
#include "lan/LanProtocol.h"

namespace LanLog {

// Only names the code itself uses pass: a key made of digits, "@" or ":" could be anything.
static bool lanLogPlainName(const QString &name)
{
    if (name.isEmpty() || name.size() > 40)
        return false;
    for (const QChar c : name)
        if (!(c == u'_' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}

QString kind(const QString &message)
{
    if (message.startsWith(LanProtocol::joinPrefix))
        return QStringLiteral("join");
    if (message.endsWith(LanProtocol::JoinedSuffix))
        return QStringLiteral("joined notice");
    if (message.startsWith(LanProtocol::MergeTablesRequest))
        return LanProtocol::MergeTablesRequest;
    if (!message.startsWith(u'{'))
        return lanLogPlainName(message) ? message : QStringLiteral("text");
    // The server and the displays write the key first: a list of a megabyte is not decoded only
    // to be logged.
    static const QString opening = QStringLiteral(R"({"key":")");
    if (message.startsWith(opening)) {
        const qsizetype end = message.indexOf(u'"', opening.size());
        const QString name = end < 0 ? QString() : message.mid(opening.size(), end - opening.size());
        if (lanLogPlainName(name))
            return name;
    }
    const std::optional<Json> decoded = JsonText::parse(message);
    if (!decoded || !decoded->is_object())
        return QStringLiteral("text");
    const auto key = decoded->find("key");
    if (key != decoded->end() && key->is_string()) {
        const QString name = JsonText::fromStd(key->get_ref<const std::string &>());
        if (lanLogPlainName(name))
            return name;
    }
    return QStringLiteral("JSON");
}

// The masked text; a message's own "key" is its kind, not a credential: a plain name stays.
static QString lanLogText(const QString &message)
{
    if (!message.startsWith(u'{'))
        return LogMask::maskedText(message);
    const std::optional<Json> decoded = JsonText::parse(message);
    if (!decoded || !decoded->is_object())
        return LogMask::maskedText(message);
    Json masked = LogMask::masked(*decoded);
    const auto key = decoded->find("key");
    if (key != decoded->end() && key->is_string()
        && lanLogPlainName(JsonText::fromStd(key->get_ref<const std::string &>())))
        masked["key"] = *key;
    return JsonText::dump(masked);
}

QString line(const QString &title, const QString &message, Form form)
{
    if (form == Form::Text)
        return title + u' ' + lanLogText(message);
    return QStringLiteral("%1 %2, %3 bytes").arg(title, kind(message)).arg(message.toUtf8().size());
}

void write(const QString &title, const QString &message)
{
    AppConst::printLogString(line(title, message));
}

} // namespace LanLog
