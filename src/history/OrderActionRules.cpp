/*
 * Decides which actions an order gets, from its status, type and payment fields and from settings
 * the caller has read. The conditions are worked out once at the top of offered() and then fill
 * the footer and the sheet's rows, so both places agree on printing and on completing a payment. A
 * separate check compares the order's calendar day with the platform clock for outlets that refuse
 * refunds on earlier days.
 */
#include "history/OrderActionRules.h"

#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDateTime>

namespace {

// A missing field reads as empty text, so an order without a status counts as live in offered().
QString ruleText(const OptText &t)
{
    return t.value_or(QString());
}

// Orders of the ordering platforms and of the customer app are changed where they came from.
bool fromPlatform(const Order_DetailPojo &o)
{
    const QString type = ruleText(o.order_type);
    return type == u"urban_piper" || type == u"werafood" || type == u"customer_app";
}

OrderActionRules::Entry ruleEntry(const char *action, const QString &label, bool danger = false)
{
    return {QString::fromLatin1(action), label, danger};
}

} // namespace

OrderActionRules::Offered OrderActionRules::offered(const Order_DetailPojo &o, const Settings &s)
{
    // Status 4 is a cancelled order; it keeps its print, share and re-order entries and loses
    // those that would change it.
    const bool live = ruleText(o.status) != u"4";
    const QString payMode = ruleText(o.pay_mode);
    const bool print = s.cashPrinter && !s.dorven && !s.billReprintRestricted;
    const bool partial = live && payMode == u"-2" && ruleText(o.part_payment_flag) == u"yes";
    const bool kitchenPrint = (s.kitchenPrinter || s.categoryPrinters) && s.businessType != u"2"
        && s.businessType != u"4" && !s.kotReprintRestricted;
    // Presence is tested as well as content: an order lacking payment_mode, pay_mode or is_split
    // gets no change of pay type, while a present but empty text passes these tests.
    const bool changePayType = live && o.payment_mode && *o.payment_mode != u"foc" && o.pay_mode && payMode != u"-2"
        && payMode != u"-6" && !fromPlatform(o) && o.is_split && *o.is_split != u"yes";

    Offered out;
    if (print)
        out.footer << ruleEntry("printBill", tr_("btn_print"));
    // Completing the payment takes the kitchen print's place in the footer; the kitchen print
    // stays reachable through printRow.
    if (partial)
        out.footer << ruleEntry("partial", tr_("btn_complete_payment"));
    else if (kitchenPrint)
        out.footer << ruleEntry("kitchenPrint", tr_("btn_kitchen_print"));

    if (s.reorderToCart)
        out.orderActions << ruleEntry("reOrder", tr_("btn_reorder"));
    if (changePayType)
        out.orderActions << ruleEntry("changePaymentType", tr_("change_payment_type"));
    if (partial)
        out.orderActions << ruleEntry("partial", tr_("btn_complete_payment"));
    // An absent split list and an empty one both count as not split.
    if (live && ruleText(o.order_type) != u"appointment" && (!o.split_data || o.split_data->isEmpty()))
        out.orderActions << ruleEntry("updateCustomer", tr_("update_customer_detail"));
    if (live && !fromPlatform(o))
        out.orderActions << ruleEntry("cancelOrder", tr_("refund"), true);
    if (live && s.allowUpdate && !fromPlatform(o))
        out.orderActions << ruleEntry("updateOrder", tr_("btn_update"));

    if (print)
        out.printRow << ruleEntry("printBill", tr_("btn_print"));
    if (kitchenPrint)
        out.printRow << ruleEntry("kitchenPrint", tr_("btn_kitchen_print"));
    out.printRow << ruleEntry("sendEmail", tr_("txt_send_email"));

    out.shareRow << ruleEntry("invoice", QStringLiteral("Invoice")) << ruleEntry("whatsApp", tr_("txt_whatsapp"));
    if (s.smsAvailable)
        out.shareRow << ruleEntry("sendSMS", tr_("send_sms"));
    out.shareRow << ruleEntry("shareBill", tr_("sharebill"));
    return out;
}

QStringList OrderActionRules::actions(const QList<Entry> &entries)
{
    QStringList out;
    for (const Entry &e : entries)
        out << e.action;
    return out;
}

bool OrderActionRules::earlierDayRestricted(const Order_DetailPojo &order)
{
    if (KeyConst::retriveString(SettingKey::CancelPreviousDateOrdersStatus) != u"disable")
        return false;
    // Dates are compared, not elapsed hours: an order taken at 23:59:59 is restricted one second
    // later. A time in another layout, such as one with a T between date and time, does not parse
    // and so counts as restricted.
    const QDateTime at = QDateTime::fromString(ruleText(order.order_time), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return !at.isValid() || at.date() != Platform::clock().now().date();
}
