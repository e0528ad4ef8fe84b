/*
 * Declares a fixed-size widget that paints a turning arc in one colour, driven by a timer that
 * follows its show and hide events.
 */
#pragma once

#include <QColor>
#include <QWidget>
#include <memory>

class ClockTimer;

// A circular busy indicator; turns on the terminal's clock.
class VelkoSpinner : public QWidget
{
    Q_OBJECT
public:
    explicit VelkoSpinner(const QColor &color, QWidget *parent = nullptr);
    // Defined in the source file, where ClockTimer is complete, as deleting through the unique_ptr
    // needs.
    ~VelkoSpinner() override;
    QSize sizeHint() const override { return QSize(56, 56); }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    QColor m_color;
    int m_step = 0;
    // Null until the first show.
    std::unique_ptr<ClockTimer> m_timer;
};
