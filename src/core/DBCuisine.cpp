#include "core/DBCuisine.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCombo.h"
#include "catalog/DBCuisineGroup.h"
#include "catalog/DBDiscount.h"
#include "catalog/DBDishes.h"
#include "catalog/DBItemComment.h"
#include "catalog/DBModifier.h"
#include "catalog/DBPreference.h"
#include "catalog/DBUnit.h"
#include "checkout/DBPaymentType.h"
#include "core/AppPaths.h"
#include "core/DBSavePref.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "customers/DBCustFields.h"
#include "customers/DBCustomer.h"
#include "dinein/DBSection.h"
#include "dinein/DBTable.h"
#include "dinein/DBWaiter.h"
#include "kitchen/DBMultiKitchenOrder.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "orderentry/DBQueue.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBOrder.h"
#include "printing/DBKP.h"
#include "printing/DBPrinter.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kConnection = QStringLiteral("tavikorn");

bool s_open = false;
QString s_lastError;

// Creation order of a new file.
const char *const kCreateAll[] = {
    DBCuisine::CREATE_CUISINE,
    DBCombo::CREATE_PRE,
    DBDiscount::CREATE_DIS,
    DBDishes::CREATE_DISHES,
    DBItemComment::CREATE_CMT,
    DBKP::CREATE_KPD,
    DBModifier::CREATE_MODI,
    DBOfflineOrder::CREATE_OFFLINE_ORDER,
    DBOfflineOrderDetail::CREATE_OFFLINE_ORDERDATA,
    DBOrder::CREATE_ORDER,
    DBPaymentType::CREATE_TYPE,
    DBPreference::CREATE_PRE,
    DBCuisineGroup::CREATE_MODI,
    DBQueue::CREATE_QUEUE,
    DBTable::CREATE_TABLE,
    DBUnit::CREATE_UNIT,
    DBWaiter::CREATE_TBL,
    DBPrinter::CREATE_KP,
    DBMultiKitchenOrder::CREATE_OFFLINE_ORDER,
    DBMultiKitchenOrderDetail::CREATE_OFFLINE_ORDERDATA,
    DBCustomer::CREATE_CUST,
    DBSavePref::CREATE_SP,
    DBSection::CREATE_SEC,
    DBCustFields::CREATE_TBL,
};

// One upgrade step: run a create statement, or add the listed columns that a table lacks.
struct UpgradeStep {
    const char *create;
    const char *table;
    QStringList columns;
};

const QList<UpgradeStep> &upgradeSteps()
{
    static const QList<UpgradeStep> steps = {
        {DBPrinter::CREATE_KP, nullptr, {}},
        {DBPreference::CREATE_PRE, nullptr, {}},
        {DBOfflineOrder::CREATE_OFFLINE_ORDER, nullptr, {}},
        {DBOfflineOrderDetail::CREATE_OFFLINE_ORDERDATA, nullptr, {}},
        {DBPaymentType::CREATE_TYPE, nullptr, {}},
        {DBDishes::CREATE_DISHES, nullptr, {}},
        {DBWaiter::CREATE_TBL, nullptr, {}},
        {DBSection::CREATE_SEC, nullptr, {}},
        {DBTable::CREATE_TABLE, nullptr, {}},
        {nullptr, DBPreference::TABLE, {QStringLiteral("type")}},
        {nullptr, DBOfflineOrder::TABLE,
            {QStringLiteral("extra_charges"), QStringLiteral("receipt_cnt"), QStringLiteral("cashier_id"),
                QStringLiteral("cashier_name"), QStringLiteral("brand_id"), QStringLiteral("cust_birthdate"),
                QStringLiteral("cust_custom"), QStringLiteral("reelo_data")}},
        {nullptr, DBPaymentType::TABLE, {QStringLiteral("charge_per"), QStringLiteral("foodcout_wallet")}},
        {DBMultiKitchenOrder::CREATE_OFFLINE_ORDER, nullptr, {}},
        {DBMultiKitchenOrderDetail::CREATE_OFFLINE_ORDERDATA, nullptr, {}},
        {nullptr, DBMultiKitchenOrderDetail::TABLE, {QStringLiteral("detail_id")}},
        {DBDiscount::CREATE_DIS, nullptr, {}},
        {nullptr, DBDiscount::TABLE, {QStringLiteral("max_amount"), QStringLiteral("min_loyalty_bal")}},
        {DBCuisineGroup::CREATE_MODI, nullptr, {}},
        {DBCustomer::CREATE_CUST, nullptr, {}},
        {nullptr, DBCustomer::TABLE,
            {QStringLiteral("cust_id"), QStringLiteral("card_no"), QStringLiteral("balance"),
                QStringLiteral("membership_id")}},
        {DBSavePref::CREATE_SP, nullptr, {}},
        {nullptr, DBOfflineOrderDetail::TABLE, {QStringLiteral("change_dnm")}},
        {nullptr, DBDishes::TABLE,
            {QStringLiteral("open_dish_name"), QStringLiteral("mrp"), QStringLiteral("saving_amt")}},
        {nullptr, DBWaiter::TABLE, {QStringLiteral("emp_code")}},
        {nullptr, DBTable::TABLE, {QStringLiteral("section_id")}},
        {DBCustFields::CREATE_TBL, nullptr, {}},
    };
    return steps;
}

