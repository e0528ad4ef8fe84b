#pragma once

#include <QColor>
#include <QPushButton>
#include <functional>

// A coloured button with a white bold label; the whole area takes the tap.
class VelkoFilledButton : public QPushButton
{
    Q_OBJECT
public:
    using Action = std::function<void()>;
    VelkoFilledButton(const QString &label, const QColor &fill, Action action, int bottomMargin, bool corner,
        int minHeight, QWidget *content = nullptr, QWidget *parent = nullptr);
    bool hasAction() const { return bool(m_action); }
    QColor fill() const { return m_fill; }

private:
    Action m_action;
    QColor m_fill;
};
