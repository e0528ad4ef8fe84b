/*
 * Sends receipts, appointment texts and balance summaries to customers by WhatsApp, shared link,
 * SMS or email. The WhatsApp paths first require a country code, pick a text and meet in sendWA,
 * which builds the link and opens it. SMS and email go through orderAPI instead. A missing phone
 * number or the email address is asked for through hooks, and since the helper may be deleted
 * while such a prompt is open, a guarded pointer is checked after it.
 */
#include "printsettings/DigitalReceiptHelper.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "core/PrintFormat.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "orders/UploadOrderService.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"

namespace {
// Shared by all helpers and empty until setCurrentUpload is called; shareOnWA then simply skips
// the upload.
std::function<UploadOrderService *()> receiptCurrentUpload;
}

void DigitalReceiptHelper::setCurrentUpload(std::function<UploadOrderService *()> find)
{
    receiptCurrentUpload = std::move(find);
}

// The settings are loaded once, here, so a helper keeps using the values from its creation even if
// they are changed later.
DigitalReceiptHelper::DigitalReceiptHelper(const PlaceOrderProvider *provider, QObject *parent)
    : QObject(parent)
    , m_provider(provider)
    , m_settings(DigitalReceiptText::Settings::load())
{ }

// Tells the user as well as answering: callers only have to stop when it returns true.
bool DigitalReceiptHelper::countryCodeMissing() const
{
    if (!m_settings.countrycode.isEmpty())
        return false;
    ApiResponse::showMsg(tr_("country_code_not_set"));
    return true;
}

// The order is taken by reference and may be written after the prompt, so the caller must keep it
// alive until the task ends. The first match decides the message: an appointment text, then the
// full bill if waBill is set, otherwise the short text.
QCoro::Task<void> DigitalReceiptHelper::shareOnWA(SendOrderPojo &order, QObject *context, QString source)
{
    m_context = context;
    if (countryCodeMissing())
        co_return;
    if (!JsonText::filled(order.custPhone)) {
        if (!hooks.askPhone)
            co_return;
        QPointer<DigitalReceiptHelper> self(this);
        const std::optional<QString> phone = co_await hooks.askPhone(QString());
        // A cancelled prompt and an empty answer both end the sharing without a message.
        if (!self || !phone || phone->isEmpty())
            co_return;
        // Kept in the caller's order, so sharing the same order again does not ask for the number
        // a second time.
        order.custPhone = *phone;
    }
    if (order.orderType == u"appointment"_qs) {
        sendWA(m_settings.countrycode + *order.custPhone, DigitalReceiptText::appointmentText(order, m_settings));
        co_return;
    }
    if (m_settings.waBill) {
        fullWA(order);
        co_return;
    }
    if (source == PrintFormat::p_placeorder) {
        // The link should find the order on the receipt site soon; the message does not wait for it.
        if (UploadOrderService *upload = receiptCurrentUpload ? receiptCurrentUpload() : nullptr) {
            // The task is deliberately not awaited: a QCoro task starts running when called and
            // carries on after its handle is dropped.
            auto step = upload->getData(order.orderId.value_or(QString()));
            Q_UNUSED(step);
        }
    }
    shortWA(order);
}

void DigitalReceiptHelper::fullWA(const SendOrderPojo &order)
{
    // Without a provider the bill text is built with an empty value here.
    const QString showPriceWt = m_provider ? m_provider->showPriceWt() : QString();
    // The code and the number are joined as they stand, with nothing between them: "44" and
    // "5550100" give "445550100".
    sendWA(m_settings.countrycode + order.custPhone.value_or(QString()),
        DigitalReceiptText::fullBill(order, m_settings, showPriceWt));
}

void DigitalReceiptHelper::shortWA(const SendOrderPojo &order)
{
    sendWA(
        m_settings.countrycode + order.custPhone.value_or(QString()), DigitalReceiptText::shortText(order, m_settings));
}

