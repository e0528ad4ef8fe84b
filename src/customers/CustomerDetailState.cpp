/*
 * Holds the customer, ledger, date range and wallet settings behind the detail screen, and makes
 * its requests. open() reads the settings and sets the range before searchCust() runs, since the
 * lookup goes on to getLedger() when wallets are on and the customer has a card. The replies are
 * kept so that body() and ledgerNoNetwork() can work out what to show, and changed() tells the
 * screen to redraw. After waiting for a reply, the coroutines test a QPointer before they touch
 * members again, because the object may be destroyed meanwhile.
 */
#include "customers/CustomerDetailState.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "customers/DBCustomer.h"
#include "customers/LedgerDownload.h"
#include "loyalty/walletAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/authenticationAPI.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace {

bool isEnabled(const QString &value)
{
    // The match is exact: an empty setting, "true" or "Enable" counts as off.
    return value == QLatin1String("enable");
}

QString textOrEmpty(const OptText &t)
{
    return t.value_or(QString());
}

} // namespace

CustomerDetailState::CustomerDetailState(CustomerPojo given, QObject *parent)
    : QObject(parent)
    , m_given(std::move(given))
{ }

void CustomerDetailState::open()
{
    const QDate today = Platform::clock().now().date();
    // The range starts as the whole current month. On 15 February 2024 the start is 1 February; a
    // month later is 1 March, and one day back gives 29 February, so month lengths need no table.
    m_start = QDate(today.year(), today.month(), 1);
    m_end = m_start.addMonths(1).addDays(-1);
    m_walletStatus = KeyConst::retriveString(SettingKey::WalletStatus);
    m_walletSettings = KeyConst::retriveString(SettingKey::WalletSettings);
    m_walletName = KeyConst::retriveString(SettingKey::WalletName);
    m_cardMembership = KeyConst::retriveString(SettingKey::CustomerCardMembership);
    const QString rate = KeyConst::retriveString(SettingKey::AmountPoint);
    // An empty or unreadable rate becomes 0, which hides the points box.
    m_pointsRate = PrintFormat::parseNumber(rate.isEmpty() ? QStringLiteral("0") : rate).value_or(0);
    searchCust();
    emit changed();
}

CustomerDetailState::Body CustomerDetailState::body() const
{
    // A held customer wins over any later reply, so a failed repeat does not replace the page. An
    // array that yields no customer sets m_lookupEmpty and shows as failed, although the request
    // itself went through.
    if (m_customer)
        return Body::Customer;
    if (!m_lookupReply)
        return Body::Loading;
    if (api_service::isNoNetwork(*m_lookupReply))
        return Body::NoNetwork;
    if (api_service::isFailure(*m_lookupReply) || m_lookupEmpty)
        return Body::Failed;
    return Body::Empty;
}

bool CustomerDetailState::ledgerNoNetwork() const
{
    // Rows already loaded take precedence over the network message.
    return m_ledger.isEmpty() && m_ledgerReply && api_service::isNoNetwork(*m_ledgerReply);
}

bool CustomerDetailState::walletsOn() const
{
    return isEnabled(m_walletStatus) && isEnabled(m_walletSettings);
}

bool CustomerDetailState::hasCards() const
{
    return m_customer && m_customer->firstCard();
}

bool CustomerDetailState::showPointsBox() const
{
    return m_customer && JsonText::filled(m_customer->points) && m_pointsRate != 0;
}

bool CustomerDetailState::showBalanceButtons() const
{
    // With a card, either the membership setting or active wallets is enough. Without one there is
    // no balance to change, and showNewCardButton() covers that case.
    return hasCards() && (m_cardMembership == QLatin1String("true") || walletsOn());
}

bool CustomerDetailState::showNewCardButton() const
{
    return m_cardMembership == QLatin1String("true") || (walletsOn() && !hasCards());
}

QString CustomerDetailState::balanceText(const QString &currency) const
{
    const CardPojo *card = m_customer ? m_customer->firstCard() : nullptr;
    if (!card || !card->current_balance)
        return {};
    return currency + PrintFormat::setFormat(*card->current_balance);
}

bool CustomerDetailState::balanceLow() const
{
    const CardPojo *card = m_customer ? m_customer->firstCard() : nullptr;
    const std::optional<double> balance
        = card && card->current_balance ? PrintFormat::parseNumber(*card->current_balance) : std::nullopt;
    // Written as a negation so that a missing card, a missing balance and unreadable text all
    // count as low, along with "0.00" and negative amounts. "12.5" does not.
    return !(balance && *balance > 0);
}

QDate CustomerDetailState::lastPickDate() const
{
    const QDate today = Platform::clock().now().date();
    const QDate nextMonth = QDate(today.year(), today.month(), 1).addMonths(1);
    // Gives the same day number next month, counted on from its first day: 15 May gives 15 June.
    // Days beyond the month's end run over, so 31 January 2023 gives 1 February plus 30 days, 3
    // March.
    return nextMonth.addDays(today.day() - 1);
}

