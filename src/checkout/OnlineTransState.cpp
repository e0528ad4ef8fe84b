/*
 * Asks the order service whether an electronic payment has gone through and turns the confirming
 * reply into a JSON text record. The type text of the input picks the branch of checkStatus; each
 * branch awaits its own service call, judges the reply by that service's own field and passes a
 * confirmed one to the matching result function. An empty optional means "not confirmed", whatever
 * the reason. The Pine Labs cancel is a separate path that answers only true or false. The static
 * functions work on their arguments alone, so a running check does not depend on the object that
 * started it.
 */
#include "checkout/OnlineTransState.h"

#include "core/ApiResponse.h"
#include "core/PrintFormat.h"
#include "orders/orderAPI.h"

#include <QStringList>

namespace {

// A member of a map, or null when the value is not a map or lacks it.
Json memberOrNull(const Json &obj, const char *key)
{
    // The map test comes first, so a list, text or null is not looked up by key. Because the
    // answer is then null, calls can be nested: a missing outer level gives null for the inner one
    // too.
    return obj.is_object() && obj.contains(key) ? obj[key] : Json(nullptr);
}

void showWhenFilled(const QString &text)
{
    if (!text.isEmpty())
        ApiResponse::showMsg(text);
}

// The Pine Labs pair: transaction id and Plutus reference, "" when absent.
QString pinelabValue(const Json &initReply, const char *key)
{
    return JsonText::get(initReply, key, QString());
}

// body.resultInfo.<key> of a Paytm reply; "" when a level is missing.
QString paytmResultText(const Json &reply, const char *key)
{
    const Json info = memberOrNull(memberOrNull(reply, "body"), "resultInfo");
    return JsonText::get(info, key, QString(), true);
}

} // namespace

OnlineTransState::OnlineTransState(OnlineTransInput input)
    : m_input(std::move(input))
{ }

QString OnlineTransState::titleKey(const QString &type)
{
    if (type == QLatin1String("nmi"))
        return QStringLiteral("nmi");
    // A prefix match, so "bharatpe_edc" and "bharatpe_upi" share one title. checkStatus compares
    // the full type instead, so a new suffix gets a title here but no check there.
    if (type.startsWith(QLatin1String("bharatpe")))
        return QStringLiteral("bharatpe");
    if (type.startsWith(QLatin1String("paytm")))
        return QStringLiteral("title_paytm");
    if (type == QLatin1String("razorpay"))
        return QStringLiteral("razorpay");
    if (type == QLatin1String("pinelab"))
        return QStringLiteral("title_pinelab");
    return QString();
}

Json OnlineTransState::slipData() const
{
    // A missing QR text goes in as "", so the slip has all four keys in either case.
    return Json {{"text", JsonText::toStd(m_input.qrTxt.value_or(QString()))},
        {"order_no", JsonText::toStd(m_input.orderNo)}, {"token", JsonText::toStd(m_input.token)},
        {"total", JsonText::toStd(PrintFormat::setFormat(m_input.amount))}};
}

QString OnlineTransState::transactionId(const OnlineTransInput &input)
{
    return JsonText::has(input.initReply, "transactionId") ? JsonText::text(input.initReply["transactionId"])
                                                           : input.orderNo;
}

bool OnlineTransState::nmiConfirms(const QString &condition)
{
    static const QStringList notPaid {
        QStringLiteral("failed"), QStringLiteral("canceled"), QStringLiteral("cancelled"), QStringLiteral("abandoned")};
    // Trimmed and lowercased before the lookup: " Canceled " becomes "canceled" and is refused,
    // "complete" passes, and a blank text is refused by the empty test. A word outside the list
    // confirms.
    const QString c = condition.trimmed().toLower();
    return !c.isEmpty() && !notPaid.contains(c);
}

std::optional<QString> OnlineTransState::pinelabResult(const Json &reply)
{
    // The whole reply is kept as the record; type and token are added on top. Without a Plutus
    // reference no token is set here.
    Json record = reply;
    record["type"] = "pinelab";
    if (reply.contains("PlutusTransactionReferenceID"))
        record["token"] = reply["PlutusTransactionReferenceID"];
    return JsonText::dump(record);
}

std::optional<QString> OnlineTransState::razorpayResult(const Json &, const QString &transactionId)
{
    // Holds just the token, which is the id that was asked about; nothing is taken from the reply.
    return JsonText::dump(Json {{"token", JsonText::toStd(transactionId)}});
}

std::optional<QString> OnlineTransState::paytmResult(const Json &reply)
{
    Json record = reply;
    const Json body = memberOrNull(reply, "body");
    // The first id found in this order becomes the token. It is put at the top level of the
    // record, beside the body it was read from.
    if (JsonText::has(body, "txnId"))
        record["token"] = body["txnId"];
    else if (JsonText::has(body, "merchantTransactionId") && !JsonText::isNull(body, "merchantTransactionId"))
        record["token"] = body["merchantTransactionId"];
    else if (JsonText::has(body, "retrievalReferenceNo") && !JsonText::isNull(body, "retrievalReferenceNo"))
        record["token"] = body["retrievalReferenceNo"];
    return JsonText::dump(record);
}