// Look-up indexes: name, table, column. Plain (never UNIQUE): the ids they cover are not unique.
struct IndexDef {
    const char *name;
    const char *table;
    const char *column;
};

const IndexDef kIndexes[] = {
    {"idx_dish_dishid", DBDishes::TABLE, "dishid"},
    {"idx_dish_barcode", DBDishes::TABLE, "barcode_no"},
    {"idx_dish_prodct_no", DBDishes::TABLE, "prodct_no"},
    {"idx_dish_cusineid", DBDishes::TABLE, "cusineid"},
    {"idx_modifier_dish", DBModifier::TABLE, "dish_id"},
    {"idx_preference_dish", DBPreference::TABLE, "dish_id"},
    {"idx_combo_dish", DBCombo::TABLE, "dish_id"},
    {"idx_order_user", DBOrder::TABLE, "user_id"},
    {"idx_offlineorder_user", DBOfflineOrder::TABLE, "user_id"},
    {"idx_offlinedetail_order", DBOfflineOrderDetail::TABLE, "order_id"},
};

class Schema
{
public:
    explicit Schema(QSqlDatabase db)
        : m_db(std::move(db))
    { }

    bool exec(const QString &sql)
    {
        QSqlQuery q(m_db);
        if (q.exec(sql))
            return true;
        m_error = QStringLiteral("%1 (%2)").arg(q.lastError().text(), sql.left(80));
        return false;
    }

    // Column names of a table in order; empty when the table does not exist.
    bool columns(const QString &table, QStringList &out)
    {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
            m_error = q.lastError().text();
            return false;
        }
        while (q.next())
            out << q.value(1).toString();
        return true;
    }

    bool create()
    {
        for (const char *stmt : kCreateAll)
            if (!exec(QString::fromLatin1(stmt)))
                return false;
        return true;
    }

    bool upgrade()
    {
        for (const UpgradeStep &step : upgradeSteps()) {
            if (step.create) {
                if (!exec(QString::fromLatin1(step.create)))
                    return false;
                continue;
            }
            const QString table = QString::fromLatin1(step.table);
            QStringList present;
            if (!columns(table, present))
                return false;
            // All presence tests on the one table-info result, before any column is added.
            QStringList missing;
            for (const QString &col : step.columns)
                if (!present.contains(col))
                    missing << col;
            for (const QString &col : missing)
                if (!exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(table, col)))
                    return false;
        }
        return true;
    }

    // Upgraded files may lack tables the upgrade never creates; those get no index.
    bool indexes()
    {
        QHash<QString, QStringList> cache;
        for (const IndexDef &idx : kIndexes) {
            const QString table = QString::fromLatin1(idx.table);
            if (!cache.contains(table) && !columns(table, cache[table]))
                return false;
            if (!cache.value(table).contains(QString::fromLatin1(idx.column)))
                continue;
            if (!exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                          .arg(QString::fromLatin1(idx.name), table, QString::fromLatin1(idx.column))))
                return false;
        }
        return true;
    }

    bool pragmaValue(const QString &sql, QVariant &value)
    {
        QSqlQuery q(m_db);
        if (!q.exec(sql) || !q.next()) {
            m_error = QStringLiteral("%1 (%2)").arg(q.lastError().text(), sql);
            return false;
        }
        value = q.value(0);
        return true;
    }

    QString error() const { return m_error; }

private:
    QSqlDatabase m_db;
    QString m_error;
};

