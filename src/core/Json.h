#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

// Records meet the wire and the database through this type: it keeps key order and keeps
// integer, real and text apart.
using Json = nlohmann::ordered_json;

// The members of Json are compiled once, in Json.cpp, rather than again in every file that uses it.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;

// A text that may be absent (JSON null or a missing key), as records hold their values.
using OptText = std::optional<QString>;

// The one place where JSON values become the text form records keep, and where std::string
// and QString meet.
namespace JsonText {

QString fromStd(const std::string &s);
std::string toStd(const QString &s);

// Text form of a value as the service sends it: "12" for 12, "12.0" for 12.0, "true"/"false",
// "null" for null, a string as it stands, and compact JSON text for lists and maps.
QString text(const Json &value);

// Text of obj[key]; `missing` when obj is not a map or has no such key. A present null gives
// "null" unless nullAsMissing is set.
QString get(const Json &obj, const char *key, const QString &missing = QStringLiteral("null"),
            bool nullAsMissing = false);

bool has(const Json &obj, const char *key);
bool isNull(const Json &obj, const char *key);

// Shortest decimal form of a number ("100.0", "91.0", "45.5"), as records write computed amounts.
QString number(double v);

// Deepest nesting of lists and maps that parse accepts. Copying, comparing and writing a value
// recurse once per level, so deeper text from outside is refused before it is parsed.
inline constexpr int MAX_DEPTH = 512;
// True when the JSON text nests lists and maps deeper than MAX_DEPTH (brackets inside strings
// do not count).
bool tooDeep(const QByteArray &bytes);

// Parses JSON text; nullopt (with the reason in *error) when it is not JSON or is nested deeper
// than MAX_DEPTH.
std::optional<Json> parse(const QString &text, QString *error = nullptr);
std::optional<Json> parse(const QByteArray &bytes, QString *error = nullptr);
// The members of a JSON object whose values are not lists or maps, in order (those are read
// past, not built), as a list shows a stored record; nullopt when the text is not one object.
std::optional<Json> parseShallow(const QString &text, QString *error = nullptr);

// Reads a JSON text as its bytes arrive. When it is a list, each element's text is handed to
// `element` as soon as its last byte is in, so a long list is never held whole: the caller parses
// the elements (parseElement), on a worker thread if it likes. The elements are split by their
// structure (brackets, strings and their escapes) and nest within MAX_DEPTH, as parse() allows;
// an element that is not JSON within its brackets shows when it is parsed. The text of any other
// value is kept for parse() once the last byte is in.
class ListStream
{
public:
    enum class Kind { Unknown, List, Other };

    explicit ListStream(std::function<void(QByteArray &&text)> element);

    // An element's text as handed on; nullopt, with the reason in `error`, when it is not JSON.
    static std::optional<Json> parseElement(const QByteArray &text, QString *error = nullptr);

    // False once the text cannot be JSON (the reason in error()); later bytes are ignored.
    bool feed(const char *data, qsizetype size);
    // After the last byte: false when the text is not one whole value (an empty text, a list left
    // open or followed by more than blanks, a missing element).
    bool finish();

    Kind kind() const { return m_kind; }
    const QString &error() const { return m_error; }
    // The elements handed on so far.
    qsizetype elements() const { return m_elements; }
    // The text of a value that is not a list.
    QByteArray takeText() { return std::exchange(m_text, QByteArray()); }

private:
    enum class State { Start, Other, First, Next, Element, Closed, Failed };
    bool fail(const QString &why);
    bool endElement();

