/*
 * Supplies checkout with a set of callbacks that open its dialogs and turn what each one returns
 * into a plain answer. The callbacks may run long after they are made, so they hold guarded
 * pointers to the context widget and the order's provider, and answer as if the dialog had been
 * closed when one they need is gone. Dialogs that yield a map pass through one helper, which also
 * picks out the chosen customer. The wallets share one opening routine that places them on the
 * order screen's navigator.
 */
#include "checkout/AppSettlementDialogs.h"

#include "checkout/OnlineTransDialog.h"
#include "checkout/PartialDialog.h"
#include "checkout/SalesmanDialog.h"
#include "checkout/SplitDialog.h"
#include "checkout/UPIQRDialog.h"
#include "checkout/WalletDialog.h"
#include "checkout/loyalty/BingageLoyaltyDialog.h"
#include "checkout/loyalty/CustLoyaltyDialog.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "customers/CustomerDialog.h"
#include "dinein/WaiterLoginDialog.h"
#include "orderentry/PlaceOrder.h"
#include "orderentry/PlaceOrderState.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/host/AppScope.h"
#include "ui/host/VelkoDialog.h"

#include <QPointer>
#include <QWidget>
#include <memory>

Navigator *checkoutNavigator(QWidget *context)
{
    // The nearest enclosing order screen wins over the current one. The result is null when
    // neither exists.
    for (QWidget *w = context; w; w = w->parentWidget())
        if (auto *screen = qobject_cast<PlaceOrder *>(w))
            return screen->scope().navigator();
    // Dialogs sit on the window, beside the order screen rather than inside it.
    if (PlaceOrderState *screen = PlaceOrderState::current())
        return screen->scope().navigator();
    return nullptr;
}

namespace {

// A dialog's answer map, with the customer it chose; nothing when it closed without one.
CheckoutAnswer answerWithCustomer(const std::optional<QVariantMap> &result)
{
    if (!result)
        return CheckoutAnswer {};
    CheckoutAnswer answer = CheckoutAnswer::ofMap(*result);
    const QVariant cust = result->value(QStringLiteral("cust"));
    // The exact type is tested because value() would give a default customer for a missing or
    // foreign entry; this way the customer stays unset.
    if (cust.metaType() == QMetaType::fromType<CustomerPojo>())
        answer.customer = cust.value<CustomerPojo>();
    return answer;
}

} // namespace

// The arguments are owned by this call, but the provider is only a reference and is not kept alive
// by it.
QCoro::Task<CheckoutAnswer> openWalletDialog(
    QWidget *context, WalletDialog::Args args, const PlaceOrderProvider &provider)
{
    const std::optional<QVariantMap> result
        = co_await WalletDialog::open(context, std::move(args), provider, checkoutNavigator(context));
    co_return answerWithCustomer(result);
}

