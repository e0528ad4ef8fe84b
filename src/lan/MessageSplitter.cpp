#include "lan/MessageSplitter.h"

#include "lan/LanProtocol.h"

#include <QByteArrayView>
#include <algorithm>
#include <cstring>

namespace {

// Every plain message that has a fixed text. None is the start of another.
const QList<QByteArray> &splitterPlainNames()
{
    static const QList<QByteArray> names = [] {
        QList<QByteArray> all;
        for (const QString &name : LanProtocol::plainRequests())
            all << name.toLatin1();
        all << QByteArray(LanProtocol::MergeTablesRequest.data(), LanProtocol::MergeTablesRequest.size())
            << QByteArray(LanProtocol::Exit.data(), LanProtocol::Exit.size())
            << QByteArray(LanProtocol::KitchenAlert.data(), LanProtocol::KitchenAlert.size());
        return all;
    }();
    return names;
}

const QByteArray &splitterJoinPrefix()
{
    static const QByteArray prefix(LanProtocol::joinPrefix.data(), LanProtocol::joinPrefix.size());
    return prefix;
}

const QByteArray &splitterJoined()
{
    static const QByteArray joined(LanProtocol::JoinedSuffix.data(), LanProtocol::JoinedSuffix.size());
    return joined;
}

// The first bytes at which something may end or start inside text of no known kind.
const QByteArray &splitterUnknownStops()
{
    static const QByteArray stops = [] {
        QByteArray s = "{";
        s += splitterJoined().front();
        s += splitterJoinPrefix().front();
        for (const QByteArray &name : splitterPlainNames())
            if (!s.contains(name.front()))
                s += name.front();
        return s;
    }();
    return stops;
}

enum class SplitterMatch { No, Whole, Tail };

// Whether `word` stands at `at`, or the buffer ends inside it.
SplitterMatch splitterMatchAt(const QByteArray &buffer, qsizetype at, const QByteArray &word)
{
    const qsizetype rest = buffer.size() - at;
    const qsizetype n = std::min(rest, word.size());
    if (std::memcmp(buffer.constData() + at, word.constData(), size_t(n)) != 0)
        return SplitterMatch::No;
    return rest >= word.size() ? SplitterMatch::Whole : SplitterMatch::Tail;
}

// Whether the chunk opens with a plain request standing alone (the chunk ends, or a message opens,
// behind it) or with a join text: how a device writes its next message after one it cut short.
// Inside an object such a name would run on into the text around it.
bool splitterOpensWithMessage(const QByteArray &chunk)
{
    if (splitterMatchAt(chunk, 0, splitterJoinPrefix()) == SplitterMatch::Whole)
        return true;
    const auto opensAt = [&chunk](qsizetype at) {
        if (at >= chunk.size() || chunk.at(at) == '{')
            return true;
        if (splitterMatchAt(chunk, at, splitterJoinPrefix()) != SplitterMatch::No)
            return true;
        return std::any_of(splitterPlainNames().begin(), splitterPlainNames().end(),
            [&](const QByteArray &name) { return splitterMatchAt(chunk, at, name) != SplitterMatch::No; });
    };
    const QByteArrayView merge(LanProtocol::MergeTablesRequest.data(), LanProtocol::MergeTablesRequest.size());
    for (const QByteArray &name : splitterPlainNames()) {
        if (splitterMatchAt(chunk, 0, name) != SplitterMatch::Whole)
            continue;
        qsizetype end = name.size();
        if (name == merge)
            while (end < chunk.size() && chunk.at(end) >= '0' && chunk.at(end) <= '9')
                ++end;
        return opensAt(end);
    }
    return false;
}

} // namespace

MessageSplitter::MessageSplitter(qsizetype bound, JoinText joins)
    : m_bound(bound)
    , m_joins(joins)
{ }

QByteArray MessageSplitter::takeJoin()
{
    if (!m_joinHeld)
        return {};
    // A kept join text is all that waits: it runs to the end of what has come.
    QByteArray join;
    join.swap(m_buffer);
    beginAt(0);
    m_joinHeld = false;
    return join;
}

QList<QByteArray> MessageSplitter::feed(const QByteArray &chunk)
{
    QList<QByteArray> out;
    if (m_overflowed || chunk.isEmpty())
        return out;
    // An object still open when the device's next message arrives on its own was cut short.
    if (!m_buffer.isEmpty() && m_buffer.front() == '{' && splitterOpensWithMessage(chunk)) {
        m_buffer.clear();
        beginAt(0);
    }
    m_buffer += chunk;
    m_joinHeld = false;
    qsizetype start = 0;
    while (start < m_buffer.size()) {
        m_start = start;
        bool wait = false;
        const bool object = m_buffer.at(start) == '{';
        const qsizetype end = object ? objectEnd() : plainEnd(&wait);
        if (object) {
            const qsizetype restart = restartBefore(end < 0 ? m_buffer.size() : end);
            if (restart >= 0) {
                start = restart;
                beginAt(restart);
                continue;
            }
        }
        if (end < 0 || wait)
            break;
        out << m_buffer.mid(start, end - start);
        start = end;
        beginAt(end);
    }
    if (start > 0) {
        m_buffer.remove(0, start);
        m_scanned -= start;
        m_restartScanned = std::max<qsizetype>(0, m_restartScanned - start);
    }
    if (m_buffer.size() > m_bound) {
        m_overflowed = true;
        m_joinHeld = false;
        m_buffer.clear();
        m_buffer.squeeze();
    }
    return out;
}

