#include "catalog/CatalogSql.h"

#include "catalog/DBCuisine.h"
#include "core/DbConnection.h"
#include "core/DbTransaction.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <unordered_map>
#include <utility>

namespace CatalogSql {

bool run(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    if (!q.prepare(sql)) {
        qWarning().noquote() << "statement not prepared:" << sql << q.lastError().text();
        return false;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning().noquote() << "statement failed:" << sql << q.lastError().text();
        return false;
    }
    return true;
}

namespace {

// The statement kept for the text, run with the values; null (logged) when it cannot be prepared
// or failed.
QSqlQuery *runKept(const QString &sql, const QVariantList &values)
{
    QSqlQuery *q = DbConnection::prepared(sql);
    if (!q)
        return nullptr;
    for (qsizetype i = 0; i < values.size(); ++i)
        q->bindValue(int(i), values[i]);
    if (!q->exec()) {
        qWarning().noquote() << "statement failed:" << sql << q->lastError().text();
        q->finish();
        return nullptr;
    }
    return q;
}

} // namespace

bool eachRow(
    const QString &sql, const QVariantList &values, const std::function<void(const QSqlQuery &)> &row, bool keep)
{
    DbStatementScope tx;
    QSqlQuery local(tx.database());
    QSqlQuery *q = &local;
    if (keep) {
        q = runKept(sql, values);
        if (!q)
            return false;
    } else {
        local.setForwardOnly(true);
        if (!run(local, sql, values))
            return false;
    }
    while (q->next())
        row(*q);
    // A page the file no longer gives ends the rows as if there were no more: a failure, not the end.
    const QSqlError stopped = q->lastError();
    // A kept select must not hold its read open until its next use.
    if (keep)
        q->finish();
    if (stopped.isValid()) {
        qWarning().noquote() << "statement failed while reading its rows:" << sql << stopped.text();
        return false;
    }
    tx.commit();
    return true;
}

QList<QVariantMap> select(const QString &sql, const QVariantList &values, bool keep, bool *failed)
{
    QList<QVariantMap> rows;
    QStringList names;
    const bool read = eachRow(
        sql, values,
        [&](const QSqlQuery &q) {
            if (names.isEmpty()) {
                const QSqlRecord rec = q.record();
                for (int i = 0; i < rec.count(); ++i)
                    names << rec.fieldName(i);
            }
            QVariantMap m;
            for (int i = 0; i < names.size(); ++i)
                m.insert(names[i], q.value(i));
            rows.append(std::move(m));
        },
        keep);
    if (!read)
        rows.clear();
    if (failed)
        *failed = !read;
    return rows;
}

qsizetype findColumn(const QStringList &names, QAnyStringView column, qsizetype &next)
{
    for (qsizetype n = 0, count = names.size(); n < count; ++n) {
        const qsizetype i = (next + n) % count;
        if (QAnyStringView::equal(names[i], column)) {
            next = i + 1;
            return i;
        }
    }
    return -1;
}

qsizetype Row::indexOf(QAnyStringView column) const
{
    return m_names ? findColumn(*m_names, column, m_next) : -1;
}

QVariant Row::value(QAnyStringView column) const
{
    const qsizetype i = indexOf(column);
    return i >= 0 ? m_values.value(i) : QVariant();
}

QVariantMap Row::toMap() const
{
    QVariantMap m;
    for (qsizetype i = 0; m_names && i < m_names->size(); ++i)
        m.insert(m_names->at(i), m_values.value(i));
    return m;
}

QList<Row> selectRows(const QString &sql, const QVariantList &values, bool keep, bool *failed)
{
    QList<Row> rows;
    std::shared_ptr<QStringList> names;
    int columns = 0;
    const bool read = eachRow(
        sql, values,
        [&](const QSqlQuery &q) {
            if (!names) {
                const QSqlRecord rec = q.record();
                names = std::make_shared<QStringList>();
                for (int i = 0; i < rec.count(); ++i)
                    *names << rec.fieldName(i);
                columns = int(names->size());
            }
            QVariantList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row.append(q.value(i));
            rows.append(Row(names, std::move(row)));
        },
        keep);
    if (!read)
        rows.clear();
    if (failed)
        *failed = !read;
    return rows;
}

int execute(const QString &sql, const QVariantList &values, bool keep)
{
    DbStatementScope tx;
    if (keep) {
        QSqlQuery *q = runKept(sql, values);
        if (!q)
            return -1;
        const int changed = q->numRowsAffected();
        q->finish();
        return tx.commit() ? changed : -1;
    }
    QSqlQuery q(tx.database());
    if (!run(q, sql, values))
        return -1;
    const int changed = q.numRowsAffected();
    return tx.commit() ? changed : -1;
}

QVariant scalar(const QString &sql, const QVariantList &values, bool keep)
{
    if (keep) {
        QVariant first;
        bool read = false;
        const bool ran = eachRow(
            sql, values,
            [&](const QSqlQuery &q) {
                if (!std::exchange(read, true))
                    first = q.value(0);
            },
            true);
        return ran ? first : QVariant();
    }
    DbStatementScope tx;
    QSqlQuery q(tx.database());
    q.setForwardOnly(true);
    if (!run(q, sql, values) || !q.next())
        return {};
    const QVariant v = q.value(0);
    tx.commit();
    return v;
}

namespace {

// The select of selectIn for the keys (each once), the values it takes and whether it is kept (its
// keys then padded by keptKeys).
struct InSelect {
    QString sql;
    QVariantList values;
    bool kept = false;
};
InSelect inSelect(const char *table, const char *column, const QStringList &keys, const QString &columns, bool keep)
{
    QStringList asked = keys;
    asked.removeDuplicates();
    if (asked.isEmpty())
        return {};
    const bool kept = keep || asked.size() <= KEPT_KEYS;
    if (kept)
        asked = keptKeys(asked);
    // Ordered by key first: the key's index then gives the rows in order, and each key's rows still
    // come in table order, which is all its group keeps.
    return {QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4) ORDER BY %3, id")
                .arg(columns, QLatin1String(table), QLatin1String(column), placeholders(asked.size())),
        values(asked), kept};
}

} // namespace

