#include "checkout/CheckoutParts.h"

#include "checkout/CheckoutScreenDialogs.h"
#include "checkout/DeliveryPaymentDialog.h"
#include "checkout/TableOrderFinish.h"
#include "checkout/OnlineOrderActionDialogs.h"
#include "checkout/UpdatePaymentMode.h"
#include "dinein/WaiterLoginDialog.h"
#include "history/OrderChangeParts.h"
#include "inventory/InventoryParts.h"
#include "online/DeliveryOrderHelper.h"
#include "orderentry/PlaceOrder.h"
#include "signin/PinLoginDialog.h"
#include "ui/host/VelkoDialog.h"

#include <QPointer>
#include <memory>

namespace {

QCoro::Task<bool> orderChangePasscode(QWidget *context, QString title, std::function<bool(const QString &)> check)
{
    if (!context)
        co_return false;
    // The page stays open on a refused code (the check says why); only its back arrow closes it.
    auto pad = std::make_shared<QPointer<WaiterLoginDialog>>();
    auto *page = new WaiterLoginDialog(title, [pad, check](const QString &code) {
        if (*pad && check(code))
            VelkoDialog::finish(*pad, true);
    });
    *pad = page;
    const std::optional<QVariant> result = co_await WaiterLoginDialog::open(context, page);
    co_return result && result->typeId() == QMetaType::Bool && result->toBool();
}

QCoro::Task<bool> orderChangePin(QWidget *context, QString pinKey, QString title, QString heading, QString message)
{
    co_return co_await PinLoginDialog::askPin(context, pinKey, heading, message, title);
}

QCoro::Task<bool> inventoryPin(QWidget *context, QString pinKey, QString padTitle)
{
    co_return co_await PinLoginDialog::askPin(context, pinKey, padTitle);
}

} // namespace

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

    OrderChangeParts &orders = OrderChangeParts::current();
    orders.askPin = &orderChangePin;
    orders.passcode = &orderChangePasscode;
    orders.updateTotals = &UpdatePaymentMode::open;
    DeliveryOrderHelper::setDialogs(onlineOrderActionDialogs());
    InventoryParts::current().askPin = &inventoryPin;
}
