#include "platform/SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QStandardPaths>
#include <QUrl>

SoundPlayer::~SoundPlayer() = default;

struct DesktopSoundPlayer::Impl {
    QMediaPlayer player;
    QAudioOutput output;
};

DesktopSoundPlayer::DesktopSoundPlayer() = default;
DesktopSoundPlayer::~DesktopSoundPlayer() = default;

void DesktopSoundPlayer::skip(const QString &why)
{
    // A terminal without sound would otherwise log this on every order.
    if (m_reported)
        return;
    m_reported = true;
    qWarning().noquote() << "sound skipped:" << why;
}

void DesktopSoundPlayer::play(const QString &asset)
{
    // Qt 6.4 aborts when a player is made without a media backend, and its backends crash when they
    // find no sound device: a player is made only once the backend lists an output.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        skip(QStringLiteral("no sound output"));
        return;
    }
    // Media backends do not all read Qt resources: play a copy from the cache folder.
    const QString cacheDir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(cacheDir);
    const QString local = cacheDir + u'/' + QString(asset).replace(u'/', u'_');
    if (!QFile::exists(local) && !QFile::copy(QStringLiteral(":/assets/") + asset, local)) {
        skip(QStringLiteral("no asset ") + asset);
        return;
    }
    if (!d) {
        d = std::make_unique<Impl>();
        d->player.setAudioOutput(&d->output);
        QObject::connect(&d->player, &QMediaPlayer::errorOccurred, &d->player,
                         [this](QMediaPlayer::Error, const QString &text) { skip(text); });
    }
    if (!d->player.isAvailable()) {
        skip(QStringLiteral("no media backend"));
        return;
    }
    d->player.setSource(QUrl::fromLocalFile(local));
    d->player.play();
}
