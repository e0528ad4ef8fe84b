#pragma once

#include "FakeClock.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSpontaneKeyEvent>
#include <QString>
#include <QWindow>

// Keys as the window system hands them to a window, to whatever has the focus there, each stamped
// with the moment it was pressed. A scanner's burst and a person's typing differ in those stamps;
// when the event loop gets to each key is the fake clock's business, so a test can have the keys
// pressed at one pace and handled at another (a window busy on every keystroke).
class WedgeKeys
{
public:
    WedgeKeys(QWindow *window, FakeClock &clock)
        : m_window(window)
        , m_clock(clock)
    { }

    // One key pressed `pressGapMs` after the last one and handled `handledGapMs` after it.
    void key(Qt::Key key, const QString &text, int pressGapMs, int handledGapMs)
    {
        m_stamp += quint64(pressGapMs);
        m_clock.advance(handledGapMs);
        send(QEvent::KeyPress, key, text, m_stamp);
        send(QEvent::KeyRelease, key, text, m_stamp);
    }
    // `code` then Enter, at one pace for the presses and another for their handling.
    void type(const QString &code, int pressGapMs, int handledGapMs)
    {
        for (QChar c : code)
            key(Qt::Key(c.toUpper().unicode()), QString(c), pressGapMs, handledGapMs);
        key(Qt::Key_Return, QStringLiteral("\r"), pressGapMs, handledGapMs);
    }
    // A keyboard-wedge scanner: 20 ms a key, handled as it comes.
    void scan(const QString &code) { type(code, 20, 20); }
    // A key with no stamp, as a synthesized event has: only when it arrives tells.
    void unstamped(Qt::Key key, const QString &text, int handledGapMs)
    {
        m_clock.advance(handledGapMs);
        send(QEvent::KeyPress, key, text, 0);
        send(QEvent::KeyRelease, key, text, 0);
    }

private:
    void send(QEvent::Type type, Qt::Key key, const QString &text, quint64 stamp)
    {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        event.setTimestamp(stamp);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::sendEvent(m_window, &event);
    }

    QWindow *m_window;
    FakeClock &m_clock;
    // Far from 0, which means "no stamp".
    quint64 m_stamp = 1'000'000;
};
