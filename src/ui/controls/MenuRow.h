#pragma once

#include <QWidget>
#include <functional>

class QLabel;

// A row of a menu or list that opens its entry: a left-button press released inside it hands on
// its tap (a row without one takes no taps and keeps the arrow cursor). The screen fills its
// layout and gives it its look.
class MenuRow : public QWidget
{
public:
    explicit MenuRow(const QString &name, std::function<void()> tap, QWidget *parent = nullptr);

    // The grey forward arrow at the end of a row that opens a page: the back arrow turned round,
    // and turned back again in a right-to-left `row`.
    static QLabel *forwardArrow(const QWidget *row);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    std::function<void()> m_tap;
};
