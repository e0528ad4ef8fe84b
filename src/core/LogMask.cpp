#include "core/LogMask.h"

#include "core/KeyConst.h"

#include <QUrl>
#include <QVariantHash>
#include <QVariantList>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// Sign-in credentials: the device code signs a terminal in on its own. The loyalty service's
// one-time code is sent as "otpCode", which no suffix catches.
const QStringList SECRET_NAMES {QStringLiteral("user_token"), QStringLiteral("device_code"), QStringLiteral("otpcode")};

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

namespace {

// Whether each key met in one body is secret, asked once per key: bodies repeat their keys in
// every element of their lists.
class SecretKeys
{
public:
    bool operator()(const std::string &key)
    {
        auto it = m_known.find(key);
        if (it == m_known.end())
            it = m_known.emplace(key, isSecretKey(JsonText::fromStd(key))).first;
        return it->second;
    }

private:
    std::unordered_map<std::string, bool> m_known;
};

// True when the text may hold a JSON map or list (the exact test is looksLikeJson): what follows
// its leading ASCII spaces is a bracket or a character that may be a wider space.
bool mayLookLikeJson(const std::string &s)
{
    const size_t first = s.find_first_not_of(" \t\n\v\f\r");
    if (first == std::string::npos)
        return false;
    const unsigned char c = static_cast<unsigned char>(s[first]);
    return c == '{' || c == '[' || c >= 0x80;
}

// The text of a JSON string as the JSON library writes it, without its quotes: the two that must
// be escaped and the control characters escaped, every other byte as it stands. Stops once `out`
// holds `limit` bytes.
void appendEscaped(std::string &out, std::string_view s, size_t limit)
{
    static const char hex[] = "0123456789abcdef";
    for (size_t i = 0; i < s.size() && out.size() < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (c <= 0x1F) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += char(c);
            }
        }
    }
}

// The byte at which a cut keeps whole UTF-8 characters: pos, or the start of the character pos
// falls in.
size_t charStart(const std::string &s, size_t pos)
{
    while (pos > 0 && pos < s.size() && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80)
        --pos;
    return pos;
}

// Writes the text of masked(value), exactly as JsonText::dump would write it, until `limit` bytes
// are written; what lies beyond is never walked.
class MaskedWriter
{
public:
    MaskedWriter(size_t limit, SecretKeys &keys)
        : m_limit(limit)
        , m_keys(keys)
    { }

    const std::string &text() const { return m_out; }

    // Each returns false once the limit is reached.
    bool value(const Json &v, int depth)
    {
        if (full())
            return false;
        if ((v.is_object() || v.is_array()) && tooDeepToMask(depth))
            return quoted(MASK);
        if (v.is_object()) {
            m_out += '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first)
                    m_out += ',';
                first = false;
                if (!member(it.key(), it.value(), depth))
                    return false;
            }
            m_out += '}';
        } else if (v.is_array()) {
            m_out += '[';
            bool first = true;
            for (const Json &e : v) {
                if (!first)
                    m_out += ',';
                first = false;
                if (!value(e, depth + 1))
                    return false;
            }
            m_out += ']';
        } else if (v.is_string()) {
            const std::string &s = v.get_ref<const std::string &>();
            if (const std::optional<std::string> inner = maskedInner(s, depth))
                return quoted(*inner);
            return quoted(s);
        } else {
            m_out += v.dump();
        }
        return !full();
    }
    // "key":value of a map at `depth`.
    bool member(const std::string &key, const Json &v, int depth)
    {
        if (!name(key))
            return false;
        if (isMasked(key, v))
            return quoted(MASK);
        return value(v, depth + 1);
    }
    // "key":
    bool name(const std::string &key)
    {
        if (!quoted(key))
            return false;
        m_out += ':';
        return !full();
    }

    bool isMasked(const std::string &key, const Json &v) { return m_keys(key) && !isBlank(v); }

    // A text that holds JSON, masked inside; none for any other text.
    static std::optional<std::string> maskedInner(const std::string &s, int depth)
    {
        if (!mayLookLikeJson(s))
            return std::nullopt;
        if (auto inner = maskedInnerJson(JsonText::fromStd(s), depth))
            return JsonText::toStd(*inner);
        return std::nullopt;
    }

