#pragma once

#include <QByteArray>
#include <QList>

// Cuts the messages of one connection out of the bytes as they arrive. The protocol has no framing
// and TCP glues and splits writes, so each side keeps one splitter per connection: a JSON object
// ends at its balanced closing brace (braces inside strings, escapes included, do not count); the
// text between objects is cut into the plain messages the protocol knows: the plain requests,
// "getMergeTbl" and its digits, "exit", "k_add_item_alert", a join text (to the next "{" or join
// text), a joined notice (to its " Joined"). An unclosed object, and a tail that may still become
// one of those, waits for more bytes; other text waits until a message begins behind it. An
// object that a request's opening ({"key") interrupts, where no value may stand, was cut short:
// it is dropped and cutting goes on at that request; so is one still open when a chunk opens with a
// plain request standing alone or a join text (the device's next write). A join text and the digits of "getMergeTbl"
// have no end mark, so they go out with what has come (a device waits for their answer before it
// sends more); a splitter that assembles join texts keeps one that runs to the end of what has
// come until more comes or its owner takes it (the server, once the device has been quiet). All
// delimiters are ASCII, so UTF-8 characters are never cut: callers decode each whole message.
class MessageSplitter
{
public:
    // Devices send small messages; a kitchen display's lists grow with the day's orders.
    static constexpr qsizetype ServerBound = qsizetype(1) << 20;
    static constexpr qsizetype ClientBound = qsizetype(64) << 20;

    // How a join text that runs to the end of what has come is handed out: at once, or kept
    // until takeJoin() (the name may still be on its way).
    enum class JoinText { AsItComes, Assembled };

    explicit MessageSplitter(qsizetype bound, JoinText joins = JoinText::AsItComes);

    // The whole messages that the chunk completes, in order.
    QList<QByteArray> feed(const QByteArray &chunk);

    // True once more than the bound waited without making a whole message: what waited is
    // dropped, later chunks are ignored, and the owner closes the connection.
    bool overflowed() const { return m_overflowed; }
    // Bytes waiting for the rest of their message, a kept join text included.
    qsizetype pending() const { return m_buffer.size(); }
    // A join text is kept: whatever comes next is the rest of its name or ends it.
    bool holdsJoin() const { return m_joinHeld; }
    // The kept join text as it stands, handed out; empty when none is kept.
    QByteArray takeJoin();

private:
    // One past the end of the message at m_start; -1 while it is not whole.
    qsizetype objectEnd();
    qsizetype plainEnd(bool *wait);
    qsizetype unknownEnd(bool *wait);
    // Where a request opens inside the unclosed object at m_start, before `limit`; -1 for none.
    qsizetype restartBefore(qsizetype limit);
    void beginAt(qsizetype at);

    qsizetype m_bound;
    JoinText m_joins;
    QByteArray m_buffer;
    qsizetype m_start = 0;
    // Where the scan of the message at m_start resumes, and its state inside an object.
    qsizetype m_scanned = 0;
    int m_depth = 0;
    bool m_inString = false;
    qsizetype m_restartScanned = 0;
    bool m_joinHeld = false;
    bool m_overflowed = false;
};