std::optional<QString> OnlineTransState::bharatPeResult(const Json &reply, const QString &type)
{
    Json record = reply;
    record["type"] = JsonText::toStd(type);
    // Passed through text, so the token is a JSON string even when the reply holds a number.
    if (reply.contains("transactionNum"))
        record["token"] = JsonText::toStd(JsonText::text(reply["transactionNum"]));
    return JsonText::dump(record);
}

std::optional<QString> OnlineTransState::nmiResult(const Json &reply)
{
    Json record = reply;
    record["type"] = "nmi";
    // Needs a reply that has a transaction; checkStatus calls this only after reading a condition
    // out of one.
    record["token"] = JsonText::toStd(JsonText::get(reply["transaction"], "id"));
    return JsonText::dump(record);
}

QCoro::Task<std::optional<QString>> OnlineTransState::checkStatus(OnlineTransInput input, QObject *ctx)
{
    const QString type = input.type;
    // Used by each kind except Pine Labs, which is asked with its own pair of ids and has no
    // fallback to the order number.
    const QString id = transactionId(input);
    if (type == QLatin1String("pinelab")) {
        const Json reply = co_await orderAPI::checkPinelabStatus(pinelabValue(input.initReply, "transactionId"),
            pinelabValue(input.initReply, "PlutusTransactionReferenceID"));
        if (!JsonText::has(reply, "ResponseMessage"))
            co_return std::nullopt;
        const QString message = JsonText::text(reply["ResponseMessage"]);
        // Shown for an approval as well, whereas the other kinds show a text only when the payment
        // is not confirmed.
        ApiResponse::showMsg(message);
        if (message == QLatin1String("TXN APPROVED"))
            co_return pinelabResult(reply);
    } else if (type == QLatin1String("razorpay")) {
        const Json reply = co_await orderAPI::checkStatusRazorpay(id, ctx);
        const Json success = memberOrNull(reply, "success");
        // The number test means a text "1" or a true does not confirm. A refusal shows no message
        // from here.
        if (success.is_number() && success == 1)
            co_return razorpayResult(reply, id);
    } else if (type == QLatin1String("paytm_edc")) {
        const Json reply = co_await orderAPI::checkPaytmStatus(id, ctx);
        if (paytmResultText(reply, "resultStatus") == QLatin1String("SUCCESS"))
            co_return paytmResult(reply);
        showWhenFilled(paytmResultText(reply, "resultMsg"));
    } else if (type == QLatin1String("bharatpe_edc") || type == QLatin1String("bharatpe_upi")) {
        const bool terminal = type == QLatin1String("bharatpe_edc");
        Json reply;
        if (terminal)
            reply = co_await orderAPI::checkStatusBharatPe(id, ctx);
        else
            reply = co_await orderAPI::checkStatusQRBharatPe(id, ctx);
        // The terminal answers a list of transactions, the QR check the transaction itself.
        Json status = reply;
        // Only the first transaction of the list is read. An empty list or another shape becomes
        // null and ends the check quietly below.
        if (terminal)
            status = reply.is_array() && !reply.empty() ? reply[0] : Json(nullptr);
        if (!status.is_object())
            co_return std::nullopt;
        if (JsonText::get(status, "transactionStatus", QString(), true).toLower() == QLatin1String("approved"))
            co_return bharatPeResult(status, type);
        showWhenFilled(JsonText::get(status, "gatewayResponseMessage", QString(), true));
    } else if (type == QLatin1String("nmi")) {
        const Json reply = co_await orderAPI::checkStatusNMI(id, ctx);
        const Json transaction = memberOrNull(reply, "transaction");
        // A null condition says as little as a missing one.
        const QString condition = JsonText::get(transaction, "condition", QString(), true);
        if (nmiConfirms(condition))
            co_return nmiResult(reply);
        showWhenFilled(condition);
    }
    // Reached by each unconfirmed reply that did not return earlier, and by an unknown type, for
    // which no service is asked.
    co_return std::nullopt;
}

QCoro::Task<bool> OnlineTransState::cancelPinelab(OnlineTransInput input)
{
    const Json reply = co_await orderAPI::cancelPineLab(
        pinelabValue(input.initReply, "transactionId"), pinelabValue(input.initReply, "PlutusTransactionReferenceID"));
    if (!JsonText::has(reply, "ResponseCode"))
        co_return false;
    const Json code = reply["ResponseCode"];
    // Codes 0 and 1 both accept the cancel, but only as numbers; a text "0" is a refusal and goes
    // on to the message.
    if (code.is_number() && (code == 0 || code == 1))
        co_return true;
    if (JsonText::has(reply, "ResponseMessage"))
        ApiResponse::showMsg(JsonText::text(reply["ResponseMessage"]));
    co_return false;
}
