/*
 * Runs the after-sale page's work without touching a widget. initState() starts getinfo(), which
 * reads the settings, emits changed and then makes the automatic prints through the same methods
 * the buttons call. Paper and the drawer go through m_prints, WhatsApp and share through
 * m_receipts, and e-mail, SMS and the invoice through orderAPI. When a table order came with the
 * sale, the amounts and contact details shown are read from it, while prints and sends use the
 * order record. Coroutines that need members after a wait first check a guarded pointer, because
 * the page may have closed meanwhile.
 */
#include "checkout/OrderSuccessDialogState.h"

#include "checkout/SettlementDispatch.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "core/WebLink.h"
#include "inventory/Invhelper.h"
#include "orders/OrderValues.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"
#include "printing/KitchenPrintReceipt.h"
#include "printing/OtherPrintReceipt.h"

#include <QPointer>
#include <QUrl>

OrderSuccessPrints::~OrderSuccessPrints() = default;
OrderSuccessReceipts::~OrderSuccessReceipts() = default;

namespace {

// The static inside the function is made at first use, so the order in which static objects start
// up does not matter. The reference serves both installing the factory and reading it.
OrderSuccessDialogState::ReceiptsFactory &successPageReceiptsFactory()
{
    static OrderSuccessDialogState::ReceiptsFactory factory;
    return factory;
}

// The counter's print jobs: the bill printer with the order screen's source, and the KOT job.
class CounterSuccessPrints final : public OrderSuccessPrints
{
public:
    CounterSuccessPrints(QObject *context, const PlaceOrderProvider &provider)
        : m_context(context)
        , m_bill(context, provider, PrintFormat::p_placeorder)
    { }
    QCoro::Task<bool> printBill(SendOrderPojo record, bool duplicate) override
    {
        OtherPrintReceipt::PrintRequest request {.dupRec = duplicate, .orderJson = std::move(record)};
        co_return co_await m_bill.createOtherReceiptData(std::move(request));
    }
    QCoro::Task<void> printKot(SendOrderPojo record, QString catIds) override
    {
        // The job lives in the coroutine's frame, so it stays valid for as long as the print is
        // awaited. The bill job, in contrast, is one member shared by bills and drawer.
        KitchenPrintReceipt job(m_context);
        co_await job.createKitchenReceipt(std::move(record), std::move(catIds));
    }
    QCoro::Task<void> openDrawer() override
    {
        OtherPrintReceipt::PrintRequest request {.openDrawer = true};
        co_await m_bill.createOtherReceiptData(std::move(request));
    }

private:
    QPointer<QObject> m_context;
    OtherPrintReceipt m_bill;
};

// Text that is empty or not a number counts as not above zero: "12.50" gives true; "0.00", "-5"
// and "" give false.
bool successPageAmountAboveZero(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value > 0;
}

} // namespace

OrderSuccessDialogState::OrderSuccessDialogState(SendOrderPojo orderRecord, std::optional<OfflineOrder> tableOrder,
    QString orderAction, int billPrints, const PlaceOrderProvider &provider, std::unique_ptr<OrderSuccessPrints> prints,
    QObject *parent)
    : QObject(parent)
    , m_orderRecord(std::move(orderRecord))
    , m_tableOrder(std::move(tableOrder))
    , m_orderAction(std::move(orderAction))
    , m_billPrints(billPrints)
    , m_provider(provider)
    , m_prints(prints ? std::move(prints) : std::make_unique<CounterSuccessPrints>(this, provider))
{
    // Made last, because the factory receives this state and may already read its record and
    // provider. Without a factory m_receipts stays null, which whatsappClick() and shareClick()
    // check.
    if (const ReceiptsFactory &factory = successPageReceiptsFactory())
        m_receipts = factory(*this);
}

void OrderSuccessDialogState::setReceiptsFactory(ReceiptsFactory factory)
{
    // Counts for pages made from now on; an open page keeps the sender it was constructed with.
    successPageReceiptsFactory() = std::move(factory);
}

OrderSuccessDialogState::~OrderSuccessDialogState() = default;

