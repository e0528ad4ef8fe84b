#pragma once

#include <QObject>
#include <functional>

class QAbstractScrollArea;

// Asks a list for its next page when it is scrolled to its end, and when the wheel turns down at
// the end: a page that does not fill the list cannot be scrolled to its end.
class ListEndPager : public QObject
{
public:
    // `next` asks for the next page; the list ignores it while a page is on its way or none is left.
    ListEndPager(QAbstractScrollArea *list, std::function<void()> next);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractScrollArea *m_list;
    std::function<void()> m_next;
};
