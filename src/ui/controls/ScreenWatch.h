#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>

class QWidget;

// Follows the size of the window a part sits in (its "screen"), so a part sized by the screen
// follows a turn of the terminal. The callback runs when the part is first shown and after every
// resize of its window; the part may move to another window (a dialog) before it shows. A part
// in a dialog page follows the window the page covers.
class ScreenWatch : public QObject
{
    Q_OBJECT
public:
    // Lives as long as `owner` (its child).
    ScreenWatch(QWidget *owner, std::function<void(QSize)> onSize);

    // The size of the window around the owner; while the owner is no part of another window,
    // the fallback context's window size, else 800 x 600.
    QSize screen() const;
    void setFallback(QWidget *context) { m_fallback = context; }

    static bool isPortrait(QSize screen) { return screen.width() <= screen.height(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void follow();

    QWidget *m_owner;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_fallback;
    std::function<void(QSize)> m_onSize;
};
