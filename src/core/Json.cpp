#include "core/Json.h"

#include <QByteArray>
#include <QVariantList>

template class nlohmann::basic_json<nlohmann::ordered_map>;
#include <QVariantMap>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace JsonText {

QString fromStd(const std::string &s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

std::string toStd(const QString &s)
{
    // Nearly every text is ASCII: written straight into the result; anything else goes through
    // the UTF-8 encoder.
    const qsizetype n = s.size();
    const ushort *in = s.utf16();
    std::string out(size_t(n), '\0');
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] >= 0x80) {
            const QByteArray b = s.toUtf8();
            return std::string(b.constData(), size_t(b.size()));
        }
        out[size_t(i)] = char(in[i]);
    }
    return out;
}

QString number(double v)
{
    if (std::isnan(v) || std::isinf(v))
        return QStringLiteral("0.0");
    // Shortest text that reads back as the same double, with ".0" on whole numbers like the
    // service's real values.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, res.ptr);
    if (s.find_first_of(".eE") == std::string::npos)
        s += ".0";
    return QString::fromLatin1(s.c_str());
}

QString text(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return QStringLiteral("null");
    case Json::value_t::string:
        return fromStd(value.get_ref<const std::string &>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
        return QString::number(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return QString::number(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return number(value.get<double>());
    default:
        return fromStd(value.dump());
    }
}

bool has(const Json &obj, const char *key) { return obj.is_object() && obj.contains(key); }

bool isNull(const Json &obj, const char *key) { return !has(obj, key) || obj.at(key).is_null(); }

QString get(const Json &obj, const char *key, const QString &missing, bool nullAsMissing)
{
    if (!obj.is_object())
        return missing;
    auto it = obj.find(key);
    if (it == obj.end())
        return missing;
    if (nullAsMissing && it->is_null())
        return missing;
    return text(*it);
}

bool tooDeep(const QByteArray &bytes)
{
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_DEPTH)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

namespace {

// What both readers below do with the JSON library's reader events of plain values: each becomes
// a value for the builder's put(). A reading error is the reader's own exception, as its
// value-building reader throws it.
template <typename Builder> class ScalarEvents
{
public:
    using string_t = Json::string_t;

    bool null() { return self().put(Json(nullptr)); }
    bool boolean(bool v) { return self().put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return self().put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return self().put(Json(v)); }
    bool number_float(Json::number_float_t v, const string_t &) { return self().put(Json(v)); }
    bool string(string_t &v) { return self().put(Json(std::move(v))); }
    template <typename Exception> bool parse_error(std::size_t, const std::string &, const Exception &e) { throw e; }

private:
    Builder &self() { return static_cast<Builder &>(*this); }
};

// Builds the value the JSON library's own reader builds, from the same reader's events, but makes
// each map only once all its members are read. The library's map grows by copying what it holds
// (its keys are const, so nothing can be moved): a map of sixty keys with a list of fifty lines
// among them would copy that list three times over.
class ValueBuilder : public ScalarEvents<ValueBuilder>
{
public:
    bool binary(Json::binary_t &v) { return put(Json::binary(std::move(v))); }
    bool start_object(std::size_t)
    {
        m_open.emplace_back(true);
        return true;
    }
    bool key(string_t &k)
    {
        // A repeated key keeps its first place and takes the later value, as the library's map does.
        Level &level = m_open.back();
        for (size_t i = 0; i < level.members.size(); ++i)
            if (level.members[i].first == k) {
                level.at = i;
                return true;
            }
        level.members.emplace_back(std::move(k), Json());
        level.at = level.members.size() - 1;
        return true;
    }
    bool end_object()
    {
        Json::object_t map;
        map.reserve(m_open.back().members.size());
        for (auto &[k, v] : m_open.back().members)
            map.emplace_back(std::move(k), std::move(v));
        m_open.pop_back();
        return put(Json(std::move(map)));
    }
    bool start_array(std::size_t)
    {
        m_open.emplace_back(false);
        return true;
    }
    bool end_array()
    {
        Json::array_t list = std::move(m_open.back().elements);
        m_open.pop_back();
        return put(Json(std::move(list)));
    }

    Json take() { return std::move(m_root); }

private:
    friend ScalarEvents<ValueBuilder>;
    struct Level {
        explicit Level(bool map)
            : isMap(map)
        { }
        bool isMap;
        std::vector<std::pair<string_t, Json>> members; // a map's, in order
        size_t at = 0; // the member whose value comes next
        Json::array_t elements; // a list's
    };

    bool put(Json &&v)
    {
        if (m_open.empty())
            m_root = std::move(v);
        else if (m_open.back().isMap)
            m_open.back().members[m_open.back().at].second = std::move(v);
        else
            m_open.back().elements.push_back(std::move(v));
        return true;
    }

    std::vector<Level> m_open;
    Json m_root;
};

} // namespace

std::optional<Json> parse(const QByteArray &bytes, QString *error)
{
    if (tooDeep(bytes)) {
        if (error)
            *error = QStringLiteral("nested deeper than %1 levels").arg(MAX_DEPTH);
        return std::nullopt;
    }
    try {
        ValueBuilder builder;
        Json::sax_parse(bytes.constData(), bytes.constData() + bytes.size(), &builder);
        return builder.take();
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

std::optional<Json> parse(const QString &text, QString *error) { return parse(text.toUtf8(), error); }

namespace {

// Reads one JSON text from its UTF-16 characters as the library reads the same text's UTF-8 bytes:
// every character is checked against the grammar (the nested values too, so a damaged record is
// refused alike), but only the outermost object's members whose values are not lists or maps are
// built. No token is copied on the way, no nesting uses the stack: a stored order of many lines is
// read in one pass over its characters.
// The UTF-8 of a text, at once for plain ASCII (nearly every key and value of a record).
std::string utf8(const QString &text)
{
    std::string out(size_t(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return toStd(text);
        out[size_t(i)] = char(c);
    }
    return out;
}

class ShallowScanner
{
public:
    explicit ShallowScanner(QStringView text)
        : m_begin(text.data())
        , m_at(text.data())
        , m_end(text.data() + text.size())
    { }

    std::optional<Json> run(QString *error);

private:
    enum class Expect { Value, ValueOrClose, Key, KeyOrClose, Colon, CommaOrClose, End };

    bool fail(const char *why)
    {
        m_error = QStringLiteral("%1 at character %2").arg(QLatin1String(why)).arg(m_at - m_begin);
        return false;
    }
    void blanks()
    {
        const QChar *at = m_at; // in a register while it runs
        while (at < m_end && (*at == u' ' || *at == u'\n' || *at == u'\r' || *at == u'\t'))
            ++at;
        m_at = at;
    }
    // A string from its opening quote; its text into `out` when given.
    bool string(QString *out);
    // A string inside a nested value: its plain characters passed here, anything else by string().
    bool skipString()
    {
        for (const QChar *at = m_at + 1; at < m_end; ++at) {
            const char16_t c = at->unicode();
            if (c == u'"') {
                m_at = at + 1;
                return true;
            }
            if (c == u'\\' || c < 0x20)
                break;
        }
        return string(nullptr);
    }
    // A number from its first character; its value into `out` when given.
    bool number(Json *out);
    bool literal(QLatin1StringView word);
    // A scalar at the outermost object's level, or past it.
    bool scalar(Json *out);

    const QChar *m_begin;
    const QChar *m_at;
    const QChar *m_end;
    QString m_text; // a kept text as it is read
    QString m_error;
};

bool ShallowScanner::string(QString *out)
{
    ++m_at; // the quote
    const QChar *run = m_at;
    const auto hex4 = [this](char16_t &unit) {
        if (m_end - m_at < 4)
            return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char16_t c = m_at[i].unicode();
            const int digit = c >= u'0' && c <= u'9' ? c - u'0'
                : c >= u'a' && c <= u'f'             ? c - u'a' + 10
                : c >= u'A' && c <= u'F'             ? c - u'A' + 10
                                                     : -1;
            if (digit < 0)
                return false;
            unit = char16_t(unit << 4 | digit);
        }
        m_at += 4;
        return true;
    };
    while (m_at < m_end) {
        // The run of plain characters, most of a text, in a register.
        const QChar *at = m_at;
        while (at < m_end && at->unicode() != u'"' && at->unicode() != u'\\' && at->unicode() >= 0x20)
            ++at;
        m_at = at;
        if (m_at == m_end)
            break;
        const char16_t c = m_at->unicode();
        if (c == u'"') {
            if (out)
                out->append(QStringView(run, m_at));
            ++m_at;
            return true;
        }
        if (c < 0x20)
            return fail("control character in a text");
        if (c != u'\\') {
            ++m_at;
            continue;
        }
        if (out)
            out->append(QStringView(run, m_at));
        if (++m_at == m_end)
            break;
        const char16_t e = m_at++->unicode();
        char16_t unit = 0;
        switch (e) {
        case u'"':
        case u'\\':
        case u'/':
            unit = e;
            break;
        case u'b':
            unit = u'\b';
            break;
        case u'f':
            unit = u'\f';
            break;
        case u'n':
            unit = u'\n';
            break;
        case u'r':
            unit = u'\r';
            break;
        case u't':
            unit = u'\t';
            break;
        case u'u': {
            if (!hex4(unit))
                return fail("bad \\u escape");
            if (QChar::isLowSurrogate(unit))
                return fail("lone low surrogate");
            if (QChar::isHighSurrogate(unit)) {
                char16_t low = 0;
                if (m_end - m_at < 2 || m_at[0] != u'\\' || m_at[1] != u'u')
                    return fail("lone high surrogate");
                m_at += 2;
                if (!hex4(low) || !QChar::isLowSurrogate(low))
                    return fail("lone high surrogate");
                if (out)
                    out->append(QChar(unit));
                unit = low;
            }
            break;
        }
        default:
            return fail("bad escape");
        }
        if (out)
            out->append(QChar(unit));
        run = m_at;
    }
    return fail("text not closed");
}

bool ShallowScanner::number(Json *out)
{
    const QChar *start = m_at;
    const auto digits = [this] {
        const QChar *from = m_at;
        while (m_at < m_end && *m_at >= u'0' && *m_at <= u'9')
            ++m_at;
        return m_at - from;
    };
    if (*m_at == u'-')
        ++m_at;
    if (m_at < m_end && *m_at == u'0')
        ++m_at;
    else if (digits() == 0)
        return fail("bad number");
    bool whole = true;
    if (m_at < m_end && *m_at == u'.') {
        ++m_at;
        whole = false;
        if (digits() == 0)
            return fail("bad number");
    }
    if (m_at < m_end && (*m_at == u'e' || *m_at == u'E')) {
        ++m_at;
        whole = false;
        if (m_at < m_end && (*m_at == u'+' || *m_at == u'-'))
            ++m_at;
        if (digits() == 0)
            return fail("bad number");
    }
    // A whole number too long for 64 bits is read as a real, as the library does; a real past
    // the largest one is refused, as the library refuses it.
    if (!out && whole && m_at - start < 19)
        return true;
    std::string ascii(size_t(m_at - start), '\0');
    for (qsizetype i = 0; i < m_at - start; ++i)
        ascii[size_t(i)] = char(start[i].unicode());
    if (out) {
        try {
            *out = Json::parse(ascii);
            return true;
        } catch (const std::exception &) {
            return fail("number out of range");
        }
    }
    double value = 0;
    if (std::from_chars(ascii.data(), ascii.data() + ascii.size(), value).ec != std::errc::result_out_of_range)
        return true;
    // Out of range: too large (refused), or too small (read as zero). Which, the power of ten of
    // its first significant digit says.
    long long power = 0;
    bool significant = false, fraction = false;
    size_t i = ascii[0] == '-' ? 1 : 0;
    for (; i < ascii.size() && ascii[i] != 'e' && ascii[i] != 'E'; ++i) {
        if (ascii[i] == '.') {
            fraction = true;
            continue;
        }
        significant = significant || ascii[i] != '0';
        if (!fraction && significant)
            ++power; // a whole digit from the first significant one
        else if (fraction && !significant)
            --power; // a zero between the point and the first significant digit
    }
    if (i < ascii.size()) {
        long long n = 0;
        for (size_t j = i + 1; j < ascii.size(); ++j)
            if (ascii[j] >= '0' && ascii[j] <= '9')
                n = std::min(n * 10 + (ascii[j] - '0'), 1000000000LL);
        power += ascii[i + 1] == '-' ? -n : n;
    }
    if (power > 0)
        return fail("number out of range");
    return true;
}

bool ShallowScanner::literal(QLatin1StringView word)
{
    if (m_end - m_at < word.size() || QStringView(m_at, word.size()) != word)
        return fail("bad literal");
    m_at += word.size();
    return true;
}

bool ShallowScanner::scalar(Json *out)
{
    switch (m_at->unicode()) {
    case u'"': {
        if (!out)
            return string(nullptr);
        m_text.clear(); // its room kept for the next
        if (!string(&m_text))
            return false;
        *out = utf8(m_text);
        return true;
    }
    case u't':
        if (out)
            *out = true;
        return literal(QLatin1StringView("true"));
    case u'f':
        if (out)
            *out = false;
        return literal(QLatin1StringView("false"));
    case u'n':
        if (out)
            *out = nullptr;
        return literal(QLatin1StringView("null"));
    default:
        if (*m_at == u'-' || (*m_at >= u'0' && *m_at <= u'9'))
            return number(out);
        return fail("unexpected character");
    }
}

std::optional<Json> ShallowScanner::run(QString *error)
{
    const auto failed = [&]() -> std::optional<Json> {
        if (error)
            *error = m_error;
        return std::nullopt;
    };
    // The byte order mark the library passes over.
    if (m_at < m_end && *m_at == QChar(0xFEFF))
        ++m_at;
    // The kept members, made into the object at the end: the library's map grows by copying.
    std::vector<std::pair<std::string, Json>> members;
    QString key;
    std::string open; // '{' or '[' for each level open
    Expect expect = Expect::Value;
    // Past the bracket that closes the innermost level.
    const auto close = [&] {
        ++m_at;
        open.pop_back();
        expect = open.empty() ? Expect::End : Expect::CommaOrClose;
    };
    while (true) {
        blanks();
        if (m_at == m_end) {
            if (expect == Expect::End) {
                Json::object_t root;
                root.reserve(members.size());
                for (auto &[k, v] : members)
                    root.emplace_back(std::move(k), std::move(v));
                return Json(std::move(root));
            }
            fail("the text ends early");
            return failed();
        }
        const QChar c = *m_at;
        switch (expect) {
        case Expect::End:
            fail("text after the value");
            return failed();
        case Expect::Colon:
            if (c != u':') {
                fail("':' expected");
                return failed();
            }
            ++m_at;
            expect = Expect::Value;
            break;
        case Expect::KeyOrClose:
        case Expect::Key:
            if (c == u'}' && expect == Expect::KeyOrClose) {
                close();
                break;
            }
            if (c != u'"') {
                fail("key expected");
                return failed();
            }
            if (open.size() == 1) {
                key.clear();
                if (!string(&key))
                    return failed();
            } else if (!skipString()) {
                return failed();
            }
            expect = Expect::Colon;
            break;
        case Expect::CommaOrClose:
            if (c == u',') {
                ++m_at;
                expect = open.back() == '{' ? Expect::Key : Expect::Value;
            } else if ((c == u'}' && open.back() == '{') || (c == u']' && open.back() == '[')) {
                close();
            } else {
                fail("',' or a closing bracket expected");
                return failed();
            }
            break;
        case Expect::ValueOrClose:
        case Expect::Value:
            if (c == u']' && expect == Expect::ValueOrClose) {
                close();
                break;
            }
            if (c == u'{' || c == u'[') {
                // The outermost value must be an object; within it, a list or map is read past.
                if (open.empty() && c == u'[') {
                    m_error = QStringLiteral("not a JSON object");
                    return failed();
                }
                ++m_at;
                open.push_back(c == u'{' ? '{' : '[');
                expect = c == u'{' ? Expect::KeyOrClose : Expect::ValueOrClose;
                break;
            }
            if (open.empty()) {
                m_error = QStringLiteral("not a JSON object");
                return failed();
            }
            if (open.size() == 1) {
                Json value;
                if (!scalar(&value))
                    return failed();
                std::string name = utf8(key);
                // A repeated key keeps its first place and takes the later value.
                const auto same = std::find_if(
                    members.begin(), members.end(), [&name](const auto &member) { return member.first == name; });
                if (same != members.end())
                    same->second = std::move(value);
                else
                    members.emplace_back(std::move(name), std::move(value));
            } else if (!(c == u'"' ? skipString() : scalar(nullptr))) {
                return failed();
            }
            expect = Expect::CommaOrClose;
            break;
        }
    }
}

} // namespace

std::optional<Json> parseShallow(const QString &text, QString *error)
{
    return ShallowScanner(text).run(error);
}

ListStream::ListStream(std::function<void(QByteArray &&)> element)
    : m_element(std::move(element))
{ }

std::optional<Json> ListStream::parseElement(const QByteArray &text, QString *error)
{
    // Its nesting was counted as it was split.
    try {
        ValueBuilder builder;
        Json::sax_parse(text.constData(), text.constData() + text.size(), &builder);
        return builder.take();
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

bool ListStream::fail(const QString &why)
{
    m_state = State::Failed;
    m_error = why;
    m_text.clear();
    return false;
}

bool ListStream::endElement()
{
    // The next element is about as long.
    const qsizetype size = m_text.size();
    ++m_elements;
    m_element(std::exchange(m_text, QByteArray()));
    m_text.reserve(size);
    return true;
}

bool ListStream::feed(const char *data, qsizetype size)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    qsizetype i = 0;
    while (i < size) {
        switch (m_state) {
        case State::Failed:
            return false;
        case State::Start:
            if (blank(data[i])) {
                ++i;
            } else if (data[i] == '[') {
                m_kind = Kind::List;
                m_state = State::First;
                ++i;
            } else {
                m_kind = Kind::Other;
                m_state = State::Other;
            }
            break;
        case State::Other:
            m_text.append(data + i, size - i);
            return true;
        case State::First:
        case State::Next:
            if (blank(data[i])) {
                ++i;
            } else if (data[i] == ']' && m_state == State::First) {
                m_state = State::Closed;
                ++i;
            } else if (data[i] == ']' || data[i] == ',') {
                return fail(QStringLiteral("element %1 is missing").arg(m_elements + 1));
            } else {
                m_state = State::Element;
                m_depth = 0;
            }
            break;
        case State::Element: {
            const qsizetype start = i;
            for (; i < size; ++i) {
                const char c = data[i];
                if (m_inString) {
                    if (m_escaped)
                        m_escaped = false;
                    else if (c == '\\')
                        m_escaped = true;
                    else if (c == '"')
                        m_inString = false;
                } else if (c == '"') {
                    m_inString = true;
                } else if (c == '{' || c == '[') {
                    if (++m_depth >= MAX_DEPTH)
                        return fail(QStringLiteral("nested deeper than %1 levels").arg(MAX_DEPTH));
                } else if (c == '}' || c == ']') {
                    if (m_depth == 0)
                        break;
                    --m_depth;
                } else if (c == ',' && m_depth == 0) {
                    break;
                }
            }
            m_text.append(data + start, i - start);
            if (i == size)
                return true;
            if (data[i] == '}')
                return fail(QStringLiteral("element %1: unexpected '}'").arg(m_elements + 1));
            m_state = data[i] == ',' ? State::Next : State::Closed;
            ++i;
            if (!endElement())
                return false;
            break;
        }
        case State::Closed:
            if (!blank(data[i]))
                return fail(QStringLiteral("text after the end of the list"));
            ++i;
            break;
        }
    }
    return m_state != State::Failed;
}

bool ListStream::finish()
{
    switch (m_state) {
    case State::Failed:
        return false;
    case State::Start:
        return fail(QStringLiteral("the body is empty"));
    case State::Other:
    case State::Closed:
        return true;
    default:
        return fail(QStringLiteral("the list is not closed"));
    }
}

QString dump(const Json &value) { return fromStd(value.dump()); }

QByteArray dumpUtf8(const Json &value)
{
    const std::string s = value.dump();
    return QByteArray(s.data(), qsizetype(s.size()));
}

Json mapOfText(const OptText &t)
{
    const std::optional<Json> parsed = filled(t) ? parse(*t) : std::nullopt;
    return parsed && parsed->is_object() ? *parsed : Json::object();
}

QList<Json> mapsOfText(const OptText &t)
{
    QList<Json> out;
    const std::optional<Json> parsed = filled(t) ? parse(*t) : std::nullopt;
    if (parsed && parsed->is_array())
        for (const Json &e : *parsed)
            if (e.is_object())
                out << e;
    return out;
}

Json of(const OptText &t)
{
    return t ? Json(toStd(*t)) : Json(nullptr);
}

static const Json &emptyObject()
{
    static const Json e = Json::object();
    return e;
}

Reader::Reader(const Json &obj)
    : m_obj(obj.is_object() ? obj : emptyObject())
{
    if (!obj.is_object())
        m_error = QStringLiteral("not an object");
}

void Reader::fail(const QString &why)
{
    if (m_error.isEmpty())
        m_error = why.isEmpty() ? QStringLiteral("bad value") : why;
}

const Json *Reader::find(const char *key) const
{
    // Records are read in about the order their keys are written: the search starts where the
    // last one was found, so a record of many keys is read in one pass rather than one per key.
    const Json::object_t &members = m_obj.get_ref<const Json::object_t &>();
    const size_t count = members.size();
    const std::string_view wanted(key);
    for (size_t n = 0; n < count; ++n) {
        const size_t i = (m_next + n) % count;
        const auto &member = *(members.begin() + static_cast<std::ptrdiff_t>(i));
        const std::string &k = member.first;
        if (k.size() == wanted.size() && std::memcmp(k.data(), wanted.data(), wanted.size()) == 0) {
            m_next = i + 1;
            return &member.second;
        }
    }
    return nullptr;
}

bool Reader::has(const char *key) const
{
    return find(key);
}

bool Reader::isNull(const char *key) const
{
    const Json *v = find(key);
    return !v || v->is_null();
}

OptText Reader::text(const char *key)
{
    if (!ok())
        return std::nullopt;
    const Json *v = find(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_string()) {
        fail(QStringLiteral("%1: not a text").arg(QLatin1String(key)));
        return std::nullopt;
    }
    return fromStd(v->get_ref<const std::string &>());
}

QString Reader::requiredText(const char *key)
{
    const bool present = ok() && !isNull(key);
    const OptText t = text(key);
    if (!present && ok())
        fail(QStringLiteral("%1: missing").arg(QLatin1String(key)));
    return t.value_or(QString());
}

QString Reader::form(const char *key, const QString &missing)
{
    const Json *v = find(key);
    return v ? JsonText::text(*v) : missing;
}

OptText Reader::formIfPresent(const char *key)
{
    const Json *v = find(key);
    if (!v)
        return std::nullopt;
    return JsonText::text(*v);
}

std::optional<bool> Reader::boolean(const char *key)
{
    const Json *v = ok() ? find(key) : nullptr;
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_boolean()) {
        fail(QStringLiteral("%1: not a truth value").arg(QLatin1String(key)));
        return std::nullopt;
    }
    return v->get<bool>();
}

std::optional<qint64> Reader::integer(const char *key)
{
    const Json *v = ok() ? find(key) : nullptr;
    if (!v || v->is_null())
        return std::nullopt;
    const bool inRange = v->is_number_unsigned()
        ? v->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max())
        : v->is_number_integer();
    if (!inRange) {
        fail(QStringLiteral("%1: not a whole number").arg(QLatin1String(key)));
        return std::nullopt;
    }
    return v->get<qint64>();
}

Json fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return nullptr;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QVariantMap: {
        Json o = Json::object();
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            o[toStd(it.key())] = fromVariant(it.value());
        return o;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        Json a = Json::array();
        for (const QVariant &e : v.toList())
            a.push_back(fromVariant(e));
        return a;
    }
    default:
        return toStd(v.toString());
    }
}

QVariant toVariant(const Json &v)
{
    switch (v.type()) {
    case Json::value_t::null:
        return QVariant();
    case Json::value_t::boolean:
        return v.get<bool>();
    case Json::value_t::number_integer:
        return qlonglong(v.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return qulonglong(v.get<std::uint64_t>());
    case Json::value_t::number_float:
        return v.get<double>();
    case Json::value_t::string:
        return fromStd(v.get_ref<const std::string &>());
    case Json::value_t::array: {
        QVariantList l;
        for (const auto &e : v)
            l.append(toVariant(e));
        return l;
    }
    case Json::value_t::object: {
        QVariantMap m;
        for (auto it = v.begin(); it != v.end(); ++it)
            m.insert(fromStd(it.key()), toVariant(it.value()));
        return m;
    }
    default:
        return QVariant();
    }
}

} // namespace JsonText
