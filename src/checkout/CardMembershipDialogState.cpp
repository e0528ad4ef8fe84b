/*
 * Checks a membership card number with the service and keeps the holder and the last reply for the
 * dialog to show. A scan stores its code as the number, announces it and goes through the same
 * check as typed input. Each reply replaces the previous result as a whole before changed is
 * emitted, so a listener sees one consistent outcome.
 */
#include "checkout/CardMembershipDialogState.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "platform/CameraScanner.h"
#include "platform/Platform.h"
#include "signin/authenticationAPI.h"

#include <QPointer>

CardMembershipDialogState::CardMembershipDialogState(std::function<void()> dropFocus, QObject *parent)
    : QObject(parent)
    , m_dropFocus(std::move(dropFocus))
{ }

QString CardMembershipDialogState::refusal() const
{
    // A shown holder outranks any message, and a check that brought back no JSON object has none
    // to show.
    if (m_cardCust || !m_lastReply || !m_lastReply->is_object())
        return {};
    if (JsonText::get(*m_lastReply, "success", QString()) != QLatin1String("0"))
        return {};
    return JsonText::get(*m_lastReply, "message", QString(), true);
}

QCoro::Task<void> CardMembershipDialogState::checkCardNumber()
{
    // Leaves the previous holder and reply as they are, and emits nothing.
    if (cardNumber.isEmpty())
        co_return;
    if (m_dropFocus)
        m_dropFocus();
    QPointer<CardMembershipDialogState> self(this);
    // The field can be edited while the service answers; this copy is the number that was really
    // asked about and the one the holder receives.
    const QString number = cardNumber;
    const Json reply = co_await authenticationAPI::checkCard(number);
    if (!self)
        co_return;
    // Cleared only once the reply is here, so the former holder stays visible during the request.
    // A reply that is no object then leaves both empty.
    m_cardCust.reset();
    m_lastReply.reset();
    if (reply.is_object()) {
        m_lastReply = reply;
        if (JsonText::get(reply, "success", QString()) == QLatin1String("1")) {
            QString why;
            std::optional<CustomerPojo> holder;
            // A success without usable customer details counts as an invalid card: the holder
            // stays empty and the message below is shown.
            if (reply.contains("customer_details") && !reply["customer_details"].is_null()) {
                holder = CustomerPojo::fromJson(reply["customer_details"], &why);
                if (!holder)
                    AppConst::printLogString(QStringLiteral("check_customer_card: holder left out: ") + why);
            }
            if (holder) {
                holder->cardno = number;
                m_cardCust = std::move(holder);
            } else {
                ApiResponse::showMsg(tr_("invalid_card_no"));
            }
        }
    }
    // Emitted for failed replies too, since the listener must then hide the earlier holder.
    emit changed();
}

QCoro::Task<bool> CardMembershipDialogState::scan()
{
    QPointer<CardMembershipDialogState> self(this);
    const QString code = co_await Platform::cameraScanner().scan(tr_("cancel"));
    if (!self || code == CameraScanner::CANCELLED)
        co_return false;
    // Stored before the signal, so the check below has the new number even if no field is
    // connected.
    cardNumber = code;
    emit numberReplaced(code);
    co_await checkCardNumber();
    co_return true;
}

QString CardMembershipDialogState::issueLine(const CustomerPojo &c)
{
    // The tab separates label and date; the dialog splits the line there.
    return tr_("issue_date") + QStringLiteral(":\t") + c.card_issue_date.value_or(QString());
}

QString CardMembershipDialogState::expiryLine(const CustomerPojo &c)
{
    return tr_("expiry_date") + QStringLiteral(":\t") + c.card_expiry_date.value_or(QString());
}

std::optional<QString> CardMembershipDialogState::taxLine(const CustomerPojo &c)
{
    if (!c.tax_id || c.tax_id->isEmpty())
        return std::nullopt;
    return tr_("txt_tax") + QStringLiteral(" # ") + *c.tax_id;
}
