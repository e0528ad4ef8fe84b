#include "history/OrderSearchModel.h"

#include <algorithm>
#include <numeric>

namespace {

// Ends each text: a search typed or scanned holds no NUL.
constexpr QChar END = u'\0';

} // namespace

void OrderSearchKeys::clear()
{
    m_text.clear();
    m_starts.clear();
    m_tokens.clear();
}

void OrderSearchKeys::reserve(qsizetype rows, qsizetype characters)
{
    m_starts.reserve(rows);
    m_tokens.reserve(rows);
    m_text.reserve(characters);
}

void OrderSearchKeys::add(QStringView number, QStringView token)
{
    m_starts.append(m_text.size());
    m_text.append(number);
    m_text.append(END);
    m_tokens.append(m_text.size());
    m_text.append(token);
    m_text.append(END);
}

QList<int> OrderSearchKeys::matching(const QString &text) const
{
    QList<int> out;
    if (text.isEmpty()) {
        out.resize(m_starts.size());
        std::iota(out.begin(), out.end(), 0);
        return out;
    }
    const auto rowAt = [this](qsizetype at) {
        return int(std::upper_bound(m_starts.cbegin(), m_starts.cend(), at) - m_starts.cbegin()) - 1;
    };
    if (text.contains(END)) {
        // What no text holds: every row's texts are looked at alone.
        const QStringView all(m_text);
        for (int row = 0; row < m_starts.size(); ++row) {
            const qsizetype end = row + 1 < m_starts.size() ? m_starts[row + 1] : m_text.size();
            if (all.sliced(m_starts[row], m_tokens[row] - 1 - m_starts[row]).contains(text)
                || all.sliced(m_tokens[row], end - 1 - m_tokens[row]).contains(text))
                out.append(row);
        }
        return out;
    }
    // One pass: after a row's first match, the search goes on from the next row.
    qsizetype at = 0;
    while ((at = m_text.indexOf(text, at)) >= 0) {
        const int row = rowAt(at);
        out.append(row);
        if (row + 1 >= m_starts.size())
            break;
        at = m_starts[row + 1];
    }
    return out;
}

void OrderSearchModel::setSearch(const QString &text)
{
    if (text == m_search)
        return;
    beginResetModel();
    m_search = text;
    refilter();
    endResetModel();
}
