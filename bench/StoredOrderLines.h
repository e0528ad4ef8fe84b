#pragma once

#include "orders/DBOfflineOrderDetail.h"

#include <QSqlQuery>

// Table-order lines as the cart stores them, written straight into the table for the benchmarks.
namespace StoredOrderLines {

struct Line {
    QString orderId;
    int dish;
    bool withOption; // one option of the dish chosen twice
    bool offered; // a flat offer of 12
    QString status;
    qint64 addTime;
};

// Prepares q for insert().
inline bool prepare(QSqlQuery &q)
{
    return q.prepare(QStringLiteral("INSERT INTO %1 (order_id, dish_id, dnm, qty, priceperdish, price, sold_by, "
                                    "tot_tax, tax_amt, price_without_tax, priceper_without_tax, taxdata, offer, "
                                    "disamount, var_array, add_time, status, prefid, prenm, discount, dishcmt, "
                                    "description) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                    "?, ?)")
                         .arg(QLatin1String(DBOfflineOrderDetail::TABLE)));
}

// Two of the dish at 120 with 5% VAT in the price.
inline bool insert(QSqlQuery &q, const Line &l)
{
    static const QString taxes
        = QStringLiteral(R"([{"id":"1","txt":"VAT","val":"5","tax_amount":"1","tax_value":"11.43"}])");
    static const QString options
        = QStringLiteral(R"([{"amount":"20.0","amount_wt":"19.05","id":"11","name":"Option","quantity":"2"}])");
    for (const QVariant &v :
        QVariantList {l.orderId, QString::number(l.dish), QStringLiteral("Dish %1").arg(l.dish), QStringLiteral("2"),
            QStringLiteral("120"), QStringLiteral("240.0"), QStringLiteral("each"), QStringLiteral("5"),
            QStringLiteral("5.71"), QStringLiteral("228.57"), QStringLiteral("114.29"), taxes,
            l.offered ? QStringLiteral(R"({"id":"4","discount_type":"flat"})") : QString(),
            l.offered ? QStringLiteral("12") : QStringLiteral("0"), l.withOption ? options : QString(),
            QString::number(l.addTime), l.status, l.withOption ? QString::number(l.dish * 10 + 1) : QStringLiteral("0"),
            l.withOption ? QStringLiteral("2 X Option") : QString(), QStringLiteral("0"), QString(), QString()})
        q.addBindValue(v);
    return q.exec();
}

} // namespace StoredOrderLines