void OrderSuccessDialogState::initState()
{
    // getinfo() goes on by itself after its first wait, so the stock step below does not wait for
    // the prints. A second initState() would hand the same order to the stock helper again, so
    // call it once per page.
    auto info = getinfo();
    Q_UNUSED(info);
    if (m_orderAction != u"delivery")
        Invhelper().addOrder(m_orderRecord);
}

QCoro::Task<void> OrderSuccessDialogState::getinfo()
{
    QPointer<OrderSuccessDialogState> self(this);
    businessType = KeyConst::retriveString(SettingKey::BusinessType);
    reprintKotRestrict = KeyConst::retriveVal(SettingKey::ReprintKotRestrict);
    reprintBillRestrict = KeyConst::retriveVal(SettingKey::ReprintBillRestrict);
    reprintBill = KeyConst::retriveVal(SettingKey::ReprintBill);
    reprintKot = KeyConst::retriveVal(SettingKey::ReprintKot);
    OutletHelper outlet;
    outlet.loadIds();
    const bool sms = co_await outlet.smsavailable();
    if (!self)
        co_return;
    smsAvailable = sms;
    // The settings above are already in the members, but the page redraws only here, so they and
    // the SMS button appear in one rebuild.
    emit changed();

    const bool dinein = m_orderAction == u"dinein";
    // Example: a take-away at a table-service outlet with both reprint settings on prints its bill
    // one second after the settings are read, and its KOT one second after the bill attempt has
    // ended. A "dinein" order prints nothing by itself. The PIN question in printClick() cannot
    // come up here, since it applies to "dinein" only.
    if (!dinein && reprintBill) {
        co_await Platform::clock().delay(AUTO_PRINT_MS);
        if (!self)
            co_return;
        co_await printClick();
        if (!self)
            co_return;
    }
    if (m_provider.type() == BusinessType::TableService) {
        co_await Platform::clock().delay(AUTO_PRINT_MS);
        if (!self)
            co_return;
        if (!dinein && reprintKot)
            co_await printKotClick();
    }
}

QCoro::Task<void> OrderSuccessDialogState::printClick()
{
    QPointer<OrderSuccessDialogState> self(this);
    // With the setting on, a "dinein" order at count 0 prints its first bill, at 1 a duplicate
    // without a PIN, and from 2 on it asks for the PIN each time. Without the hook, or with a
    // refused PIN, nothing prints.
    const bool guarded = m_orderAction == u"dinein" && m_billPrints > 1
        && KeyConst::retriveString(SettingKey::PinDuplicatePrintStatus) == u"enable";
    if (guarded) {
        if (!hooks.askPin)
            co_return;
        const QString pinKey = SettingKey::PinDuplicatePrint;
        const QString title = tr_("duplicate_print");
        const bool ok = co_await hooks.askPin(pinKey, title);
        if (!self || !ok)
            co_return;
    }
    co_await printBill();
}

QCoro::Task<void> OrderSuccessDialogState::printBill()
{
    QPointer<OrderSuccessDialogState> self(this);
    // The duplicate mark follows the count before this print, and the count rises only when the
    // printer took the bill. A failed first print can thus be repeated as an original.
    const bool printed = co_await m_prints->printBill(m_orderRecord, m_billPrints > 0);
    if (self && printed)
        ++m_billPrints;
}

QCoro::Task<void> OrderSuccessDialogState::printKotClick()
{
    const QString catIds = SettlementDispatch::categoryList(m_orderRecord.order.value_or(QList<Order>()));
    co_await m_prints->printKot(m_orderRecord, catIds);
}

QCoro::Task<void> OrderSuccessDialogState::generateInvoice()
{
    const Json reply = co_await orderAPI::generateInvoiceByJson(m_orderRecord, this);
    if (!reply.is_object() || !reply.contains("file_url"))
        co_return;
    // Strict parsing turns a malformed address into an invalid URL, where Qt's default mode would
    // try to repair it.
    const QUrl url(JsonText::get(reply, "file_url", QString()), QUrl::StrictMode);
    // The address comes from the service: only a web document goes to the operating system.
    if (!WebLink::openable(url))
        co_return;
    Platform::urlOpener().open(url);
}