private:
    bool full() const { return m_out.size() >= m_limit; }
    bool quoted(std::string_view s)
    {
        m_out += '"';
        appendEscaped(m_out, s, m_limit);
        if (full())
            return false;
        m_out += '"';
        return !full();
    }

    std::string m_out;
    size_t m_limit;
    SecretKeys &m_keys;
};

// The end of the text of masked(value), at least its last `budget` bytes (or all of it), as pieces
// in reverse order; gives how many bytes it added. A list or map is walked from its end: each
// member written whole while it fits, and the one that does not fit followed into.
size_t maskedTail(const Json &v, int depth, size_t budget, SecretKeys &keys, std::vector<std::string> &pieces)
{
    const auto push = [&pieces](std::string piece) {
        pieces.push_back(std::move(piece));
        return pieces.back().size();
    };
    const auto last = [](const std::string &text, size_t n) {
        return n >= text.size() ? text : text.substr(charStart(text, text.size() - n));
    };
    if (budget == 0)
        return 0;
    if (!(v.is_object() || v.is_array()) || tooDeepToMask(depth)) {
        if (v.is_string()) {
            // Only the end of a long text is escaped.
            const std::string &raw = v.get_ref<const std::string &>();
            const std::optional<std::string> inner = MaskedWriter::maskedInner(raw, depth);
            const std::string &text = inner ? *inner : raw;
            const size_t from = text.size() > budget ? charStart(text, text.size() - budget) : 0;
            std::string piece = from == 0 ? "\"" : "";
            appendEscaped(piece, std::string_view(text).substr(from), std::string::npos);
            return push(piece + '"');
        }
        MaskedWriter w(std::string::npos, keys);
        w.value(v, depth);
        return push(w.text());
    }
    size_t covered = push(v.is_object() ? "}" : "]");
    for (size_t i = v.size(); i-- > 0 && covered < budget;) {
        const size_t left = budget - covered;
        MaskedWriter w(left + 1, keys);
        if (v.is_object()) {
            const auto &[key, value] = *(v.get_ref<const Json::object_t &>().begin() + std::ptrdiff_t(i));
            w.member(key, value, depth);
            if (w.text().size() > left) {
                // Its value's end, then as much of "key": (or of the masked member) as is missing.
                MaskedWriter start(std::string::npos, keys);
                size_t got = 0;
                if (start.isMasked(key, value))
                    start.member(key, value, depth);
                else {
                    got = maskedTail(value, depth + 1, left, keys, pieces);
                    start.name(key);
                }
                if (got < left)
                    got += push(last(start.text(), left - got));
                return covered + got;
            }
        } else {
            w.value(v[i], depth + 1);
            if (w.text().size() > left)
                return covered + maskedTail(v[i], depth + 1, left, keys, pieces);
        }
        covered += push(w.text());
        if (i > 0 && covered < budget)
            covered += push(",");
    }
    if (covered < budget)
        covered += push(v.is_object() ? "{" : "[");
    return covered;
}

} // namespace

QString bodyLine(const Json &body, qsizetype bodyBytes, qsizetype head, qsizetype tail)
{
    const size_t headBytes = size_t(qMax<qsizetype>(head, 0));
    const size_t tailBytes = size_t(qMax<qsizetype>(tail, 0));
    SecretKeys keys;
    // One byte past the two parts tells whether the whole text fits in them.
    const size_t room = headBytes + tailBytes;
    MaskedWriter whole(room == std::string::npos ? room : room + 1, keys);
    whole.value(body, 0);
    if (whole.text().size() <= room)
        return JsonText::fromStd(whole.text());

    std::vector<std::string> pieces;
    maskedTail(body, 0, tailBytes, keys, pieces);
    std::string end;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        end += *it;
    if (end.size() > tailBytes)
        end.erase(0, charStart(end, end.size() - tailBytes));
    const std::string start = whole.text().substr(0, charStart(whole.text(), headBytes));
    return JsonText::fromStd(start) + QStringLiteral(" ... (%1 bytes) ... ").arg(bodyBytes) + JsonText::fromStd(end);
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
