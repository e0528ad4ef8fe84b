/*
 * Calls the stored callback when a scroll area's list wants more rows. Two paths lead there: the
 * vertical bar reaching its maximum, and a queued check that finds the rows no taller than the
 * viewport. Resize and show events and rowsChanged() share that one queued check, so a burst of
 * them costs a single measurement.
 */
#include "online/ListPager.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

ListPager::ListPager(QScrollArea *area, std::function<void()> next)
    : QObject(area)
    , m_area(area)
    , m_next(std::move(next))
{
    QScrollBar *bar = area->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        // A bar with nothing to scroll has its maximum at 0; that case is left to fillView().
        if (value > 0 && value == bar->maximum())
            m_next();
    });
    area->viewport()->installEventFilter(this);
}

void ListPager::rowsChanged()
{
    // After the rows' layout has run, so their heights are the ones shown.
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the check, so a rowsChanged() made from within m_next() can queue
            // another round.
            m_queued = false;
            fillView();
        },
        Qt::QueuedConnection);
}

bool ListPager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        rowsChanged();
    return QObject::eventFilter(watched, event);
}

void ListPager::fillView()
{
    QWidget *rows = m_area ? m_area->widget() : nullptr;
    if (!rows || !m_area->isVisible())
        return;
    const QWidget *view = m_area->viewport();
    const int needed = rows->hasHeightForWidth() ? rows->heightForWidth(view->width()) : rows->sizeHint().height();
    if (needed <= view->height())
        m_next();
}
