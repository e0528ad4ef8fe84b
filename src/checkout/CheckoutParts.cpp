#include "checkout/CheckoutParts.h"

#include "checkout/CheckoutScreenDialogs.h"
#include "checkout/TableOrderFinish.h"
#include "orderentry/PlaceOrder.h"

void CheckoutParts::install()
{
    PlaceOrder::Parts &parts = PlaceOrder::parts();
    parts.checkoutDialogs = [](QWidget *screen, const PlaceOrderProvider &provider) -> std::unique_ptr<CheckoutDialogs> {
        return std::make_unique<CheckoutScreenDialogs>(screen, provider);
    };
    parts.tableFinish = &TableOrderFinish::attach;
}
