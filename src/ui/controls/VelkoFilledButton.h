#pragma once

#include <QColor>
#include <QPushButton>
#include <functional>

// A coloured button with a white bold label; the whole area takes the tap. A label longer than the
// button is wide wraps onto more lines and the button grows to hold them.
class VelkoFilledButton : public QPushButton
{
    Q_OBJECT
public:
    using Action = std::function<void()>;
    VelkoFilledButton(const QString &label, const QColor &fill, Action action, int bottomMargin, bool corner,
        int minHeight, QWidget *content = nullptr, QWidget *parent = nullptr);
    bool hasAction() const { return bool(m_action); }
    QColor fill() const { return m_fill; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    // Paints its own fill, with no style sheet of its own: for a screen of many such buttons (a
    // kitchen card's lines), each of which would have its sheet parsed and matched.
    struct PaintedFill {
    };
    VelkoFilledButton(
        PaintedFill, const QString &label, const QColor &fill, Action action, int minHeight, QWidget *parent);

    void paintEvent(QPaintEvent *e) override;

private:
    void init();
    QRect labelRect(const QRect &box) const;

    Action m_action;
    QColor m_fill;
    int m_minHeight;
    int m_bottomMargin;
    bool m_hasContent;
    bool m_painted = false;
};