QHash<QString, QList<QVariantMap>> selectIn(
    const char *table, const char *column, const QStringList &keys, const QString &columns, bool keep)
{
    QHash<QString, QList<QVariantMap>> groups;
    const InSelect in = inSelect(table, column, keys, columns, keep);
    if (in.sql.isEmpty())
        return groups;
    const QString key = QString::fromLatin1(column);
    for (QVariantMap &row : select(in.sql, in.values, in.kept))
        groups[row.value(key).toString()].append(std::move(row));
    return groups;
}

QHash<QString, QList<Row>> selectRowsIn(
    const char *table, const char *column, const QStringList &keys, const QString &columns, bool keep)
{
    QHash<QString, QList<Row>> groups;
    const InSelect in = inSelect(table, column, keys, columns, keep);
    if (in.sql.isEmpty())
        return groups;
    const QLatin1StringView key(column);
    for (Row &row : selectRows(in.sql, in.values, in.kept))
        groups[row.value(key).toString()].append(std::move(row));
    return groups;
}

QHash<QString, QString> firstValuesIn(
    const char *table, const char *column, const QStringList &keys, const char *valueColumn)
{
    QHash<QString, QString> out;
    const QString columns = QStringLiteral("%1, %2").arg(QLatin1String(column), QLatin1String(valueColumn));
    const auto groups = selectRowsIn(table, column, keys, columns, true);
    const QLatin1StringView value(valueColumn);
    for (auto it = groups.begin(); it != groups.end(); ++it)
        out.insert(it.key(), it.value().first().value(value).toString());
    return out;
}

QHash<QString, Json> jsonListsIn(const char *table, const char *column, const QStringList &keys,
    std::initializer_list<std::pair<const char *, const char *>> fields)
{
    QHash<QString, Json> lists;
    QString columns = QLatin1String(column);
    for (const auto &[key, name] : fields)
        columns += QStringLiteral(", ") + QLatin1String(name);
    const InSelect in = inSelect(table, column, keys, columns, true);
    if (in.sql.isEmpty())
        return lists;
    const bool read = eachRow(
        in.sql, in.values,
        [&](const QSqlQuery &q) {
            Json item = JsonText::object(fields.size());
            int c = 1;
            for (const auto &[key, name] : fields)
                item[key] = JsonText::fromVariant(q.value(c++));
            Json &list = lists[q.value(0).toString()];
            if (list.is_null())
                list = Json::array();
            list.push_back(std::move(item));
        },
        true);
    if (!read)
        lists.clear();
    return lists;
}

