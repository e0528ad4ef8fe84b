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

// Builds only the scalar members of the outermost object; nested lists and maps are counted
// through, so their depth costs nothing.
class ShallowBuilder : public ScalarEvents<ShallowBuilder>
{
public:
    bool binary(Json::binary_t &) { return put(Json()); }
    bool start_object(std::size_t)
    {
        if (m_depth++ == 0)
            m_root = Json::object();
        return true;
    }
    bool key(string_t &k)
    {
        if (m_depth == 1)
            m_key = std::move(k);
        return true;
    }
    bool end_object()
    {
        --m_depth;
        return true;
    }
    bool start_array(std::size_t)
    {
        if (m_depth++ == 0)
            m_notObject = true;
        return true;
    }
    bool end_array()
    {
        --m_depth;
        return true;
    }

    std::optional<Json> take()
    {
        if (m_notObject || !m_root.is_object())
            return std::nullopt;
        return std::move(m_root);
    }

private:
    friend ScalarEvents<ShallowBuilder>;
    bool put(Json &&v)
    {
        if (m_depth == 0)
            m_notObject = true;
        else if (m_depth == 1)
            m_root[m_key] = std::move(v); // a repeated key takes the later value
        return true;
    }

    int m_depth = 0;
    bool m_notObject = false;
    string_t m_key;
    Json m_root;
};

} // namespace

std::optional<Json> parseShallow(const QString &text, QString *error)
{
    const QByteArray bytes = text.toUtf8();
    try {
        ShallowBuilder builder;
        Json::sax_parse(bytes.constData(), bytes.constData() + bytes.size(), &builder);
        std::optional<Json> out = builder.take();
        if (!out && error)
            *error = QStringLiteral("not a JSON object");
        return out;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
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
