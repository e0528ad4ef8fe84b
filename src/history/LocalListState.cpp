/*
 * Reads pages from the source into the model and keeps the flags by which body() chooses what to
 * show. Page reads go through readPage(), so m_unreadable tells of the latest one.
 */
#include "history/LocalListState.h"

LocalListState::LocalListState(LocalListSource source, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
{ }

std::optional<QList<LocalListRow>> LocalListState::readPage(int page)
{
    m_loading = true;
    std::optional<QList<LocalListRow>> rows = m_source.page(page);
    m_loading = false;
    m_unreadable = !rows;
    return rows;
}

void LocalListState::getData()
{
    m_pending = m_source.pending();
    if (!m_loading && !m_endOfData) {
        // Back from a detail on a later page: every page up to it is read again, so a row that
        // changed shows its new state and none is listed twice.
        QList<LocalListRow> rows;
        // With m_page at 3, pages 1 to 3 are read and joined.
        for (int p = 1; p <= m_page; ++p) {
            std::optional<QList<LocalListRow>> more = readPage(p);
            if (!more)
                break;
            if (more->isEmpty()) {
                m_endOfData = true;
                break;
            }
            rows.append(std::move(*more));
        }
        // After a failure the pages gathered so far are dropped and the model keeps its old rows.
        if (!m_unreadable)
            m_model.setRows(std::move(rows));
        m_loaded = true;
    }
    emit changed();
}

void LocalListState::refresh()
{
    if (m_loading)
        return;
    m_endOfData = false;
    m_page = 1;
    // Emptied first, so a failed read leaves no rows and body() gives Unreadable.
    m_model.clear();
    std::optional<QList<LocalListRow>> rows = readPage(1);
    m_endOfData = rows && rows->isEmpty();
    if (rows)
        m_model.setRows(std::move(*rows));
    m_loaded = true;
    emit changed();
}

void LocalListState::loadMore()
{
    if (m_loading || m_endOfData)
        return;
    ++m_page;
    std::optional<QList<LocalListRow>> rows = readPage(m_page);
    if (!rows)
        --m_page; // asked again at the next end of the list
    else if (rows->isEmpty())
        m_endOfData = true;
    else
        m_model.append(std::move(*rows));
    emit changed();
}

void LocalListState::setSearchText(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    m_model.setSearch(text);
    emit changed();
}

LocalListState::Body LocalListState::body() const
{
    if (!m_loaded)
        return Body::Busy;
    // A failed read takes over the body only when no row is loaded. The total ignores the search,
    // so a search without matches still gives List.
    if (m_unreadable && m_model.total() == 0)
        return Body::Unreadable;
    return m_model.total() == 0 ? Body::NoData : Body::List;
}
