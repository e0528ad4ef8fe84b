#pragma once

#include <QDateTime>
#include <QFuture>
#include <QString>

// The start-up look at the local database file, made on a read-only connection of its own, so that
// it can run off the event loop while the splash screen shows and never writes into the file: a
// quick check of every page and, when the file is damaged, a copy of what can still be read of the
// orders not yet on the service, written beside the file, which is left as it was.
namespace DbHealth {

struct Report {
    bool damaged = false;
    // What the check found, for the log; empty when the file is whole.
    QString finding;
    // The waiting orders copied out, and those the file no longer gives (-1: the file does not even
    // say which orders were waiting).
    int saved = 0;
    int unread = 0;
    // The copy; empty when nothing could be read.
    QString savedFile;
};

// The check of the file at `path`, on the calling thread. `knownDamaged`: opening it already found
// it damaged, so only the copy is made. `now` names the copy.
Report check(const QString &path, bool knownDamaged, const QDateTime &now);
// The same on a thread of its own.
QFuture<Report> start(const QString &path, bool knownDamaged, const QDateTime &now);

// True for the database's own codes of a damaged file or of one that is no database (the native
// code of a QSqlError).
bool isDamageCode(const QString &nativeCode);

// What the cashier is told: that nothing can be saved here, what to do, where the orders went.
QString message(const Report &report);

} // namespace DbHealth
