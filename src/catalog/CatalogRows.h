#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>
#include <QVariantMap>

namespace CatalogRows {

// Runs a select with its bound values and gives the rows as column-to-value maps; empty on failure.
inline QList<QVariantMap> select(QSqlDatabase db, const QString &sql, const QVariantList &values)
{
    QList<QVariantMap> rows;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        qWarning().noquote() << "catalog read failed:" << q.lastError().text();
        return rows;
    }
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec()) {
        qWarning().noquote() << "catalog read failed:" << q.lastError().text();
        return rows;
    }
    const QSqlRecord rec = q.record();
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), q.value(i));
        rows.append(row);
    }
    return rows;
}

// Runs a write with its bound values; the number of rows it changed, or -1 when it failed.
inline int execute(QSqlDatabase db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        qWarning().noquote() << "write failed:" << q.lastError().text();
        return -1;
    }
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec()) {
        qWarning().noquote() << "write failed:" << q.lastError().text();
        return -1;
    }
    return q.numRowsAffected();
}

} // namespace CatalogRows
