/*
 * Loads the cash day's figures, follows the actual cash against the expected, decides what a
 * submit must do next and sends the close. getData() fills the day and the expected cash; typed
 * text and a till count both go through setActual(), which derives the difference and drops a note
 * that no longer applies. submitCheck() then names the first obstacle or Send, and sendData()
 * posts the values held here. summaryArgs() belongs after sendData(), which sets the balance id it
 * returns.
 */
#include "dayclose/EndDayState.h"

#include "core/AmountInput.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOrder.h"
#include "orders/DBTable.h"
#include "signin/waiterAPI.h"

#include <QPointer>

namespace {

// The number in an amount text, with "." and an empty text as 0.
double endDayAmount(const QString &text)
{
    bool ok = false;
    const double n = text.toDouble(&ok);
    return ok ? n : 0.0;
}

} // namespace

EndDayState::EndDayState(QObject *parent)
    : QObject(parent)
{ }

QCoro::Task<void> EndDayState::getData()
{
    // The object may be destroyed while the reply is awaited; this pointer then reads null and the
    // coroutine ends before it touches a member.
    QPointer<EndDayState> self(this);
    m_body = Body::Busy;
    m_day = BalancePojo {};
    // Announced before the wait, so listeners can show the busy state with the old figures already
    // gone.
    emit changed();
    const Json reply = co_await waiterAPI::balanceInfo();
    if (!self)
        co_return;
    if (api_service::isNoNetwork(reply)) {
        m_body = Body::NoNetwork;
    } else if (api_service::isFailure(reply)) {
        m_body = Body::Failed;
    } else {
        m_body = Body::Day;
        if (reply.is_object() && !reply.contains("success")) {
            QString why;
            std::optional<BalancePojo> day = BalancePojo::fromJson(reply, &why);
            if (!day)
                AppConst::printLogString(u"get_balance: "_qs + why);
            // Figures that cannot be read become an empty day. Its restriction is then empty,
            // which differs from "off", so the close turns blind.
            m_day = day.value_or(BalancePojo {});
            const QString restriction = m_day.settlementRestriction.value_or(QString());
            KeyConst::saveString(SettingKey::EndDayRestriction, restriction);
            m_blind = restriction != u"off";
            m_expected = PrintFormat::setFormat(m_day.expectedAmount.value_or(QString()));
        }
    }
    // Counted after a failed reply too. A negative result is kept as it is, because
    // pendingUnreadable() tests for it.
    m_pendingCounter = DBOrder::getPendingcount();
    m_pendingTable = DBOfflineOrder::getPendingcount();
    // An amount entered before a reload stays, so its difference is worked out again. This must
    // follow the assignment of m_expected, or it would compare with the old figure.
    setActual(m_actual);
    emit changed();
}

// Works out actual minus expected, so a shortage is negative: 95.5 against 100 gives -4.5. An
// empty text means nothing was counted yet, and the difference is zero rather than the whole
// expected sum.
void EndDayState::setActual(const QString &text)
{
    m_actual = text;
    if (text.isEmpty()) {
        m_difference = PrintFormat::setFormat(QStringLiteral("0"));
        m_note.clear();
        return;
    }
    const double diff = endDayAmount(text) - endDayAmount(m_expected);
    m_difference = PrintFormat::setFormat(JsonText::number(diff));
    // A remainder such as -0.004 counts as zero at two decimals. It is replaced by a plain
    // formatted 0, so no stray sign or remainder is shown or sent, and the note goes with it.
    if (isZero(m_difference)) {
        m_difference = PrintFormat::setFormat(QStringLiteral("0"));
        m_note.clear();
    }
}

bool EndDayState::isZero(const QString &difference)
{
    bool ok = false;
    // Formatting comes first because it rounds to the outlet's places; comparing the raw number
    // would let a tiny remainder count as a difference. Text that is no number is not zero.
    const double n = PrintFormat::setFormat(difference).toDouble(&ok);
    return ok && n == 0;
}

EndDayState::Tone EndDayState::tone() const
{
    bool ok = false;
    const double n = m_difference.toDouble(&ok);
    if (!ok)
        return Tone::Normal;
    // Zero is tested before the sign, so a remainder that rounds away is not marked as a shortage.
    // A surplus keeps the normal tone.
    if (isZero(m_difference))
        return Tone::Zero;
    return n < 0 ? Tone::Negative : Tone::Normal;
}

bool EndDayState::noteShown() const
{
    bool ok = false;
    m_difference.toDouble(&ok);
    return !m_blind && ok && !isZero(m_difference);
}

