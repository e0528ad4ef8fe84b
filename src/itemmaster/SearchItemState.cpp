/*
 * Runs the numbered item search and drops outdated replies.
 */
#include "itemmaster/SearchItemState.h"

#include "itemmaster/cuisineDishAPI.h"

#include <QPointer>

QCoro::Task<void> SearchItemState::filterDish(QString text)
{
    QPointer<SearchItemState> self(this);
    // Counted even for short texts: if request 4 is waiting and the text shrinks to two
    // characters, m_latest becomes 5 and reply 4 is dropped.
    const int request = ++m_latest;
    m_results = Json::array();
    emit changed();
    if (text.size() < MIN_LENGTH)
        co_return;
    ++m_pending;
    Json reply = co_await cuisineDishAPI::searchItem(text);
    if (!self)
        co_return;
    --m_pending;
    if (request != m_latest || !reply.is_array()) {
        emit settledReply();
        co_return;
    }
    m_results = std::move(reply);
    emit changed();
    emit settledReply();
}
