#include "catalog/CatalogSql.h"

#include "catalog/DBCuisine.h"
#include "core/DbConnection.h"
#include "core/DbTransaction.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlRecord>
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

QHash<QString, QList<QVariantMap>> selectIn(
    const char *table, const char *column, const QStringList &keys, const QString &columns, bool keep)
{
    QHash<QString, QList<QVariantMap>> groups;
    QStringList asked = keys;
    asked.removeDuplicates();
    if (asked.isEmpty())
        return groups;
    const bool kept = keep || asked.size() <= KEPT_KEYS;
    if (kept)
        asked = keptKeys(asked);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4) ORDER BY id")
                            .arg(columns, QLatin1String(table), QLatin1String(column), placeholders(asked.size()));
    const QString key = QString::fromLatin1(column);
    for (QVariantMap &row : select(sql, values(asked), kept))
        groups[row.value(key).toString()].append(std::move(row));
    return groups;
}

QHash<QString, QString> firstValuesIn(
    const char *table, const char *column, const QStringList &keys, const char *valueColumn)
{
    QHash<QString, QString> out;
    const QString columns = QStringLiteral("%1, %2").arg(QLatin1String(column), QLatin1String(valueColumn));
    const auto groups = selectIn(table, column, keys, columns);
    const QString value = QString::fromLatin1(valueColumn);
    for (auto it = groups.begin(); it != groups.end(); ++it)
        out.insert(it.key(), it.value().first().value(value).toString());
    return out;
}

qint64 insert(const char *table, const QVariantMap &row, bool keep)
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
    if (keep) {
        QSqlQuery *q = runKept(sql, vals);
        if (!q)
            return -1;
        const qint64 id = q->lastInsertId().toLongLong();
        q->finish();
        return tx.commit() ? id : -1;
    }
    QSqlQuery q(tx.database());
    if (!run(q, sql, vals))
        return -1;
    const qint64 id = q.lastInsertId().toLongLong();
    return tx.commit() ? id : -1;
}

RowInserter::RowInserter(QSqlDatabase db, const DbSchema::TableDef &table)
    : m_query(db)
    , m_columns(DbSchema::columns(table))
{
    m_columns.removeOne(QStringLiteral("id"));
    m_prepared
        = m_query.prepare(QStringLiteral("INSERT INTO %1(%2) VALUES (%3)")
                              .arg(QLatin1String(table.name), m_columns.join(u','), placeholders(m_columns.size())));
}

bool RowInserter::insert(const QVariantMap &row, QString &error)
{
    if (m_prepared) {
        for (qsizetype i = 0; i < m_columns.size(); ++i)
            m_query.bindValue(int(i), row.value(m_columns[i]));
        if (m_query.exec())
            return true;
    }
    error = m_query.lastError().text();
    return false;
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
