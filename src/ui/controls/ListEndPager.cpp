/*
 * Calls m_next from two triggers and keeps no record of earlier calls, so the same end can be
 * reported more than once.
 */
#include "ui/controls/ListEndPager.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

ListEndPager::ListEndPager(QAbstractScrollArea *list, std::function<void()> next)
    : QObject(list)
    , m_list(list)
    , m_next(std::move(next))
{
    list->viewport()->installEventFilter(this);
    QScrollBar *bar = list->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        // A list too short to scroll has a maximum of 0; without the first test, a return to 0
        // would count as its end.
        if (value > 0 && value == bar->maximum())
            m_next();
    });
}

bool ListEndPager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        QScrollBar *bar = m_list->verticalScrollBar();
        if (wheel->angleDelta().y() < 0 && bar->value() == bar->maximum())
            m_next();
    }
    return QObject::eventFilter(watched, event);
}
