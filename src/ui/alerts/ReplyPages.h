#pragma once

#include <QStackedWidget>
#include <functional>

// The body of a screen that waits on a request: the busy spinner, the no-network panel (its
// "try_again" runs `retry`), the translated failure text, then the pages the screen adds.
class ReplyPages : public QStackedWidget
{
    Q_OBJECT
public:
    enum Page { Busy, NoNetwork, Failed, FirstOwn };

    explicit ReplyPages(std::function<void()> retry, QWidget *parent = nullptr);

    // Puts `page` where `old`, the first own page, stood; `old` goes later (a tap on it may be
    // what asked for the new one). Gives `page`.
    QWidget *replaceFirstOwn(QWidget *old, QWidget *page);
};
