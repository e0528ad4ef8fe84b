#pragma once

#include <QPointer>
#include <QWidget>

class PlaceOrder;
class QHBoxLayout;

// The order-type strip under the order screen's scan strip: camera scan, search, delivery with
// the pending online-order count, table and quick. It keeps no state of its own: its entries are
// made again with the screen and whenever the order-screen settings change.
class OrderActionUI : public QWidget
{
    Q_OBJECT
public:
    explicit OrderActionUI(PlaceOrder &screen, QWidget *parent = nullptr);
    // Puts the bar into every order screen made from now on.
    static void install();

    void rebuild();

private:
    QWidget *entry(const struct OrderActionEntry &e);

    QPointer<PlaceOrder> m_screen;
    QHBoxLayout *m_row = nullptr;
};
