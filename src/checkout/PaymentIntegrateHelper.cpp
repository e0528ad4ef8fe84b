/*
 * Runs one electronic payment from the start request to a confirmed transaction record.
 * initIntegrate first uses up the order number, then picks the provider's step; that step sends
 * its request and hands an accepted reply to openDialog, which waits for the status dialog. The
 * steps share the object's members, and some rewrite the type that openDialog reads, so the object
 * must outlive the waits and serves a single run. An empty optional covers each ending without a
 * record, from a refused request to a dismissed dialog.
 */
#include "checkout/PaymentIntegrateHelper.h"

#include "catalog/DBPaymentType.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/GenerateToken.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDateTime>

namespace {

// "success" (or another member) whose text form is `want`: the number and the text both pass.
bool memberTextIs(const Json &reply, const char *key, QLatin1StringView want)
{
    // The object and key checks come before the index, so a reply that is null, an array or lacks
    // the member simply counts as not accepted.
    return reply.is_object() && reply.contains(key) && JsonText::text(reply[key]) == want;
}

QString paytmInitText(const Json &reply, const char *key)
{
    // A missing or mistyped level becomes an empty object, so the lookup ends in empty text: the
    // caller then sees no acceptance and shows no message.
    const Json body = reply.is_object() && reply.contains("body") ? reply["body"] : Json::object();
    const Json info = body.is_object() && body.contains("resultInfo") ? body["resultInfo"] : Json::object();
    return JsonText::get(info, key, QString(), true);
}

} // namespace

QString PaymentIntegrateHelper::transactionNumber(const QString &record)
{
    // A record {"token":"A17"} gives "A17"; plain text that is no JSON object, or a null token,
    // gives the whole record back.
    const std::optional<Json> read = JsonText::parse(record);
    if (!read || !read->is_object() || !JsonText::has(*read, "token") || JsonText::isNull(*read, "token"))
        return record;
    const QString number = JsonText::text((*read)["token"]);
    return number.isEmpty() ? record : number;
}

QString PaymentIntegrateHelper::requestTimestamp()
{
    return QString::number(Platform::clock().now().toMSecsSinceEpoch());
}

const PaymentIntegrateHelper::Mode *PaymentIntegrateHelper::modeFor(const QString &modeId, std::span<const Mode> modes)
{
    if (modeId.isEmpty())
        return nullptr;
    // The order of the modes matters: when two settings hold the same id, the earlier entry wins.
    // The result points into the caller's modes, so they must outlive it.
    for (const Mode &m : modes) {
        if (KeyConst::retriveString(m.setting) == modeId)
            return &m;
    }
    return nullptr;
}

QCoro::Task<std::optional<QString>> PaymentIntegrateHelper::initIntegrate()
{
    // The provider keeps the order number of a payment whose answer may never come back.
    if (!GenerateToken::useUp(orderNo)) {
        ApiResponse::showMsg(tr_("order_not_stored"));
        co_return std::nullopt;
    }
    if (provider == QLatin1String("bharatpe"))
        co_return co_await bharatpeIntegrate();
    if (provider == QLatin1String("nmi"))
        co_return co_await nmiIntegration();
    if (provider == QLatin1String("paytm"))
        co_return co_await paytmIntegration();
    if (provider == QLatin1String("razorpay"))
        co_return co_await razorpayIntegration();
    // Unknown providers end here too. The order number is already used up by then, and stays so
    // when the choice is dismissed below.
    if (provider != QLatin1String("pinelab") || !dialogs.choosePineLab)
        co_return std::nullopt;
    const std::optional<int> choice = co_await dialogs.choosePineLab();
    if (!choice)
        co_return std::nullopt;
    co_return co_await pineLabIntegration(*choice);
}

QCoro::Task<std::optional<QString>> PaymentIntegrateHelper::pineLabIntegration(int choice)
{
    const QString timestamp = requestTimestamp();
    const QString mode = KeyConst::retriveString(SettingKey::PineLabsPayMode);
    const Json reply = co_await orderAPI::initTransPineLab(orderNo, timestamp, amount, mode, choice, screen());
    // The match is exact, so "Approved" is refused. memberTextIs goes first because it proves the
    // member exists before its type is read.
    if (!memberTextIs(reply, "ResponseMessage", QLatin1StringView("APPROVED")) || !reply["ResponseMessage"].is_string())
        co_return std::nullopt;
    co_return co_await openDialog(reply);
}

