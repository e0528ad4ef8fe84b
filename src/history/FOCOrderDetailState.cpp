/*
 * Loads one order by its id and turns it into the rows of totals. getData clears the last result,
 * waits for the reply and stores both the raw map and the order parsed from it; body chooses the
 * page from these two, and totals needs both. Each load takes a number, and only the highest may
 * store its result.
 */
#include "history/FOCOrderDetailState.h"

#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "core/api_service.h"
#include "orders/orderAPI.h"

#include <QPointer>

namespace {

QString focText(const OptText &t)
{
    return t.value_or(QString());
}

// A missing key, a null member and a value that is no object all come out as an empty text.
QString focMember(const Json &obj, const char *key)
{
    return obj.is_object() && obj.contains(key) && !obj.at(key).is_null() ? JsonText::text(obj.at(key)) : QString();
}

} // namespace

FOCOrderDetailState::FOCOrderDetailState(QString orderId, QObject *parent)
    : QObject(parent)
    , m_orderId(std::move(orderId))
{ }

void FOCOrderDetailState::reload()
{
    getData();
}

QCoro::Task<void> FOCOrderDetailState::getData()
{
    // If a second call raises m_generation from 1 to 2 during the first one's wait, the first
    // resumes with 1 and drops its reply.
    const int generation = ++m_generation;
    ++m_pending;
    m_reply.reset();
    m_order.reset();
    emit changed();
    QPointer<FOCOrderDetailState> self(this);
    const Json reply = co_await orderAPI::getfocOrderDetail(m_orderId);
    if (!self)
        co_return;
    --m_pending;
    if (generation != m_generation)
        co_return;
    // Anything but a map leaves the detail waiting.
    if (reply.is_object()) {
        m_reply = reply;
        // The reply is kept in either case, as body reads the kind of failure from it; only a
        // proper one is parsed.
        if (!api_service::isNoNetwork(reply) && !api_service::isFailure(reply)) {
            QString why;
            m_order = Order_DetailPojo::fromJson(reply, &why);
            if (!m_order)
                AppConst::printLog(QVariant(QStringLiteral("free order: the order does not read: ") + why));
        }
    }
    emit changed();
}

FOCOrderDetailState::Body FOCOrderDetailState::body() const
{
    if (m_reply && api_service::isNoNetwork(*m_reply))
        return Body::NoNetwork;
    if (m_reply && api_service::isFailure(*m_reply))
        return Body::Failed;
    // Busy also covers a reply without a readable order, for which only the log holds the reason.
    return m_order ? Body::Order : Body::Busy;
}

QList<OrderDetailRows::Row> FOCOrderDetailState::totals() const
{
    if (!m_order || !m_reply)
        return {};
    return totalsOf(*m_order, *m_reply);
}

QList<OrderDetailRows::Row> FOCOrderDetailState::totalsOf(const Order_DetailPojo &o, const Json &reply)
{
    using Row = OrderDetailRows::Row;
    QList<Row> rows;
    // Only an absent amount falls back to total_amt; one that is present but empty is used as it
    // is.
    const QString amount = o.amount ? *o.amount : focMember(reply, "total_amt");
    rows << Row {tr_("txt_subtotal"), PrintFormat::setFormat(amount)};
    // A tax named "VAT" with a rate of "5" is labelled "VAT(5%)".
    for (const Tax &t : o.taxes_data.value_or(QList<Tax>()))
        rows << Row {focText(t.taxName) + u'(' + focText(t.taxPer) + QStringLiteral("%)"),
            PrintFormat::setFormat(focText(t.taxValue))};
    if (JsonText::filled(o.extra_charges)) {
        const std::optional<Json> charges = OrderDetailRows::decoded(o.extra_charges, "extra_charges");
        if (charges && charges->is_array())
            for (const Json &c : *charges)
                rows << Row {
                    focMember(c, "payment_mode_name") + u'(' + focMember(c, "charges_per") + QStringLiteral("%)"),
                    PrintFormat::setFormat(focMember(c, "charges_value"))};
    }
    const QString discount = focText(o.discount);
    // A plain "0" means no discount; other texts are decoded as JSON. {"discount_amount":"25"}
    // adds a row, while an amount of "0.00" or one that is no number adds none.
    if (!discount.isEmpty() && discount != u"0") {
        const std::optional<Json> d = OrderDetailRows::decoded(o.discount, "discount");
        const QString value = d ? focMember(*d, "discount_amount") : QString();
        const std::optional<double> number = PrintFormat::parseNumber(value);
        if (number && *number > 0) {
            QString label = tr_("txt_discount");
            if (!focText(o.offer_name).isEmpty())
                label += QStringLiteral("\n(") + *o.offer_name + u')';
            rows << Row {label, PrintFormat::setFormat(value)};
        }
    }
    // Taken from the order itself, not summed from the rows above.
    rows << Row {tr_("txt_grand_total"), PrintFormat::setFormat(focText(o.grand_total))};
    return rows;
}
