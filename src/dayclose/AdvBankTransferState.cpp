/*
 * Fetches the day rows for the chosen dates, adds up their cash and holds a deposit against that
 * sum. A search ends in changed, after which rows, sum and body belong together. The deposit text
 * must pass depositRefusal before send, since the body takes its difference from there.
 */
#include "dayclose/AdvBankTransferState.h"

#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/waiterAPI.h"

#include <QPointer>

// Starts as a range of one day, today; m_start is declared before m_end, so it is set when m_end
// copies it.
AdvBankTransferState::AdvBankTransferState(QObject *parent)
    : QObject(parent)
    , m_start(Platform::clock().now().date())
    , m_end(m_start)
{ }

// Does not set Busy itself: the first call relies on the initial value, later ones on search.
QCoro::Task<void> AdvBankTransferState::getData()
{
    QPointer<AdvBankTransferState> self(this);
    m_rows = Json::array();
    m_available = ExactAmount();
    const QString format = QStringLiteral("yyyy-MM-dd");
    const Json reply = co_await waiterAPI::getDepositData(m_start.toString(format), m_end.toString(format));
    if (!self)
        co_return;
    if (api_service::isNoNetwork(reply))
        m_body = Body::NoNetwork;
    else if (api_service::isFailure(reply))
        m_body = Body::Failed;
    else
        m_body = Body::Table;
    if (reply.is_array()) {
        m_rows = reply;
        for (const Json &row : m_rows) {
            // A day that does not read adds nothing to the sum but stays in m_rows, so it is still
            // shown and sent.
            if (const std::optional<ExactAmount> cash = dayCash(row))
                m_available = m_available + *cash;
            else
                AppConst::printLogString(u"bank deposit day not counted: "_qs + JsonText::dump(row));
        }
    }
    emit changed();
}

void AdvBankTransferState::search()
{
    m_body = Body::Busy;
    emit changed();
    getData();
}

std::optional<ExactAmount> AdvBankTransferState::dayValue(const Json &row, const char *key)
{
    if (!row.is_object() || !row.contains(key))
        return std::nullopt;
    return ExactAmount::parse(JsonText::text(row.at(key)));
}

// Needs both figures: 500.25 less 100.10 gives 400.15, but a sale without a readable expense gives
// none.
std::optional<ExactAmount> AdvBankTransferState::dayCash(const Json &row)
{
    const std::optional<ExactAmount> sale = dayValue(row, "cash_sale");
    const std::optional<ExactAmount> expense = dayValue(row, "cash_expense");
    if (!sale || !expense)
        return std::nullopt;
    return *sale - *expense;
}

std::optional<QString> AdvBankTransferState::depositRefusal(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("empty_value");
    const std::optional<ExactAmount> amount = ExactAmount::parse(text);
    if (!amount)
        return QStringLiteral("invalid_amount");
    // Positive when the deposit falls short of the cash. With 1000 available, 850 gives 150 and
    // passes, 1200 gives -200 and just passes, and 1201 gives -201 and is refused.
    m_difference = m_available - *amount;
    const ExactAmount most = *ExactAmount::parse(QString::number(MOST_DIFFERENCE));
    // Named, so the cashier knows the amount reads and only lies too far from the cash.
    if (m_difference > most || m_difference < ExactAmount() - most)
        return QStringLiteral("deposit_difference_limit");
    return std::nullopt;
}

Json AdvBankTransferState::body(const QString &amount, const QString &note) const
{
    Json body = Json::object();
    body["bank_deposit_data"] = m_rows;
    body["restaurant_id"] = JsonText::toStd(KeyConst::retriveString(SettingKey::RestId));
    body["user_id"] = JsonText::toStd(KeyConst::retriveString(SettingKey::WaiterId));
    body["bank_deposite_amt"] = JsonText::toStd(amount);
    // The sum and the limit check stay exact; the difference becomes a double only here.
    body["difference_amt"] = m_difference.toDouble();
    body["notes"] = JsonText::toStd(note);
    return body;
}

// Takes its texts by value, so the coroutine holds its own copies while it waits.
QCoro::Task<Json> AdvBankTransferState::send(QString amount, QString note)
{
    co_return co_await waiterAPI::sendBankDeposit(body(amount, note), nullptr);
}
