#include "customers/DBCustomer.h"

#include "catalog/CatalogSql.h"
#include "catalog/RecordText.h"
#include "core/AppConst.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/CustomerPojo.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

bool canteenOn()
{
    return KeyConst::retriveVal(SettingKey::Canteen);
}

// What updateCust writes, in its order.
QList<QPair<QString, QVariant>> custUpdateValues(const CustomerPojo &c)
{
    using RecordText::column;
    QList<QPair<QString, QVariant>> values {{QStringLiteral("cust_id"), column(c.id)}};
    if (const CardPojo *card = c.firstCard()) {
        values.append({QStringLiteral("balance"), column(card->current_balance)});
        values.append({QStringLiteral("card_no"), column(card->card_number)});
        values.append({QStringLiteral("membership_id"), column(card->id)});
    }
    return values;
}

// Read straight off the statement: the whole cache is read for every checkout customer dialog.
QList<CustomerPojo> custRows(const QString &where, const QVariantList &values)
{
    const bool canteen = canteenOn();
    QList<CustomerPojo> out;
    DbTransaction tx;
    // A record is large: the whole cache is given its room once rather than moved as the list grows.
    if (where.isEmpty())
        out.reserve(CatalogSql::count(DBCustomer::TABLE));
    QSqlQuery q(tx.database());
    q.setForwardOnly(true);
    if (!CatalogSql::run(q,
            QStringLiteral(
                "SELECT cust_name, cust_phone, cust_id, card_no, balance, membership_id FROM %1%2 ORDER BY id")
                .arg(QLatin1String(DBCustomer::TABLE), where),
            values))
        return out;
    // The columns' names once for all rows: asked in the select's order, the next one is looked
    // at first.
    const QSqlRecord record = q.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    qsizetype next = 0;
    const auto column = [&](const QString &name) {
        return RecordText::fromColumn(q.value(int(CatalogSql::findColumn(names, name, next))));
    };
    while (q.next())
        out.append(CustomerPojo::fromColumns(column, canteen));
    tx.commit();
    return out;
}

bool custFailed(QString *error, const QString &why)
{
    AppConst::printLogString(QStringLiteral("customer cache not replaced: ") + why);
    if (error)
        *error = why;
    return false;
}

} // namespace

qint64 DBCustomer::addCust(const CustomerPojo &customer)
{
    return CatalogSql::insert(TABLE, customer.toMap(canteenOn()));
}

bool DBCustomer::isExist(const QString &phone)
{
    return CatalogSql::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cust_phone = ? OR cust_alt_phone = ?")
                                  .arg(QLatin1String(TABLE)),
               {phone, phone})
               .toInt()
        > 0;
}

bool DBCustomer::updateCustBal(const QString &balance, const QString &custId)
{
    return CatalogSql::execute(QStringLiteral("UPDATE %1 SET balance = ? WHERE cust_id = ?").arg(QLatin1String(TABLE)),
               {balance, custId})
        >= 0;
}

QList<CustomerPojo> DBCustomer::searchCustomer(const QString &phone)
{
    return custRows(QStringLiteral(" WHERE cust_phone = ?"), {phone});
}

QList<CustomerPojo> DBCustomer::searchList()
{
    return custRows(QString(), {});
}

int DBCustomer::getCustCount()
{
    return CatalogSql::count(TABLE);
}

bool DBCustomer::deleteAllCust()
{
    return CatalogSql::deleteAll(TABLE);
}

bool DBCustomer::checkCust(const CustomerPojo &customer)
{
    DbTransaction tx;
    const QVariant known
        = CatalogSql::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cust_phone = ?").arg(QLatin1String(TABLE)),
            {RecordText::column(customer.phone_no)});
    if (!known.isValid())
        return false;
    const bool stored = known.toInt() > 0 ? updateCust(customer) : addCust(customer) >= 0;
    return stored && tx.commit();
}

bool DBCustomer::updateCust(const CustomerPojo &customer)
{
    const QList<QPair<QString, QVariant>> values = custUpdateValues(customer);
    QStringList sets;
    QVariantList bound;
    QString logged;
    for (const auto &[column, value] : values) {
        sets << column + QStringLiteral(" = ?");
        bound << value;
        logged += QLatin1Char(' ') + column + QLatin1Char('=') + value.toString();
    }
    AppConst::printLogString(QStringLiteral("---update cust---") + logged);
    bound << RecordText::column(customer.phone_no);
    return CatalogSql::execute(QStringLiteral("UPDATE %1 SET %2 WHERE cust_phone = ?")
                                   .arg(QLatin1String(TABLE), sets.join(QStringLiteral(", "))),
               bound)
        >= 0;
}

bool DBCustomer::replaceAllCust(const QList<CustomerPojo> &customers, QString *error)
{
    // Merged here rather than looked up row by row: the table is emptied first, so the rows of a
    // phone are exactly those of this download.
    const bool canteen = canteenOn();
    QList<QVariantMap> rows;
    rows.reserve(customers.size());
    QHash<QString, qsizetype> firstOfPhone;
    for (const CustomerPojo &c : customers) {
        if (c.phone_no) {
            const auto seen = firstOfPhone.constFind(*c.phone_no);
            if (seen != firstOfPhone.constEnd()) {
                for (const auto &[column, value] : custUpdateValues(c))
                    rows[*seen].insert(column, value);
                continue;
            }
            firstOfPhone.insert(*c.phone_no, rows.size());
        }
        rows.append(c.toMap(canteen));
    }

    DbTransaction tx;
    if (!tx.isActive())
        return custFailed(error, QStringLiteral("the database is not available"));
    if (CatalogSql::execute(QStringLiteral("DELETE FROM ") + QLatin1String(TABLE)) < 0)
        return custFailed(error, QStringLiteral("the old rows could not be deleted"));
    CatalogSql::RowInserter inserter(tx.database(), DbSchema::Customer);
    QString why;
    for (const QVariantMap &row : rows)
        if (!inserter.insert(row, why))
            return custFailed(error, why);
    if (!tx.commit())
        return custFailed(error, QStringLiteral("the rows could not be committed"));
    return true;
}