bool prepare(QSqlDatabase db, QString &error)
{
    Schema schema(db);
    QVariant mode;
    if (!schema.pragmaValue(QStringLiteral("PRAGMA journal_mode=WAL"), mode)) {
        error = schema.error();
        return false;
    }
    // A read-only file answers with its old mode instead of failing.
    if (mode.toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        error = QStringLiteral("the file cannot be written (journal mode %1)").arg(mode.toString());
        return false;
    }
    // Paid orders must survive a power cut; the schema has no foreign keys.
    if (!schema.exec(QStringLiteral("PRAGMA synchronous=FULL"))
        || !schema.exec(QStringLiteral("PRAGMA foreign_keys=OFF"))) {
        error = schema.error();
        return false;
    }
    QVariant versionValue;
    if (!schema.pragmaValue(QStringLiteral("PRAGMA user_version"), versionValue)) {
        error = schema.error();
        return false;
    }
    const int version = versionValue.toInt();

    if (!db.transaction()) {
        error = db.lastError().text();
        return false;
    }
    bool ok = true;
    if (version == 0)
        ok = schema.create();
    else if (version < DBCuisine::SCHEMA_VERSION)
        ok = schema.upgrade();
    ok = ok && schema.indexes();
    if (ok && version < DBCuisine::SCHEMA_VERSION)
        ok = schema.exec(QStringLiteral("PRAGMA user_version = %1").arg(DBCuisine::SCHEMA_VERSION));
    if (!ok) {
        error = schema.error();
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

} // namespace

QSqlDatabase DBCuisine::database()
{
    if (s_open)
        return QSqlDatabase::database(kConnection, false);
    QString error;
    if (initDB(error)) {
        s_open = true;
        s_lastError.clear();
        return QSqlDatabase::database(kConnection, false);
    }
    s_lastError = error;
    qWarning().noquote() << "local database could not be opened:" << error;
    return QSqlDatabase();
}

bool DBCuisine::isOpen()
{
    return s_open;
}

QString DBCuisine::lastError()
{
    return s_lastError;
}

void DBCuisine::resetConnection()
{
    if (!s_open)
        return;
    s_open = false;
    QSqlDatabase::database(kConnection, false).close();
    QSqlDatabase::removeDatabase(kConnection);
    DbTransaction::connectionClosed();
}

bool DBCuisine::initDB(QString &error)
{
    const QString dir = AppPaths::dataDir();
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        error = QStringLiteral("the data folder %1 is missing and cannot be created").arg(dir);
        return false;
    }
    const QString path = QDir(dir).filePath(QString::fromLatin1(FILE_NAME));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(path);
        if (!db.open())
            error = QStringLiteral("%1: %2").arg(path, db.lastError().text());
        else if (!prepare(db, error))
            error = QStringLiteral("%1: %2").arg(path, error);
        else
            ok = true;
        if (!ok)
            db.close();
    }
    if (!ok)
        QSqlDatabase::removeDatabase(kConnection);
    return ok;
}

// ---- The category table ----

bool DBCuisine::deleteAll()
{
    return CatalogSql::deleteAll(TABLE);
}

qint64 DBCuisine::addCuisine(const CuisinePojo &cuisine)
{
    return CatalogSql::insert(TABLE, cuisine.toMap());
}

QList<CuisinePojo> DBCuisine::getCuisines(bool allowBestSelling, const QString &catIds)
{
    const bool alpha = KeyConst::retriveVal(QStringLiteral("isCatAlpha"));
    const QString filter = catIds.trimmed();
    const bool filtered = !filter.isEmpty() && filter != QLatin1String("0");
    const QStringList ids = CatalogSql::splitIds(filter);
    if (filtered && ids.isEmpty())
        return {};

    DbTransaction tx;
    QString sql = QStringLiteral("SELECT * FROM %1").arg(TABLE);
    if (filtered)
        sql += QStringLiteral(" WHERE cuisine_id IN (%1)").arg(CatalogSql::placeholders(ids.size()));
    sql += alpha ? QStringLiteral(" ORDER BY cuisine_name COLLATE NOCASE ASC, id ASC") : QStringLiteral(" ORDER BY id");
    const QList<QVariantMap> rows = CatalogSql::select(sql, filtered ? CatalogSql::values(ids) : QVariantList());

    QList<CuisinePojo> list;
    if (rows.isEmpty())
        return list;
    if (!filtered && allowBestSelling) {
        const int best
            = CatalogSql::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE best_selling = ?").arg(DBDishes::TABLE),
                {QStringLiteral("true")})
                  .toInt();
        if (best > 0) {
            CuisinePojo bestSellers;
            bestSellers.cuisineId = QStringLiteral("-2");
            bestSellers.cuisineName = QStringLiteral("Best Selling Item");
            bestSellers.cuisineImage = QString();
            list.append(bestSellers);
        }
    }
    for (const QVariantMap &row : rows)
        list.append(CuisinePojo::fromMap(row));
    tx.commit();
    return list;
}

QString DBCuisine::getCategorynm(const QString &catId)
{
    return CatalogSql::scalar(
        QStringLiteral("SELECT cuisine_name FROM %1 WHERE cuisine_id = ? ORDER BY id LIMIT 1").arg(TABLE), {catId})
        .toString();
}

QString DBCuisine::getCategorynmList(const QString &catIds)
{
    const QStringList ids = CatalogSql::splitIds(catIds);
    if (ids.isEmpty())
        return {};
    QStringList names;
    const auto rows
        = CatalogSql::select(QStringLiteral("SELECT cuisine_name FROM %1 WHERE cuisine_id IN (%2) ORDER BY id")
                                 .arg(TABLE, CatalogSql::placeholders(ids.size())),
            CatalogSql::values(ids));
    for (const QVariantMap &row : rows)
        names << row.value(QStringLiteral("cuisine_name")).toString();
    return names.join(QLatin1Char(','));
}

int DBCuisine::getCuisineCount()
{
    return CatalogSql::count(TABLE);
}

int DBCuisine::getDataCounts()
{
    return getCuisineCount() + DBDishes::getDishCount() + DBPaymentType::getTypeCount() + DBTable::getDataCounts();
}
