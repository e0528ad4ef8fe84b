#include "core/DbConnection.h"

#include "core/AppPaths.h"
#include "core/DbSchema.h"
#include "core/DbTransaction.h"
#include "platform/Clock.h"
#include "platform/FileSync.h"
#include "platform/Platform.h"
#include "platform/WorkerThread.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPromise>
#include <QSqlError>
#include <map>

namespace {

const QString kConnection = QStringLiteral("tavikorn");
const QString kHold = QStringLiteral("tavikorn-hold");

bool s_open = false;
quint64 s_generation = 0;
bool s_damaged = false;
QString s_lastError;
// A future is valid only once its worker has begun: whether the check was started is kept apart.
bool s_checkStarted = false;
QFuture<DbHealth::Report> s_check;

// The log's flushes: whether one runs, the one that waits for it, the flush in use.
bool s_flushRunning = false;
std::shared_ptr<QPromise<bool>> s_nextFlush;
DbConnection::LogFlush s_logFlush;

// Calls `then` with the future's result on the event loop, through a watcher of the application's
// own: an application that goes first takes it along, and nothing is called.
template <typename T, typename Then> void whenDone(const QFuture<T> &future, Then then)
{
    auto *watcher = new QFutureWatcher<T>(QCoreApplication::instance());
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, then = std::move(then)] {
        watcher->deleteLater();
        then(watcher->future());
    });
    watcher->setFuture(future);
}

void startFlush(const std::shared_ptr<QPromise<bool>> &promise);

void flushEnded(const std::shared_ptr<QPromise<bool>> &promise, bool ok)
{
    if (!ok)
        qWarning() << "the database log could not be brought to the disk";
    promise->addResult(ok);
    promise->finish();
    s_flushRunning = false;
    if (std::shared_ptr<QPromise<bool>> next = std::exchange(s_nextFlush, nullptr))
        startFlush(next);
}

void startFlush(const std::shared_ptr<QPromise<bool>> &promise)
{
    s_flushRunning = true;
    promise->start();
    const QString path = DbConnection::filePath() + QStringLiteral("-wal");
    if (s_logFlush) {
        whenDone(s_logFlush(path), [promise](const QFuture<bool> &done) {
            flushEnded(promise, !done.isCanceled() && done.resultCount() > 0 && done.result());
        });
        return;
    }
    const QFuture<WorkerThread::Outcome> synced = WorkerThread::start([path] {
        QString error;
        const bool ok = FileSync::sync(path, error);
        return WorkerThread::Outcome {ok, ok ? QStringList() : QStringList {error}};
    });
    whenDone(synced, [promise](const QFuture<WorkerThread::Outcome> &done) {
        flushEnded(promise, !done.isCanceled() && done.resultCount() > 0 && WorkerThread::reported(done.result()));
    });
}

// The kept statements by their text; nodes stay put, so the pointers handed out stay valid.
std::map<QString, QSqlQuery> &keptStatements()
{
    static std::map<QString, QSqlQuery> kept;
    return kept;
}

// The file holds the settings, the staff's PIN hashes and every order: for its owner only. SQLite
// gives the journals the mode of the database file, so a new file is made owner-only before it is
// opened, and an older one (with journals left from its last run) loses every other reader's rights.
bool keepOwnerOnly(const QString &path, QString &error)
{
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            error = QStringLiteral("%1: %2").arg(path, file.errorString());
            return false;
        }
    }
    for (const QString &file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
        if (!QFileInfo::exists(file))
            continue;
        // Only the other users' rights go: a file its owner cannot write stays so.
        const QFileDevice::Permissions now = QFile::permissions(file);
        if ((now & others) && !QFile::setPermissions(file, now & ~others))
            qWarning().noquote() << "other users keep their rights to" << file;
    }
    return true;
}

} // namespace

QSqlDatabase DbConnection::database()
{
    if (s_open)
        return QSqlDatabase::database(kConnection, false);
    // Opened again and again, a damaged file would have its journal folded into it each time.
    if (s_damaged)
        return QSqlDatabase();
    QString error;
    if (open(error)) {
        s_open = true;
        ++s_generation;
        s_lastError.clear();
        return QSqlDatabase::database(kConnection, false);
    }
    s_lastError = error;
    qWarning().noquote() << "local database could not be opened:" << error;
    return QSqlDatabase();
}

