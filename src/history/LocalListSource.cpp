/*
 * Turns stored orders into display rows and packs the reads into two functions, one for the header
 * count and one for a page. Counter orders are decoded from the JSON of their record, table orders
 * from the fields of their stored row. Both sources report a failed read apart from an empty
 * result, which the list needs to tell the end of the data from an error.
 */
#include "history/LocalListSource.h"

#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOrder.h"
#include "orders/LocalOrderPojo.h"
#include "orders/OfflineOrder.h"

namespace {

QString storedMember(const Json &obj, const char *key)
{
    const auto it = obj.find(key);
    // An absent member and a null one both read as empty, so the callers need no check of their
    // own.
    return it == obj.end() || it->is_null() ? QString() : JsonText::text(*it);
}

QString customerText(const QString &name, const QString &phone)
{
    // A phone without a name is not shown: the name alone decides whether there is a customer
    // text.
    if (name.isEmpty())
        return QString();
    return phone.isEmpty() ? name : name + u' ' + phone;
}

QStringList amountLines(const QString &grandTotal, const QString &payMode)
{
    // Empty parts add no line, so the joined text has no blank rows.
    QStringList lines;
    if (!grandTotal.isEmpty())
        lines << grandTotal;
    if (!payMode.isEmpty())
        lines << payMode.toUpper();
    return lines;
}

} // namespace

LocalListRow LocalListRows::counterRow(const LocalOrderPojo &stored, bool showToken, bool withKind)
{
    LocalListRow r;
    r.id = stored.id;
    r.sent = stored.issend == DBOrder::SEND_YES;
    r.refused = stored.issend == DBOrder::SEND_REFUSED;
    // Set before the record is parsed, so that an unreadable row can still open its detail.
    r.stored = QVariant::fromValue(stored);
    // Only the record's own texts are shown: its lines are read past, not built.
    const std::optional<Json> order = JsonText::parseShallow(stored.orderdata);
    // The same test as the detail makes: SEND_ERROR counts as unreadable even if the text parses.
    // Such a row takes its title and time from the stored row, so id 15 is listed and searched as
    // "#15".
    if (!order || !order->is_object() || stored.issend == DBOrder::SEND_ERROR) {
        r.unreadable = true;
        r.number = r.title = u'#' + stored.id;
        r.amount = tr_("order_unreadable");
        r.time = stored.ordertime;
        return r;
    }
    r.number = storedMember(*order, "order_no");
    r.token = storedMember(*order, "display_token");
    // Number "12" with token "A7" gives "12(A7)" when tokens are shown. The token is kept in
    // r.token either way, so the search finds it even when the title leaves it out.
    r.title = showToken && !r.token.isEmpty() ? r.number + u'(' + r.token + u')' : r.number;
    r.cancelled = storedMember(*order, "order_status") == u"4";
    QStringList amount = amountLines(storedMember(*order, "grand_total"), storedMember(*order, "pay_mode_text"));
    if (storedMember(*order, "pay_mode") == u"-2")
        amount << u'(' + tr_("txt_partial") + u')';
    if (r.refused)
        amount << tr_("order_refused");
    // One part a line: total "250.00" and mode "cash" on a refused order give "250.00", "CASH" and
    // the refusal text.
    r.amount = amount.join(u'\n');
    r.time = storedMember(*order, "order_time");
    if (withKind)
        r.kind = storedMember(*order, "order_type");
    r.customer = customerText(storedMember(*order, "cust_name"), storedMember(*order, "cust_phone"));
    return r;
}

LocalListRow LocalListRows::tableRow(const OfflineOrder &o)
{
    LocalListRow r;
    r.id = o.id.value_or(QString());
    r.number = r.title = o.order_no.value_or(QString());
    r.cancelled = o.order_status == DBOfflineOrder::STATUS_CANCELLED;
    r.sent = o.send_status == DBOrder::SEND_YES;
    r.refused = o.send_status == DBOrder::SEND_REFUSED;
    // Unlike a counter row, an unreadable table row keeps its number, amount and customer, since
    // they do not come from a JSON record; the mark is added below the amount.
    r.unreadable = o.send_status == DBOrder::SEND_ERROR;
    QStringList amount = amountLines(o.grand_total.value_or(QString()), o.paymentTypeName.value_or(QString()));
    if (r.refused)
        amount << tr_("order_refused");
    if (r.unreadable)
        amount << tr_("order_unreadable");
    r.amount = amount.join(u'\n');
    r.time = o.starttime.value_or(QString());
    // The table's name goes first; the sitting is shown only when there is none.
    if (JsonText::filled(o.tblnm))
        r.kind = tr_("table") + u':' + *o.tblnm;
    else
        r.kind = o.sitting.value_or(QString());
    r.customer = customerText(o.cust_name.value_or(QString()), o.cust_phone.value_or(QString()));
    r.stored = QVariant::fromValue(o);
    return r;
}

LocalListSource LocalListSource::counterOrders()
{
    // Both settings are captured by value in the page function, so all pages of one source are
    // decoded alike. A changed setting takes a new source.
    const bool showToken = KeyConst::retriveVal(SettingKey::AllowDisplayToken);
    const QString type = KeyConst::retriveString(SettingKey::BusinessType);
    const bool withKind = type == BusinessType::SelfOrderDining || type == BusinessType::TableService;
    // The upload's own look for the next order counts too: its failure is not "nothing to send".
    return {[] { return DBOrder::pendingUnreadable() ? -1 : DBOrder::getPendingcount(); },
        [showToken, withKind](int page) -> std::optional<QList<LocalListRow>> {
            QList<LocalListRow> rows;
            bool failed = false;
            const QList<LocalOrderPojo> stored = DBOrder::getOrders(page, &failed);
            // None rather than an empty list, which the reader would take for the end of the data.
            if (failed)
                return std::nullopt;
            rows.reserve(stored.size());
            for (const LocalOrderPojo &s : stored)
                rows << LocalListRows::counterRow(s, showToken, withKind);
            return rows;
        }};
}

LocalListSource LocalListSource::tableOrders()
{
    return {[] {
                bool failed = false;
                const int waiting = int(DBOfflineOrder::getPending(&failed).size());
                // The size of a failed read is no count, so -1 replaces it.
                return failed ? -1 : waiting;
            },
        [](int page) -> std::optional<QList<LocalListRow>> {
            QList<LocalListRow> rows;
            bool failed = false;
            const QList<OfflineOrder> stored = DBOfflineOrder::getOrders(page, &failed);
            if (failed)
                return std::nullopt;
            rows.reserve(stored.size());
            for (const OfflineOrder &s : stored)
                rows << LocalListRows::tableRow(s);
            return rows;
        }};
}
