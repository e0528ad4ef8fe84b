#include "platform/SoundPlayer.h"

#include <QAudioOutput>
#include <QDir>
#include <QFile>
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

void DesktopSoundPlayer::play(const QString &asset)
{
    // Media backends do not all read Qt resources: play a copy from the cache folder.
    const QString cacheDir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(cacheDir);
    const QString local = cacheDir + u'/' + QString(asset).replace(u'/', u'_');
    if (!QFile::exists(local) && !QFile::copy(QStringLiteral(":/assets/") + asset, local))
        return;
    if (!d) {
        d = std::make_unique<Impl>();
        d->player.setAudioOutput(&d->output);
    }
    d->player.setSource(QUrl::fromLocalFile(local));
    d->player.play();
}
