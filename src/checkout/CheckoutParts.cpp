/*
 * Fills the hooks through which the order entry, history, online order and inventory code open
 * checkout dialogs, PIN pads and printing, so that code need not include them. install() assigns
 * plain functions and captureless lambdas; nothing is opened or built for a screen until a hook is
 * called with its context. Most hooks are coroutines that pass their arguments to a dialog's
 * open() and hand back its answer. Where a screen or helper may be gone by the time a hook runs, a
 * QPointer is tested first.
 */
#include "checkout/CheckoutParts.h"

#include "checkout/ChangePTDialog.h"
#include "checkout/CheckoutScreenDialogs.h"
#include "checkout/DeliveryPaymentDialog.h"
#include "checkout/OnlineOrderActionDialogs.h"
#include "checkout/TableOrderFinish.h"
#include "checkout/UpdatePaymentMode.h"
#include "customers/EditCustomerDialog.h"
#include "dinein/WaiterLoginDialog.h"
#include "history/OrderChangeParts.h"
#include "history/ServerOrderActions.h"
#include "inventory/InventoryParts.h"
#include "online/DeliveryOrderHelper.h"
#include "orderentry/PlaceOrder.h"
#include "printing/KitchenPrintReceipt.h"
#include "printing/OtherPrintReceipt.h"
#include "printsettings/DigitalReceiptHelper.h"
#include "signin/PinLoginDialog.h"
#include "ui/dialogs/EmailDialog.h"
#include "ui/dialogs/PhoneDialog.h"
#include "ui/host/VelkoDialog.h"

#include <QPointer>
#include <memory>

