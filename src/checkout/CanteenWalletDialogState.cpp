/*
 * Finds a canteen customer for the typed text and works out the card balance to show, from the
 * local customer rows or from the service. A search tries the local rows first and asks the
 * service when there are none; m_fromCache records which of the two supplied the customer, and
 * balanceText depends on it. A balance check stores the corrected figure locally and then searches
 * again, so the new balance reaches the screen by the same path.
 */
#include "checkout/CanteenWalletDialogState.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "customers/DBCustomer.h"
#include "loyalty/walletAPI.h"

#include <QPointer>

CanteenWalletDialogState::CanteenWalletDialogState(QString payable, Ports ports, QObject *parent)
    : WalletDialogState(std::move(payable), std::move(ports), parent)
    , walletCredit(KeyConst::retriveString(SettingKey::OutletWalletCredit))
{ }

QCoro::Task<void> CanteenWalletDialogState::searchCust()
{
    if (m_ports.dropFocus)
        m_ports.dropFocus();
    setCustomer(std::nullopt);
    const QList<CustomerPojo> rows = DBCustomer::searchCustomer(searchText);
    if (!rows.isEmpty()) {
        // Set before the customer, so that whatever setCustomer sets off already reads the balance
        // by the right rule.
        m_fromCache = true;
        setCustomer(rows.first());
        co_return;
    }
    co_await searchCustO();
}

QCoro::Task<void> CanteenWalletDialogState::searchCustO()
{
    m_fromCache = false;
    setCustomer(std::nullopt);
    // The state can be destroyed while the request runs, so the reply is taken only if it still
    // exists.
    QPointer<CanteenWalletDialogState> self(this);
    const QString text = searchText;
    const Json reply = co_await walletAPI::searchByPhoneCard(text);
    if (self)
        co_await self->takeSearchReply(reply);
}

QCoro::Task<void> CanteenWalletDialogState::checkBal()
{
    if (!cardReachable())
        co_return;
    // A copy, because the shown customer may change or go while the service answers.
    const CustomerPojo cust = *customer();
    const QString custId = cust.id.value_or(QString());
    QPointer<CanteenWalletDialogState> self(this);
    const Json reply = co_await walletAPI::checkBalance(custId, cust.firstCard()->id.value_or(QString()));
    if (!self || !reply.is_object() || !reply.contains("current_balance"))
        co_return;
    // The service's figure misses the payments this terminal has not sent yet.
    const QString balance = knownBalance(
        JsonText::get(reply, "current_balance", QString()), cust.firstCard()->id.value_or(QString()));
    // Said as the customer block says it: the wallet's name, "balance" and the figure in money.
    const QString wallet = KeyConst::retriveString(SettingKey::WalletName);
    const QString label = (wallet.isEmpty() ? QString() : wallet + u' ') + tr_("txt_balance");
    ApiResponse::showMsg(label + QStringLiteral(" : ") + PrintFormat::setFormat(balance));
    if (!DBCustomer::updateCustBal(balance, custId))
        AppConst::printLogString(QStringLiteral("canteen balance not stored for ") + custId);
    // The phone number becomes the search text, so the search finds the row just updated. If
    // storing failed, the row still shows its earlier balance.
    setSearchText(cust.phone_no.value_or(QString()));
    co_await searchCust();
}

std::optional<QString> CanteenWalletDialogState::balanceText() const
{
    const CardPojo *card = customer() ? customer()->firstCard() : nullptr;
    if (!card)
        return std::nullopt;
    QString bal = card->current_balance.value_or(QString());
    if (bal.isEmpty())
        bal = QStringLiteral("0");
    // With 500 at the service and 120 not yet sent, a service row shows 380. A cached row already
    // holds 380, and correcting it again would show 260.
    return m_fromCache ? bal : knownBalance(bal, card->id.value_or(QString()));
}
