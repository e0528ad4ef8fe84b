#include "core/LogMask.h"

#include <QUrl>
#include <QVariantHash>
#include <QVariantList>

namespace LogMask {

namespace {

// PIN settings whose names do not end in "pin"; the `_status` switches beside them are not secret.
const QStringList PIN_SETTINGS {
    QStringLiteral("pin_cancel_order"),
    QStringLiteral("pin_cancel_item_dinein"),
    QStringLiteral("pin_manual_discount"),
    QStringLiteral("pin_duplicate_print"),
    QStringLiteral("pin_change_paymode"),
    QStringLiteral("pin_printer_settings"),
    QStringLiteral("pin_end_day"),
    QStringLiteral("pin_report"),
};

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
    if (SECRET_NAMES.contains(k) || PIN_SETTINGS.contains(k))
        return true;
    for (const QString &suffix : SECRET_SUFFIXES)
        if (k.endsWith(suffix))
            return true;
    return false;
}

Json masked(const Json &value)
{
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (isSecretKey(JsonText::fromStd(it.key())) && !isBlank(it.value()))
                out[it.key()] = MASK;
            else
                out[it.key()] = masked(it.value());
        }
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json &v : value)
            out.push_back(masked(v));
        return out;
    }
    if (value.is_string()) {
        const QString s = JsonText::fromStd(value.get_ref<const std::string &>());
        if (looksLikeJson(s))
            if (auto inner = JsonText::parse(s))
                return JsonText::toStd(JsonText::dump(masked(*inner)));
    }
    return value;
}

QVariantMap masked(const QVariantMap &map)
{
    QVariantMap out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out.insert(it.key(),
            isSecretKey(it.key()) && !isBlank(it.value()) ? QVariant(QString::fromLatin1(MASK)) : masked(it.value()));
    return out;
}

QVariant masked(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        return masked(value.toMap());
    case QMetaType::QVariantHash: {
        QVariantHash out;
        const QVariantHash in = value.toHash();
        for (auto it = in.cbegin(); it != in.cend(); ++it)
            out.insert(it.key(),
                isSecretKey(it.key()) && !isBlank(it.value()) ? QVariant(QString::fromLatin1(MASK))
                                                              : masked(it.value()));
        return out;
    }
    case QMetaType::QVariantList: {
        QVariantList out;
        for (const QVariant &v : value.toList())
            out.append(masked(v));
        return out;
    }
    case QMetaType::QString: {
        const QString s = value.toString();
        if (looksLikeJson(s))
            if (auto inner = JsonText::parse(s))
                return JsonText::dump(masked(*inner));
        return value;
    }
    default:
        return value;
    }
}

QString maskedText(const QString &body)
{
    if (looksLikeJson(body)) {
        if (auto json = JsonText::parse(body))
            return JsonText::dump(masked(*json));
        return body;
    }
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
