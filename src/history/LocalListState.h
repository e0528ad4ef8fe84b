#pragma once

#include "history/LocalListModel.h"
#include "history/LocalListSource.h"

#include <QObject>
#include <QString>
#include <optional>

// A list of orders kept on the terminal, read a page at a time, newest first. The end of the data
// is found only by a page that comes back empty; a refresh starts again at page 1. The search only
// hides loaded rows.
class LocalListState : public QObject
{
    Q_OBJECT
public:
    // Unreadable: the orders could not be read; the rows read before stay.
    enum class Body { Busy, NoData, List, Unreadable };

    explicit LocalListState(LocalListSource source, QObject *parent = nullptr);

    // Reads the header count and the pages up to the current one, replacing the rows; at the end
    // of the data only the count (the rows wait for the next refresh).
    void getData();
    // Pull down: page 1 again, load-more back on.
    void refresh();
    // The list's end: the next page, unless loading or at the end of the data.
    void loadMore();
    void setSearchText(const QString &text);

    Body body() const;
    // -1 when the orders waiting to be sent could not be read.
    int pendingCount() const { return m_pending; }
    // The last read of a page failed.
    bool unreadable() const { return m_unreadable; }
    int page() const { return m_page; }
    bool loading() const { return m_loading; }
    bool endOfData() const { return m_endOfData; }
    const QString &searchText() const { return m_search; }
    const LocalListModel &model() const { return m_model; }
    LocalListModel &model() { return m_model; }

signals:
    void changed();

private:
    // None when the page could not be read.
    std::optional<QList<LocalListRow>> readPage(int page);

    LocalListSource m_source;
    LocalListModel m_model;
    int m_pending = 0;
    int m_page = 1;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_endOfData = false;
    bool m_unreadable = false;
    QString m_search;
};
