#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

// Minus button, quantity, plus button; a missing action leaves an empty gap of the button's width.
class VelkoQty : public QWidget
{
    Q_OBJECT
public:
    VelkoQty(const QString &qty, std::function<void()> onPlus = {}, std::function<void()> onMinus = {},
        QWidget *parent = nullptr);
    QToolButton *plusButton() const { return m_plus; }
    QToolButton *minusButton() const { return m_minus; }

private:
    QToolButton *m_plus = nullptr;
    QToolButton *m_minus = nullptr;
};