QCoro::Task<std::optional<QString>> PaymentIntegrateHelper::razorpayIntegration()
{
    const QString timestamp = requestTimestamp();
    // The setting holds the payment mode's id, while the request carries its name, hence the
    // lookup.
    const QString name = DBPaymentType::getName(KeyConst::retriveString(SettingKey::RazorpayPaymentMode));
    const Json reply = co_await orderAPI::initRazorpay(orderNo, timestamp, amount, name, screen());
    // Only the number 1: this endpoint's text "1" is no acceptance.
    if (!(reply.is_object() && reply.contains("success") && reply["success"].is_number() && reply["success"] == 1))
        co_return std::nullopt;
    co_return co_await openDialog(reply);
}

QCoro::Task<std::optional<QString>> PaymentIntegrateHelper::paytmIntegration()
{
    const QString timestamp = requestTimestamp();
    // Any type but the card machine ends before a request is sent.
    if (type != QLatin1String("card_machine"))
        co_return std::nullopt;
    const Json reply = co_await orderAPI::paytmSaleRequest(orderNo, timestamp, amount, screen());
    if (paytmInitText(reply, "resultStatus") != QLatin1String("ACCEPTED_SUCCESS")) {
        const QString message = paytmInitText(reply, "resultMsg");
        if (!message.isEmpty())
            ApiResponse::showMsg(message);
        co_return std::nullopt;
    }
    // Set before openDialog, which copies type into the dialog's input. A second run on this
    // object would fail the type check above.
    type = QStringLiteral("paytm_edc");
    co_return co_await openDialog(reply);
}

QCoro::Task<std::optional<QString>> PaymentIntegrateHelper::nmiIntegration()
{
    const QString timestamp = requestTimestamp();
    const Json reply = co_await orderAPI::initNMI(orderNo, timestamp, amount, screen());
    if (!memberTextIs(reply, "success", QLatin1StringView("1"))) {
        const QString message = JsonText::get(reply, "message", QString(), true);
        if (!message.isEmpty())
            ApiResponse::showMsg(message);
        co_return std::nullopt;
    }
    co_return co_await openDialog(reply);
}

QCoro::Task<std::optional<QString>> PaymentIntegrateHelper::bharatpeIntegrate()
{
    const QString timestamp = requestTimestamp();
    if (type == QLatin1String("card_machine")) {
        const Json reply = co_await orderAPI::initBharatPe(orderNo, timestamp, amount, screen());
        if (!memberTextIs(reply, "success", QLatin1StringView("1")))
            co_return std::nullopt;
        // The type is refined only after acceptance; a refused request leaves "card_machine" in
        // place.
        type = QStringLiteral("bharatpe_edc");
        co_return co_await openDialog(reply);
    }
    if (type != QLatin1String("qr_code"))
        co_return std::nullopt;
    const Json reply = co_await orderAPI::initQRBharatPe(orderNo, timestamp, amount, screen());
    // The QR request reports acceptance through another member than the card machine's: 100 or
    // "100" in responseCode, not success.
    if (!memberTextIs(reply, "responseCode", QLatin1StringView("100")))
        co_return std::nullopt;
    type = QStringLiteral("bharatpe_upi");
    const QString qr = JsonText::get(reply, "upiString");
    co_return co_await openDialog(reply, qr);
}

QCoro::Task<std::optional<QString>> PaymentIntegrateHelper::openDialog(Json reply, std::optional<QString> qrTxt)
{
    if (!dialogs.showStatus)
        co_return std::nullopt;
    // What the cancel needs is taken before the wait, so nothing after it reads the members. The
    // id below must also be read before input is moved into the dialog.
    const bool razorpay = provider == QLatin1String("razorpay");
    OnlineTransInput input {orderNo, amount, type, token, std::move(qrTxt), std::move(reply)};
    // The id the checks used: without one in the reply, the order number rather than "null".
    const QString cancelId = OnlineTransState::transactionId(input);
    const std::optional<QString> record = co_await dialogs.showStatus(std::move(input));
    // An empty record counts as a closed dialog, so for Razorpay it leads to the cancel as well.
    if (record && !record->isEmpty())
        co_return record;
    if (razorpay) {
        // The terminal stops waiting; the service is told, whatever it answers.
        auto cancel = orderAPI::cancelRazorpay(cancelId);
        Q_UNUSED(cancel);
    }
    co_return std::nullopt;
}