void CustomerDetailState::setStartDate(QDate day)
{
    m_start = day;
    emit changed();
}

void CustomerDetailState::setEndDate(QDate day)
{
    m_end = day;
    emit changed();
}

QCoro::Task<void> CustomerDetailState::searchCust()
{
    QPointer<CustomerDetailState> self(this);
    const Json reply = co_await walletAPI::searchCustomer(textOrEmpty(m_given.id));
    if (!self)
        co_return;
    std::optional<CustomerPojo> found;
    if (reply.is_array()) {
        // An array is the successful form. The empty object only records that a reply has come, so
        // that body() stops reporting Loading.
        m_lookupReply = Json::object();
        QString error;
        if (!reply.empty())
            found = CustomerPojo::fromJson(reply.front(), &error);
        if (!found)
            AppConst::printLog(QVariant(QStringLiteral("search_customer_by_number_membership: no customer ") + error));
    } else {
        m_lookupReply = reply.is_object() ? reply : Json::object();
    }
    // A failed repeat keeps the customer shown before.
    m_lookupEmpty = reply.is_array() && !found;
    if (found) {
        m_customer = std::move(found);
        m_walletCredit = m_customer->wallet_credit_customer == QStringLiteral("enable");
        keepCachedBalance(*m_customer);
    }
    emit changed();
    // Runs after changed(), so the customer appears without waiting for the ledger. It also runs
    // after a failed repeat, as the earlier customer is still held.
    if (m_customer && walletsOn() && hasCards())
        co_await getLedger();
}

void CustomerDetailState::keepCachedBalance(const CustomerPojo &c)
{
    if (!KeyConst::retriveVal(SettingKey::Canteen) || !c.firstCard())
        return;
    const QList<CustomerPojo> cached = DBCustomer::searchCustomer(textOrEmpty(c.phone_no));
    if (cached.isEmpty() || !cached.first().firstCard())
        return;
    // The balance stored is that of the card whose number matches the first cached card, which
    // need not be first in the reply. With B2 cached and a reply of A1 at 100 and B2 at 40, 40 is
    // stored. This reference points into the cached list, which has to outlive the loop.
    const OptText &cachedNo = cached.first().firstCard()->card_number;
    for (const CardPojo &card : *c.cardData) {
        if (card.card_number != cachedNo)
            continue;
        if (!DBCustomer::updateCustBal(textOrEmpty(card.current_balance), textOrEmpty(c.id)))
            AppConst::printLog(QVariant(QStringLiteral("customer detail: cached balance not stored")));
        return;
    }
}

QCoro::Task<void> CustomerDetailState::getLedger()
{
    // The list is emptied without a changed(), so rows on screen may outnumber it until the reply
    // arrives.
    m_ledger.clear();
    QPointer<CustomerDetailState> self(this);
    const Json reply = co_await walletAPI::getLedgerInfo(textOrEmpty(m_given.id), m_start, m_end);
    if (!self)
        co_return;
    if (reply.is_array()) {
        m_ledgerReply = Json::object();
        for (const Json &element : reply) {
            QString error;
            // An entry that can't be read is logged and left out; the others still show.
            if (std::optional<LedgerPojo> entry = LedgerPojo::fromJson(element, &error))
                m_ledger.append(std::move(*entry));
            else
                AppConst::printLog(QVariant(QStringLiteral("get_ledger_by_customer: entry left out: ") + error));
        }
    } else {
        m_ledgerReply = reply.is_object() ? reply : Json::object();
    }
    emit changed();
}

QCoro::Task<void> CustomerDetailState::fetchLedgerPDF()
{
    if (!m_customer)
        co_return;
    QPointer<CustomerDetailState> self(this);
    // The retry may be called after this object has gone, so it holds a QPointer instead of a bare
    // this.
    auto retry = [self] {
        if (self)
            self->fetchLedgerPDF();
    };
    const Json reply = co_await walletAPI::ledgerPDF(textOrEmpty(m_customer->id), m_start, m_end, retry);
    // A reply without "success" reads as empty text and ends here. Below this line no member is
    // used, so the download can finish after the screen has closed.
    if (!self || !reply.is_object() || JsonText::get(reply, "success", QString()) != QLatin1String("1"))
        co_return;
    const LedgerDownload::Result saved
        = co_await LedgerDownload::downloadFile(JsonText::get(reply, "file_url", QString()));
    if (!saved.saved)
        co_return;
    ApiResponse::showMsg(QStringLiteral("Ledger Downloaded"));
    // No share sheet on a desktop: the file's place goes to the clipboard instead.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(saved.text);
    ApiResponse::showMsg(tr_("ledger_path_copied").arg(saved.text));
}

