#include "core/DbSchema.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <algorithm>

namespace DbSchema {
namespace {

// Creation order of a new file.
const char *const kCreateAll[] = {
    Cuisine.create,
    Combo.create,
    Discount.create,
    Dishes.create,
    ItemComment.create,
    KP.create,
    Modifier.create,
    OfflineOrder.create,
    OfflineOrderDetail.create,
    Order.create,
    PaymentType.create,
    Preference.create,
    CuisineGroup.create,
    Queue.create,
    Table.create,
    Unit.create,
    Waiter.create,
    Printer.create,
    MultiKitchenOrder.create,
    MultiKitchenOrderDetail.create,
    Customer.create,
    SavePref.create,
    Section.create,
    CustFields.create,
    LoyaltyPost.create,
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
        {Printer.create, nullptr, {}},
        {Preference.create, nullptr, {}},
        {OfflineOrder.create, nullptr, {}},
        {OfflineOrderDetail.create, nullptr, {}},
        {PaymentType.create, nullptr, {}},
        {Dishes.create, nullptr, {}},
        {Waiter.create, nullptr, {}},
        {Section.create, nullptr, {}},
        {Table.create, nullptr, {}},
        {nullptr, Preference.name, {QStringLiteral("type")}},
        {nullptr, OfflineOrder.name,
            {QStringLiteral("extra_charges"), QStringLiteral("receipt_cnt"), QStringLiteral("cashier_id"),
                QStringLiteral("cashier_name"), QStringLiteral("brand_id"), QStringLiteral("cust_birthdate"),
                QStringLiteral("cust_custom"), QStringLiteral("reelo_data")}},
        {nullptr, PaymentType.name, {QStringLiteral("charge_per"), QStringLiteral("foodcout_wallet")}},
        {MultiKitchenOrder.create, nullptr, {}},
        {MultiKitchenOrderDetail.create, nullptr, {}},
        {nullptr, MultiKitchenOrderDetail.name, {QStringLiteral("detail_id")}},
        {Discount.create, nullptr, {}},
        {nullptr, Discount.name, {QStringLiteral("max_amount"), QStringLiteral("min_loyalty_bal")}},
        {CuisineGroup.create, nullptr, {}},
        {Customer.create, nullptr, {}},
        {nullptr, Customer.name,
            {QStringLiteral("cust_id"), QStringLiteral("card_no"), QStringLiteral("balance"),
                QStringLiteral("membership_id")}},
        {SavePref.create, nullptr, {}},
        {nullptr, OfflineOrderDetail.name, {QStringLiteral("change_dnm")}},
        {nullptr, Dishes.name,
            {QStringLiteral("open_dish_name"), QStringLiteral("mrp"), QStringLiteral("saving_amt")}},
        {nullptr, Waiter.name, {QStringLiteral("emp_code")}},
        {nullptr, Table.name, {QStringLiteral("section_id")}},
        {CustFields.create, nullptr, {}},
        {LoyaltyPost.create, nullptr, {}},
    };
    return steps;
}

// Look-up indexes: name, table, columns (comma-separated, in key order). Plain (never UNIQUE):
// the ids they cover are not unique.
struct IndexDef {
    const char *name;
    const char *table;
    const char *column;
};

const IndexDef kIndexes[] = {
    // Every dish read looks its category's name up.
    {"idx_cuisine_id", Cuisine.name, "cuisine_id"},
    {"idx_dish_dishid", Dishes.name, "dishid"},
    {"idx_dish_barcode", Dishes.name, "barcode_no"},
    {"idx_dish_prodct_no", Dishes.name, "prodct_no"},
    {"idx_dish_cusineid", Dishes.name, "cusineid"},
    // The name search tests four texts of every dish: scanning them here reads a few small pages
    // instead of every dish's whole row.
    {"idx_dish_search", Dishes.name, "dishnmae, batch_no, barcode_no, prodct_no"},
    {"idx_modifier_dish", Modifier.name, "dish_id"},
    {"idx_preference_dish", Preference.name, "dish_id"},
    {"idx_combo_dish", Combo.name, "dish_id"},
    {"idx_order_user", Order.name, "user_id"},
    // The upload looks for the next waiting order after every post; without it each look reads
    // every order ever kept, their texts included, to reach the state column behind them.
    {"idx_order_issend", Order.name, "issend"},
    {"idx_offlineorder_user", OfflineOrder.name, "user_id"},
    // The upload's pending look-ups and counts, and the running order of a table.
    {"idx_offlineorder_status", OfflineOrder.name, "send_status, order_status"},
    {"idx_offlineorder_table", OfflineOrder.name, "table_id"},
    {"idx_offlinedetail_order", OfflineOrderDetail.name, "order_id"},
    // Nearly every look-up by table, and the absorbed tables of a merge.
    {"idx_table_table_id", Table.name, "table_id"},
    {"idx_table_merge", Table.name, "merge_tbl_id"},
    {"idx_customer_phone", Customer.name, "cust_phone"},
    // Every upload step looks for the next loyalty post to send.
    {"idx_loyaltypost_status", LoyaltyPost.name, "send_status"},
    // The kitchen display finds an order again by its source's id and number, and lists each
    // order's lines of a status after every change.
    {"idx_kds_order", MultiKitchenOrder.name, "order_id, order_no"},
    {"idx_kdsdetail_order", MultiKitchenOrderDetail.name, "order_id, status"},
    {"idx_kdsdetail_detail", MultiKitchenOrderDetail.name, "detail_id"},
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
        m_code = q.lastError().nativeErrorCode();
        return false;
    }

