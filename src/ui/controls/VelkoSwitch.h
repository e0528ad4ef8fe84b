#pragma once

#include <QAbstractButton>

class QPainter;

// An on/off switch drawn in the main colour.
class VelkoSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit VelkoSwitch(bool value, QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(56, 40); }
    // The switch's look inside `box`, for rows that draw their switch themselves.
    static void paint(QPainter &p, const QRect &box, bool on, Qt::LayoutDirection direction);

protected:
    void paintEvent(QPaintEvent *) override;
};
