#pragma once

struct DishOrderPojo;

// What the line dialogs ask of the order screen, which registers itself while it exists. With no
// order screen (a dialog opened elsewhere, a test) there is none and those steps are skipped.
class CartScreen
{
public:
    virtual ~CartScreen();
    // The line becomes the order's coupon line, replacing any earlier one.
    virtual void setCouponItem(const DishOrderPojo &line) = 0;
    // Starts the recount of the totals and the redraw of the cart; not awaited.
    virtual void cal() = 0;

    // Takes no ownership; a screen that goes away unregisters itself.
    static void setCurrent(CartScreen *screen);
    static CartScreen *current();
};
