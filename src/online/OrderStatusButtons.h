#pragma once

#include "online/DeliveryOrderHelper.h"

#include <QList>
#include <QWidget>
#include <functional>

class VelkoFilledButton;

// The row of an order's status buttons: equal widths, each after the first set apart on its
// leading side, laid out from the right in right-to-left. A tap hands the button's key on.
class OrderStatusButtons : public QWidget
{
    Q_OBJECT
public:
    using Press = std::function<void(const QString &key)>;

    OrderStatusButtons(QList<OrderStatusButton> buttons, bool rtl, Press press, QWidget *parent = nullptr);

    const QList<VelkoFilledButton *> &buttons() const { return m_buttons; }

private:
    QList<VelkoFilledButton *> m_buttons;
};
