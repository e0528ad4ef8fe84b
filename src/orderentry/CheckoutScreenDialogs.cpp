/*
 * Answers the checkout chain on the order screen. Confirmation, salesman and tip open real dialogs
 * and turn their results into a CheckoutAnswer; if the screen is gone they answer as dismissed,
 * which stops the chain. The other questions get a fixed answer at once, and its form decides
 * whether the chain stops or goes on. Reelo lines and kitchen orders are passed on to their
 * helpers.
 */
#include "orderentry/CheckoutScreenDialogs.h"

#include "checkout/SalesmanDialog.h"
#include "checkout/TipDialog.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "kitchen/KitchenHelperStandIn.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/QuickConfirmationAlert.h"

CheckoutScreenDialogs::CheckoutScreenDialogs(QWidget *screen, const PlaceOrderProvider &provider)
    : m_screen(screen)
    , m_provider(provider)
{ }

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::foodCourtWallet(QString)
{
    // FoodCourtWalletStandIn: without the wallet there is no customer to charge.
    ApiResponse::showMsg(tr_("not_available_yet"));
    // No map in the answer makes checkOutClick stop with the cart unchanged.
    co_return CheckoutAnswer {};
}

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::canteenWallet(QString)
{
    // CanteenWalletStandIn.
    ApiResponse::showMsg(tr_("not_available_yet"));
    co_return CheckoutAnswer {};
}

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::quickConfirmation(QString message)
{
    if (!m_screen)
        co_return CheckoutAnswer {};
    const std::optional<QVariant> result = co_await QuickConfirmationAlert::open(m_screen, message);
    // Any result other than a map counts as dismissed, so the order is not placed.
    co_return result && result->typeId() == QMetaType::QVariantMap ? CheckoutAnswer::ofMap(result->toMap())
                                                                   : CheckoutAnswer {};
}

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::salesman()
{
    if (!m_screen)
        co_return CheckoutAnswer {};
    const std::optional<QVariant> result = co_await SalesmanDialog::open(m_screen);
    CheckoutAnswer answer;
    // The exact type is compared as well, since canConvert is also true for types that merely
    // convert to Waiter. A string is passed on as text, which is how "skip" reaches
    // selectSalesman.
    if (result && result->canConvert<Waiter>() && result->metaType() == QMetaType::fromType<Waiter>())
        answer.waiter = result->value<Waiter>();
    else if (result && result->typeId() == QMetaType::QString)
        answer.text = result->toString();
    co_return answer;
}

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::cardMembership()
{
    // CardMembershipStandIn: goes on without a card.
    co_return CheckoutAnswer::ofText(QStringLiteral("skip"));
}

// Leaves the flag unset, and orderProceed stops only on false, so the checkout goes on without a
// loyalty customer.
QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::loyalty(bool, std::optional<CustomerPojo>, QString)
{
    // CustLoyaltyStandIn.
    co_return CheckoutAnswer::ofText(QStringLiteral("skip"));
}

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::volm(QString, std::optional<CustomerPojo>)
{
    // VOLMStandIn: true goes on without a reward.
    co_return CheckoutAnswer {.flag = true};
}

// The text keeps dismissed() false, so orderProceed goes on; without a map, no Reelo lines are
// added.
QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::reelo(QString, std::optional<CustomerPojo>)
{
    // ReeloStandIn.
    co_return CheckoutAnswer::ofText(QStringLiteral("skip"));
}

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::tip(double grandTotal, double subTotal)
{
    if (!m_screen)
        co_return CheckoutAnswer {};
    const std::optional<QVariantMap> result = co_await TipDialog::open(m_screen, grandTotal, subTotal, m_provider);
    // An empty answer makes orderProceed give up the checkout and undo a Reelo reward.
    co_return result ? CheckoutAnswer::ofMap(*result) : CheckoutAnswer {};
}

QCoro::Task<CheckoutAnswer> CheckoutScreenDialogs::paymentDialog(CheckoutMap map, KdsCallback)
{
    // PaymentDialogStandIn: the payment screen is not built yet; nothing is saved.
    AppConst::printLogString(QStringLiteral("checkout of order %1 for %2").arg(map.orderNo).arg(map.grandTotal));
    ApiResponse::showMsg(tr_("not_available_yet"));
    // Without a text, paymentMode treats the dialog as closed: the cart is not cleared and nothing
    // is uploaded.
    co_return CheckoutAnswer {};
}

void CheckoutScreenDialogs::addReeloOfferItems(const QVariantMap &reelo)
{
    OfferHelper(m_screen).addReeloOfferItems(reelo);
}

QCoro::Task<void> CheckoutScreenDialogs::revertReeloItems()
{
    OfferHelper(m_screen).revertReeloItems();
    // Nothing is awaited here; co_return makes this a coroutine, so the removal is done by the
    // time the caller gets the Task.
    co_return;
}

void CheckoutScreenDialogs::kdsAddToDb(QString orderJson, QString source)
{
    KitchenHelperStandIn::addToDb(orderJson, source);
}
