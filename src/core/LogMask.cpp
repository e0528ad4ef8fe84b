#include "core/LogMask.h"

#include "core/KeyConst.h"

#include <QUrl>
#include <QVariantHash>
#include <QVariantList>

namespace LogMask {

namespace {

const QStringList SECRET_SUFFIXES {
    QStringLiteral("password"),
    QStringLiteral("pin"),
    QStringLiteral("otp"),
    QStringLiteral("secret"),
    QStringLiteral("key"),
    QStringLiteral("salt"),
};

// Sign-in credentials: the device code signs a terminal in on its own.
const QStringList SECRET_NAMES {QStringLiteral("user_token"), QStringLiteral("device_code")};

bool looksLikeJson(const QString &s)
{
    const QString t = s.trimmed();
    return (t.startsWith(u'{') && t.endsWith(u'}')) || (t.startsWith(u'[') && t.endsWith(u']'));
}

bool isBlank(const Json &v)
{
    return v.is_null() || (v.is_string() && v.get_ref<const std::string &>().empty());
}

bool isBlank(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

} // namespace

bool isSecretKey(const QString &key)
{
    const QString k = key.trimmed().toLower();
    // The PIN settings, also those whose names do not end in "pin" (their `_status` switches are
    // not secret).
    if (SECRET_NAMES.contains(k) || KeyConst::isPinKey(k))
        return true;
    for (const QString &suffix : SECRET_SUFFIXES)
        if (k.endsWith(suffix))
            return true;
    return false;
}

namespace {

// Masking recurses once per level of maps and lists; below the deepest level a value could be
// written at, the rest is masked as a whole.
bool tooDeepToMask(int depth)
{
    return depth >= JsonText::MAX_DEPTH;
}

Json maskedAt(const Json &value, int depth);
QVariant maskedAt(const QVariant &value, int depth);

// A text that holds JSON, masked inside and kept as text; other texts unchanged.
std::optional<QString> maskedInnerJson(const QString &s, int depth)
{
    if (!looksLikeJson(s))
        return std::nullopt;
    if (tooDeepToMask(depth) || JsonText::tooDeep(s.toUtf8()))
        return QString::fromLatin1(MASK);
    if (auto inner = JsonText::parse(s))
        return JsonText::dump(maskedAt(*inner, depth + 1));
    return std::nullopt;
}

Json maskedAt(const Json &value, int depth)
{
    if ((value.is_object() || value.is_array()) && tooDeepToMask(depth))
        return MASK;
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (isSecretKey(JsonText::fromStd(it.key())) && !isBlank(it.value()))
                out[it.key()] = MASK;
            else
                out[it.key()] = maskedAt(it.value(), depth + 1);
        }
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json &v : value)
            out.push_back(maskedAt(v, depth + 1));
        return out;
    }
    if (value.is_string())
        if (auto inner = maskedInnerJson(JsonText::fromStd(value.get_ref<const std::string &>()), depth))
            return JsonText::toStd(*inner);
    return value;
}

template <typename Map> Map maskedMap(const Map &in, int depth)
{
    Map out;
    for (auto it = in.cbegin(); it != in.cend(); ++it)
        out.insert(it.key(),
            isSecretKey(it.key()) && !isBlank(it.value()) ? QVariant(QString::fromLatin1(MASK))
                                                          : maskedAt(it.value(), depth + 1));
    return out;
}

QVariant maskedAt(const QVariant &value, int depth)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QVariantList:
        if (tooDeepToMask(depth))
            return QString::fromLatin1(MASK);
        break;
    default:
        break;
    }
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        return maskedMap(value.toMap(), depth);
    case QMetaType::QVariantHash:
        return maskedMap(value.toHash(), depth);
    case QMetaType::QVariantList: {
        QVariantList out;
        for (const QVariant &v : value.toList())
            out.append(maskedAt(v, depth + 1));
        return out;
    }
    case QMetaType::QString:
        if (auto inner = maskedInnerJson(value.toString(), depth))
            return *inner;
        return value;
    default:
        return value;
    }
}

} // namespace

Json masked(const Json &value)
{
    return maskedAt(value, 0);
}

QVariantMap masked(const QVariantMap &map)
{
    return maskedMap(map, 0);
}

QVariant masked(const QVariant &value)
{
    return maskedAt(value, 0);
}

QString maskedText(const QString &body)
{
    if (looksLikeJson(body))
        return maskedInnerJson(body, 0).value_or(body);
    if (!body.contains(u'=') || body.contains(u'\n') || body.contains(u' '))
        return body;
    // A form body: mask the values of secret fields, keep the rest as sent.
    auto decode = [](QString s) { return QUrl::fromPercentEncoding(s.replace(u'+', u' ').toUtf8()); };
    QStringList parts = body.split(u'&');
    for (QString &part : parts) {
        const int eq = part.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString value = decode(part.mid(eq + 1));
        if (isSecretKey(decode(part.left(eq))) && !value.isEmpty())
            part = part.left(eq + 1) + QString::fromLatin1(MASK);
        else if (looksLikeJson(value))
            part = part.left(eq + 1) + QString::fromLatin1(QUrl::toPercentEncoding(maskedText(value)));
    }
    return parts.join(u'&');
}

} // namespace LogMask