void MessageSplitter::beginAt(qsizetype at)
{
    m_scanned = at;
    m_restartScanned = at;
    m_depth = 0;
    m_inString = false;
}

qsizetype MessageSplitter::restartBefore(qsizetype limit)
{
    static const QByteArray opening = "{\"key\"";
    const char *d = m_buffer.constData();
    qsizetype from = std::max(m_restartScanned, m_start + 1);
    while (from < limit) {
        const qsizetype at = m_buffer.indexOf(opening, from);
        if (at < 0 || at >= limit)
            break;
        // Inside whole JSON an object stands only after a colon, a comma or a bracket; a quote
        // before it cannot be in a string either, as it would have ended that string.
        qsizetype before = at - 1;
        while (before > m_start && (d[before] == ' ' || d[before] == '\n' || d[before] == '\r' || d[before] == '\t'))
            --before;
        if (d[before] != ':' && d[before] != ',' && d[before] != '[')
            return at;
        from = at + 1;
    }
    // An opening cut by the chunk's end is looked at again with the next chunk.
    m_restartScanned = std::max(m_start + 1, limit - (opening.size() - 1));
    return -1;
}

qsizetype MessageSplitter::objectEnd()
{
    const char *d = m_buffer.constData();
    const qsizetype n = m_buffer.size();
    qsizetype i = std::max(m_scanned, m_start);
    while (i < n) {
        if (m_inString) {
            while (i < n && d[i] != '"')
                ++i;
            if (i >= n)
                break;
            // Escaped when an odd run of backslashes stands before it (the whole message is
            // still in the buffer, so a run that began in an earlier chunk is counted too).
            const qsizetype at = i;
            qsizetype run = at;
            while (run > m_start && d[run - 1] == '\\')
                --run;
            if ((at - run) % 2 == 0)
                m_inString = false;
            i = at + 1;
            continue;
        }
        const char c = d[i++];
        if (c == '"') {
            m_inString = true;
        } else if (c == '{') {
            ++m_depth;
        } else if (c == '}' && --m_depth == 0) {
            return i;
        }
    }
    m_scanned = n;
    return -1;
}

qsizetype MessageSplitter::plainEnd(bool *wait)
{
    for (const QByteArray &name : splitterPlainNames()) {
        switch (splitterMatchAt(m_buffer, m_start, name)) {
        case SplitterMatch::No:
            continue;
        case SplitterMatch::Tail:
            *wait = true;
            return -1;
        case SplitterMatch::Whole: {
            qsizetype end = m_start + name.size();
            if (name == QByteArrayView(LanProtocol::MergeTablesRequest.data(), LanProtocol::MergeTablesRequest.size()))
                while (end < m_buffer.size() && m_buffer.at(end) >= '0' && m_buffer.at(end) <= '9')
                    ++end;
            return end;
        }
        }
    }
    const QByteArray &prefix = splitterJoinPrefix();
    switch (splitterMatchAt(m_buffer, m_start, prefix)) {
    case SplitterMatch::Tail:
        *wait = true;
        return -1;
    case SplitterMatch::Whole: {
        // The name has no end mark: it runs to the device's next message, or to what has come.
        // A kept name is searched on from where the last chunk left it (a prefix may be cut there).
        const qsizetype nameStart = m_start + prefix.size();
        const qsizetype from = std::max(nameStart, m_scanned - (prefix.size() - 1));
        const char *d = m_buffer.constData();
        const char *end = d + m_buffer.size();
        if (const void *brace = std::memchr(d + from, '{', size_t(end - (d + from))))
            end = static_cast<const char *>(brace);
        const qsizetype next = QByteArrayView(d + from, end - (d + from)).indexOf(prefix);
        if (next >= 0)
            end = d + from + next;
        if (end == d + m_buffer.size() && m_joins == JoinText::Assembled) {
            m_scanned = m_buffer.size();
            m_joinHeld = true;
            *wait = true;
            return -1;
        }
        return end - d;
    }
    case SplitterMatch::No:
        break;
    }
    return unknownEnd(wait);
}

qsizetype MessageSplitter::unknownEnd(bool *wait)
{
    // A joined notice ends with its " Joined"; other text ends where a known message begins.
    const char *d = m_buffer.constData();
    const qsizetype n = m_buffer.size();
    const char *stops = splitterUnknownStops().constData();
    qsizetype q = std::max(m_scanned, m_start);
    while (q < n) {
        q += qsizetype(std::strcspn(d + q, stops));
        if (q >= n)
            break;
        const char c = d[q];
        if (c == '{' && q > m_start)
            return q;
        if (c == splitterJoined().front()) {
            const SplitterMatch m = splitterMatchAt(m_buffer, q, splitterJoined());
            if (m == SplitterMatch::Whole)
                return q + splitterJoined().size();
            if (m == SplitterMatch::Tail)
                break;
        }
        if (q > m_start) {
            if (c == splitterJoinPrefix().front()) {
                const SplitterMatch m = splitterMatchAt(m_buffer, q, splitterJoinPrefix());
                if (m == SplitterMatch::Whole)
                    return q;
                if (m == SplitterMatch::Tail)
                    break;
            }
            for (const QByteArray &name : splitterPlainNames()) {
                if (name.front() != c)
                    continue;
                const SplitterMatch m = splitterMatchAt(m_buffer, q, name);
                if (m == SplitterMatch::Whole)
                    return q;
                if (m == SplitterMatch::Tail) {
                    m_scanned = q;
                    *wait = true;
                    return -1;
                }
            }
        }
        ++q;
    }
    m_scanned = q;
    *wait = true;
    return -1;
}
