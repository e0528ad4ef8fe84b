/*
 * Posts the mask answer, waits, then posts the temperature, with riderReplied showing the user
 * what came of each. Only the temperature's outcome is returned.
 */
#include "online/RiderDialogState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/Json.h"
#include "orders/orderAPI.h"

namespace {

// Shows the reply's success text on `success` 1, then its own message when it has one; true on 1.
bool riderReplied(const Json &reply, const char *successKey)
{
    // A reply that is no object counts as not taken and shows nothing here.
    if (!reply.is_object())
        return false;
    const bool taken = reply.contains("success") && JsonText::text(reply["success"]) == u"1";
    if (taken)
        ApiResponse::showMsg(tr_(successKey));
    if (reply.contains("message") && !reply["message"].is_null()) {
        const QString message = JsonText::text(reply["message"]);
        if (!message.isEmpty())
            ApiResponse::showMsg(message);
    }
    return taken;
}

} // namespace

RiderDialogState::RiderDialogState(QString orderNo, QString phone)
    : m_orderNo(std::move(orderNo))
    , m_phone(std::move(phone))
{ }

QCoro::Task<bool> RiderDialogState::updateData(QString temperature, QObject *context)
{
    // Copied before the first wait: the state is a member of the dialog, which can be deleted
    // during a post, so no member is read after that point.
    const QString orderNo = m_orderNo;
    const QString phone = m_phone;
    const QString wearing = m_mask ? QStringLiteral("true") : QStringLiteral("false");
    const Json mask = co_await orderAPI::riderWearMask(orderNo, wearing, context);
    riderReplied(mask, "rider_mask_success");
    const Json temp = co_await orderAPI::riderBodyTemp(orderNo, temperature, phone, context);
    co_return riderReplied(temp, "rider_body_temp_success");
}
