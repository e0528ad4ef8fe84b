#pragma once

#include "core/DayRange.h"
#include "core/Json.h"
#include "core/LatestLoad.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <optional>

// The cancelled kitchen-ticket lines of a date range as the service reports them, read only. The
// dates change without a load; a search loads the range as it stands, a start after the end too.
class CancelKOTState : public QObject, public DayRange
{
    Q_OBJECT
public:
    // In the order of the pages of ReplyPages, then the screen's own.
    enum class Body { Busy, NoNetwork, Failed, List };

    // One row: quantity " X " dish on the leading side, the order number on the other.
    struct Entry {
        QString dish;
        QString orderNo;
    };

    explicit CancelKOTState(QObject *parent = nullptr);

    // The first load, the search and the retry.
    void search();

    Body body() const;
    const QList<Entry> &entries() const { return m_entries; }
    // Counts every change of the entries.
    int entriesVersion() const { return m_entriesVersion; }
    int pendingReplies() const { return m_pending; }

    static Entry entryOf(const Json &element);

signals:
    void changed();

private:
    QCoro::Task<void> getData();

    std::optional<Json> m_reply;
    QList<Entry> m_entries;
    int m_entriesVersion = 0;
    LatestLoad m_load;
    int m_pending = 0;
};
