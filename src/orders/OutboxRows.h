#pragma once

#include <QString>
#include <QStringList>

// The send-status column of a table of stored orders (the counter outbox, the table orders):
// the writes that the upload and the on-demand posts make to it.
struct OutboxRows {
    const char *table;
    const char *column;

    // Moves the row to "queue" only from one of the given states; true when this call moved it,
    // so two callers can never both post the same row.
    [[nodiscard]] bool claim(const QString &id, const QStringList &from) const;
    // False when the write failed: the row keeps its old state.
    [[nodiscard]] bool setStatus(const QString &id, const QString &status) const;
    // Every "queue" row back to "no", except those whose post is still under way.
    void resetQueued(const QStringList &inFlight) const;
};
