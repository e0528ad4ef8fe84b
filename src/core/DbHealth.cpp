#include "core/DbHealth.h"

#include "core/AppLocalizations.h"
#include "core/DbReadConnection.h"
#include "core/DbSchema.h"
#include "core/Json.h"
#include "platform/WorkerThread.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace DbHealth {

namespace {

// The stores whose rows wait for the upload: the table, its send-state column, and the table of
// its lines with the column naming the order (none for the counter outbox, whose lines are in the
// stored order).
struct WaitingStore {
    const char *key;
    const DbSchema::TableDef &table;
    const char *sendColumn;
    const DbSchema::TableDef *lines;
    const char *linesOrderColumn;
};

const WaitingStore kCounterOrders {"counter_orders", DbSchema::Order, "issend", nullptr, nullptr};
const WaitingStore kTableOrders {
    "table_orders", DbSchema::OfflineOrder, "send_status", &DbSchema::OfflineOrderDetail, "order_id"};

constexpr const char *kSent = "yes";
// Ids probed one by one when the file no longer lists the waiting rows: enough for years of orders.
constexpr qint64 kMaxProbes = 2000000;

Json valueJson(const QVariant &v)
{
    if (v.isNull())
        return Json();
    return JsonText::toStd(v.toString());
}

Json rowJson(const QSqlQuery &q)
{
    Json row = Json::object();
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        row[JsonText::toStd(rec.fieldName(i))] = valueJson(q.value(i));
    return row;
}

// The rows of a select, or none when the file did not give all of them.
std::optional<Json> rows(QSqlDatabase db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return std::nullopt;
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return std::nullopt;
    Json out = Json::array();
    while (q.next())
        out.push_back(rowJson(q));
    if (q.lastError().isValid())
        return std::nullopt;
    return out;
}

// The ids of the rows not yet sent, as the send-state index lists them (it is read even when the
// table's own pages are damaged); none when it cannot be read.
std::optional<QList<qint64>> waitingIds(QSqlDatabase db, const WaitingStore &store)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT id FROM %1 WHERE %2 IS NOT ?")
                  .arg(QLatin1String(store.table.name), QLatin1String(store.sendColumn)));
    q.addBindValue(QLatin1String(kSent));
    if (!q.exec())
        return std::nullopt;
    QList<qint64> ids;
    while (q.next())
        ids << q.value(0).toLongLong();
    if (q.lastError().isValid())
        return std::nullopt;
    return ids;
}

// The highest id the table ever gave, for probing row by row; 0 when not even that is known.
qint64 highestId(QSqlDatabase db, const WaitingStore &store)
{
    for (const QString &sql : {QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"),
             QStringLiteral("SELECT max(id) FROM %1").arg(QLatin1String(store.table.name))}) {
        QSqlQuery q(db);
        q.prepare(sql);
        if (sql.contains(u'?'))
            q.addBindValue(QLatin1String(store.table.name));
        if (q.exec() && q.next() && q.value(0).toLongLong() > 0)
            return q.value(0).toLongLong();
    }
    return 0;
}

struct Copied {
    Json rows = Json::array();
    int saved = 0;
    int unread = 0;
    bool listed = true;
};

// One row by its id, with its lines; false when the file did not give it whole. `probed`: the id
// is only a guess, so a missing row is a gap and a sent one is skipped; an id the index listed but
// the table no longer finds (a damaged page mostly reads as no row) is lost.
bool copyRow(QSqlDatabase db, const WaitingStore &store, qint64 id, bool probed, Copied &out)
{
    const std::optional<Json> found
        = rows(db, QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(QLatin1String(store.table.name)), {id});
    if (!found)
        return false;
    if (found->empty())
        return probed;
    Json row = found->front();
    const Json &state = row[store.sendColumn];
    if (probed && state.is_string() && state.get<std::string>() == kSent)
        return true;
    bool whole = true;
    if (store.lines) {
        const std::optional<Json> lines = rows(db,
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                .arg(QLatin1String(store.lines->name), QLatin1String(store.linesOrderColumn)),
            {QString::number(id)});
        row["lines"] = lines.value_or(Json());
        whole = lines.has_value();
    }
    out.rows.push_back(std::move(row));
    if (whole)
        ++out.saved;
    return whole;
}

