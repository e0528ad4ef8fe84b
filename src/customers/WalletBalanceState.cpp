/*
 * Checks the form of a wallet change, posts it through walletAPI and closes the screen with a
 * result once the service accepts it. save() leads to addBal() or refundBal() depending on the
 * tag, while editBal() and delBal() work on the ledger entry. getData() has to run first, because
 * choose() picks from the payment types it loads. The object can be destroyed while a request is
 * under way, so each of these coroutines takes a QPointer before it waits and tests it before
 * touching a member again.
 */
#include "customers/WalletBalanceState.h"

#include "catalog/DBPaymentType.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "loyalty/walletAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "printing/OtherPrintReceipt.h"

namespace {

QString walletText(const OptText &t)
{
    return t.value_or(QString());
}

// A decimal number of an amount text; none for "" or a text like a lone ".".
std::optional<double> walletNumber(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// A missing or null key gives none and is no error; a value of another type also sets `bad`. The
// flag is never cleared here, so one flag can collect the outcome of several calls.
std::optional<QString> walletArgText(const QVariantMap &m, const char *key, bool *bad)
{
    const QVariant v = m.value(QString::fromLatin1(key));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.typeId() != QMetaType::QString) {
        *bad = true;
        return std::nullopt;
    }
    return v.toString();
}

} // namespace

std::optional<WalletBalanceArgs> WalletBalanceArgs::fromVariant(const QVariant &v)
{
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap m = v.toMap();
    WalletBalanceArgs a;
    bool bad = false;
    a.tag = walletArgText(m, "tag", &bad).value_or(QString());
    a.cardId = walletArgText(m, "cardId", &bad).value_or(QString());
    a.cardNo = walletArgText(m, "card_no", &bad);
    a.currentBal = walletArgText(m, "currentBal", &bad);
    const QVariant cust = m.value(QStringLiteral("cust"));
    // The customer is required and must be stored as exactly this type; a map without "cust" gives
    // no arguments at all.
    if (cust.metaType() != QMetaType::fromType<CustomerPojo>())
        return std::nullopt;
    a.cust = cust.value<CustomerPojo>();
    // The ledger may be absent or null, but a value of another type spoils the whole map instead
    // of being dropped.
    const QVariant ledger = m.value(QStringLiteral("ledger"));
    if (ledger.metaType() == QMetaType::fromType<LedgerPojo>())
        a.ledger = ledger.value<LedgerPojo>();
    else if (ledger.isValid() && !ledger.isNull())
        bad = true;
    if (bad)
        return std::nullopt;
    return a;
}

WalletBalanceState::WalletBalanceState(
    WalletBalanceArgs args, const PlaceOrderProvider &provider, Ports ports, QObject *printContext, QObject *parent)
    : QObject(parent)
    , m_args(std::move(args))
    , m_provider(provider)
    , m_ports(std::move(ports))
    , m_printContext(printContext)
{ }

QString WalletBalanceState::titleKey() const
{
    // "add_balance" is the slip's "Added balance"; the screen asks to add one.
    if (isTopUp())
        return QStringLiteral("add_wallet_balance");
    if (isEdit())
        return QStringLiteral("update_balance");
    return QStringLiteral("refund_balance");
}

// For an edit, true also means that the ledger entry is there, which editBal() and delBal() rely
// on when they read its id.
bool WalletBalanceState::editable() const
{
    if (!isEdit())
        return true;
    return m_args.ledger && m_args.ledger->order_no && m_args.ledger->order_no->isEmpty();
}

void WalletBalanceState::choose(int index)
{
    // chosenId() and slipData() index m_types with the choice and do no range check of their own,
    // so a bad index must stop here.
    if (index < 0 || index >= m_types.size())
        return;
    if (m_chosen == index)
        m_chosen.reset();
    else
        m_chosen = index;
    emit changed();
}

void WalletBalanceState::getData()
{
    m_types = DBPaymentType::getPaymenttype();
    if (isEdit() && m_args.ledger)
        amount = walletText(m_args.ledger->amount);
    emit changed();
}

// Old messages are cleared first and changed() goes out on success too, so a corrected field loses
// its message. An amount of "" is empty, while "." and "0.00" are invalid. The comment is required
// only for a ledger entry, and that includes deleting it.
bool WalletBalanceState::validate()
{
    m_amountError.clear();
    m_commentError.clear();
    if (amount.isEmpty()) {
        m_amountError = tr_("empty_amount");
    } else {
        const std::optional<double> v = walletNumber(amount);
        if (!v || *v == 0)
            m_amountError = tr_("invalid_amount");
    }
    if (isEdit() && comment.isEmpty())
        m_commentError = tr_("empty_comment");
    emit changed();
    return m_amountError.isEmpty() && m_commentError.isEmpty();
}

QString WalletBalanceState::chosenId() const
{
    return m_chosen ? walletText(m_types.at(*m_chosen).id) : QString();
}