    // Column names of a table in order; empty when the table does not exist.
    bool columns(const QString &table, QStringList &out)
    {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
            m_error = q.lastError().text();
            m_code = q.lastError().nativeErrorCode();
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
            const QStringList keyColumns = QString::fromLatin1(idx.column).split(u',');
            const bool present = std::all_of(keyColumns.begin(), keyColumns.end(),
                [&](const QString &c) { return cache.value(table).contains(c.trimmed()); });
            if (!present)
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
            m_code = q.lastError().nativeErrorCode();
            return false;
        }
        value = q.value(0);
        return true;
    }

    QString error() const { return m_error; }
    QString code() const { return m_code; }

private:
    QSqlDatabase m_db;
    QString m_error;
    QString m_code;
};

} // namespace

QStringList columns(const TableDef &table)
{
    // The definitions between the outer brackets, each a name and its type; no type holds a comma.
    const QString create = QString::fromLatin1(table.create);
    const qsizetype open = create.indexOf(u'('), close = create.lastIndexOf(u')');
    QStringList out;
    for (const QString &definition : create.mid(open + 1, close - open - 1).split(u','))
        out << definition.trimmed().section(u' ', 0, 0);
    return out;
}

bool prepare(QSqlDatabase db, QString &error, QString *nativeCode)
{
    Schema schema(db);
    // Every failure below leaves its reason in `error` and the database's own code here.
    struct CodeOnExit {
        const Schema &schema;
        QString *out;
        ~CodeOnExit()
        {
            if (out)
                *out = schema.code();
        }
    } codeOnExit {schema, nativeCode};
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
    // Paid orders must survive a power cut; the schema has no foreign keys. A large catalog's
    // tables stay in the connection's page cache (up to 64 MiB), so a name search scans memory
    // rather than asking the system for every page again.
    if (!schema.exec(QStringLiteral("PRAGMA synchronous=FULL"))
        || !schema.exec(QStringLiteral("PRAGMA foreign_keys=OFF"))
        || !schema.exec(QStringLiteral("PRAGMA cache_size=-65536"))) {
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
    else if (version < VERSION)
        ok = schema.upgrade();
    ok = ok && schema.indexes();
    if (ok && version < VERSION)
        ok = schema.exec(QStringLiteral("PRAGMA user_version = %1").arg(VERSION));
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


} // namespace DbSchema
