/*
 * Stores orders in a database, harms its file in a chosen way, and compares what DbHealth::check
 * reports and saves with what was stored. Each check gets the file path and a fixed time, and its
 * Report carries the verdict, the counts and the name of the copy. The connection is reset before
 * the file is damaged or locked, so that the test works on the file itself. The last test fills a
 * Report by hand and looks only at the text made from it.
 */
#include "DbDamage.h"
#include "DbFileProbe.h"
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "core/AppPaths.h"
#include "core/DbHealth.h"
#include "core/DbSchema.h"
#include "core/Json.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

using DbDamage::Damage;

constexpr int kWaitingCounter = DbDamage::WAITING_COUNTER;
constexpr int kWaitingTable = DbDamage::WAITING_TABLE;

// Passed to every check so that the copy's name is known beforehand: 14 March 2026, 09:30:05 gives
// the ending -20260314-093005.json.
const QDateTime kNow(QDate(2026, 3, 14), QTime(9, 30, 5));

// Gives bare file names without the folder, so a full path has to be cut to its fileName() before
// it is compared.
QStringList copies(const QString &dir)
{
    return QDir(dir).entryList({QStringLiteral("Dbrestaurant-waiting-orders-*")}, QDir::Files);
}

} // namespace

// QtTest runs the private slots; one ending in _data supplies the rows for the slot of the same
// name.
class TestDbHealth : public QObject
{
    Q_OBJECT
private slots:
    // The check of a file as the terminal left it, then damaged: whether it is called damaged, and
    // that every waiting order is either in the copy or counted as not read, the file untouched.
    void damagedFile_data()
    {
        // QFETCH looks a column up by name and type, so a change here must be made in
        // damagedFile() too.
        QTest::addColumn<Damage>("kind");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("someLost");
        QTest::newRow("healthy") << Damage::None << false << false;
        QTest::newRow("order table's root page") << Damage::OrderRoot << true << true;
        QTest::newRow("a page of waiting orders") << Damage::OrderPage << true << true;
        QTest::newRow("truncated") << Damage::Truncated << true << true;
    }

    void damagedFile()
    {
        QFETCH(Damage, kind);
        QFETCH(bool, damaged);
        QFETCH(bool, someLost);
        TestEnv env;
        QVERIFY(DbDamage::storeOrders());
        DBCuisine::resetConnection(); // the journal folded in: the pages are in the file
        const QString path = DbFileProbe::path();
        QVERIFY(DbDamage::apply(kind, path));
        const QByteArray before = DbDamage::readAll(path);

        const DbHealth::Report r = DbHealth::check(path, false, kNow);
        QCOMPARE(r.damaged, damaged);
        QCOMPARE(DbDamage::readAll(path), before);
        // Comparing the main file alone would miss pages written to the journal beside it, so that
        // must be absent or empty.
        QVERIFY(
            !QFileInfo::exists(path + QStringLiteral("-wal")) || QFileInfo(path + QStringLiteral("-wal")).size() == 0);
        if (!damaged) {
            QVERIFY2(r.finding.isEmpty(), qPrintable(r.finding));
            QVERIFY(copies(env.dir()).isEmpty());
            return;
        }
        QVERIFY(!r.finding.isEmpty());
        // Not zero rather than above zero: a negative unread means the number lost is itself
        // unknown.
        if (someLost)
            QVERIFY2(r.unread != 0, qPrintable(r.finding));
        // With a known count no order may vanish silently: had 21 been waiting, 12 saved would
        // require 9 unread.
        if (r.unread >= 0)
            QCOMPARE(r.saved + r.unread, kWaitingCounter + kWaitingTable);
        if (r.saved == 0) {
            QVERIFY(r.savedFile.isEmpty());
            return;
        }
        // The copy: beside the file, for its owner only, holding waiting orders and no sent one.
        QCOMPARE(copies(env.dir()), QStringList {QFileInfo(r.savedFile).fileName()});
        QVERIFY(r.savedFile.endsWith(QStringLiteral("-20260314-093005.json")));
        // The mask leaves only the read bits of group and others, and the result must be empty.
        QCOMPARE(QFile::permissions(r.savedFile) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
            QFileDevice::Permissions());
        const std::optional<Json> copy = JsonText::parse(DbDamage::readAll(r.savedFile));
        QVERIFY(copy && copy->is_object());
        int listed = 0;
        for (const Json &row : (*copy)["counter_orders"]) {
            QCOMPARE(JsonText::text(row["issend"]), QString("no"));
            // The order is JSON kept as text inside the row, so it takes a second parse.
            const std::optional<Json> order = JsonText::parse(JsonText::text(row["orderdata"]));
            QVERIFY(order);
            const int id = JsonText::text(row["id"]).toInt();
            // The number ties the content to its row: id 7 must hold order N7.
            QCOMPARE(JsonText::text((*order)["order_no"]), QStringLiteral("N%1").arg(id));
            QVERIFY(id <= kWaitingCounter);
            ++listed;
        }
        for (const Json &row : (*copy)["table_orders"]) {
            QCOMPARE(row["lines"].size(), size_t(2));
            ++listed;
        }
        // saved is one total over counter and table orders, so both loops add to the same counter.
        QCOMPARE(listed, r.saved);
    }

