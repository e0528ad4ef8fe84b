#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QScrollArea;

// Asks a scrolled list for its next page when its end is scrolled to, and also when the rows so
// far do not fill the view: then no scroll bar shows, and its end could never be reached.
class ListPager : public QObject
{
    Q_OBJECT
public:
    // `next` asks for the next page; the list ignores it while a page is on its way or none is left.
    ListPager(QScrollArea *area, std::function<void()> next);

    // The rows changed: once they are laid out, the next page is asked for if they leave room.
    void rowsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillView();

    QPointer<QScrollArea> m_area;
    std::function<void()> m_next;
    bool m_queued = false;
};
