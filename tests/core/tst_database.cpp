#include "LogCapture.h"
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "core/AppLocalizations.h"
#include "core/AppPaths.h"
#include "core/DbConnection.h"
#include "core/DbTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace {

// One column as PRAGMA table_info shows it: "name|declared type|default|pk".
QStringList text(const char *names)
{
    QStringList out;
    for (const QString &n : QString::fromLatin1(names).split(u' ', Qt::SkipEmptyParts))
        out << n + QStringLiteral("|TEXT||0");
    return out;
}
QString pk(const char *name, const char *type = "INTEGER")
{
    return QStringLiteral("%1|%2||1").arg(name, type);
}
QString col(const char *name, const char *type, const char *dflt = "")
{
    return QStringLiteral("%1|%2|%3|0").arg(name, type, dflt);
}

// The columns every table must have in a new file.
const QMap<QString, QStringList> &expectedTables()
{
    static const QMap<QString, QStringList> tables = {
        {"tblcusines", QStringList {pk("id")} + text("cuisine_name cuisine_id cuisine_image")},
        {"tblcombo", QStringList {pk("id")} + text("combo_id combo_name combo_qty dish_id")},
        {"tbldiscount",
            QStringList {pk("id")}
                + text("dis_id dis_name dis_val dis_per max_amount min_loyalty_bal "
                       "dis_type offer_type item_id bill_amount")},
        {"tblDishItemNew",
            QStringList {pk("id")}
                + text(
                    "dishid cusineid dishnmae discription price dishimage default_sale_WEIGHT clr_code pricewithouttax "
                    "tax_data tax_amt best_selling open_dish_name trackstock currrentstock sold_by purchase_unit "
                    "used_unit purchase_unit_id used_unit_id batch_no barcode_no prodct_no hsnno extra1 extra2 "
                    "price_dis price_wt_dis tax_amt_dis saving_amt mrp offer discount")},
        {"tblitemcomment", QStringList {pk("id")} + text("comment")},
        {"tblkitchenprint",
            QStringList {pk("id")} + text("order_no order_time print_data is_upload")
                + QStringList {col("created_at", "DATETIME", "CURRENT_TIMESTAMP")}},
        {"tblmodifier",
            QStringList {pk("id")} + text("cat_id cat_name")
                + QStringList {col("modifier_selection", "INTEGER"), col("min_selection", "INTEGER")}
                + text("dish_id")},
        {"tblofflineorderInfo",
            QStringList {pk("id")}
                + text(
                    "restaurantid runiqueid brand_id table_id user_id user_name cashier_id cashier_name order_no "
                    "token_number order_discount cash cust_address cust_email cust_name trans_json cust_phone "
                    "cust_birthdate cust_custom grand_total pay_mode return_cash billdiscountamt start_time end_time "
                    "order_comment no_people offerid offername is_split splitdata rounding_json redeem_points "
                    "order_timestamp trans_id extra1 extra2 tip service_charge is_merged cardmembershipid total_amt "
                    "tax part_amt part_flag order_status extra_charges receipt_cnt reelo_data send_status")},
        {"tblofflineorderdetailInfo",
            QStringList {pk("id")}
                + text(
                    "order_id dish_id dnm change_dnm qty priceperdish price sold_by tot_tax tax_amt purchase_id "
                    "purchase_nm use_id use_nm sort_nm unit_id unit_nm weight price_without_tax priceper_without_tax "
                    "taxdata offer disamount var_array add_time status prefid prenm discount dishcmt description")},
        {"tblorder", QStringList {pk("id")} + text("orderdata issend ordertime user_id")},
        {"tblpaymenttype",
            QStringList {pk("id")} + text("payment_type_id type charge_per")
                + QStringList {col("foodcout_wallet", "TEXT", "'no'"), col("is_rounding", "TEXT", "'off'")}},
        {"tblpreference", QStringList {pk("id")} + text("pre_id pre_type pre_name pre_price type dish_id")},
        {"tblcusinesgroup", QStringList {pk("id")} + text("group_id group_name cat_id")},
        {"tblqueue", QStringList {pk("id")} + text("queuedata queuetime")},
        {"tbltable",
            QStringList {pk("id"), col("table_id", "TEXT(5)")}
                + text("table_name merge_tbl_id section_id table_status")},
        {"tblunit",
            QStringList {pk("id")}
                + text("purchase_id purchase_name purchase_sortname use_id use_name use_sortname unit_formula")},
        {"tblwaiter",
            QStringList {pk("id")} + text("wid wnm allow_payment clr role description kdk_show emp_code fullname")},
        {"tblprinter",
            QStringList {pk("id")}
                + text("category_id printer_name printer_title printer_detail "
                       "advance_printer paper_width")},
        {"tblmulti_kds",
            QStringList {pk("id")}
                + text("table_id table_nm user_id user_name order_no token_number order_id order_time "
                       "rest_id rest_uniq_id order_type cust_name order_status status")
                + QStringList {col("created_at", "DATETIME", "CURRENT_TIMESTAMP")}},
        {"tblmulti_kdsdetail",
            QStringList {pk("id")}
                + text("order_id dish_id dnm qty status unit_nm weight cuisine_id detail_id prenm dishcmt")
                + QStringList {col("created_at", "DATETIME", "CURRENT_TIMESTAMP")}},
        {"tblcustomer",
            QStringList {pk("id")} + text("cust_name cust_alt_phone card_no balance cust_id membership_id cust_phone")},
        {"tblsavepref", QStringList {pk("sp_key", "String")} + text("sp_val")},
        {"tblsection", QStringList {pk("id")} + text("section_id section_name")},
        {"tblcustfields",
            QStringList {pk("id")}
                + text("field_belongs_to field_name is_required field_type "
                       "options_data default_value value")},
        {"tblloyaltypost",
            QStringList {pk("id")}
                + text("service kind endpoint body is_form order_no order_store order_row brand_id send_status "
                       "message created_at")},
    };
    return tables;
}