bool EndDayState::countsNotes() const
{
    return JsonText::filled(m_day.denominationJson);
}

Json EndDayState::denominationRows() const
{
    const std::optional<Json> rows = JsonText::parse(m_day.denominationJson.value_or(QString()).toUtf8());
    return rows && rows->is_array() ? *rows : Json::array();
}

void EndDayState::counted(const Json &result)
{
    // A result without both keys changes nothing, so the earlier rows and amount stay.
    if (!result.is_object() || !result.contains("list") || !result.contains("total"))
        return;
    // Stored back into the day, so the next opening of the count and denominationToSend() both
    // start from these rows.
    m_day.denominationJson = QString::fromStdString(result["list"].dump());
    const double total = result["total"].is_number() ? result["total"].get<double>() : 0.0;
    setActual(JsonText::number(total));
}

EndDayState::Check EndDayState::submitCheck() const
{
    Check c;
    const int counter = DBOrder::getPendingcount();
    c.unreadable = counter < 0;
    // A negative count adds nothing to the sum: -1 counter orders and 2 table orders give pending
    // 2 with unreadable set.
    c.pending = qMax(counter, 0) + DBOfflineOrder::getPendingcount();
    c.stuck = DBOrder::getStuckCount() + DBOfflineOrder::getStuckCount();
    const QString diff = diffToSend();
    // The field already holds typed text to the outlet's places; a till count's total may carry
    // more, so places are not judged again here.
    const AmountInput cash(AmountInput::Kind::Money, 0, AmountInput::MONEY_MAX, 20);
    // The first match wins, so the cashier's own entries are settled before orders and tables are
    // looked at. In a blind close diff is empty, and no note is demanded. Unreadable counter
    // orders stop the close just as waiting ones do.
    if (m_actual.isEmpty())
        c.step = Step::EmptyBalance;
    else if (cash.read(m_actual).status != AmountInput::Reading::Status::Number)
        c.step = Step::InvalidAmount;
    else if (!diff.isEmpty() && !isZero(diff) && m_note.isEmpty())
        c.step = Step::EmptyNote;
    else if (c.pending >= 1 || c.unreadable)
        c.step = Step::Pending;
    else if (!DBTable::getActiveTbls().isEmpty())
        c.step = Step::ActiveTables;
    else
        c.step = Step::Send;
    return c;
}

bool EndDayState::tablesMustFinish()
{
    OutletHelper outlet;
    outlet.loadIds();
    const QString brand = KeyConst::retriveString(SettingKey::BrandId);
    return outlet.isfenlow() || brand == u"lunde308" || brand == u"kespa591";
}

QString EndDayState::diffToSend() const
{
    if (m_blind)
        return QString();
    return m_difference.isEmpty() ? QStringLiteral("0.0") : m_difference;
}

std::optional<QString> EndDayState::denominationToSend() const
{
    if (!countsNotes())
        return std::nullopt;
    // Rows without a "total" were not counted and are left out. If none was counted, the text is
    // "[]", which differs from the missing value sent without a denomination list.
    Json counted = Json::array();
    for (const Json &row : denominationRows())
        if (row.is_object() && row.contains("total"))
            counted.push_back(row);
    return QString::fromStdString(counted.dump());
}

QCoro::Task<bool> EndDayState::sendData(QString diffToSend)
{
    // Copied into the member first: the stored id is cleared after success, and summaryArgs()
    // still needs it.
    m_balanceId = KeyConst::retriveString(SettingKey::DailyBalanceId);
    waiterAPI::BalanceExtras extras;
    extras.expactedAmt = m_expected;
    extras.diffAmt = diffToSend;
    extras.reason = m_note;
    extras.denomination = denominationToSend();
    const Json reply = co_await waiterAPI::updateBalance(QStringLiteral("closing"), m_actual, m_balanceId, extras);
    // A refusal leaves the stored id in place, so another attempt closes the same balance.
    if (!api_service::isAccepted(reply))
        co_return false;
    // The day is closed: the next sign-in opens a new one.
    KeyConst::saveString(SettingKey::DailyBalanceId, QString());
    co_return true;
}

QVariantMap EndDayState::summaryArgs() const
{
    return {{QStringLiteral("expected"), m_expected}, {QStringLiteral("comment"), m_note},
        {QStringLiteral("actual"), m_actual}, {QStringLiteral("diffamt"), m_difference},
        {QStringLiteral("balId"), m_balanceId}};
}
