#include "ui/controls/ScreenWatch.h"

#include <QEvent>
#include <QWidget>

ScreenWatch::ScreenWatch(QWidget *owner, std::function<void(QSize)> onSize)
    : QObject(owner)
    , m_owner(owner)
    , m_onSize(std::move(onSize))
{
    owner->installEventFilter(this);
}

namespace {

// The window a part is sized by. A dialog page covers its host window and follows it, so its
// parts take the host's size: sized by the page itself, a part too big for a window made
// smaller would hold the page at its old size.
QWidget *screenWatchWindow(QWidget *owner)
{
    QWidget *win = owner->window();
    if (win != owner && win->windowType() == Qt::Dialog && win->parentWidget())
        return win->parentWidget()->window();
    return win;
}

} // namespace

QSize ScreenWatch::screen() const
{
    QWidget *win = screenWatchWindow(m_owner);
    if (win != m_owner)
        return win->size();
    if (m_fallback)
        return m_fallback->window()->size();
    return QSize(800, 600);
}

void ScreenWatch::follow()
{
    QWidget *win = screenWatchWindow(m_owner);
    if (win == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = win;
    if (win != m_owner)
        win->installEventFilter(this);
}

bool ScreenWatch::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_owner && (e->type() == QEvent::Show || e->type() == QEvent::ParentChange)) {
        follow();
        if (e->type() == QEvent::Show && m_onSize)
            m_onSize(screen());
    } else if (o == m_window && o != m_owner && e->type() == QEvent::Resize && m_onSize) {
        m_onSize(screen());
    }
    return QObject::eventFilter(o, e);
}
