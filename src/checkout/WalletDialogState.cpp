/*
 * Works out what a wallet balance means for one bill and runs the flows around it: search reply,
 * confirm, and top-up. A reply ends in setCustomer(), which emits changed so that the screen reads
 * rule() again; confirm() emits finished with the new balance and the customer. Balances are
 * compared as whole units and turned back into a double at the end. A flow whose port is empty
 * stops without a message, and one that resumes after a wait checks that the state still exists
 * before touching its members.
 */
#include "checkout/WalletDialogState.h"

#include "checkout/SplitDialogState.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "customers/CustomerDialogState.h"
#include "orders/WalletSpend.h"

#include <QPointer>

namespace {

// The power of ten is built in integers, so it is exact: 1234 units at 2 places give 1234 / 100 =
// 12.34, and at 0 places the divisor stays 1.
double walletUnitsToAmount(qint64 units, int places)
{
    qint64 p = 1;
    for (int i = 0; i < places; ++i)
        p *= 10;
    // Both are whole numbers, so the quotient is the nearest double of the decimal amount.
    return double(units) / double(p);
}

} // namespace

// With 2 places, a balance of 50.00 against 80.00 gives 5000 - 8000 = -3000 units, so newBalance
// is -30 and shortOfBill is set; the decision is Credit if allowed, else None. Equal amounts leave
// 0 and count as Debit.
WalletBalanceRule WalletBalanceRule::of(
    const std::optional<QString> &balance, const QString &payable, bool creditAllowed)
{
    WalletBalanceRule r;
    if (!balance)
        return r;
    const int places = SplitDialogState::moneyPlaces();
    const std::optional<qint64> bal = SplitDialogState::toUnits(*balance, places);
    const std::optional<qint64> pay = SplitDialogState::toUnits(payable, places);
    // Returning before r.balance is set is what hides the balance line for an unreadable number,
    // and setCustomer() relies on that to detect and log one.
    if (!bal || !pay)
        return r;
    r.balance = *balance;
    const qint64 left = *bal - *pay;
    r.newBalance = walletUnitsToAmount(left, places);
    if (left >= 0) {
        r.decision = Decision::Debit;
    } else {
        r.shortOfBill = true;
        if (creditAllowed)
            r.decision = Decision::Credit;
    }
    return r;
}

QString WalletBalanceRule::confirmKey() const
{
    switch (decision) {
    case Decision::Debit:
        return QStringLiteral("btn_continue");
    case Decision::Credit:
        return QStringLiteral("using_wallet_credit");
    case Decision::None:
        break;
    }
    return {};
}

WalletDialogState::WalletDialogState(QString payable, Ports ports, QObject *parent)
    : QObject(parent)
    , m_ports(std::move(ports))
    , m_payable(std::move(payable))
{ }

WalletBalanceRule WalletDialogState::rule() const
{
    if (!m_customer)
        return {};
    return WalletBalanceRule::of(balanceText(), m_payable, creditAllowed());
}

QString WalletDialogState::note() const
{
    if (m_customer && !m_customer->firstCard())
        return tr_("customer_no_membership_card");
    return {};
}

// firstCard() may give null, and its pointer leads into m_customer, so it must not be kept beyond
// a change of customer.
bool WalletDialogState::cardReachable() const
{
    if (!m_customer || !JsonText::filled(m_customer->id))
        return false;
    const CardPojo *card = m_customer->firstCard();
    return card && JsonText::filled(card->id);
}

// Credit and None both leave the top-up on offer, so a card whose balance cannot be read can still
// be topped up.
bool WalletDialogState::offersAddBalance() const
{
    // The top-up needs the customer's service id and the card's id.
    return cardReachable() && rule().decision != WalletBalanceRule::Decision::Debit;
}

QVariantMap WalletDialogState::result(double bal, const CustomerPojo &customer)
{
    return {{QStringLiteral("bal"), bal}, {QStringLiteral("cust"), QVariant::fromValue(customer)}};
}

QString WalletDialogState::knownBalance(const QString &figure, const QString &cardId)
{
    return lessSpent(figure, WalletSpend::unsentOf(cardId));
}

// The amounts are taken off in whole units: 100.00 less 30.00 and 20.00 gives 10000 - 3000 - 2000
// = 5000 units, or 50. An amount that cannot be read counts as 0, and the outcome may fall below
// zero, as nothing limits it.
QString WalletDialogState::lessSpent(const QString &figure, const QStringList &spent)
{
    if (spent.isEmpty())
        return figure;
    const int places = SplitDialogState::moneyPlaces();
    std::optional<qint64> units = SplitDialogState::toUnits(figure, places);
    if (!units)
        return figure;
    for (const QString &amount : spent)
        *units -= SplitDialogState::toUnits(amount, places).value_or(0);
    return PrintFormat::money(walletUnitsToAmount(*units, places));
}

// The member is set before the signal, so a search started right afterwards sees the new text even
// when no field is connected.
void WalletDialogState::setSearchText(const QString &text)
{
    searchText = text;
    emit searchTextReplaced(text);
}