QCoro::Task<void> OrderSuccessDialogState::sendOrderEmail(QString email)
{
    m_orderRecord.custEmail = email;
    // SMS and e-mail go out through the same call and the same record. After an SMS the record
    // still says "yes", so the mark must be cleared or this send would carry it too.
    m_orderRecord.sendSms.reset();
    co_await orderAPI::sendEmailTakeAway(m_orderRecord, this);
}

QCoro::Task<void> OrderSuccessDialogState::sendOrderSMS(QString phone)
{
    m_orderRecord.sendSms = QStringLiteral("yes");
    // An empty phone keeps the number already in the record. A typed one stays there, so without a
    // table order the next SMS click sends without asking.
    if (!phone.isEmpty())
        m_orderRecord.custPhone = phone;
    co_await orderAPI::sendEmailTakeAway(m_orderRecord, this);
}

QCoro::Task<void> OrderSuccessDialogState::smsClick()
{
    QPointer<OrderSuccessDialogState> self(this);
    if (!customerPhone().isEmpty()) {
        co_await sendOrderSMS();
        co_return;
    }
    if (!hooks.askPhone)
        co_return;
    const std::optional<QString> phone = co_await hooks.askPhone();
    if (self && phone)
        co_await sendOrderSMS(*phone);
}

QCoro::Task<void> OrderSuccessDialogState::emailClick()
{
    QPointer<OrderSuccessDialogState> self(this);
    if (!hooks.askEmail)
        co_return;
    // Unlike the SMS, the e-mail is asked for on every click, with the known address handed to the
    // dialog. No value back means it was dismissed, and nothing is sent.
    const QString known = customerEmail();
    const std::optional<QString> email = co_await hooks.askEmail(known);
    if (self && email)
        co_await sendOrderEmail(*email);
}

QCoro::Task<void> OrderSuccessDialogState::openDrawerClick()
{
    co_await m_prints->openDrawer();
}

QCoro::Task<void> OrderSuccessDialogState::whatsappClick()
{
    if (!m_receipts)
        co_return;
    // Only an order placed on the order screen is uploaded for its link first.
    const QString source = m_orderAction == u"takeaway" ? PrintFormat::p_placeorder : QString();
    co_await m_receipts->shareOnWA(m_orderRecord, source);
}

void OrderSuccessDialogState::shareClick()
{
    if (m_receipts)
        m_receipts->share(m_orderRecord);
}

QString OrderSuccessDialogState::amountText() const
{
    // A table order wins even when its total is unset: the amount is then formatted from an empty
    // text, not taken from the record.
    const QString total
        = m_tableOrder ? m_tableOrder->grand_total.value_or(QString()) : m_orderRecord.grandTotal.value_or(QString());
    return m_provider.currency() + PrintFormat::setFormat(total);
}

QString OrderSuccessDialogState::changeText() const
{
    const QString change
        = m_tableOrder ? m_tableOrder->return_cash.value_or(QString()) : m_orderRecord.returnCash.value_or(QString());
    if (!successPageAmountAboveZero(change))
        return {};
    return tr_("txt_change") + u":"_qs + m_provider.currency() + PrintFormat::setFormat(change);
}

bool OrderSuccessDialogState::showKotButton() const
{
    // businessType is empty until getinfo() has read it, so the KOT button is missing from the
    // page's first drawing.
    const bool kitchenType
        = businessType == BusinessType::SelfOrderDining || businessType == BusinessType::TableService;
    return kitchenType && m_orderAction != u"dinein" && !reprintKotRestrict;
}

QString OrderSuccessDialogState::customerPhone() const
{
    return m_tableOrder ? m_tableOrder->cust_phone.value_or(QString()) : m_orderRecord.custPhone.value_or(QString());
}

QString OrderSuccessDialogState::customerEmail() const
{
    return m_tableOrder ? m_tableOrder->cust_email.value_or(QString()) : m_orderRecord.custEmail.value_or(QString());
}
