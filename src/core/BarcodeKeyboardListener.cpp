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
        if (auto c = characterOf(*static_cast<QKeyEvent *>(event)))
            collect(*c);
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

void BarcodeKeyboardListener::collect(const QString &character)
{
    const qint64 now = Platform::clock().elapsedMs();
    if (m_lastMs && now - *m_lastMs > m_maxGapMs) {
        m_chars.clear();
        m_lastMs.reset();
    }
    m_lastMs = now;
    if (character != QLatin1String("\n")) {
        m_chars.append(character);
        return;
    }
    const QString scan = m_chars.join(QString());
    m_chars.clear();
    m_lastMs.reset();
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