namespace {

// Asks for a passcode that the caller's check judges, and answers true only when the page was
// finished by an accepted code. The check runs for each code entered while the page exists, so it
// may run several times for one question.
QCoro::Task<bool> orderChangePasscode(QWidget *context, QString title, std::function<bool(const QString &)> check)
{
    if (!context)
        co_return false;
    // The page stays open on a refused code (the check says why); only its back arrow closes it.
    auto pad = std::make_shared<QPointer<WaiterLoginDialog>>();
    // The callback needs the page, which does not exist until this constructor returns. It
    // therefore shares a holder that is filled on the next statement; the QPointer in it turns
    // null if the page is destroyed.
    auto *page = new WaiterLoginDialog(title, [pad, check](const QString &code) {
        if (*pad && check(code))
            VelkoDialog::finish(*pad, true);
    });
    *pad = page;
    const std::optional<QVariant> result = co_await WaiterLoginDialog::open(context, page);
    // Closing with the back arrow gives no true value, so anything but a bool that is true counts
    // as refused.
    co_return result && result->typeId() == QMetaType::Bool && result->toBool();
}

// Reorders the arguments for the pad: title comes third from the caller but goes last to askPin,
// after heading and message. All are strings, so a swapped pair would still compile.
QCoro::Task<bool> orderChangePin(QWidget *context, QString pinKey, QString title, QString heading, QString message)
{
    co_return co_await PinLoginDialog::askPin(context, pinKey, heading, message, title);
}

QCoro::Task<bool> inventoryPin(QWidget *context, QString pinKey, QString padTitle)
{
    co_return co_await PinLoginDialog::askPin(context, pinKey, padTitle);
}

// The server order detail's digital receipts through one sender that lives with the screen.
ServerOrderActions::Ports serverOrderReceipts(QWidget *context, const PlaceOrderProvider &provider)
{
    const QPointer<QWidget> screen(context);
    // The helper has the screen as its parent and can be deleted with it, while the ports below
    // may be held longer. They capture it as a QPointer and do nothing once it is gone.
    const QPointer<DigitalReceiptHelper> helper = new DigitalReceiptHelper(&provider, context);
    helper->hooks.askPhone = [screen](QString title) -> QCoro::Task<std::optional<QString>> {
        if (!screen)
            co_return std::nullopt;
        // The captured screen is read before the wait and not after it, because a lambda
        // coroutine's captures live in the lambda object and not in the coroutine's own frame.
        co_return co_await PhoneDialog::open(screen, title);
    };
    helper->hooks.askEmail = [screen](QString email) -> QCoro::Task<std::optional<QString>> {
        if (!screen)
            co_return std::nullopt;
        co_return co_await EmailDialog::open(screen, email);
    };
    ServerOrderActions::Ports ports;
    ports.share = [helper](Order_DetailPojo order) {
        if (helper)
            helper->share(order);
    };
    ports.sendSMS = [helper, screen](Order_DetailPojo order) -> QCoro::Task<void> {
        if (helper)
            co_await helper->sendSMS(order, screen);
    };
    ports.whatsApp = [helper, screen](SendOrderPojo record) -> QCoro::Task<void> {
        if (helper)
            co_await helper->shareOnWA(record, screen, PrintFormat::p_orderdetail);
    };
    ports.sendEmail = [helper, screen](QString orderId, QString email) -> QCoro::Task<void> {
        if (helper)
            co_await helper->sendOrderEmail(std::move(orderId), std::move(email), screen);
    };
    return ports;
}

// What the server order detail's actions open and print from above history.
ServerOrderActions::Installed serverOrderParts()
{
    ServerOrderActions::Installed parts;
    parts.changePaymentType = [](QWidget *context, const PlaceOrderProvider &provider, Order_DetailPojo order,
                                  QString id) -> QCoro::Task<std::optional<PaymentMode>> {
        // Fields the order lacks become empty strings. An empty payMode leaves out of the choice
        // only types without an id, and the id comes from the caller, not from the order.
        const ChangePTInput input {.payMode = order.pay_mode.value_or(QString()),
            .payModeText = order.payment_mode.value_or(QString()),
            .orderId = id,
            .orderNo = order.order_no.value_or(QString()),
            .grandTotal = order.grand_total.value_or(QString()),
            .token = order.token.value_or(QString())};
        co_return co_await ChangePTDialog::open(context, provider, input);
    };
    parts.editCustomer = [](QWidget *context, CustomerPojo customer, QString id) {
        return EditCustomerDialog::open(context, std::move(customer), std::move(id));
    };
    parts.printBill = [](QObject *context, const PlaceOrderProvider &provider, SendOrderPojo record) -> QCoro::Task<void> {
        OtherPrintReceipt::PrintRequest request;
        request.orderJson = std::move(record);
        request.dupRec = true;
        co_await OtherPrintReceipt::printOnce(context, provider, PrintFormat::p_orderdetail, std::move(request));
    };
    parts.printKitchen = [](QObject *context, SendOrderPojo record, QString categoryIds) -> QCoro::Task<void> {
        // The job is held in the coroutine's frame, so it lives through the wait below and is
        // deleted when the receipt is finished.
        const auto job = std::make_unique<KitchenPrintReceipt>(context);
        co_await job->createKitchenReceipt(std::move(record), std::move(categoryIds));
    };
    // Stored as a function and not called here: it needs a screen and a provider, and each call
    // makes a new helper for the screen it is given.
    parts.receipts = &serverOrderReceipts;
    return parts;
}

} // namespace

// Overwrites the hooks in place, so calling it again installs the same set. It has to run before a
// screen uses one of them.
void CheckoutParts::install()
{
    ServerOrderActions::installed() = serverOrderParts();
    PlaceOrder::Parts &parts = PlaceOrder::parts();
    parts.checkoutDialogs = [](QWidget *screen, const PlaceOrderProvider &provider) -> std::unique_ptr<CheckoutDialogs> {
        return std::make_unique<CheckoutScreenDialogs>(screen, provider);
    };
    parts.tableFinish = &TableOrderFinish::attach;
    DeliveryOrderHelper::setPaymentPage([](QObject *context, const PlaceOrderProvider *provider, Order_DetailPojo order,
                                            double remaining) -> QCoro::Task<std::optional<Json>> {
        // The hook is handed a plain QObject, but the page needs a widget to open over. The cast
        // gives null for a null or non-widget context, and the answer is then none, the same as
        // for a dismissed page.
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
