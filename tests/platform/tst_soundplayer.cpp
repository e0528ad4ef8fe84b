#include "LogCapture.h"
#include "TestMain.h"
#include "platform/SoundPlayer.h"

class TestSoundPlayer : public QObject
{
    Q_OBJECT
public:
    // The backend is chosen once, on first use: point it nowhere before any player exists.
    TestSoundPlayer() { qputenv("QT_MEDIA_BACKEND", "nowhere"); }

private slots:
    void soundWithoutBackendIsSkippedAndLoggedOnce()
    {
        LogCapture log;
        DesktopSoundPlayer player;
        player.play(QStringLiteral("audio/neworder.mp3"));
        player.play(QStringLiteral("audio/neworder.mp3"));
        player.play(QStringLiteral("audio/missing.mp3"));
        QCOMPARE(log.captured().filter(QStringLiteral("sound skipped")).size(), 1);
    }
};

TAVIKORN_TEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