QStringList columnsOf(QSqlDatabase db, const QString &table)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(q.value(1).toString(), q.value(2).toString(), q.value(4).toString(), q.value(5).toString());
    return out;
}

QStringList tablesOf(QSqlDatabase db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                          "ORDER BY name"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QVariant scalar(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

// Everything a file holds that matters: its schema text, its rows and its version.
QStringList dump(QSqlDatabase db)
{
    QStringList out;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    while (q.next())
        out << q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString();
    for (const QString &t : tablesOf(db)) {
        QSqlQuery rows(db);
        rows.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t));
        while (rows.next()) {
            QStringList values;
            for (int i = 0; i < rows.record().count(); ++i)
                values << rows.value(i).toString();
            out << t + u':' + values.join(u',');
        }
    }
    out << QStringLiteral("version %1").arg(scalar(db, QStringLiteral("PRAGMA user_version")).toInt());
    return out;
}

// Runs statements on a file before the terminal opens it, on a connection of its own.
void prepareFile(const QString &path, const QStringList &statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString &s : statements) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(s), qPrintable(s + u' ' + q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

QString dbPath()
{
    return AppPaths::filePath(QString::fromLatin1(DBCuisine::FILE_NAME));
}

// A file of an older version: some tables, some of the later columns, a few rows.
const QStringList &oldFixture()
{
    static const QStringList statements = {
        "CREATE TABLE tblpreference(id INTEGER PRIMARY KEY AUTOINCREMENT, pre_id TEXT, pre_type TEXT, pre_name TEXT, "
        "pre_price TEXT, dish_id TEXT)",
        "INSERT INTO tblpreference(pre_id, pre_type, pre_name, pre_price, dish_id) VALUES ('7', 'var', 'Large', "
        "'20', '3')",
        "INSERT INTO tblpreference(pre_id, pre_type, pre_name, pre_price, dish_id) VALUES ('8', 'mod', 'Cheese', "
        "'5', '3')",
        "CREATE TABLE tblofflineorderInfo(id INTEGER PRIMARY KEY AUTOINCREMENT, restaurantid TEXT, user_id TEXT, "
        "cashier_id TEXT, order_status TEXT, send_status TEXT)",
        "INSERT INTO tblofflineorderInfo(restaurantid, user_id, cashier_id, order_status, send_status) VALUES ('11', "
        "'4', '9', '1', 'no')",
        "CREATE TABLE tblpaymenttype(id INTEGER PRIMARY KEY AUTOINCREMENT, payment_type_id TEXT, type TEXT, "
        "is_rounding TEXT DEFAULT 'off')",
        "INSERT INTO tblpaymenttype(payment_type_id, type) VALUES ('1', 'Cash')",
        "CREATE TABLE tblDishItemNew(id INTEGER PRIMARY KEY AUTOINCREMENT, dishid TEXT, dishnmae TEXT, mrp TEXT)",
        "INSERT INTO tblDishItemNew(dishid, dishnmae, mrp) VALUES ('3', 'Tea', '12')",
        "CREATE TABLE tblcustomer(id INTEGER PRIMARY KEY, cust_name TEXT, cust_phone TEXT, card_no TEXT)",
        "INSERT INTO tblcustomer(cust_name, cust_phone, card_no) VALUES ('Asha', '555', 'C1')",
        "CREATE TABLE tbltable(id INTEGER PRIMARY KEY AUTOINCREMENT, table_id TEXT(5), table_name TEXT, "
        "merge_tbl_id TEXT, table_status TEXT)",
        "CREATE TABLE tblwaiter(id INTEGER PRIMARY KEY AUTOINCREMENT, wid TEXT, wnm TEXT)",
        "CREATE TABLE tblmulti_kdsdetail(id INTEGER PRIMARY KEY, order_id TEXT, dish_id TEXT)",
        // Not visited by the upgrade: stays as it is.
        "CREATE TABLE tblcombo(id INTEGER PRIMARY KEY AUTOINCREMENT, combo_id TEXT, dish_id TEXT)",
        "INSERT INTO tblcombo(combo_id, dish_id) VALUES ('5', '3')",
        "PRAGMA user_version = 5",
    };
    return statements;
}

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    // A deferred commit is brought to the disk by the log's real flush, off the event loop; with
    // the log file gone the flush fails and says so.
    void logFlushReachesTheDisk()
    {
        TestEnv env;
        QVERIFY(DBCuisine::database().isOpen());
        {
            DbTransaction tx(DbTransaction::Sync::Deferred);
            QVERIFY(CatalogSql::insert(DBCuisine::TABLE, {{"cuisine_id", "4"}, {"cuisine_name", "Tea"}}) > 0);
            QVERIFY(tx.commit());
        }
        QFuture<bool> first = DbConnection::flushLog();
        // Asked while that one runs: shares the next.
        QFuture<bool> second = DbConnection::flushLog();
        QTRY_VERIFY(first.isFinished() && second.isFinished());
        QVERIFY(first.result());
        QVERIFY(second.result());

        LogCapture log;
        QVERIFY(QFile::remove(DbConnection::filePath() + QStringLiteral("-wal")));
        QFuture<bool> gone = DbConnection::flushLog();
        QTRY_VERIFY(gone.isFinished());
        QVERIFY(!gone.result());
        QVERIFY(log.contains(QStringLiteral("-wal")));
        DbConnection::resetConnection();
    }

    void newFileHasEveryTable()
    {
        TestEnv env;
        QSqlDatabase db = DBCuisine::database();
        QVERIFY(DBCuisine::isOpen());
        QVERIFY(db.isOpen());
        QCOMPARE(db.databaseName(), QDir(env.dir()).filePath(QStringLiteral("Dbrestaurant")));

        QStringList expected = expectedTables().keys();
        expected.sort();
        QCOMPARE(tablesOf(db), expected);
        for (auto it = expectedTables().begin(); it != expectedTables().end(); ++it)
            QCOMPARE(columnsOf(db, it.key()), it.value());

        QCOMPARE(scalar(db, QStringLiteral("PRAGMA user_version")).toInt(), 24);
        QCOMPARE(scalar(db, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(scalar(db, QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
        QCOMPARE(scalar(db, QStringLiteral("PRAGMA foreign_keys")).toInt(), 0);
        // Look-up indexes are plain.
        QCOMPARE(scalar(db,
                     QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql LIKE "
                                    "'%UNIQUE%'"))
                     .toInt(),
            0);
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM pragma_index_list('tblDishItemNew')")).toInt(), 5);
    }

    void oldFileIsUpgraded()
    {
        TestEnv env;
        prepareFile(dbPath(), oldFixture());
        QSqlDatabase db = DBCuisine::database();
        QVERIFY2(DBCuisine::isOpen(), qPrintable(DBCuisine::lastError()));
        QCOMPARE(scalar(db, QStringLiteral("PRAGMA user_version")).toInt(), 24);

        // Missing columns come after the old ones, in the upgrade's order; nothing else changes.
        const QMap<QString, QStringList> upgraded = {
            {"tblpreference", QStringList {pk("id")} + text("pre_id pre_type pre_name pre_price dish_id type")},
            {"tblofflineorderInfo",
                QStringList {pk("id")}
                    + text("restaurantid user_id cashier_id order_status send_status extra_charges receipt_cnt "
                           "cashier_name brand_id cust_birthdate cust_custom reelo_data")},
            {"tblpaymenttype",
                QStringList {pk("id")} + text("payment_type_id type")
                    + QStringList {col("is_rounding", "TEXT", "'off'")} + text("charge_per foodcout_wallet")},
            {"tblDishItemNew", QStringList {pk("id")} + text("dishid dishnmae mrp open_dish_name saving_amt")},
            {"tblcustomer",
                QStringList {pk("id")} + text("cust_name cust_phone card_no cust_id balance membership_id")},
            {"tbltable",
                QStringList {pk("id"), col("table_id", "TEXT(5)")}
                    + text("table_name merge_tbl_id table_status section_id")},
            {"tblwaiter", QStringList {pk("id")} + text("wid wnm emp_code")},
            {"tblmulti_kdsdetail", QStringList {pk("id")} + text("order_id dish_id detail_id")},
            {"tblcombo", QStringList {pk("id")} + text("combo_id dish_id")},
        };
        for (auto it = upgraded.begin(); it != upgraded.end(); ++it)
            QCOMPARE(columnsOf(db, it.key()), it.value());

        // Tables the upgrade creates get their full columns.
        const QStringList created = {"tblprinter", "tblofflineorderdetailInfo", "tblsection", "tblmulti_kds",
            "tbldiscount", "tblcusinesgroup", "tblsavepref", "tblcustfields", "tblloyaltypost"};
        for (const QString &t : created)
            QCOMPARE(columnsOf(db, t), expectedTables().value(t));

        QStringList all = QStringList(upgraded.keys()) + created;
        all.sort();
        QCOMPARE(tablesOf(db), all); // the unvisited tables stay absent

        QCOMPARE(scalar(db,
                     QStringLiteral("SELECT group_concat(pre_id || pre_type || pre_name || pre_price || dish_id "
                                    "|| ifnull(type, '-'), ';') FROM tblpreference ORDER BY id"))
                     .toString(),
            QStringLiteral("7varLarge203-;8modCheese53-"));
        QCOMPARE(scalar(db,
                     QStringLiteral("SELECT restaurantid || user_id || cashier_id || order_status || send_status "
                                    "|| ifnull(reelo_data, '-') FROM tblofflineorderInfo"))
                     .toString(),
            QStringLiteral("11491no-"));
        QCOMPARE(scalar(db,
                     QStringLiteral("SELECT type || is_rounding || ifnull(foodcout_wallet, '-') FROM "
                                    "tblpaymenttype"))
                     .toString(),
            QStringLiteral("Cashoff-"));
        QCOMPARE(scalar(db, QStringLiteral("SELECT dishnmae || mrp FROM tblDishItemNew")).toString(),
            QStringLiteral("Tea12"));
        QCOMPARE(scalar(db, QStringLiteral("SELECT cust_name || cust_phone || card_no FROM tblcustomer")).toString(),
            QStringLiteral("Asha555C1"));
        QCOMPARE(
            scalar(db, QStringLiteral("SELECT combo_id || dish_id FROM tblcombo")).toString(), QStringLiteral("53"));
    }

    void failedUpgradeLeavesTheFileAsItWas()
    {
        TestEnv env;
        // A view where a table belongs makes a late step fail, after earlier steps have altered tables.
        prepareFile(dbPath(),
            QStringList(oldFixture())
                .replaceInStrings("CREATE TABLE tblwaiter(id INTEGER PRIMARY KEY AUTOINCREMENT, wid TEXT, wnm TEXT)",
                    "CREATE VIEW tblwaiter AS SELECT 1 AS id"));
        QStringList before;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
            db.setDatabaseName(dbPath());
            QVERIFY(db.open());
            before = dump(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("local database could not be opened")));
        QVERIFY(!DBCuisine::database().isOpen());
        QVERIFY(!DBCuisine::isOpen());
        QVERIFY(DBCuisine::lastError().contains(QStringLiteral("tblwaiter")));

        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
            db.setDatabaseName(dbPath());
            QVERIFY(db.open());
            QCOMPARE(dump(db), before);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    }

    void currentFileIsLeftUnchanged_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("current") << 24;
        // An older version whose file already has everything: the upgrade adds nothing.
        QTest::newRow("older, complete") << 23;
    }
    void currentFileIsLeftUnchanged()
    {
        QFETCH(int, version);
        TestEnv env;
        QStringList before;
        {
            QSqlDatabase db = DBCuisine::database();
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO tblsavepref(sp_key, sp_val) VALUES (?, ?)"));
            q.addBindValue(QStringLiteral("rest_id"));
            q.addBindValue(QStringLiteral("11"));
            QVERIFY(q.exec());
            QVERIFY(q.exec(QStringLiteral("INSERT INTO tblcombo(combo_id, dish_id) VALUES ('5', '3')")));
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)));
            before = dump(db);
            before.replace(before.size() - 1, QStringLiteral("version 24"));
        }
        DBCuisine::resetConnection();
        QCOMPARE(dump(DBCuisine::database()), before);
    }

    // The file holds the settings and every order: no other user may read it or its journals,
    // whether it is made now or an older one was left open to all.
    void filesAreTheOwnersOnly_data()
    {
        QTest::addColumn<bool>("older");
        QTest::newRow("a new file") << false;
        QTest::newRow("an older file open to all") << true;
    }
    void filesAreTheOwnersOnly()
    {
#ifndef Q_OS_UNIX
        QSKIP("other users' rights are a Unix file mode");
#else
        QFETCH(bool, older);
        TestEnv env;
        const mode_t before = ::umask(022);
        const QStringList files {dbPath(), dbPath() + QStringLiteral("-wal"), dbPath() + QStringLiteral("-shm")};
        constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        if (older) {
            prepareFile(dbPath(), {QStringLiteral("PRAGMA user_version = 24")});
            for (const QString &file : files) {
                QFile f(file);
                QVERIFY(f.open(QIODevice::Append));
                f.close();
                QVERIFY(QFile::setPermissions(file, QFile::permissions(file) | others));
            }
        }
        QVERIFY(DBCuisine::database().isOpen());
        QVERIFY(CatalogSql::execute(QStringLiteral("CREATE TABLE t(x)")) >= 0);
        ::umask(before);
        for (const QString &file : files) {
            QVERIFY2(QFile::exists(file), qPrintable(file));
            QCOMPARE(QFile::permissions(file) & others, QFileDevice::Permissions());
            QVERIFY(QFile::permissions(file) & QFileDevice::WriteOwner);
        }
#endif
    }

    void secondCallOpensNothing()
    {
        TestEnv env;
        const QSqlDatabase first = DBCuisine::database();
        QVERIFY(first.isOpen());

        // Were the file looked up again, it would be created in the new folder.
        QTemporaryDir other;
        AppPaths::setDataDirOverride(other.path());
        const QSqlDatabase second = DBCuisine::database();
        QCOMPARE(second.connectionName(), first.connectionName());
        QCOMPARE(second.databaseName(), first.databaseName());
        QVERIFY(!QFile::exists(QDir(other.path()).filePath(QStringLiteral("Dbrestaurant"))));
    }

    void unusableFolderIsReportedAndRetried()
    {
        TestEnv env;
        // A plain file where the folder should be: no folder can be made there, whatever the user's rights.
        const QString blocker = QDir(env.dir()).filePath(QStringLiteral("blocker"));
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        AppPaths::setDataDirOverride(blocker + QStringLiteral("/data"));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("local database could not be opened")));
        QSqlDatabase db = DBCuisine::database();
        QVERIFY(!db.isOpen());
        QVERIFY(!DBCuisine::isOpen());
        QVERIFY(DBCuisine::lastError().contains(blocker));
        QVERIFY(!AppLocalizations::of().translate(QString::fromLatin1(DBCuisine::OPEN_ERROR_KEY)).isEmpty());

        // Callers on a failed connection get failures, not crashes.
        QSqlQuery q(db);
        QVERIFY(!q.exec(QStringLiteral("SELECT 1")));
        DbTransaction tx;
        QVERIFY(!tx.isActive());
        QVERIFY(!tx.commit());

        QVERIFY(QFile::remove(blocker));
        QVERIFY(DBCuisine::database().isOpen());
        QVERIFY(DBCuisine::isOpen());
        QVERIFY(DBCuisine::lastError().isEmpty());
        QVERIFY(QFile::exists(QDir(blocker).filePath(QStringLiteral("data/Dbrestaurant"))));
    }

    void transactionCommitsOrRollsBack()
    {
        TestEnv env;
        int rollbacks = 0;
        const int listener = DbTransaction::onRollback([&rollbacks] { ++rollbacks; });
        auto put = [](const QString &key) {
            QSqlQuery q(DBCuisine::database());
            q.prepare(QStringLiteral("INSERT INTO tblsavepref(sp_key, sp_val) VALUES (?, 'v')"));
            q.addBindValue(key);
            return q.exec();
        };
        auto keys = [] {
            return scalar(DBCuisine::database(),
                QStringLiteral("SELECT group_concat(sp_key, ',') FROM (SELECT sp_key "
                               "FROM tblsavepref ORDER BY sp_key)"))
                .toString();
        };
        {
            DbTransaction tx;
            QVERIFY(tx.isActive());
            QVERIFY(put(QStringLiteral("a")));
            QVERIFY(tx.commit());
            QVERIFY(!tx.isActive());
        }
        {
            DbTransaction tx;
            QVERIFY(put(QStringLiteral("b")));
        } // not committed
        QCOMPARE(keys(), QStringLiteral("a"));
        QCOMPARE(rollbacks, 1);
        QVERIFY(!DbTransaction::inTransaction());

        // Nested: a rolled-back inner one undoes only its own writes.
        {
            DbTransaction outer;
            QVERIFY(put(QStringLiteral("c")));
            {
                DbTransaction inner;
                QVERIFY(inner.isActive());
                QVERIFY(put(QStringLiteral("d")));
            }
            QCOMPARE(rollbacks, 2);
            {
                DbTransaction inner;
                QVERIFY(put(QStringLiteral("e")));
                QVERIFY(inner.commit());
            }
            QVERIFY(outer.commit());
        }
        QCOMPARE(keys(), QStringLiteral("a,c,e"));
        QCOMPARE(rollbacks, 2);

        // A committed inner one joins the outer: its writes go when the outer rolls back.
        {
            DbTransaction outer;
            DbTransaction inner;
            QVERIFY(put(QStringLiteral("f")));
            QVERIFY(inner.commit());
            outer.rollback();
            QVERIFY(!DbTransaction::inTransaction());
        }
        QCOMPARE(keys(), QStringLiteral("a,c,e"));
        QCOMPARE(rollbacks, 3);

        // An outer rollback ends the nested ones still open; they then do nothing.
        {
            DbTransaction outer;
            DbTransaction inner;
            QVERIFY(put(QStringLiteral("g")));
            outer.rollback();
            QVERIFY(!inner.isActive());
            QVERIFY(!inner.commit());
        }
        QCOMPARE(keys(), QStringLiteral("a,c,e"));
        QCOMPARE(rollbacks, 4);

        DbTransaction::removeRollbackListener(listener);
        {
            DbTransaction tx;
        }
        QCOMPARE(rollbacks, 4);
    }

    // A commit the database refuses rolls back, and the next transaction stands.
    void refusedCommitRollsBackAndTheNextStands()
    {
        TestEnv env;
        QVERIFY(CatalogSql::execute(QStringLiteral("CREATE TABLE tx_parent(id INTEGER PRIMARY KEY)")) >= 0);
        QVERIFY(CatalogSql::execute(QStringLiteral("CREATE TABLE tx_child(id INTEGER PRIMARY KEY, parent INTEGER "
                                                   "REFERENCES tx_parent(id) DEFERRABLE INITIALLY DEFERRED)"))
            >= 0);
        // Outside any transaction, where the setting takes.
        QVERIFY(QSqlQuery(DBCuisine::database()).exec(QStringLiteral("PRAGMA foreign_keys = ON")));
        const QString child = QStringLiteral("INSERT INTO tx_child(parent) VALUES (?)");
        const auto children = [] { return CatalogSql::count("tx_child"); };
        for (int round = 0; round < 2; ++round) {
            {
                DbTransaction tx;
                QCOMPARE(CatalogSql::execute(child, {7}), 1);
                QVERIFY(!tx.commit()); // no parent 7
                QVERIFY(!DbTransaction::inTransaction());
            }
            QCOMPARE(children(), round);
            {
                DbTransaction outer;
                QVERIFY(CatalogSql::execute(QStringLiteral("INSERT INTO tx_parent(id) VALUES (?)"), {round + 1}) == 1);
                QCOMPARE(CatalogSql::execute(child, {round + 1}), 1);
                QVERIFY(outer.commit());
            }
            QCOMPARE(children(), round + 1);
        }
    }

    // A commit the disk cannot take (here: a file-size limit, as a full disk) is undone by the
    // database itself; the log says so once, with no second line from a rollback of nothing.
    void commitTheDiskRefusesIsLoggedOnce()
    {
#ifndef Q_OS_UNIX
        QSKIP("needs a file-size limit");
#else
        TestEnv env;
        QVERIFY(CatalogSql::execute(QStringLiteral("CREATE TABLE tx_big(body BLOB)")) >= 0);
        const QString db = AppPaths::filePath(QStringLiteral("Dbrestaurant"));
        const qint64 written = qMax(QFileInfo(db).size(), QFileInfo(db + QStringLiteral("-wal")).size());
        rlimit before {};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::LogCapture log;
        bool committed = true;
        {
            DbTransaction tx;
            // Kept in the page cache until the commit writes it out.
            QCOMPARE(CatalogSql::execute(QStringLiteral("INSERT INTO tx_big(body) VALUES (zeroblob(4000000))")), 1);
            rlimit small = before;
            small.rlim_cur = rlim_t(written + 256 * 1024);
            QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
            committed = tx.commit();
            QVERIFY(setrlimit(RLIMIT_FSIZE, &before) == 0);
        }
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!committed);
        QVERIFY(!DbTransaction::inTransaction());
        QVERIFY2(!log.contains(QStringLiteral("no transaction is active")), qPrintable(log.captured().join(u'\n')));
        QCOMPARE(log.captured().filter(QStringLiteral("COMMIT")).size(), 1);
        QCOMPARE(CatalogSql::count("tx_big"), 0);
        {
            DbTransaction next;
            QCOMPARE(CatalogSql::execute(QStringLiteral("INSERT INTO tx_big(body) VALUES (x'00')")), 1);
            QVERIFY(next.commit());
        }
        QCOMPARE(CatalogSql::count("tx_big"), 1);
