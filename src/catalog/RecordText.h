#pragma once

#include "catalog/CatalogSql.h"
#include "core/Json.h"

#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <span>
#include <type_traits>

// The row side of the records' text values (JSON is read through JsonText::Reader): an unset text
// is a NULL column, and a NULL or missing column an unset text.
namespace RecordText {

// Where a record writes its row, a column at a time.
using RowPut = std::function<void(QLatin1StringView column, const QVariant &value)>;

inline QVariant column(const OptText &t)
{
    return t ? QVariant(*t) : QVariant();
}
inline OptText fromColumn(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}
inline OptText fromColumn(const QVariantMap &row, const QString &column)
{
    return fromColumn(row.value(column));
}
inline OptText fromColumn(const QVariantMap &row, const char *column)
{
    return fromColumn(row, QString::fromLatin1(column));
}
inline OptText fromColumn(const CatalogSql::Row &row, const char *column)
{
    return fromColumn(row.value(QLatin1StringView(column)));
}

// A list column: the JSON text of an array of objects, each read by read(const Json &, QString *);
// NULL or empty text is an empty list.
template <typename T, typename F> std::optional<QList<T>> listColumn(const OptText &text, F read, QString *error)
{
    if (!text || text->isEmpty())
        return QList<T>();
    return JsonText::readListText<T>(*text, read, error);
}

// How a text member is read from the service's JSON: any value as its text form (missing gives
// "null"), a string or null, or any value's text form only when the key is present.
enum class Read { Form, String, FormIfPresent };

// One text member of a record with its JSON key, its row column (none when rows do not keep it),
// how it is read and, when given, the text it takes when the key is missing. A record lists its
// members once and reads and writes its forms from the list (JSON keys in list order).
template <typename R> struct TextField {
    OptText R::*member;
    const char *key;
    const char *column;
    Read read;
    const char *missing = nullptr;
};

template <typename R>
void readFields(JsonText::Reader &r, R &rec, std::span<const TextField<std::type_identity_t<R>>> fields)
{
    for (const TextField<R> &f : fields) {
        OptText &value = rec.*f.member;
        if (f.missing && !r.has(f.key))
            value = QString::fromLatin1(f.missing);
        else if (f.read == Read::Form)
            value = r.form(f.key);
        else if (f.read == Read::String)
            value = r.text(f.key);
        else
            value = r.formIfPresent(f.key);
    }
}

template <typename R>
std::optional<R> fromJson(const Json &obj, std::span<const TextField<R>> fields, const char *what, QString *error)
{
    JsonText::Reader r(obj);
    R rec;
    readFields(r, rec, fields);
    return r.finish(std::move(rec), what, error);
}

template <typename R> Json toJson(const R &rec, std::span<const TextField<std::type_identity_t<R>>> fields)
{
    Json o = JsonText::object(fields.size());
    for (const TextField<R> &f : fields)
        o[f.key] = JsonText::of(rec.*f.member);
    return o;
}

// From a row map, or a select's Row.
template <typename R, typename RowT> R fromMap(const RowT &row, std::span<const TextField<R>> fields)
{
    R rec;
    for (const TextField<R> &f : fields)
        if (f.column)
            rec.*f.member = fromColumn(row, f.column);
    return rec;
}

// The row of a record that belongs to a dish (its dish_id column).
template <typename R>
QVariantMap toMap(const R &rec, std::span<const TextField<std::type_identity_t<R>>> fields, const QString &dishId)
{
    QVariantMap m {{QStringLiteral("dish_id"), dishId}};
    for (const TextField<R> &f : fields)
        if (f.column)
            m.insert(QString::fromLatin1(f.column), column(rec.*f.member));
    return m;
}

// A record made only of text members whose rows belong to a dish: R lists its members once, in a
// public static textFields(), names itself in recordName, and this gives it every form from that list.
template <typename R> class DishTextRow
{
public:
    static std::optional<R> fromJson(const Json &obj, QString *error = nullptr)
    {
        return RecordText::fromJson<R>(obj, R::textFields(), R::recordName, error);
    }
    static R fromMap(const QVariantMap &row) { return RecordText::fromMap<R>(row, R::textFields()); }
    static R fromRow(const CatalogSql::Row &row) { return RecordText::fromMap<R>(row, R::textFields()); }
    Json toJson() const { return RecordText::toJson(self(), R::textFields()); }
    QVariantMap toMap(const QString &dishId) const { return RecordText::toMap(self(), R::textFields(), dishId); }

private:
    const R &self() const { return static_cast<const R &>(*this); }
};

} // namespace RecordText
