/*
 * Opens the checkout dialogs over the order screen and turns their different results into one
 * CheckoutAnswer, so the checkout flow can await each step in the same way. Each method that opens
 * a dialog first tests m_screen, which turns null when the screen is destroyed, and then gives an
 * empty answer. After the wait these methods work from the dialog's result alone and read no
 * member. The offer and kitchen calls at the end open no dialog and hand their work to a helper
 * made for that one call.
 */
#include "checkout/CheckoutScreenDialogs.h"

#include "checkout/AppSettlementDialogs.h"
#include "checkout/CardMembershipDialog.h"
#include "checkout/PaymentDialog.h"
#include "checkout/SalesmanDialog.h"
#include "checkout/TipDialog.h"
#include "checkout/loyalty/CustLoyaltyDialog.h"
#include "checkout/loyalty/VOLMDialog.h"
#include "checkout/reelo/ReeloDialog.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "kitchen/KitchenHelper.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/QuickConfirmationAlert.h"

CheckoutScreenDialogs::CheckoutScreenDialogs(QWidget *screen, const PlaceOrderProvider &provider)
    : m_screen(screen)
    , m_provider(provider)
{ }

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::foodCourtWallet(QString grandTotal)
{
    if (!m_screen)
        co_return CheckoutAnswer {};
    // The same wallet dialog serves the food court and the canteen; only the kind set here tells
    // it which one to be.
    WalletDialog::Args args {.kind = WalletDialog::Kind::FoodCourt, .payable = grandTotal};
    co_return co_await openWalletDialog(m_screen, std::move(args), m_provider);
}

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::canteenWallet(QString grandTotal)
{
    if (!m_screen)
        co_return CheckoutAnswer {};
    WalletDialog::Args args {.kind = WalletDialog::Kind::Canteen, .payable = grandTotal};
    co_return co_await openWalletDialog(m_screen, std::move(args), m_provider);
}

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::quickConfirmation(QString message)
{
    if (!m_screen)
        co_return CheckoutAnswer {};
    const std::optional<QVariant> result = co_await QuickConfirmationAlert::open(m_screen, message);
    // The alert's result is untyped. Only a map is taken as an answer; a dismissal or a value of
    // another type becomes the empty answer.
    co_return result && result->typeId() == QMetaType::QVariantMap ? CheckoutAnswer::ofMap(result->toMap())
                                                                   : CheckoutAnswer {};
}

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::salesman()
{
    if (!m_screen)
        co_return CheckoutAnswer {};
    co_return co_await SalesmanDialog::ask(m_screen);
}

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::cardMembership()
{
    if (!m_screen)
        co_return CheckoutAnswer {};
    const CardMembershipDialog::Result r = co_await CardMembershipDialog::open(m_screen);
    // Skipping is reported as the text "skip", so the caller can tell it from the empty answer
    // given when the screen is gone. Otherwise the holder is passed on as the customer.
    if (r.skipped)
        co_return CheckoutAnswer::ofText(QStringLiteral("skip"));
    co_return CheckoutAnswer {.customer = r.holder};
}

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::loyalty(
    bool isPackExist, std::optional<CustomerPojo> cardCust, QString grandTotal)
{
    if (!m_screen)
        co_return CheckoutAnswer {};
    // isContinue is fixed to true for this route, while isPackExist comes from the caller.
    // cardCust is moved, since this coroutine has its own copy.
    CustLoyaltyDialogState::Inputs inputs {
        .isPackExist = isPackExist, .isContinue = true, .cardCust = std::move(cardCust), .amount = grandTotal};
    co_return CustLoyaltyDialog::answer(co_await CustLoyaltyDialog::open(m_screen, std::move(inputs), &m_provider));
}

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::volm(QString grandTotal, std::optional<CustomerPojo> cardCust)
{
    if (!m_screen)
        co_return CheckoutAnswer {};
    VOLMDialogState::Inputs inputs {.billTotal = grandTotal, .cardCust = std::move(cardCust)};
    // The dialog's own answer() turns its result into a CheckoutAnswer, as for the loyalty and
    // Reelo dialogs, so the meaning of each result stays with its dialog.
    co_return VOLMDialog::answer(co_await VOLMDialog::open(m_screen, std::move(inputs)));
}

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::reelo(QString grandTotal, std::optional<CustomerPojo> cardCust)
{
    if (!m_screen)
        co_return CheckoutAnswer {};
    ReeloDialogState::Inputs inputs {.billAmount = grandTotal, .cardCust = std::move(cardCust)};
    co_return ReeloDialog::answer(co_await ReeloDialog::open(m_screen, std::move(inputs)));
}

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::tip(double grandTotal, double subTotal)
{
    if (!m_screen)
        co_return CheckoutAnswer {};
    const std::optional<QVariantMap> result = co_await TipDialog::open(m_screen, grandTotal, subTotal, m_provider);
    // A tip dialog closed without a result gives the empty answer, which differs from a map that
    // holds a zero tip.
    co_return result ? CheckoutAnswer::ofMap(*result) : CheckoutAnswer {};
}

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::paymentDialog(CheckoutMap map, KdsCallback kds)
{
    if (!m_screen)
        co_return CheckoutAnswer {};
    // The dialog only reads the provider; its state keeps a plain pointer to it.
    auto *provider = const_cast<PlaceOrderProvider *>(&m_provider);
    // The map and the callback are moved into the dialog and must not be used here afterwards.
    const std::optional<QString> result
        = co_await PaymentDialog::open(m_screen, std::move(map), std::move(kds), provider);
    co_return result ? CheckoutAnswer::ofText(*result) : CheckoutAnswer {};
}

void CheckoutScreenDialogs::addReeloOfferItems(const QVariantMap &reelo)
{
    OfferHelper(m_screen).addReeloOfferItems(reelo);
}

// The lines are taken out before the first suspension, so the work is done when the call returns.
// The co_return only makes this a coroutine, as the interface asks for a task.
QCoro::Task<void> CheckoutScreenDialogs::revertReeloItems()
{
    OfferHelper(m_screen).revertReeloItems();
    co_return;
}

void CheckoutScreenDialogs::kdsAddToDb(QString orderJson, QString source, QPointer<WaiterService> server)
{
    // data() gives null if the service was destroyed after the caller took its pointer.
    KitchenHelper(server.data()).addToDb(orderJson, source);
}