Copied copyWaiting(QSqlDatabase db, const WaitingStore &store)
{
    Copied out;
    if (const std::optional<QList<qint64>> ids = waitingIds(db, store)) {
        for (qint64 id : *ids)
            if (!copyRow(db, store, id, false, out))
                ++out.unread;
        return out;
    }
    // The index is gone too: every id the table may hold, each asked on its own, so one damaged
    // page costs only its own rows. What was waiting among the lost ones is not known.
    const qint64 highest = qMin(highestId(db, store), kMaxProbes);
    out.listed = highest > 0;
    for (qint64 id = 1; id <= highest; ++id)
        if (!copyRow(db, store, id, true, out))
            out.listed = false;
    return out;
}

// Next to the file, for its owner only (it holds customers' names and phones); never over an
// earlier copy.
QString writeCopy(const QString &dbPath, const QDateTime &now, const Json &content)
{
    const QFileInfo db(dbPath);
    const QString stem = db.fileName() + QStringLiteral("-waiting-orders-") + now.toString(u"yyyyMMdd-HHmmss");
    const QByteArray bytes = QByteArray::fromStdString(content.dump(2));
    for (int n = 0; n < 100; ++n) {
        const QString path
            = db.dir().filePath(stem + (n ? QStringLiteral("-%1").arg(n) : QString()) + QStringLiteral(".json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            continue;
        if (file.write(bytes) == bytes.size() && file.flush())
            return path;
        file.remove();
        return QString();
    }
    return QString();
}

void copyOut(QSqlDatabase db, const QString &path, const QDateTime &now, Report &r)
{
    Json content = Json::object();
    content["database"] = JsonText::toStd(QFileInfo(path).fileName());
    content["copied_at"] = JsonText::toStd(now.toString(u"yyyy-MM-dd HH:mm:ss"));
    bool listed = true;
    for (const WaitingStore *store : {&kCounterOrders, &kTableOrders}) {
        Copied c = copyWaiting(db, *store);
        r.saved += c.saved;
        r.unread += c.unread;
        listed = listed && c.listed;
        content[store->key] = std::move(c.rows);
    }
    if (!listed)
        r.unread = -1;
    if (r.saved > 0 || !content[kCounterOrders.key].empty() || !content[kTableOrders.key].empty())
        r.savedFile = writeCopy(path, now, content);
    if (r.savedFile.isEmpty())
        r.saved = 0;
}

// SQLite's quick check: every page's structure, without the slower comparison of indexes to rows.
void quickCheck(QSqlDatabase db, Report &r)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QStringList found;
    if (q.exec(QStringLiteral("PRAGMA quick_check(5)")))
        while (q.next())
            found << q.value(0).toString();
    const QSqlError error = q.lastError();
    if (error.isValid()) {
        // A locked or busy file is no damaged one: the sale path reports what it cannot write.
        r.damaged = isDamageCode(error.nativeErrorCode());
        r.finding = error.text();
        return;
    }
    r.damaged = found != QStringList {QStringLiteral("ok")};
    if (r.damaged)
        r.finding = found.join(u"; ");
}

} // namespace

bool isDamageCode(const QString &nativeCode)
{
    bool number = false;
    const int code = nativeCode.toInt(&number) & 0xff;
    // SQLITE_CORRUPT and SQLITE_NOTADB.
    return number && (code == 11 || code == 26);
}

Report check(const QString &path, bool knownDamaged, const QDateTime &now)
{
    Report r;
    r.damaged = knownDamaged;
    const DbReadConnection connection(path);
    if (!connection.isOpen()) {
        r.finding = connection.error();
        r.unread = knownDamaged ? -1 : 0;
        return r;
    }
    if (knownDamaged)
        r.finding = QStringLiteral("the file could not be opened as a database");
    else
        quickCheck(connection.database(), r);
    if (r.damaged)
        copyOut(connection.database(), path, now, r);
    return r;
}

QFuture<Report> start(const QString &path, bool knownDamaged, const QDateTime &now)
{
    return WorkerThread::start([path, knownDamaged, now] { return check(path, knownDamaged, now); });
}

QString message(const Report &report)
{
    QStringList parts {tr_("db_damaged")};
    if (report.saved > 0)
        parts << tr_("db_damaged_saved")
                     .replace(QLatin1String("{{count}}"), QString::number(report.saved))
                     .replace(QLatin1String("{{file}}"), QDir::toNativeSeparators(report.savedFile));
    if (report.unread < 0)
        parts << tr_("db_damaged_unlisted");
    else if (report.unread > 0)
        parts << tr_("db_damaged_unread").replace(QLatin1String("{{count}}"), QString::number(report.unread));
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace DbHealth