    // A file another program holds locked is no damaged file: the terminal must not stop selling
    // for it (its writes report the lock themselves).
    void lockedFileIsNotDamaged()
    {
        TestEnv env;
        QVERIFY(DbDamage::storeOrders());
        DBCuisine::resetConnection();
        const QString path = DbFileProbe::path();
        {
            // The inner block ends the life of the query and the connection object before
            // removeDatabase, which otherwise warns that the connection is still in use.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-program"));
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QSqlQuery q(other);
            // In WAL mode BEGIN EXCLUSIVE alone still lets others read; this mode, set before the
            // first access, shuts readers out as well.
            QVERIFY(q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")));
            QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            // A pending change makes this a real writer; the ROLLBACK below takes it back.
            QVERIFY(q.exec(QStringLiteral("DELETE FROM tblorder WHERE id = 1")));

            const DbHealth::Report r = DbHealth::check(path, false, kNow);
            QVERIFY2(!r.damaged, qPrintable(r.finding));
            QVERIFY(copies(env.dir()).isEmpty());
            QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other-program"));
    }

    // The cashier's words: what happened and what to do, where the orders went, what was lost.
    void messageSaysWhatToDoAndWhereTheOrdersAre_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("unread");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("all copied") << 20 << 0 << QStringList {"call support", "20 orders", "/data/copy.json"};
        QTest::newRow("some lost") << 12 << 9 << QStringList {"12 orders", "9 orders not yet sent could not be read"};
        // Here -1 stands for an unknown count, so the text must say so instead of naming a number.
        QTest::newRow("nothing listed") << 0 << -1 << QStringList {"Which orders were not yet sent could not be read"};
    }

    void messageSaysWhatToDoAndWhereTheOrdersAre()
    {
        QFETCH(int, saved);
        QFETCH(int, unread);
        QFETCH(QStringList, parts);
        TestEnv env;
        DbHealth::Report r;
        r.damaged = true;
        r.saved = saved;
        r.unread = unread;
        // Mirrors what check returns: a file name only when something was saved.
        r.savedFile = saved > 0 ? QStringLiteral("/data/copy.json") : QString();
        const QString text = DbHealth::message(r);
        for (const QString &part : parts)
            QVERIFY2(text.contains(part), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("data folder exists")));
        // A double brace in the text would be a placeholder left unfilled.
        QVERIFY(!text.contains(QStringLiteral("{{")));
    }
};

// Q_OBJECT in a .cpp file needs the .moc included below, after the class, or its meta-object is
// missing at link time.
TAVIKORN_TEST_MAIN(TestDbHealth)
#include "tst_dbhealth.moc"
