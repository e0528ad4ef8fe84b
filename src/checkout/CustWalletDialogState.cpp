/*
 * Finds the customer whose wallet pays and works out the balance and whether credit may cover a
 * shortfall. A phone that came with the order is searched at the start; later searches use the
 * text in the field. Each search goes through searchCust(), whose reply the base class takes in.
 */
#include "checkout/CustWalletDialogState.h"

#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "customers/DBCustomer.h"
#include "loyalty/walletAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>

CustWalletDialogState::CustWalletDialogState(QString payable, std::optional<CustomerPojo> handed,
    std::optional<OfflineOrder> tableOrder, Ports ports, QObject *parent)
    : WalletDialogState(std::move(payable), std::move(ports), parent)
    , m_handed(std::move(handed))
    , m_tableOrder(std::move(tableOrder))
{ }

// The first search is started but not awaited, so the suggestions load while it is still under
// way.
void CustWalletDialogState::start()
{
    walletCredit = KeyConst::retriveString(SettingKey::OutletWalletCredit);
    const QString handedPhone = m_handed ? m_handed->phone_no.value_or(QString()) : QString();
    if (!handedPhone.isEmpty()) {
        setSearchText(handedPhone);
        searchCust();
    } else {
        emit changed();
    }
    suggestions = DBCustomer::searchList();
    emit changed();
    const QString tablePhone = m_tableOrder ? m_tableOrder->cust_phone.value_or(QString()) : QString();
    if (!tablePhone.isEmpty())
        searchTablePhone(tablePhone);
}

// Searches the text as it stands after the delay, which may by then differ from phone. The
// QPointer covers a dialog closed during the wait.
QCoro::Task<void> CustWalletDialogState::searchTablePhone(QString phone)
{
    QPointer<CustWalletDialogState> self(this);
    setSearchText(phone);
    co_await Platform::clock().delay(10);
    if (self)
        co_await self->searchCust();
}

std::optional<QString> CustWalletDialogState::validate(const QString &text)
{
    if (text.isEmpty())
        return tr_("empty_search");
    return std::nullopt;
}

QCoro::Task<void> CustWalletDialogState::searchCust()
{
    if (m_ports.dropFocus)
        m_ports.dropFocus();
    // The previous customer is dropped before the request, so an old balance does not stand beside
    // a new search.
    setCustomer(std::nullopt);
    QPointer<CustWalletDialogState> self(this);
    const QString text = searchText;
    const Json reply = co_await walletAPI::searchCustomer(QString(), text, true);
    if (self)
        co_await self->takeSearchReply(reply);
}

// None without a customer or a card. A card with an empty balance is passed on as "0", and the
// card's id lets knownBalance() find its payments.
std::optional<QString> CustWalletDialogState::balanceText() const
{
    const CardPojo *card = customer() ? customer()->firstCard() : nullptr;
    if (!card)
        return std::nullopt;
    // A card without a balance holds nothing yet, as the canteen card counts it.
    const QString bal = card->current_balance.value_or(QString());
    // The service's figure misses the payments this terminal has not sent yet.
    return knownBalance(bal.isEmpty() ? QStringLiteral("0") : bal, card->id.value_or(QString()));
}

bool CustWalletDialogState::creditAllowed() const
{
    // Both settings must read exactly "enable"; a missing customer or an unset value refuses
    // credit.
    return walletCredit == QLatin1String("enable") && customer()
        && customer()->wallet_credit_customer.value_or(QString()) == QLatin1String("enable");
}
