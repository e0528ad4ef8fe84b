/*
 * Carries out the buttons of a server order's detail. btnClick picks the action by name; the
 * action asks through `dialogs`, calls the service or a port, then changes the order shown and
 * calls m_refresh. Payment and cancel changes also go to the terminal's stored copy, either a
 * table order row or a counter order whose record is JSON. The methods are coroutines, so after a
 * wait they check a QPointer to this object and m_order() again before touching either. Several
 * actions read m_order() unchecked at first, relying on btnClick having checked it.
 */
#include "history/ServerOrderActions.h"

#include "catalog/DBPaymentType.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "core/WebLink.h"
#include "history/OrderActionRules.h"
#include "history/OrderDetailRows.h"
#include "inventory/Invhelper.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOrder.h"
#include "orders/LocalOrderPojo.h"
#include "orders/LoyaltyPosts.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"

#include <QPointer>
#include <QUrl>

namespace {

// An unset field reads as empty text, so comparisons made through this treat unset and empty
// alike.
QString actionText(const OptText &v)
{
    return v.value_or(QString());
}

// On only for exactly "enable"; any other stored text counts as off.
bool actionEnabled(QLatin1StringView key)
{
    return KeyConst::retriveString(key) == u"enable";
}

// The stored counter order of that number, when its record reads and names it.
std::optional<std::pair<LocalOrderPojo, SendOrderPojo>> counterCopy(const QString &orderNo)
{
    const LocalOrderPojo row = DBOrder::getInfo(orderNo);
    if (row.id.isEmpty())
        return std::nullopt;
    const std::optional<Json> json = JsonText::parse(row.orderdata);
    std::optional<SendOrderPojo> record = json ? SendOrderPojo::fromJson(*json) : std::nullopt;
    // The record must carry the number asked for, so a row whose JSON names another order is not
    // changed in this one's place.
    if (!record || actionText(record->orderNo) != orderNo)
        return std::nullopt;
    return std::pair {row, *record};
}

// Both ids in the stored record must equal this terminal's, so a copy kept for another outlet can
// be left alone.
bool sameOutlet(const SendOrderPojo &r)
{
    return actionText(r.restaurantId) == KeyConst::retriveString(SettingKey::RestId)
        && actionText(r.restUniqueId) == KeyConst::retriveString(SettingKey::RestUniqId);
}

// Puts the edited record back into its row: only orderdata is replaced, the other fields go back
// as counterCopy read them.
void storeCopy(LocalOrderPojo row, const SendOrderPojo &record)
{
    const bool isStore = true;
    row.orderdata = JsonText::dump(record.toJson(isStore));
    DBOrder::updateOrder(row);
}

} // namespace

ServerOrderActions::Installed &ServerOrderActions::installed()
{
    // Made on first use and shared from then on; the reference lets start-up fill the parts that
    // screens read later.
    static Installed parts;
    return parts;
}

ServerOrderActions::ServerOrderActions(
    QString id, std::function<Order_DetailPojo *()> order, std::function<void()> refreshLayout, QObject *parent)
    : QObject(parent)
    , m_id(std::move(id))
    , m_order(std::move(order))
    , m_refresh(std::move(refreshLayout))
{ }

// The action is taken by value because the coroutine can stay suspended longer than a caller's
// string lives. Without an order nothing runs, and an unknown name has no effect.
QCoro::Task<void> ServerOrderActions::btnClick(QString action)
{
    if (!m_order || !m_order())
        co_return;
    if (action == u"partial") {
        co_await partial();
    } else if (action == u"changePaymentType") {
        co_await changePaymentType();
    } else if (action == u"shareBill") {
        if (!receiptMissing(bool(ports.share)))
            ports.share(*m_order());
    } else if (action == u"sendSMS") {
        if (!receiptMissing(bool(ports.sendSMS)))
            co_await ports.sendSMS(*m_order());
    } else if (action == u"whatsApp") {
        if (receiptMissing(bool(ports.whatsApp)))
            co_return;
        SendOrderPojo r = record();
        // The amount due is set only when something has been paid: a total of 50 with 20 paid
        // gives 30.
        const double paid = OrderDetailRows::of(*m_order(), QString(), QString()).paidSum;
        const double grand = PrintFormat::parseNumber(actionText(m_order()->grand_total)).value_or(0);
        if (paid > 0)
            r.partAmtDue = PrintFormat::setFormat(PrintFormat::money(grand - paid));
        co_await ports.whatsApp(std::move(r));
    } else if (action == u"sendEmail") {
        if (!receiptMissing(bool(ports.sendEmail)))
            co_await ports.sendEmail(m_id, actionText(m_order()->cust_email));
    } else if (action == u"cancelOrder") {
        co_await cancelOrder();
    } else if (action == u"reOrder") {
        if (ports.reOrder)
            ports.reOrder();
    } else if (action == u"updateCustomer") {
        co_await updateCustomer();
    } else if (action == u"updateOrder") {
        co_await updateOrder();
    } else if (action == u"printBill") {
        if (ports.printBill)
            co_await ports.printBill(record());
    } else if (action == u"kitchenPrint") {
        const SendOrderPojo r = record();
        // An order without lines has no first category: nothing to print.
        if (ports.printKitchen && r.order && !r.order->isEmpty())
            co_await ports.printKitchen(r, kitchenCategories(r));
    } else if (action == u"invoice") {
        co_await invoice();
    }
}

