#pragma once

#include <QRect>
#include <QWidget>

// A pad of KeyPadKey rows: the keys are placed again at every resize, and the line colour is
// painted behind them, showing through the gaps between them.
class KeyRows : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    // Puts the keys in place for the pad's size.
    virtual void place() = 0;
    // Where the lines show: the whole pad unless the keys end above its bottom.
    virtual QRect linesRect() const { return rect(); }

    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
};
