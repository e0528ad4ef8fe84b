#pragma once

#include <QString>
#include <QVariantMap>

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
};