// Returns true when the receipt is missing, after telling the user, so callers send only on false.
// `available` is whether the port's function is set.
bool ServerOrderActions::receiptMissing(bool available)
{
    if (!available)
        ApiResponse::showMsg(tr_("not_available_yet"));
    return !available;
}

SendOrderPojo ServerOrderActions::record() const
{
    SendOrderPojo r;
    // This has to come first: the outlet and staff set below replace whatever the order brought
    // into those fields.
    r.fromOrderJson(*m_order());
    r.restUniqueId = KeyConst::retriveString(SettingKey::RestUniqId);
    r.restaurantId = KeyConst::retriveString(SettingKey::RestId);
    r.userId = KeyConst::retriveString(SettingKey::WaiterId);
    r.userName = KeyConst::retriveString(SettingKey::UserName);
    return r;
}

// Keeps the lines' order and repeats: 5, empty, 7, 7 gives "5,7,7". The first is kept even when
// empty, so empty then 7 gives ",7".
QString ServerOrderActions::kitchenCategories(const SendOrderPojo &record)
{
    if (!record.order || record.order->isEmpty())
        return {};
    QStringList ids {actionText(record.order->first().cusineid)};
    for (qsizetype i = 1; i < record.order->size(); ++i) {
        const QString id = actionText(record.order->at(i).cusineid);
        if (!id.isEmpty())
            ids << id;
    }
    return ids.join(QLatin1Char(','));
}

// An unset table_id is read as the text "null", so a dine-in order without that field still counts
// as a table order; one that is present but empty does not.
bool ServerOrderActions::tableOrder() const
{
    const Order_DetailPojo &o = *m_order();
    return actionText(o.order_type) == u"dinein" && !o.table_id.value_or(QStringLiteral("null")).isEmpty();
}

// Settles the rest of an order in one payment: the user confirms and picks a mode, and the
// outstanding amount joins the part payments as one more entry. Closing either dialog leaves the
// order as it was.
QCoro::Task<void> ServerOrderActions::partial()
{
    QPointer<ServerOrderActions> self(this);
    if (!dialogs.confirm || !dialogs.paymentMode)
        co_return;
    const bool yes = co_await dialogs.confirm(tr_("txt_are_sure"), tr_("alert_complete_payment"));
    if (!self || !yes || !m_order())
        co_return;
    const std::optional<PaymentMode> mode = co_await dialogs.paymentMode(DBPaymentType::getPaymenttype());
    if (!self || !mode || !m_order())
        co_return;
    const Order_DetailPojo &o = *m_order();
    const double paid = OrderDetailRows::of(o, QString(), QString()).paidSum;
    const double grand = PrintFormat::parseNumber(actionText(o.grand_total)).value_or(0);
    const QString partText = actionText(o.part_payment_amt);
    // "0" or "" is an order without part payments, as the update screen reads it.
    std::optional<Json> parts;
    if (partText.isEmpty() || partText == u"0")
        parts = Json::array();
    else
        parts = JsonText::parse(partText);
    // The list is sent and stored whole, so one that does not read must not be replaced by a list
    // holding just the new entry.
    if (!parts || !parts->is_array()) {
        AppConst::printLogString(QStringLiteral("order %1: the part payments do not read").arg(m_id));
        co_return;
    }
    const QString paidAt = Platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    Json entry = JsonText::object(4);
    entry["payment_mode"] = JsonText::toStd(actionText(mode->id));
    entry["payment_mode_text"] = JsonText::toStd(actionText(mode->type));
    // The entry covers all that is left: a total of 100 with 60 paid adds an entry of 40.
    entry["amount"] = JsonText::toStd(PrintFormat::setFormat(PrintFormat::money(grand - paid)));
    entry["paid_at"] = JsonText::toStd(paidAt);
    parts->push_back(std::move(entry));
    co_await updatePart(JsonText::dump(*parts), paidAt);
}