qint64 insert(const char *table, const QVariantMap &row)
{
    QStringList columns;
    QVariantList vals;
    for (auto it = row.begin(); it != row.end(); ++it) {
        columns << it.key();
        vals << it.value();
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(QLatin1String(table), columns.join(QLatin1Char(',')), placeholders(vals.size()));
    DbStatementScope tx;
    QSqlQuery q(tx.database());
    if (!run(q, sql, vals))
        return -1;
    const qint64 id = q.lastInsertId().toLongLong();
    return tx.commit() ? id : -1;
}

namespace {

// The insert statement of a table over every column but the row id, named placeholders.
struct NamedInsert {
    QString sql;
    QStringList names; // ":column", in the statement's order
    std::unordered_map<std::string, qsizetype> position; // by column
};

const NamedInsert &namedInsertOf(const DbSchema::TableDef &table)
{
    // By its definition's text, which names the columns.
    thread_local std::unordered_map<const char *, NamedInsert> made;
    NamedInsert &n = made[table.create];
    if (n.sql.isEmpty()) {
        QStringList columns = DbSchema::columns(table);
        columns.removeOne(QStringLiteral("id"));
        for (qsizetype i = 0; i < columns.size(); ++i) {
            n.names << u':' + columns[i];
            n.position.emplace(columns[i].toStdString(), i);
        }
        n.sql = QStringLiteral("INSERT INTO %1(%2) VALUES (%3)")
                    .arg(QLatin1String(table.name), columns.join(u','), n.names.join(u','));
    }
    return n;
}

} // namespace

qint64 insertRow(const DbSchema::TableDef &table, const Json &row)
{
    const NamedInsert &n = namedInsertOf(table);
    QVariantList values(n.names.size());
    for (auto it = row.begin(); row.is_object() && it != row.end(); ++it) {
        const auto at = n.position.find(it.key());
        if (at == n.position.end()) {
            qWarning().noquote() << "statement failed:" << n.sql << "has no column" << JsonText::fromStd(it.key());
            return -1;
        }
        values[at->second] = JsonText::toVariant(it.value());
    }
    DbStatementScope tx;
    QSqlQuery *q = DbConnection::prepared(n.sql);
    if (!q)
        return -1;
    for (qsizetype i = 0; i < values.size(); ++i)
        q->bindValue(n.names[i], values[i]);
    const bool done = q->exec();
    if (!done)
        qWarning().noquote() << "statement failed:" << n.sql << q->lastError().text();
    const qint64 id = done ? q->lastInsertId().toLongLong() : -1;
    q->finish();
    return done && tx.commit() ? id : -1;
}

namespace {

// A value in a row buffer: a header of two units, the kind in its low bits and the length of
// its text above them, then the text or the four units of a whole number.
enum RowValueKind : quint32 { NullValue = 0, TextValue = 1, NumberValue = 2 };
constexpr qsizetype ROW_BLOCK_UNITS = 256 * 1024;

} // namespace

RowBuffer::RowBuffer(const DbSchema::TableDef &table)
    : m_table(&table)
    , m_columns(DbSchema::columns(table))
{
    m_columns.removeOne(QStringLiteral("id"));
    m_row.resize(m_columns.size());
}

qsizetype RowBuffer::indexOf(QAnyStringView column)
{
    if (m_guess < m_columns.size() && m_columns[m_guess] == column)
        return m_guess++;
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns[i] == column) {
            m_guess = i + 1;
            return i;
        }
    return -1;
}

void RowBuffer::set(QLatin1StringView column, const QVariant &value)
{
    if (const qsizetype at = indexOf(column); at >= 0)
        m_row[at] = value;
}

void RowBuffer::endRow()
{
    for (QVariant &v : m_row) {
        put(v);
        v = QVariant();
    }
    m_guess = 0;
    ++m_rows;
}

char16_t *RowBuffer::room(qsizetype units)
{
    if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < size_t(units)) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(size_t(qMax(units, ROW_BLOCK_UNITS)));
    }
    std::u16string &block = m_blocks.back();
    const size_t at = block.size();
    block.resize(at + size_t(units));
    return block.data() + at;
}

qsizetype RowBuffer::valueUnits(const char16_t *at)
{
    const quint32 word = quint32(at[0]) << 16 | at[1];
    switch (word & 3) {
    case TextValue:
        return 2 + qsizetype(word >> 2);
    case NumberValue:
        return 6;
    default:
        return 2;
    }
}

void RowBuffer::append(const RowBuffer &later)
{
    // Value by value into the room left, so no block is left part empty; a run of whole values
    // at a time.
    for (const std::u16string &block : later.m_blocks) {
        const char16_t *at = block.data();
        const char16_t *const end = at + block.size();
        while (at < end) {
            const size_t left = m_blocks.empty() ? 0 : m_blocks.back().capacity() - m_blocks.back().size();
            const char16_t *run = at;
            while (run < end && size_t(run - at) + size_t(valueUnits(run)) <= left)
                run += valueUnits(run);
            if (run == at)
                run += valueUnits(run); // into a block of its own
            std::copy(at, run, room(run - at));
            at = run;
        }
    }
    m_rows += later.m_rows;
}

