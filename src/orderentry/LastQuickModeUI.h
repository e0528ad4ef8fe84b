#pragma once

#include "orderentry/LastQuickOrder.h"

#include <QPointer>
#include <QWidget>

class PlaceOrder;
class QLabel;

// The strip under the menu in quick mode: the last order's amount, token and number, read again
// whenever the order is cleared, so it shows the order just paid. Empty until there is one.
class LastQuickModeUI : public QWidget
{
    Q_OBJECT
public:
    explicit LastQuickModeUI(PlaceOrder &screen);
    static void install();

    const LastQuickOrder &order() const { return m_order; }
    QWidget *strip() const { return m_strip; }

private:
    void getData();
    void rebuild();

    QPointer<PlaceOrder> m_screen;
    LastQuickOrder m_order;
    QWidget *m_strip = nullptr;
    QLabel *m_label = nullptr;
    QLabel *m_amount = nullptr;
    QLabel *m_token = nullptr;
    QLabel *m_orderNo = nullptr;
};