// Takes the complete list of part payments, not just the new one. The stored copy and the order
// shown change only after the service accepts it, so a refusal leaves both as they were.
QCoro::Task<void> ServerOrderActions::updatePart(QString partPayments, QString paidAt)
{
    QPointer<ServerOrderActions> self(this);
    const std::optional<Json> reply = co_await orderAPI::updatePayment(m_id, partPayments, paidAt, this);
    if (!self || !m_order())
        co_return;
    // Success is the text "1", and a missing reply is a failure. Codes 101 and 102 end without a
    // message here; other failures show the service's message when the reply has one.
    if (!reply || JsonText::get(*reply, "success") != u"1") {
        if (reply && reply->is_object() && reply->contains("message") && JsonText::get(*reply, "success") != u"101"
            && JsonText::get(*reply, "success") != u"102")
            ApiResponse::showMsg(JsonText::get(*reply, "message"));
        co_return;
    }
    Order_DetailPojo &o = *m_order();
    const QString orderNo = actionText(o.order_no);
    if (tableOrder()) {
        if (DBOfflineOrder::updatePart(partPayments, orderNo) < 0)
            AppConst::printLogString(QStringLiteral("order %1: the table order copy was not changed").arg(m_id));
    } else if (auto copy = counterCopy(orderNo)) {
        copy->second.partPaymentAmt = partPayments;
        copy->second.partPaymentFlag = QStringLiteral("no");
        storeCopy(copy->first, copy->second);
    }
    o.part_payment_amt = partPayments;
    o.part_payment_flag = QStringLiteral("no");
    m_refresh();
}

// The PIN is asked only when its setting is on. With the setting on and no PIN pad set, the change
// stops rather than going on without a code.
QCoro::Task<void> ServerOrderActions::changePaymentType()
{
    QPointer<ServerOrderActions> self(this);
    if (actionEnabled(SettingKey::PinChangePayModeStatus)) {
        if (!dialogs.askPin)
            co_return;
        const bool ok = co_await dialogs.askPin(SettingKey::PinChangePayMode, tr_("change_payment_type"), {}, {});
        if (!self || !ok)
            co_return;
    }
    co_await openChangePT();
}

QCoro::Task<void> ServerOrderActions::openChangePT()
{
    QPointer<ServerOrderActions> self(this);
    if (!dialogs.changePaymentType || !m_order())
        co_return;
    const std::optional<PaymentMode> mode = co_await dialogs.changePaymentType(*m_order(), m_id);
    if (!self || !mode || !m_order())
        co_return;
    Order_DetailPojo &o = *m_order();
    o.payment_mode = actionText(mode->type);
    o.pay_mode = actionText(mode->id);
    m_refresh();
    const QString orderNo = actionText(o.order_no);
    // A table name or a sitting marks a table order here, and its row is looked up by order number
    // and outlet. With no row there is no copy to change, so only a failed update is logged.
    if (!actionText(o.table_name).isEmpty() || !actionText(o.sitting).isEmpty()) {
        const std::optional<OfflineOrder> row = DBOfflineOrder::fetchLocalData(orderNo,
            KeyConst::retriveString(SettingKey::RestUniqId), KeyConst::retriveString(SettingKey::RestId));
        if (row && !DBOfflineOrder::updatePT(actionText(mode->id), actionText(row->id)))
            AppConst::printLogString(QStringLiteral("order %1: the table order copy was not changed").arg(m_id));
    } else if (auto copy = counterCopy(orderNo); copy && sameOutlet(copy->second)) {
        copy->second.payMode = actionText(mode->id);
        copy->second.payModeTxt = actionText(mode->type);
        storeCopy(copy->first, copy->second);
    }
}

// The day rule comes before the PIN, so no code is asked for a cancel that is refused anyway. Only
// a result with status "cancelled" goes on, and its "inv" value "yes" asks for the stock to be put
// back.
QCoro::Task<void> ServerOrderActions::cancelOrder()
{
    QPointer<ServerOrderActions> self(this);
    if (OrderActionRules::earlierDayRestricted(*m_order())) {
        ApiResponse::showMsg(tr_("cancel_order_restriction_msg"));
        co_return;
    }
    if (actionEnabled(SettingKey::PinCancelOrderStatus)) {
        if (!dialogs.askPin)
            co_return;
        const bool ok = co_await dialogs.askPin(
            SettingKey::PinCancelOrder, tr_("cancel_order"), tr_("txt_are_sure"), tr_("alert_msg_cancel_order"));
        if (!self || !ok)
            co_return;
    }
    if (!dialogs.cancelOrder || !m_order())
        co_return;
    const std::optional<QVariantMap> result = co_await dialogs.cancelOrder(*m_order(), m_id);
    if (!self || !result || result->value(QStringLiteral("status")).toString() != u"cancelled" || !m_order())
        co_return;
    co_await cancelled(result->value(QStringLiteral("inv")).toString() == u"yes");
}