bool DbConnection::isOpen()
{
    return s_open;
}

QString DbConnection::lastError()
{
    return s_lastError;
}

quint64 DbConnection::generation()
{
    return s_generation;
}

bool DbConnection::damaged()
{
    return s_damaged;
}

QFuture<DbHealth::Report> DbConnection::startupCheck()
{
    if (!s_checkStarted && (s_open || s_damaged)) {
        s_checkStarted = true;
        s_check = DbHealth::start(filePath(), s_damaged, Platform::clock().now());
    }
    return s_check;
}

void DbConnection::keepDamaged()
{
    s_damaged = true;
    if (!s_open)
        return;
    const QString path = filePath();
    keptStatements().clear();
    DbTransaction::connectionClosed();
    {
        // Held open while the shared connection closes, so that the close finds another reader and
        // does not fold the journal into the damaged file.
        QSqlDatabase hold = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kHold);
        hold.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        hold.setDatabaseName(path);
        if (hold.open())
            QSqlQuery(hold).exec(QStringLiteral("PRAGMA schema_version"));
        QSqlDatabase::database(kConnection, false).close();
        QSqlDatabase::removeDatabase(kConnection);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(path);
        s_open = db.open();
        if (s_open)
            QSqlQuery(db).exec(QStringLiteral("PRAGMA schema_version"));
        else
            QSqlDatabase::removeDatabase(kConnection);
        hold.close();
    }
    QSqlDatabase::removeDatabase(kHold);
    qWarning().noquote() << "local database damaged; opened read-only:" << path;
}

QFuture<bool> DbConnection::flushLog()
{
    if (s_flushRunning) {
        // The running flush may have started before the caller's commit: the next one covers it.
        if (!s_nextFlush)
            s_nextFlush = std::make_shared<QPromise<bool>>();
        return s_nextFlush->future();
    }
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> future = promise->future();
    startFlush(promise);
    return future;
}

void DbConnection::setLogFlush(LogFlush flush)
{
    s_logFlush = std::move(flush);
}

void DbConnection::resetConnection()
{
    s_logFlush = nullptr;
    s_damaged = false;
    s_checkStarted = false;
    s_check = {};
    if (!s_open)
        return;
    s_open = false;
    // A statement left on the connection would keep it in use past its removal.
    keptStatements().clear();
    QSqlDatabase::database(kConnection, false).close();
    QSqlDatabase::removeDatabase(kConnection);
    DbTransaction::connectionClosed();
}

QSqlQuery *DbConnection::prepared(const QString &sql)
{
    auto &kept = keptStatements();
    if (auto it = kept.find(sql); it != kept.end())
        return &it->second;
    QSqlDatabase db = database();
    if (!db.isOpen())
        return nullptr;
    QSqlQuery q(db);
    // Rows are read once, in order: none are kept in the query.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        qWarning().noquote() << "statement not prepared:" << sql << q.lastError().text();
        return nullptr;
    }
    return &kept.emplace(sql, std::move(q)).first->second;
}

QString DbConnection::filePath()
{
    return QDir(AppPaths::dataDir()).filePath(QString::fromLatin1(FILE_NAME));
}

bool DbConnection::open(QString &error)
{
    const QString dir = AppPaths::dataDir();
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        error = QStringLiteral("the data folder %1 is missing and cannot be created").arg(dir);
        return false;
    }
    const QString path = filePath();
    if (!keepOwnerOnly(path, error))
        return false;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(path);
        QString code;
        if (!db.open()) {
            error = QStringLiteral("%1: %2").arg(path, db.lastError().text());
            code = db.lastError().nativeErrorCode();
        } else if (!DbSchema::prepare(db, error, &code)) {
            error = QStringLiteral("%1: %2").arg(path, error);
        } else {
            ok = true;
        }
        // A truncated or overwritten file: not a missing folder, and not to be tried again.
        s_damaged = !ok && DbHealth::isDamageCode(code);
        if (!ok)
            db.close();
    }
    if (!ok)
        QSqlDatabase::removeDatabase(kConnection);
    return ok;
}
