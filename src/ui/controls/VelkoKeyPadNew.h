#pragma once

#include "ui/controls/KeyGrid.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class KeyPadKey;
class ScreenWatch;

// The twelve-key pad that fills the space its parent gives it and never scrolls. Its rows ask for
// a height by the screen: in portrait each key has the shape of the screen's upper half, in
// landscape keys are wide and flat (4.5 to 1).
class VelkoKeyPadNew : public QWidget
{
    Q_OBJECT
public:
    using OnChange = std::function<void(const QString &)>;
    VelkoKeyPadNew(OnChange onChange, const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_grid->text(); }
    const QStringList &keys() const { return KeyGrid::keys(); }
    bool isPortrait() const { return m_isPortrait; }
    KeyPadKey *key(const QString &label) const { return m_grid->key(label); }
    KeyGrid *grid() const { return m_grid; }
    // Where the pad is not yet in its window, the screen is this context's.
    void setScreenContext(QWidget *context);

private:
    void build(QSize screen);

    bool m_isPortrait = true;
    KeyGrid *m_grid;
    ScreenWatch *m_watch;
};