// Follows a cancel the service has made, so m_order() must not be null: marks the order shown,
// then the stored copy, then handles stock and loyalty. Pass false when the stock is back already,
// or it would be added twice.
QCoro::Task<void> ServerOrderActions::cancelled(bool putStockBack)
{
    QPointer<ServerOrderActions> self(this);
    Order_DetailPojo &o = *m_order();
    o.status = QStringLiteral("4");
    o.status_text = tr_("status_cancel");
    m_refresh();
    cancelCopy(o);
    if (putStockBack)
        Invhelper().cancelServerOrder(o);
    if (KeyConst::retriveVal(SettingKey::Reelo)) {
        const QString orderNo = actionText(o.order_no);
        // Kept, and sent once its award has been answered.
        co_await LoyaltyPosts::revertReelo(orderNo, this);
    }
}

void ServerOrderActions::cancelCopy(const Order_DetailPojo &o)
{
    if (!actionText(o.table_name).isEmpty() || !actionText(o.sitting).isEmpty()) {
        const std::optional<OfflineOrder> row = DBOfflineOrder::fetchData(o);
        if (row && !DBOfflineOrder::cancelorder(actionText(row->id)))
            AppConst::printLogString(QStringLiteral("order %1: the table order copy was not cancelled").arg(m_id));
        // A table order ends here even without a row, so it is not looked for among the counter
        // orders.
        return;
    }
    // Checkout stores counter orders' types in English, whatever the language shown.
    const QString type = actionText(o.order_type);
    const AppLocalizations &t = AppLocalizations::of();
    if (type != t.translateEn(QStringLiteral("txt_take_away")) && type != t.translateEn(QStringLiteral("dinein")))
        return;
    auto copy = counterCopy(actionText(o.order_no));
    // The number alone is not enough: order time and outlet must match too, or another order's
    // copy could be marked cancelled.
    if (!copy || actionText(copy->second.orderTime) != actionText(o.order_time) || !sameOutlet(copy->second))
        return;
    copy->second.orderStatus = QStringLiteral("4");
    storeCopy(copy->first, copy->second);
}

QCoro::Task<void> ServerOrderActions::updateOrder()
{
    QPointer<ServerOrderActions> self(this);
    const Order_DetailPojo &o = *m_order();
    // Returning lines refunds them, and returning all of them cancels: the cancel's rule holds.
    if (OrderActionRules::earlierDayRestricted(o)) {
        ApiResponse::showMsg(tr_("update_order_restriction_msg"));
        co_return;
    }
    const QString part = actionText(o.part_payment_amt);
    // Empty or "0" means no part payments. An order with any, or with a split bill, is refused
    // before the update screen opens.
    if ((!part.isEmpty() && part != u"0") || actionText(o.is_split) == u"yes") {
        ApiResponse::showMsg(tr_("update_order_alert_msg"));
        co_return;
    }
    if (!dialogs.updateOrder)
        co_return;
    const std::optional<QString> result = co_await dialogs.updateOrder(o, m_id);
    if (!self || !result || !m_order())
        co_return;
    if (*result == u"updated") {
        m_refresh();
    } else if (*result == u"cancelled") {
        // The update screen has put the stock back already; the copy and the loyalty points follow.
        const bool putStockBack = false;
        co_await cancelled(putStockBack);
    }
}

// Fills the edit dialog from the order shown and copies the answer back; a closed dialog changes
// nothing.
QCoro::Task<void> ServerOrderActions::updateCustomer()
{
    QPointer<ServerOrderActions> self(this);
    if (!dialogs.editCustomer)
        co_return;
    const Order_DetailPojo &o = *m_order();
    CustomerPojo c;
    c.name = o.cust_name;
    c.phone_no = o.cust_phone;
    c.address = o.cust_address;
    c.email = o.cust_email;
    c.tax_id = o.cust_tax_id;
    c.customer_custom_fields = o.customer_custom_fields;
    const std::optional<CustomerPojo> edited = co_await dialogs.editCustomer(c, m_id);
    if (!self || !edited || !m_order())
        co_return;
    // Fetched again, as the order read before the dialog may have been replaced while it was open.
    Order_DetailPojo &d = *m_order();
    d.cust_name = edited->name;
    d.cust_phone = edited->phone_no;
    d.cust_tax_id = edited->tax_id;
    d.cust_email = edited->email;
    d.cust_address = edited->address;
    m_refresh();
}

QCoro::Task<void> ServerOrderActions::invoice()
{
    QPointer<ServerOrderActions> self(this);
    const Json reply = co_await orderAPI::generateInvoice(m_id, this);
    if (!self || !reply.is_object() || !reply.contains("file_url"))
        co_return;
    // StrictMode turns a malformed address into an invalid QUrl instead of correcting it, and only
    // what WebLink::openable accepts is opened.
    const QUrl url(JsonText::get(reply, "file_url", QString()), QUrl::StrictMode);
    if (WebLink::openable(url))
        Platform::urlOpener().open(url);
}
