#pragma once

#include <QAbstractButton>

// An on/off switch drawn in the main colour.
class VelkoSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit VelkoSwitch(bool value, QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(56, 40); }

protected:
    void paintEvent(QPaintEvent *) override;
};
