#pragma once

#include <QPointer>
#include <QWidget>

class PlaceOrder;
class QLabel;
class QPushButton;
class QToolButton;
class VelkoForm;
class VelkoTextController;
class VelkoTextField;

// The coupon box of the cart column: the code field and "apply" while the order has no coupon
// line, else the coupon's name with a close control that takes the line off.
class CouponUI : public QWidget
{
    Q_OBJECT
public:
    explicit CouponUI(PlaceOrder &screen);
    // Puts the box into the order screen's layout.
    static void install();

    VelkoTextField *field() const { return m_field; }
    QPushButton *applyButton() const { return m_apply; }

private:
    void rebuild();
    void applyClick();

    QPointer<PlaceOrder> m_screen;
    VelkoTextController *m_couponCtrl = nullptr;
    VelkoForm *m_couponFormKey = nullptr;
    VelkoTextField *m_field = nullptr;
    QPushButton *m_apply = nullptr;
    QWidget *m_couponLine = nullptr;
    QLabel *m_name = nullptr;
    QToolButton *m_close = nullptr;
};
