#pragma once

#include "ui/controls/KeyGrid.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class KeyPadKey;
class QScrollArea;
class ScreenWatch;

// The amount and weight keypad: twelve keys with a clear key, as high as the screen allows (0.8
// of it for the twelve keys in portrait, all of it in landscape). With isScroll the grid scrolls
// where it does not fit; without, it never scrolls and the pad is ten units taller per row.
class VelkoKeyPad : public QWidget
{
    Q_OBJECT
public:
    using OnChange = std::function<void(const QString &)>;
    VelkoKeyPad(bool isScroll, OnChange onChange, const QString &text, QWidget *parent = nullptr);

    bool isScroll() const { return m_isScroll; }
    QString text() const { return m_grid->text(); }
    const QStringList &keys() const { return KeyGrid::keys(); }
    bool isPortrait() const { return m_isPortrait; }
    KeyPadKey *key(const QString &label) const { return m_grid->key(label); }
    KeyGrid *grid() const { return m_grid; }
    // Only with isScroll.
    QScrollArea *scrollArea() const { return m_scroll; }

    // The pad's height for a screen of that size.
    int padHeight(QSize screen) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void build(QSize screen);
    void fitGrid();

    bool m_isScroll;
    bool m_isPortrait = true;
    int m_padHeight = 0;
    KeyGrid *m_grid;
    QScrollArea *m_scroll = nullptr;
    ScreenWatch *m_watch;
};