QString WalletBalanceState::transactionTime()
{
    return Platform::clock().now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// showFailure() has a visible effect, so ask once per reply. True does not mean success; that is
// for accepted() to tell.
bool WalletBalanceState::answered(const Json &reply)
{
    return !ApiResponse::showFailure(reply);
}

bool WalletBalanceState::accepted(const Json &reply)
{
    return reply.is_object() && JsonText::get(reply, "success", QString()) == QLatin1String("1");
}

QCoro::Task<void> WalletBalanceState::save()
{
    // The fields are checked before the payment type, so the message about a missing type appears
    // only when the fields hold.
    if (!validate())
        co_return;
    if (!m_chosen) {
        ApiResponse::showMsg(tr_("empty_payment_type"));
        co_return;
    }
    if (isTopUp())
        co_await addBal();
    else
        co_await refundBal();
}

QVariantMap WalletBalanceState::slipData() const
{
    QString current;
    const std::optional<double> before = walletNumber(m_args.currentBal.value_or(QString()));
    const std::optional<double> added = walletNumber(amount);
    // With "100" before and "50.5" added, 150.5 is formatted as the new balance. If either text is
    // no number, the slip's balance stays empty rather than showing a wrong sum.
    if (before && added)
        current = JsonText::number(*before + *added);
    QVariantMap m;
    m.insert(QStringLiteral("cust_name"), walletText(m_args.cust.name));
    m.insert(QStringLiteral("cust_phno"), walletText(m_args.cust.phone_no));
    m.insert(QStringLiteral("card_no"), m_args.cardNo.value_or(QString()));
    m.insert(QStringLiteral("last_bal"), m_args.currentBal.value_or(QString()));
    m.insert(QStringLiteral("add_bal"), amount);
    m.insert(QStringLiteral("payment_mode"), m_chosen ? walletText(m_types.at(*m_chosen).type) : QString());
    m.insert(QStringLiteral("current_bal"), current);
    return m;
}

QCoro::Task<void> WalletBalanceState::addBal()
{
    QPointer<WalletBalanceState> self(this);
    const Json reply = co_await walletAPI::addBalance(
        walletText(m_args.cust.id), m_args.cardId, amount, transactionTime(), chosenId());
    if (!self || !answered(reply) || !accepted(reply))
        co_return;
    ApiResponse::showMsg(tr_("msg_wallet_bal_added"));
    QVariantMap slip = slipData();
    Json data = Json::object();
    // The printed data takes just these seven keys; "result" joins the map only after printing,
    // for whoever receives the closing value.
    for (const char *key : {"cust_name", "cust_phno", "card_no", "last_bal", "add_bal", "payment_mode", "current_bal"})
        data[key] = JsonText::toStd(slip.value(QString::fromLatin1(key)).toString());
    OtherPrintReceipt::PrintRequest print;
    print.data = std::move(data);
    // The screen is the print's context, so it is closed only after printing has ended. The wait
    // may outlast the state, hence the second test of self.
    co_await OtherPrintReceipt::printOnce(m_printContext.data(), m_provider, PrintFormat::p_wallet, std::move(print));
    if (!self)
        co_return;
    slip.insert(QStringLiteral("result"), QStringLiteral("added"));
    if (m_ports.close)
        m_ports.close(slip);
}

QCoro::Task<void> WalletBalanceState::refundBal()
{
    QPointer<WalletBalanceState> self(this);
    const Json reply = co_await walletAPI::refundBalance(
        walletText(m_args.cust.id), m_args.cardId, amount, transactionTime(), chosenId());
    if (!self || !answered(reply))
        co_return;
    // Unlike the other requests, a refused refund shows the service's own message if it has one.
    // The screen stays open, so the user can change the amount.
    if (accepted(reply)) {
        ApiResponse::showMsg(tr_("msg_wallet_bal_refund"));
        // Refund, update and deletion all close with the plain text "added"; a top-up closes with
        // its slip map instead.
        if (m_ports.close)
            m_ports.close(QStringLiteral("added"));
    } else if (reply.is_object() && reply.contains("message") && !reply["message"].is_null()) {
        ApiResponse::showMsg(JsonText::get(reply, "message", QString()));
    }
}

QCoro::Task<void> WalletBalanceState::editBal()
{
    // editable() comes first, so an entry that may not be changed gets no field messages.
    if (!editable() || !validate())
        co_return;
    QPointer<WalletBalanceState> self(this);
    const Json reply = co_await walletAPI::updateBalance(walletText(m_args.ledger->id), amount, comment);
    if (!self || !answered(reply) || !accepted(reply))
        co_return;
    ApiResponse::showMsg(tr_("balance_updated"));
    if (m_ports.close)
        m_ports.close(QStringLiteral("added"));
}

QCoro::Task<void> WalletBalanceState::delBal()
{
    // The form must hold before the question is asked, although only the comment is sent along
    // with the entry's id. The port is tested as well, since calling an empty std::function
    // throws.
    if (!editable() || !validate() || !m_ports.askDelete)
        co_return;
    QPointer<WalletBalanceState> self(this);
    const QString answer = co_await m_ports.askDelete();
    if (!self || answer != QLatin1String("yes"))
        co_return;
    const Json reply = co_await walletAPI::deleteBalance(walletText(m_args.ledger->id), comment);
    if (!self || !answered(reply) || !accepted(reply))
        co_return;
    ApiResponse::showMsg(tr_("msg_delete_wallet_balance"));
    if (m_ports.close)
        m_ports.close(QStringLiteral("added"));
}
