#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class KeyGrid;
class KeyPadKey;
class ScreenWatch;

// The twelve-key pad that fills the space its parent gives it and never scrolls. Its rows ask for
// a height from the screen: half the screen's height over three keys in portrait, wide flat keys
// in landscape.
class VelkoKeyPadNew : public QWidget
{
    Q_OBJECT
public:
    using OnChange = std::function<void(const QString &)>;
    VelkoKeyPadNew(OnChange onChange, const QString &text, QWidget *parent = nullptr);

    QString text() const;
    const QStringList &keys() const;
    bool isPortrait() const { return m_isPortrait; }
    KeyPadKey *key(const QString &label) const;
    KeyGrid *grid() const { return m_grid; }
    // Where the pad is not yet in its window, the screen is this context's.
    void setScreenContext(QWidget *context);

private:
    void build(QSize screen);

    bool m_isPortrait = true;
    KeyGrid *m_grid;
    ScreenWatch *m_watch;
};
