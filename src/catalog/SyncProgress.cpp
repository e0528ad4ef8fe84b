/*
 * Steps a waiting text through one, two and three dots, feeding each text back in to get the next.
 */
#include "catalog/SyncProgress.h"

#include "core/AppLocalizations.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

SyncProgress::SyncProgress(QObject *parent)
    : QObject(parent)
    , m_text(tr_("progress_dialog_txt1") + QStringLiteral("..."))
{ }

SyncProgress::~SyncProgress() = default;

QString SyncProgress::next(const QString &current)
{
    const QString base = tr_("progress_dialog_txt1");
    // Three dots are tested first, since such a text also ends with two.
    if (current.endsWith(QLatin1String("...")))
        return base + QStringLiteral(".");
    if (current.endsWith(QLatin1String("..")))
        return base + QStringLiteral("...");
    return base + QStringLiteral("..");
}

void SyncProgress::start()
{
    // Connected once only; a second connection would step the text twice per tick after a restart.
    if (!m_timer) {
        m_timer = Platform::clock().createTimer();
        connect(m_timer.get(), &ClockTimer::timeout, this, [this] {
            m_text = next(m_text);
            emit changed(m_text);
        });
    }
    const bool repeating = true;
    m_timer->start(1000, repeating);
}

void SyncProgress::stop()
{
    if (m_timer)
        m_timer->stop();
}