#endif
    }

    // A deferred commit lowers the connection's sync for its own transaction only, however it ends.
    void deferredSyncLastsOneOuterTransaction()
    {
        TestEnv env;
        auto sync = [] { return scalar(DBCuisine::database(), QStringLiteral("PRAGMA synchronous")).toInt(); };
        const int full = 2, normal = 1;
        QCOMPARE(sync(), full);
        {
            DbTransaction tx(DbTransaction::Sync::Deferred);
            QCOMPARE(sync(), normal);
            QVERIFY(tx.commit());
            QCOMPARE(sync(), full);
        }
        {
            DbTransaction tx(DbTransaction::Sync::Deferred);
        } // rolled back
        QCOMPARE(sync(), full);
        {
            DbTransaction outer;
            DbTransaction inner(DbTransaction::Sync::Deferred);
            QCOMPARE(sync(), full);
            QVERIFY(inner.commit());
            QVERIFY(outer.commit());
        }
        QCOMPARE(sync(), full);
        {
            DbTransaction tx(DbTransaction::Sync::Deferred);
            DBCuisine::resetConnection();
        }
        QCOMPARE(sync(), full);
        QVERIFY(!DbTransaction::inTransaction());
    }

    // A kept look-up answers each call as a fresh one would: no row is no value (not the last
    // call's), a NULL stays NULL, and a write between calls is seen.
    void keptLookUpsAnswerAsFreshOnes()
    {
        TestEnv env;
        QVERIFY(CatalogSql::execute(QStringLiteral("CREATE TABLE kept_t(k TEXT, v TEXT)")) >= 0);
        QVERIFY(CatalogSql::execute(QStringLiteral("INSERT INTO kept_t VALUES ('a', 'one'), ('n', NULL)")) == 2);
        const QString one = QStringLiteral("SELECT v FROM kept_t WHERE k = ? LIMIT 1");
        const QString all = QStringLiteral("SELECT k, v FROM kept_t WHERE k <> ? ORDER BY k");
        for (const QString &key :
            {QStringLiteral("a"), QStringLiteral("n"), QStringLiteral("x"), QStringLiteral("a")}) {
            const QVariant fresh = CatalogSql::scalar(one, {key});
            const QVariant kept = CatalogSql::scalar(one, {key}, true);
            QCOMPARE(kept.isValid(), fresh.isValid());
            QCOMPARE(kept.isNull(), fresh.isNull());
            QCOMPARE(kept, fresh);
            QCOMPARE(CatalogSql::select(all, {key}, true), CatalogSql::select(all, {key}));
        }
        QVERIFY(!CatalogSql::scalar(one, {QStringLiteral("x")}, true).isValid());
        QVERIFY(CatalogSql::execute(QStringLiteral("UPDATE kept_t SET v = 'two' WHERE k = 'a'")) == 1);
        QCOMPARE(CatalogSql::scalar(one, {QStringLiteral("a")}, true).toString(), QStringLiteral("two"));
        QCOMPARE(CatalogSql::select(all, {QStringLiteral("n")}, true).size(), 1);
    }

    // A Row finds each column whatever the order it is asked in (its guess of the next column
    // wrong or right), has none of a column the statement did not name, and is the select's map.
    void rowFindsColumnsInAnyOrder()
    {
        TestEnv env;
        QVERIFY(CatalogSql::execute(QStringLiteral("CREATE TABLE row_r(id INTEGER PRIMARY KEY, a TEXT, b INTEGER, c)"))
            >= 0);
        QCOMPARE(CatalogSql::insert("row_r", {{"a", "one"}, {"b", 2}, {"c", QVariant()}}), qint64(1));
        const QString sql = QStringLiteral("SELECT id, a, b, c FROM row_r");
        const QList<CatalogSql::Row> rows = CatalogSql::selectRows(sql);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].toMap(), CatalogSql::select(sql).value(0));
        const CatalogSql::Row &row = rows[0];
        const QList<QPair<const char *, QVariant>> asked {{"c", QVariant()}, {"a", "one"}, {"b", 2}, {"id", 1},
            {"b", 2}, {"b", 2}, {"missing", QVariant()}, {"A", QVariant()}, {"a", "one"}};
        for (const auto &[column, value] : asked) {
            QCOMPARE(row.contains(QLatin1StringView(column)), value.isValid() || qstrcmp(column, "c") == 0);
            QCOMPARE(row.value(QLatin1StringView(column)).toString(), value.toString());
        }
        QVERIFY(row.value(QLatin1StringView("c")).isNull());
        QVERIFY(!row.value(QLatin1StringView("missing")).isValid());
        QVERIFY(CatalogSql::selectRows(QStringLiteral("SELECT * FROM row_r WHERE id = 7")).isEmpty());
        QVERIFY(!CatalogSql::Row().value(QLatin1StringView("a")).isValid());
    }

    // Kept rows, groups and writes as fresh ones: a row of fewer columns takes none of the last
    // row's values, a refused row is -1 and the next is stored, a write of no row changes 0.
    void keptWritesAnswerAsFreshOnes_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("fresh") << false;
        QTest::newRow("kept") << true;
    }
    void keptWritesAnswerAsFreshOnes()
    {
        QFETCH(bool, keep);
        TestEnv env;
        QVERIFY(CatalogSql::execute(
                    QStringLiteral("CREATE TABLE kept_w(id INTEGER PRIMARY KEY, k TEXT NOT NULL, v TEXT, n TEXT)"))
            >= 0);
        const auto row = [](const char *k, const QVariant &v) {
            QVariantMap m {{QStringLiteral("v"), v}};
            if (k)
                m.insert(QStringLiteral("k"), QString::fromLatin1(k));
            return m;
        };
        static constexpr DbSchema::TableDef keptW {"kept_w", "CREATE TABLE kept_w(id INTEGER, k TEXT, v TEXT, n TEXT)"};
        const auto insert = [keep](const QVariantMap &m) {
            return keep ? CatalogSql::insertRow(keptW, JsonText::fromVariant(m)) : CatalogSql::insert("kept_w", m);
        };
        QCOMPARE(insert({{"k", "a"}, {"v", "one"}, {"n", "x"}}), qint64(1));
        QCOMPARE(insert({{"k", "b"}, {"v", "two"}}), qint64(2));
        QCOMPARE(insert(row(nullptr, QStringLiteral("no key"))), qint64(-1));
        QCOMPARE(insert(row("c", QVariant())), qint64(3));
        QCOMPARE(insert(row("a", QStringLiteral("three"))), qint64(4));
        if (keep) {
            // A column the table does not have stores nothing.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("has no column")));
            QCOMPARE(insert({{"k", "d"}, {"nope", "x"}}), qint64(-1));
        }
        QStringList stored;
        CatalogSql::eachRow(QStringLiteral("SELECT id, IFNULL(v, 'NULL'), IFNULL(n, 'NULL') FROM kept_w ORDER BY id"),
            {}, [&stored](const QSqlQuery &q) {
                stored << QStringLiteral("%1 %2 %3")
                              .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
            });
        QCOMPARE(stored, (QStringList {"1 one x", "2 two NULL", "3 NULL NULL", "4 three NULL"}));

        const auto idsOf = [](const QList<QVariantMap> &rows) {
            QList<int> ids;
            for (const QVariantMap &r : rows)
                ids << r.value(QStringLiteral("id")).toInt();
            return ids;
        };
        // Three keys fill a list of four with the last one again; five keys one of eight.
        for (const QStringList &keys : {QStringList {"a"}, QStringList {"x"}, QStringList {"c"}, QStringList {"a", "b"},
                 QStringList {"a", "a"}, QStringList {"b"}, QStringList {"a", "b", "c"}, QStringList {"c", "x", "a"},
                 QStringList {"x", "b", "c", "a", "y"}}) {
            const auto groups = CatalogSql::selectIn("kept_w", "k", keys, QStringLiteral("*"), keep);
            QCOMPARE(groups, CatalogSql::selectIn("kept_w", "k", keys));
            const auto rowGroups = CatalogSql::selectRowsIn("kept_w", "k", keys, QStringLiteral("*"), keep);
            QCOMPARE(rowGroups.keys().size(), groups.size());
            for (auto it = rowGroups.begin(); it != rowGroups.end(); ++it) {
                QList<QVariantMap> maps;
                for (const CatalogSql::Row &r : it.value())
                    maps << r.toMap();
                QCOMPARE(maps, groups.value(it.key()));
            }
            for (const QString &k : keys)
                QCOMPARE(idsOf(groups.value(k)),
                    idsOf(CatalogSql::select(QStringLiteral("SELECT id FROM kept_w WHERE k = ? ORDER BY id"), {k})));
        }
        QCOMPARE(CatalogSql::selectIn("kept_w", "k", {"x"}, QStringLiteral("*"), keep).size(), 0);

        const QString set = QStringLiteral("UPDATE kept_w SET v = ? WHERE k = ?");
        QCOMPARE(CatalogSql::execute(set, {"new", "a"}, keep), 2);
        QCOMPARE(CatalogSql::execute(set, {"new", "x"}, keep), 0);
        QCOMPARE(CatalogSql::execute(set, {QVariant(), "b"}, keep), 1);
        QCOMPARE(CatalogSql::execute(QStringLiteral("UPDATE kept_w SET k = NULL WHERE id = ?"), {1}, keep), -1);
        QVERIFY(CatalogSql::scalar(QStringLiteral("SELECT v FROM kept_w WHERE k = 'b'")).isNull());
        QCOMPARE(CatalogSql::scalar(QStringLiteral("SELECT COUNT(*) FROM kept_w WHERE v = 'new'")).toInt(), 2);
        QVERIFY(!DbTransaction::inTransaction());
    }

    // Inside a running transaction a single write takes no savepoint of its own: a write that fails
    // leaves the transaction's other writes, and SQLite undoes the failed statement's own rows.
    void aFailedWriteInsideATransactionLeavesTheOthers_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("fresh") << false;
        QTest::newRow("kept") << true;
    }
    void aFailedWriteInsideATransactionLeavesTheOthers()
    {
        QFETCH(bool, keep);
        TestEnv env;
        QVERIFY(CatalogSql::execute(QStringLiteral("CREATE TABLE tx_w(id INTEGER PRIMARY KEY, k TEXT NOT NULL)")) >= 0);
        const auto keys = [] {
            return CatalogSql::scalar(
                QStringLiteral("SELECT group_concat(k, ',') FROM (SELECT k FROM tx_w ORDER BY id)"))
                .toString();
        };
        static constexpr DbSchema::TableDef txW {"tx_w", "CREATE TABLE tx_w(id INTEGER, k TEXT)"};
        const auto insert = [keep](const QVariantMap &m) {
            return keep ? CatalogSql::insertRow(txW, JsonText::fromVariant(m)) : CatalogSql::insert("tx_w", m);
        };
        {
            DbTransaction tx;
            QCOMPARE(insert({{"k", "a"}}), qint64(1));
            QCOMPARE(insert({{"k", "b"}}), qint64(2));
            QCOMPARE(insert({{"k", QVariant()}}), qint64(-1));
            // The second row refuses the change: the first keeps its text.
            QCOMPARE(CatalogSql::execute(
                         QStringLiteral("UPDATE tx_w SET k = CASE WHEN id = 2 THEN NULL ELSE k || 'x' END"), {}, keep),
                -1);
            QVERIFY(tx.isActive());
            QCOMPARE(insert({{"k", "c"}}), qint64(3));
            QCOMPARE(keys(), QStringLiteral("a,b,c"));
            QVERIFY(tx.commit());
        }
        QCOMPARE(keys(), QStringLiteral("a,b,c"));
        // Its writes still go with the transaction.
        {
            DbTransaction tx;
            QCOMPARE(CatalogSql::execute(QStringLiteral("DELETE FROM tx_w WHERE k = ?"), {"a"}, keep), 1);
        }
        QCOMPARE(keys(), QStringLiteral("a,b,c"));
        QVERIFY(!DbTransaction::inTransaction());
    }

    // A list of keys of any length finds each key's rows and no other's: a kept select takes its
    // keys padded to a power of two, a longer list is asked as it is.
    void keyListsOfEveryLengthFindTheirRows_data()
    {
        QTest::addColumn<int>("count");
        for (const int count : {1, 2, 3, 5, 17, int(CatalogSql::KEPT_KEYS), int(CatalogSql::KEPT_KEYS) + 1, 200})
            QTest::addRow("%d keys", count) << count;
    }
    void keyListsOfEveryLengthFindTheirRows()
    {
        QFETCH(int, count);
        TestEnv env;
        QVERIFY(
            CatalogSql::execute(QStringLiteral("CREATE TABLE keys_t(id INTEGER PRIMARY KEY, k TEXT, v TEXT)")) >= 0);
        DbTransaction tx;
        // Keys k0 .. k249, each twice; a list asks the first ones, one of them twice, and one not stored.
        for (int i = 0; i < 500; ++i)
            QVERIFY(CatalogSql::insert("keys_t", {{"k", QStringLiteral("k%1").arg(i % 250)}, {"v", QString::number(i)}})
                > 0);
        QStringList asked;
        for (int i = 0; i < count - 1; ++i)
            asked << QStringLiteral("k%1").arg(i);
        asked << QStringLiteral("absent");
        if (count > 1)
            asked << asked.first();
        const QHash<QString, QList<QVariantMap>> groups = CatalogSql::selectIn("keys_t", "k", asked);
        QCOMPARE(groups.size(), qsizetype(count - 1));
        for (const QString &k : std::as_const(asked))
            QCOMPARE(groups.value(k),
                CatalogSql::select(QStringLiteral("SELECT * FROM keys_t WHERE k = ? ORDER BY id"), {k}));
        QVERIFY(tx.commit());
    }
};

TAVIKORN_TEST_MAIN(TestDatabase)
#include "tst_database.moc"