void DigitalReceiptHelper::sendWA(const QString &phone, const QString &text)
{
    using Os = Platform::OperatingSystem;
    const Os os = Platform::operatingSystem();
    // The macOS build has no way to hand a chat to WhatsApp.
    if (os == Os::MacOS)
        return;
    // Windows and Android have the app's own link; elsewhere the chat opens in the browser.
    const bool app = os == Os::Windows || os == Os::Android;
    const QUrl link
        = OutletHelper::whatsappLink(app ? OutletHelper::ChatLink::App : OutletHelper::ChatLink::Web, phone, text);
    AppConst::printLogString(u"WhatsApp: "_qs + link.toString(QUrl::FullyEncoded));
    UrlOpener &opener = Platform::urlOpener();
    if (os == Os::Windows) {
        // The first link may only start WhatsApp; the second opens the chat in it.
        opener.open(link);
        opener.open(link);
        // Returns without looking at either result, so the "no_whatsapp" message is not shown on
        // Windows.
        return;
    }
    if (!opener.open(link))
        errorMsgWA();
}

void DigitalReceiptHelper::errorMsgWA()
{
    // The message is left out when there is no context, for instance because the caller passed
    // none.
    if (m_context)
        ApiResponse::showMsg(tr_("no_whatsapp"));
}

void DigitalReceiptHelper::share(const SendOrderPojo &order)
{
    const QString id = DigitalReceiptText::linkId(order.orderTimestamp, order.orderTime);
    OutletHelper::shareText(DigitalReceiptText::receiptLink(id), QStringLiteral("receipt_link_copied"));
}

void DigitalReceiptHelper::share(const Order_DetailPojo &order)
{
    // Same steps as the overload above; only the field names of the order type differ. Both derive
    // the id from the timestamp and time, so the link does not use the order id.
    const QString id = DigitalReceiptText::linkId(order.order_timestamp, order.order_time);
    OutletHelper::shareText(DigitalReceiptText::receiptLink(id), QStringLiteral("receipt_link_copied"));
}

QCoro::Task<void> DigitalReceiptHelper::sendSMS(Order_DetailPojo &order, QObject *context)
{
    m_context = context;
    QPointer<DigitalReceiptHelper> self(this);
    QPointer<QObject> screen(context);
    // With no askPhone hook the prompt is skipped and the check further down ends the call if the
    // number is still missing.
    if (!JsonText::filled(order.cust_phone) && hooks.askPhone) {
        const std::optional<QString> phone = co_await hooks.askPhone(tr_("send_sms"));
        if (!self)
            co_return;
        if (phone && !phone->isEmpty())
            order.cust_phone = *phone;
    }
    // No phone, the dialog closed or left empty: there is nobody to send to.
    if (!JsonText::filled(order.cust_phone))
        co_return;
    // The API takes another order type, so the details are copied into one and completed with the
    // outlet and user from the settings. The sendSms mark is set on this copy only, not on the
    // caller's order.
    SendOrderPojo record;
    record.fromOrderJson(order);
    record.restUniqueId = KeyConst::retriveString(SettingKey::RestUniqId);
    record.restaurantId = KeyConst::retriveString(SettingKey::RestId);
    record.userId = KeyConst::retriveString(SettingKey::WaiterId);
    record.userName = KeyConst::retriveString(SettingKey::UserName);
    record.sendSms = QStringLiteral("yes");
    // The record is moved in because it is not needed afterwards. The screen pointer is null if
    // the screen was deleted while the prompt was open.
    co_await orderAPI::sendEmailTakeAway(std::move(record), screen.data());
}

// The texts are taken by value because the coroutine still uses orderId after the prompt, when a
// caller's temporary would be gone.
QCoro::Task<void> DigitalReceiptHelper::sendOrderEmail(QString orderId, QString email, QObject *context)
{
    m_context = context;
    if (!hooks.askEmail)
        co_return;
    QPointer<DigitalReceiptHelper> self(this);
    QPointer<QObject> screen(context);
    // The known address is passed to the prompt, but only the answer is used; a cancelled or empty
    // answer sends nothing.
    const std::optional<QString> address = co_await hooks.askEmail(email);
    if (!self || !address || address->isEmpty())
        co_return;
    co_await orderAPI::sendEmail(orderId, *address, screen.data());
}

void DigitalReceiptHelper::shareWABalSummary(
    const QString &phone, const BalancePojo &day, QObject *context, const QVariantMap &extra)
{
    m_context = context;
    if (countryCodeMissing())
        return;
    // The current time is read from the platform clock and passed in, so the summary text depends
    // on that clock rather than on a direct system call here.
    sendWA(m_settings.countrycode + phone,
        DigitalReceiptText::balanceSummary(day, extra, m_settings, Platform::clock().now()));
}