void RowBuffer::put(const QVariant &value)
{
    const auto header = [](char16_t *at, quint32 word) {
        at[0] = char16_t(word >> 16);
        at[1] = char16_t(word & 0xFFFF);
    };
    // NULL as the driver binds it: a null text is NULL too.
    if (!value.isValid() || value.isNull()
        || (value.typeId() == QMetaType::QString && static_cast<const QString *>(value.constData())->isNull())) {
        header(room(2), NullValue);
        return;
    }
    switch (value.typeId()) {
    // As the driver binds them: a whole number, a truth value as 0 or 1.
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short: {
        char16_t *at = room(6);
        header(at, NumberValue);
        const quint64 n = quint64(value.toLongLong());
        for (int i = 0; i < 4; ++i)
            at[2 + i] = char16_t(n >> (16 * (3 - i)));
        return;
    }
    default: {
        const QString text = value.toString();
        char16_t *at = room(2 + text.size());
        header(at, quint32(text.size()) << 2 | TextValue);
        std::copy_n(reinterpret_cast<const char16_t *>(text.utf16()), text.size(), at + 2);
    }
    }
}

void RowBuffer::append(const QVariantMap &row)
{
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (const qsizetype at = indexOf(it.key()); at >= 0)
            m_row[at] = it.value();
    endRow();
}

bool RowBuffer::forEach(const std::function<bool(const QVariantList &values)> &row) const
{
    QVariantList values;
    values.reserve(m_columns.size());
    for (const std::u16string &block : m_blocks) {
        const char16_t *at = block.data();
        const char16_t *end = at + block.size();
        while (at < end) {
            const quint32 word = quint32(at[0]) << 16 | at[1];
            at += 2;
            switch (word & 3) {
            case TextValue: {
                const qsizetype size = qsizetype(word >> 2);
                // An empty text stays a text: the driver binds a null one as NULL.
                values.append(
                    size ? QString::fromRawData(reinterpret_cast<const QChar *>(at), size) : QStringLiteral(""));
                at += size;
                break;
            }
            case NumberValue: {
                quint64 n = 0;
                for (int i = 0; i < 4; ++i)
                    n = n << 16 | at[i];
                values.append(qint64(n));
                at += 4;
                break;
            }
            default:
                values.append(QVariant());
            }
            if (values.size() == m_columns.size()) {
                if (!row(values))
                    return false;
                values.clear();
            }
        }
    }
    return true;
}

RowInserter::RowInserter(QSqlDatabase db, const DbSchema::TableDef &table)
    : m_query(db)
    , m_columns(DbSchema::columns(table))
{
    m_columns.removeOne(QStringLiteral("id"));
    for (const QString &c : std::as_const(m_columns))
        m_names << u':' + c;
    m_prepared = m_query.prepare(QStringLiteral("INSERT INTO %1(%2) VALUES (%3)")
                                     .arg(QLatin1String(table.name), m_columns.join(u','), m_names.join(u',')));
}

bool RowInserter::exec(QString &error)
{
    if (m_prepared && m_query.exec())
        return true;
    error = m_query.lastError().text();
    return false;
}

bool RowInserter::insert(const QVariantMap &row, QString &error)
{
    for (qsizetype i = 0; m_prepared && i < m_columns.size(); ++i)
        m_query.bindValue(m_names[i], row.value(m_columns[i]));
    return exec(error);
}

bool RowInserter::insertAll(const RowBuffer &rows, QString &error)
{
    if (rows.columns() != m_columns) {
        error = QStringLiteral("rows of another table");
        return false;
    }
    return rows.forEach([&](const QVariantList &values) {
        for (qsizetype i = 0; m_prepared && i < values.size(); ++i)
            m_query.bindValue(m_names[i], values[i]);
        return exec(error);
    });
}

bool deleteAll(const char *table)
{
    DbStatementScope tx;
    QSqlQuery q(tx.database());
    return run(q, QStringLiteral("Delete from ") + QLatin1String(table)) && tx.commit();
}

int count(const char *table)
{
    return scalar(QStringLiteral("SELECT COUNT(*) as cnt FROM ") + QLatin1String(table)).toInt();
}

QStringList keptKeys(const QStringList &keys)
{
    if (keys.isEmpty() || keys.size() > KEPT_KEYS)
        return keys;
    qsizetype size = 1;
    while (size < keys.size())
        size *= 2;
    QStringList padded = keys;
    padded.reserve(size);
    while (padded.size() < size)
        padded << keys.last();
    return padded;
}

QString placeholders(qsizetype n)
{
    QString s;
    s.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i)
        s += i ? QStringLiteral(",?") : QStringLiteral("?");
    return s;
}

QStringList splitIds(const QString &commaList)
{
    QStringList ids;
    for (const QString &part : commaList.split(QLatin1Char(','))) {
        const QString id = part.trimmed();
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
}

QVariantList values(const QStringList &list)
{
    QVariantList v;
    v.reserve(list.size());
    for (const QString &s : list)
        v << s;
    return v;
}

} // namespace CatalogSql