// Passing none clears the customer. The signal goes out in either case, and after the assignment,
// so that listeners read the new one.
void WalletDialogState::setCustomer(std::optional<CustomerPojo> c)
{
    m_customer = std::move(c);
    if (m_customer) {
        const std::optional<QString> bal = balanceText();
        if (bal && !rule().balance)
            AppConst::printLogString(QStringLiteral("wallet balance is no number: ") + *bal);
    }
    emit changed();
}

QCoro::Task<void> WalletDialogState::confirm()
{
    if (!m_customer)
        co_return;
    const WalletBalanceRule r = rule();
    // The rule and the customer are copied before the question, so a "yes" settles the figures
    // that stood when it was asked, even if another customer is set meanwhile.
    const CustomerPojo cust = *m_customer;
    if (r.decision == WalletBalanceRule::Decision::Debit) {
        // Nothing touches the state after this signal, because its receiver closes the dialog.
        emit finished(result(r.newBalance, cust));
        co_return;
    }
    if (r.decision != WalletBalanceRule::Decision::Credit || !m_ports.question)
        co_return;
    QPointer<WalletDialogState> self(this);
    const std::optional<bool> yes = co_await m_ports.question(tr_("txt_are_sure"), tr_("wallet_credit_alert_msg"));
    if (!self || !yes || !*yes)
        co_return;
    emit finished(result(r.newBalance, cust));
}

QCoro::Task<void> WalletDialogState::addBalance()
{
    // The dereference below depends on offersAddBalance() being false without a customer and a
    // card; an override has to keep that.
    if (!offersAddBalance() || !m_ports.push)
        co_return;
    // A copy is taken because the pointer leads into m_customer.
    const CardPojo card = *m_customer->firstCard();
    QVariantMap args {{QStringLiteral("tag"), QStringLiteral("add")},
        {QStringLiteral("cardId"), card.id.value_or(QString())},
        {QStringLiteral("cust"), QVariant::fromValue(*m_customer)}};
    if (card.current_balance)
        args.insert(QStringLiteral("currentBal"), *card.current_balance);
    QPointer<WalletDialogState> self(this);
    const QVariant answer = co_await m_ports.push(QStringLiteral("WalletBalance"), args);
    if (!self)
        co_return;
    // The route answers in two forms. A bare "added" keeps the text in the field; a map also
    // carries a phone, which must be in the field before afterTopUp() runs. Other answers, such as
    // a closed page, change nothing.
    if (answer.typeId() == QMetaType::QString && answer.toString() == QLatin1String("added")) {
        co_await afterTopUp();
    } else if (answer.typeId() == QMetaType::QVariantMap
        && answer.toMap().value(QStringLiteral("result")).toString() == QLatin1String("added")) {
        setSearchText(answer.toMap().value(QStringLiteral("cust_phno")).toString());
        co_await afterTopUp();
    }
}

QCoro::Task<void> WalletDialogState::takeSearchReply(Json reply)
{
    QPointer<WalletDialogState> self(this);
    // An object is a status, not a list: success "101" shows the no-network message and another
    // value the general failure. An object without that key ends the search silently.
    if (reply.is_object()) {
        if (reply.contains("success")) {
            const bool offline = JsonText::get(reply, "success", QString()) == QLatin1String("101");
            ApiResponse::showMsg(offline ? KeyConst::noNetMsg() : KeyConst::apiCatchErrorMsg());
        }
        co_return;
    }
    if (!reply.is_array())
        co_return;
    // Unreadable entries are logged and skipped so that they do not cost the readable ones. Of
    // three entries with one unreadable, two go to the picker; of two with one unreadable, the
    // other is taken as a single hit.
    QList<CustomerPojo> found;
    for (const Json &element : reply) {
        QString why;
        if (std::optional<CustomerPojo> c = CustomerPojo::fromJson(element, &why))
            found.append(*c);
        else
            AppConst::printLogString(QStringLiteral("wallet search: customer left out: ") + why);
    }
    if (found.isEmpty() && !reply.empty()) {
        // Customers came but none could be read: not the same as nobody found.
        ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
        co_return;
    }
    if (found.size() == 1) {
        // A single hit is shown only; the cache keeps customers the cashier picked.
        setCustomer(found.first());
        co_return;
    }
    if (found.size() > 1) {
        if (!m_ports.pickCustomer)
            co_return;
        const std::optional<CustomerPojo> picked = co_await m_ports.pickCustomer(found);
        if (!self || !picked)
            co_return;
        CustomerDialogState::cacheCustomer(*picked);
        setCustomer(*picked);
        co_return;
    }
    // Just an empty list gets this far. Both ports are tested before the question, since a "yes"
    // could lead nowhere without the route.
    if (!m_ports.addCustomer || !m_ports.push)
        co_return;
    const std::optional<bool> add = co_await m_ports.addCustomer();
    if (!self || !add || !*add)
        co_return;
    const QVariant phone = co_await m_ports.push(QStringLiteral("AddCardMembership"), true);
    if (!self || phone.typeId() != QMetaType::QString)
        co_return;
    setSearchText(phone.toString());
    co_await serviceSearch();
}
