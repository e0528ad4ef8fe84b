#include "checkout/CheckoutParts.h"

#include "checkout/CheckoutScreenDialogs.h"
#include "checkout/DeliveryPaymentDialog.h"
#include "checkout/TableOrderFinish.h"
#include "checkout/OnlineOrderActionDialogs.h"
#include "online/DeliveryOrderHelper.h"
#include "orderentry/PlaceOrder.h"

#include <QWidget>

void CheckoutParts::install()
{
    PlaceOrder::Parts &parts = PlaceOrder::parts();
    parts.checkoutDialogs = [](QWidget *screen, const PlaceOrderProvider &provider) -> std::unique_ptr<CheckoutDialogs> {
        return std::make_unique<CheckoutScreenDialogs>(screen, provider);
    };
    parts.tableFinish = &TableOrderFinish::attach;
    DeliveryOrderHelper::setPaymentPage([](QObject *context, const PlaceOrderProvider *provider, Order_DetailPojo order,
                                            double remaining) -> QCoro::Task<std::optional<Json>> {
        QWidget *screen = qobject_cast<QWidget *>(context);
        if (!screen)
            co_return std::nullopt;
        co_return co_await DeliveryPaymentDialog::open(screen, std::move(order), remaining, provider);
    });
    DeliveryOrderHelper::setDialogs(onlineOrderActionDialogs());
}