QCoro::Task<void> CustomerDetailState::setWalletCredit(bool on)
{
    if (!m_customer)
        co_return;
    // The change is made on a copy and sent. The held customer takes it over only once the service
    // answers "1".
    CustomerPojo changed = *m_customer;
    changed.wallet_credit_customer = on ? QStringLiteral("enable") : QStringLiteral("disable");
    QPointer<CustomerDetailState> self(this);
    const Json reply = co_await authenticationAPI::updateCustomer(changed);
    if (!self)
        co_return;
    if (reply.is_object() && JsonText::get(reply, "success", QString()) == QLatin1String("1")) {
        m_walletCredit = on;
        if (m_customer)
            m_customer->wallet_credit_customer = changed.wallet_credit_customer;
    }
    // Sent after a refusal too, so the switch is redrawn from the stored value. The local variable
    // changed hides the signal's name, hence this->.
    emit this->changed();
}

QVariantMap CustomerDetailState::walletArgs(const QString &tag) const
{
    const CardPojo *card = m_customer ? m_customer->firstCard() : nullptr;
    QVariantMap args;
    args.insert(QStringLiteral("tag"), tag);
    args.insert(QStringLiteral("cardId"), card ? textOrEmpty(card->id) : QString());
    // Falls back to the customer the screen was opened with when none has been loaded.
    args.insert(QStringLiteral("cust"), QVariant::fromValue(m_customer.value_or(m_given)));
    return args;
}

CustomerDetailState::Route CustomerDetailState::addBalanceRoute() const
{
    QVariantMap args = walletArgs(QStringLiteral("add"));
    const CardPojo *card = m_customer ? m_customer->firstCard() : nullptr;
    args.insert(QStringLiteral("card_no"), card ? textOrEmpty(card->card_number) : QString());
    args.insert(QStringLiteral("currentBal"), card ? textOrEmpty(card->current_balance) : QString());
    return {QStringLiteral("WalletBalance"), args};
}

CustomerDetailState::Route CustomerDetailState::refundBalanceRoute() const
{
    return {QStringLiteral("WalletBalance"), walletArgs(QStringLiteral("refund"))};
}

CustomerDetailState::Route CustomerDetailState::editLedgerRoute(const LedgerPojo &entry) const
{
    QVariantMap args = walletArgs(QStringLiteral("edit"));
    args.insert(QStringLiteral("ledger"), QVariant::fromValue(entry));
    return {QStringLiteral("WalletBalance"), args};
}

CustomerDetailState::Route CustomerDetailState::newCardRoute() const
{
    return {QStringLiteral("AddCardMembership"), QVariant::fromValue(m_given)};
}

CustomerDetailState::Route CustomerDetailState::orderHistoryRoute() const
{
    QVariantMap args;
    args.insert(QStringLiteral("custId"), textOrEmpty(m_given.id));
    args.insert(QStringLiteral("custName"), textOrEmpty(m_given.name));
    return {QStringLiteral("CustomerOrderList"), args};
}

bool CustomerDetailState::changedBy(const QVariant &result)
{
    const QString added = QStringLiteral("added");
    // A page may return the plain text "added" or a map with it under "result". Anything else,
    // including no result, means no change.
    if (result.typeId() == QMetaType::QString)
        return result.toString() == added;
    if (result.typeId() == QMetaType::QVariantMap)
        return result.toMap().value(QStringLiteral("result")).toString() == added;
    return false;
}

QString CustomerDetailState::ledgerTime(const LedgerPojo &entry)
{
    const QString stored = textOrEmpty(entry.transaction_date_time);
    // "2024-03-05 14:07:00" becomes "05 Mar 2024 14:07". Text in another form is shown as it was
    // stored.
    const QDateTime at = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return at.isValid() ? at.toString(QStringLiteral("dd MMM yyyy HH:mm")) : stored;
}

QString CustomerDetailState::ledgerBalance(const LedgerPojo &entry, const QString &currency)
{
    return tr_("txt_bal") + QStringLiteral(":") + currency + PrintFormat::setFormat(textOrEmpty(entry.new_balance));
}

QString CustomerDetailState::ledgerAmount(const LedgerPojo &entry, const QString &type, const QString &currency)
{
    // An entry of the other type, or one without an amount, gives empty text and not a bare
    // currency sign.
    if (entry.transaction_type != type || !JsonText::filled(entry.amount))
        return {};
    return currency + PrintFormat::setFormat(*entry.amount);
}

QString CustomerDetailState::ledgerPayment(const LedgerPojo &entry)
{
    return tr_("payment_by") + QStringLiteral(":") + textOrEmpty(entry.payment_mode_text);
}

QString CustomerDetailState::ledgerOrder(const LedgerPojo &entry)
{
    // Empty text tells ledgerRow() to leave out the order line.
    if (!JsonText::filled(entry.order_no))
        return {};
    return tr_("txt_order") + QStringLiteral("#") + *entry.order_no;
}
