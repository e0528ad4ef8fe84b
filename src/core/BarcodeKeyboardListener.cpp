#include "core/BarcodeKeyboardListener.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QKeyEvent>

BarcodeKeyboardListener::BarcodeKeyboardListener(
    std::function<void(const QString &)> onScan, int maxGapMs, QObject *parent)
    : QObject(parent)
    , m_onScan(std::move(onScan))
    , m_maxGapMs(maxGapMs)
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

BarcodeKeyboardListener::~BarcodeKeyboardListener()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool BarcodeKeyboardListener::eventFilter(QObject *watched, QEvent *event)
{
    // An application filter sees one press for the window, then for the focus object and each
    // parent it propagates to; the window's copy is the one that comes from the keyboard.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (auto c = characterOf(*key))
            collect(*c, {key->timestamp(), Platform::clock().elapsedMs()});
    }
    return QObject::eventFilter(watched, event);
}

std::optional<QString> BarcodeKeyboardListener::characterOf(const QKeyEvent &event)
{
    // Only the main Enter key ends a scan; the keypad Enter has its own id and is ignored.
    if (event.key() == Qt::Key_Return)
        return QStringLiteral("\n");
    if (event.key() > 255)
        return std::nullopt;
    return event.text();
}

bool BarcodeKeyboardListener::startsNewBurst(const KeyTime &key) const
{
    if (!m_last)
        return false;
    if (key.stamp && m_last->stamp) {
        // A stamp that runs backwards (the window system's counter wrapped) is no burst either.
        return key.stamp < m_last->stamp || key.stamp - m_last->stamp > quint64(m_maxGapMs);
    }
    return key.arrivedMs - m_last->arrivedMs > m_maxGapMs;
}

void BarcodeKeyboardListener::collect(const QString &character, KeyTime key)
{
    if (startsNewBurst(key)) {
        m_chars.clear();
        m_last.reset();
    }
    m_last = key;
    if (character != QLatin1String("\n")) {
        m_chars.append(character);
        return;
    }
    const QString scan = m_chars.join(QString());
    m_chars.clear();
    m_last.reset();
    // Deliver after the key event is done, so a screen reacting to the scan (a dialog, a
    // navigation) does not run inside the event's delivery.
    QMetaObject::invokeMethod(
        this,
        [this, scan] {
            if (m_onScan)
                m_onScan(scan);
        },
        Qt::QueuedConnection);
}
