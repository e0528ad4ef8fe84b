/*
 * Finds a wallet customer on the food court's list by phone and works out what that wallet can
 * still pay. searchCust() drops the earlier customer, asks the server and sets the one it can
 * read; balanceText() then takes the unsent bills off that customer's balance.
 */
#include "checkout/FoodCourtWalletDialogState.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "customers/CustomerDialogState.h"
#include "loyalty/walletAPI.h"
#include "orders/WalletSpend.h"

#include <QPointer>

FoodCourtWalletDialogState::FoodCourtWalletDialogState(QString payable, Ports ports, QObject *parent)
    : WalletDialogState(std::move(payable), std::move(ports), parent)
{ }

QCoro::Task<void> FoodCourtWalletDialogState::searchCust()
{
    if (m_ports.dropFocus)
        m_ports.dropFocus();
    // Cleared before the request, so that a failed search leaves no earlier customer to pay from.
    setCustomer(std::nullopt);
    QPointer<FoodCourtWalletDialogState> self(this);
    // Copied before the wait, so typing during the search does not change the phone asked for.
    const QString phone = searchText;
    const Json reply = co_await walletAPI::searchFoodCourtCust(phone);
    // A reply that is no JSON object ends the search without a message.
    if (!self || !reply.is_object())
        co_return;
    if (reply.contains("success")) {
        // Whatever its code, a reply that carries "success" found no customer.
        const bool offline = JsonText::get(reply, "success", QString()) == QLatin1String("101");
        ApiResponse::showMsg(offline ? KeyConst::noNetMsg() : KeyConst::apiCatchErrorMsg());
        co_return;
    }
    // The reason goes to the log only; the cashier sees the general error text.
    QString why;
    const std::optional<CustomerPojo> found = CustomerPojo::fromJson(reply, &why);
    if (!found) {
        AppConst::printLogString(QStringLiteral("food court customer not read: ") + why);
        ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
        co_return;
    }
    CustomerDialogState::cacheCustomer(*found);
    setCustomer(*found);
}

std::optional<QString> FoodCourtWalletDialogState::balanceText() const
{
    if (!customer())
        return std::nullopt;
    const QString bal = customer()->wallet_balance.value_or(QString());
    if (bal.isEmpty())
        return std::nullopt;
    // The food court's figure does not count the bills of its wallet stored here and not yet sent.
    return lessSpent(bal, WalletSpend::unsentFoodCourtOf(customer()->phone_no.value_or(QString())));
}
