#pragma once

#include <QString>
#include <memory>

// Plays a sound asset once (for example "audio/neworder.mp3"). A sound that cannot play is skipped.
class SoundPlayer
{
public:
    virtual ~SoundPlayer();
    virtual void play(const QString &asset) = 0;
};

class DesktopSoundPlayer : public SoundPlayer
{
public:
    DesktopSoundPlayer();
    ~DesktopSoundPlayer() override;
    void play(const QString &asset) override;

private:
    void skip(const QString &why);

    struct Impl;
    std::unique_ptr<Impl> d;
    bool m_reported = false;
};