    std::function<void(QByteArray &&)> m_element;
    State m_state = State::Start;
    Kind m_kind = Kind::Unknown;
    QString m_error;
    QByteArray m_text; // the element being read, or the whole text of another value
    int m_depth = 0; // inside the element
    bool m_inString = false;
    bool m_escaped = false;
    qsizetype m_elements = 0;
};

QString dump(const Json &value);       // compact
QByteArray dumpUtf8(const Json &value);

// An empty map with room for `members` keys. A map grows by copying what it holds (its keys are
// const, so nothing can be moved), lists and all: a record writer fills one made with room for
// its keys, and no list it has put in is copied again.
inline Json object(size_t members)
{
    Json o = Json::object();
    o.get_ref<Json::object_t &>().reserve(members);
    return o;
}

// A held text as a JSON value: the string, or null when absent.
Json of(const OptText &t);

// True when the text is present and not empty.
inline bool filled(const OptText &t)
{
    return t && !t->isEmpty();
}

// A JSON text that a record keeps (a discount, the rounding, a list of charges) read as a map, or
// as the maps of a list; an empty map or list when it is absent or does not read as one.
Json mapOfText(const OptText &t);
QList<Json> mapsOfText(const OptText &t);

// Writes the text under `key` only when it is present and not empty, as records write their
// optional keys.
inline void putFilled(Json &j, const char *key, const OptText &t)
{
    if (filled(t))
        j[key] = toStd(*t);
}

// One record per element of a JSON list, in order, through read(const Json &, QString *error) ->
// std::optional<T>; none (with the reason) when the value is no list, an element is not an object
// (nulls are passed over with skipNullElements) or cannot be read, so a caller never keeps half a list.
template <typename T, typename F>
std::optional<QList<T>> readList(const Json &list, F read, QString *error = nullptr, bool skipNullElements = false)
{
    const auto failed = [error](const QString &why) -> std::optional<QList<T>> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!list.is_array())
        return failed(QStringLiteral("not a list"));
    QList<T> out;
    out.reserve(qsizetype(list.size()));
    for (const Json &e : list) {
        if (skipNullElements && e.is_null())
            continue;
        if (!e.is_object())
            return failed(QStringLiteral("element is not an object"));
        QString why;
        std::optional<T> item = read(e, &why);
        if (!item)
            return failed(why);
        out.append(std::move(*item));
    }
    return out;
}

// The same for a list kept as JSON text, as stored columns hold lists; text that is not JSON fails
// like a value that is no list.
template <typename T, typename F> std::optional<QList<T>> readListText(const QString &text, F read, QString *error)
{
    const std::optional<Json> parsed = parse(text);
    if (!parsed) {
        if (error)
            *error = QStringLiteral("not a list");
        return std::nullopt;
    }
    return readList<T>(*parsed, read, error);
}

// The items as a JSON array, each written by write(item) (its toJson() unless given).
template <typename List, typename F> Json array(const List &items, F write)
{
    Json a = Json::array();
    for (const auto &item : items)
        a.push_back(write(item));
    return a;
}
template <typename List> Json array(const List &items)
{
    return array(items, [](const auto &item) { return item.toJson(); });
}
// A list that may be absent: its array, or null.
template <typename T> Json arrayOrNull(const std::optional<QList<T>> &items)
{
    return items ? array(*items) : Json(nullptr);
}

// Reads members of one object (which must outlive the reader) by the records' reading rules. The first mismatch sticks:
// later reads give absent values and ok() stays false, so a reader checks once at the end.
// Error style of the records: readers return std::optional<T> and never throw.
class Reader
{
public:
    explicit Reader(const Json &obj);

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    void fail(const QString &why);
    const Json &object() const { return m_obj; }

    bool has(const char *key) const;
    bool isNull(const char *key) const; // missing or null

    // A string or null; missing gives absent; any other kind fails the read.
    OptText text(const char *key);
    // A string that must be there: missing, null or any other kind fails the read (and gives "").
    QString requiredText(const char *key);
    // Any value as its text form; missing gives `missing`.
    QString form(const char *key, const QString &missing = QStringLiteral("null"));
    // Any value as its text form; missing gives absent.
    OptText formIfPresent(const char *key);
    // A boolean or null; missing gives absent; any other kind fails the read.
    std::optional<bool> boolean(const char *key);
    // A whole number (in range) or null; missing gives absent; any other kind fails the read.
    std::optional<qint64> integer(const char *key);

    // The record when every read fitted; none otherwise, with "what: why" in *error. The record is
    // taken by reference, so `what` may be made from its members in the same call.
    template <typename T>
    std::optional<std::remove_cvref_t<T>> finish(T &&record, const QString &what, QString *error) const
    {
        if (ok())
            return std::forward<T>(record);
        if (error)
            *error = what + QStringLiteral(": ") + m_error;
        return std::nullopt;
    }

    // Null or missing gives absent; a list gives one record per element (readList); anything else
    // fails the read.
    template <typename T, typename F>
    std::optional<QList<T>> list(const char *key, F read, bool skipNullElements = false)
    {
        const Json *value = ok() ? find(key) : nullptr;
        if (!value || value->is_null())
            return std::nullopt;
        QString why;
        std::optional<QList<T>> out = readList<T>(*value, read, &why, skipNullElements);
        if (!out)
            fail(QStringLiteral("%1: %2").arg(QLatin1String(key), why));
        return out;
    }

private:
    // The member's value, or none.
    const Json *find(const char *key) const;

    const Json &m_obj;
    QString m_error;
    mutable size_t m_next = 0; // where the next search starts
};

// QVariant bridges, for rows read from or written to the database.
Json fromVariant(const QVariant &v);
QVariant toVariant(const Json &v);

} // namespace JsonText