SettlementDialogs appSettlementDialogs(QWidget *context, const PlaceOrderProvider *provider)
{
    // A provider passed in takes precedence over the current screen's. With neither, the pointer
    // stays null and the QR, partial and wallet callbacks give empty answers.
    if (!provider) {
        if (PlaceOrderState *screen = PlaceOrderState::current())
            provider = &screen->provider();
    }
    // QPointer becomes null when its object is destroyed, which lets each callback test at the
    // time it runs.
    const QPointer<QWidget> ctx(context);
    const QPointer<const PlaceOrderProvider> money(provider);
    SettlementDialogs d;
    // Captures live in the callback object, not in the coroutine, so the code after each co_await
    // works on the dialog's result alone. Keep it so when adding steps.
    d.salesman = [ctx]() -> QCoro::Task<CheckoutAnswer> {
        if (!ctx)
            co_return CheckoutAnswer {};
        co_return co_await SalesmanDialog::ask(ctx);
    };
    d.pinPad = [ctx](std::function<bool(const QString &)> check) -> QCoro::Task<bool> {
        if (!ctx)
            co_return false;
        // The pad stays open on a wrong code (the check says so); only the back arrow closes it.
        auto pad = std::make_shared<QPointer<WaiterLoginDialog>>();
        // The handler must be given to the constructor before the page's address is known, hence
        // the shared slot filled just below. Once the page is gone the slot is null and the code
        // is not even checked.
        auto *page = new WaiterLoginDialog(QString(), [pad, check](const QString &code) {
            if (*pad && check(code))
                VelkoDialog::finish(*pad, true);
        });
        *pad = page;
        const std::optional<QVariant> result = co_await WaiterLoginDialog::open(ctx, page);
        // Only a boolean true counts as passed; a closed pad or any other value is a refusal.
        co_return result && result->typeId() == QMetaType::Bool && result->toBool();
    };
    d.upiQr = [ctx, money](QString amount) -> QCoro::Task<std::optional<QString>> {
        if (!ctx || !money)
            co_return std::nullopt;
        co_return co_await UPIQRDialog::open(ctx, amount, *money);
    };
    // Splitting needs only the amount, so there is no provider to test for.
    d.split = [ctx](QString amount) -> QCoro::Task<std::optional<QList<SplitPojo>>> {
        if (!ctx)
            co_return std::nullopt;
        co_return co_await SplitDialog::open(ctx, amount);
    };
    d.partial = [ctx, money](QString amount, QString earlierPart) -> QCoro::Task<std::optional<QString>> {
        if (!ctx || !money)
            co_return std::nullopt;
        std::optional<QString> earlier;
        // An empty text means no earlier part and is passed on as none, not as an empty amount.
        if (!earlierPart.isEmpty())
            earlier = earlierPart;
        co_return co_await PartialDialog::open(ctx, amount, earlier, *money);
    };
    d.question = [ctx](QString title, QString message) -> QCoro::Task<std::optional<bool>> {
        if (!ctx)
            co_return std::nullopt;
        // Both buttons finish with a boolean, so a plain false means the user chose no.
        VelkoAlert::Action yes = [](QWidget *part) { VelkoDialog::finish(part, true); };
        VelkoAlert::Action no = [](QWidget *part) { VelkoDialog::finish(part, false); };
        const std::optional<QVariant> answer = co_await VelkoAlert::customAlertDialog(title, message, yes, no, ctx);
        // Closing without a button gives none, which the caller can tell apart from no.
        if (!answer || answer->typeId() != QMetaType::Bool)
            co_return std::nullopt;
        co_return answer->toBool();
    };
    d.customer = [ctx](CustomerDialogInput in) -> QCoro::Task<CheckoutAnswer> {
        if (!ctx)
            co_return CheckoutAnswer {};
        // The checkout input is copied field by field under the dialog's own names, so a new input
        // field has no effect until it is added here.
        CustomerDialogState::Args args;
        args.kind = CustomerDialogState::Kind::Checkout;
        args.isPartial = in.partial;
        args.isPackExist = in.isPackExist;
        args.deliveryType = in.deliveryTypeLabel;
        args.payType = in.paymentModeName;
        args.cardCust = in.member;
        args.tableOrder = in.tableOrder;
        const std::optional<QVariantMap> result = co_await CustomerDialog::open(ctx, std::move(args));
        co_return answerWithCustomer(result);
    };
    d.foodCourtWallet = [ctx, money](QString amount) -> QCoro::Task<CheckoutAnswer> {
        if (!ctx || !money)
            co_return CheckoutAnswer {};
        // The three wallet callbacks differ in the kind they set; this one and the canteen's give
        // only the amount besides.
        WalletDialog::Args args {.kind = WalletDialog::Kind::FoodCourt, .payable = amount};
        co_return co_await openWalletDialog(ctx, std::move(args), *money);
    };
    d.custWallet = [ctx, money](QString amount, std::optional<OfflineOrder> tableOrder,
                       std::optional<CustomerPojo> customer) -> QCoro::Task<CheckoutAnswer> {
        if (!ctx || !money)
            co_return CheckoutAnswer {};
        // This wallet alone also gets the customer and the table order, each of which may be
        // unset.
        WalletDialog::Args args {.kind = WalletDialog::Kind::Customer,
            .payable = amount,
            .customer = std::move(customer),
            .tableOrder = std::move(tableOrder)};
        co_return co_await openWalletDialog(ctx, std::move(args), *money);
    };
    d.canteenWallet = [ctx, money](QString amount) -> QCoro::Task<CheckoutAnswer> {
        if (!ctx || !money)
            co_return CheckoutAnswer {};
        WalletDialog::Args args {.kind = WalletDialog::Kind::Canteen, .payable = amount};
        co_return co_await openWalletDialog(ctx, std::move(args), *money);
    };
    d.custLoyalty = [ctx, money](LoyaltyDialogInput in) -> QCoro::Task<CheckoutAnswer> {
        // Only the context is required; the provider goes on as a raw pointer that may be null.
        if (!ctx)
            co_return CheckoutAnswer {};
        CustLoyaltyDialogState::Inputs inputs {.isPackExist = in.isPackExist,
            .isPartial = in.partial,
            .isContinue = in.customerOnly,
            .cardCust = std::move(in.member),
            .orderType = in.deliveryTypeLabel,
            .amount = in.amount};
        co_return CustLoyaltyDialog::answer(co_await CustLoyaltyDialog::open(ctx, std::move(inputs), money.data()));
    };
    // Needs no provider: the member and the invoice amount are all it passes on.
    d.bingageLoyalty = [ctx](std::optional<CustomerPojo> member, QString amount) -> QCoro::Task<CheckoutAnswer> {
        if (!ctx)
            co_return CheckoutAnswer {};
        BingageLoyaltyDialogState::Inputs inputs {.cardCust = std::move(member), .invoiceAmount = amount};
        co_return BingageLoyaltyDialog::answer(co_await BingageLoyaltyDialog::open(ctx, std::move(inputs)));
    };
    // The payment dialogs are set only when both a context and a provider, given or found above,
    // exist; otherwise the member keeps its default.
    if (context && provider)
        d.payment = OnlineTransDialog::dialogsFor(context, *provider);
    return d;
}
