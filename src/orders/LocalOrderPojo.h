#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

class QSqlQuery;

// One row of the counter-order outbox; every field holds the column's text ("null" when the
// column is NULL or absent).
class LocalOrderPojo
{
public:
    QString id;
    QString orderdata;
    QString issend;
    QString ordertime;
    QString user_id;

    static LocalOrderPojo fromMap(const QVariantMap &row);
    // The current row of a select of id, orderdata, issend, ordertime, user_id in that order.
    static LocalOrderPojo fromRow(const QSqlQuery &q);
    // The four stored columns (id is assigned by the database).
    QVariantMap toMap() const;
    static QVariantMap toStatusMap(const QString &status = QStringLiteral("yes"));
    static QVariantMap toOrderStatusMap(const QString &orderJson);
    // True for the empty row that the look-ups give when nothing matches.
    bool isEmpty() const { return id.isEmpty() && orderdata.isEmpty(); }
};

Q_DECLARE_METATYPE(LocalOrderPojo)
