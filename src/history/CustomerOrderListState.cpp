/*
 * Fetches one customer's orders and fills two containers from the reply: the display rows and the
 * parsed orders. reload starts a coroutine that empties the last result, announces that, waits for
 * the service and fills both again in one pass. m_load marks each load, so when several overlap
 * only the newest may store its reply.
 */
#include "history/CustomerOrderListState.h"

#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "orders/orderAPI.h"

#include <QPointer>

namespace {

QString custOrderText(const OptText &t)
{
    return t.value_or(QString());
}

} // namespace

CustomerOrderListState::CustomerOrderListState(QString custId, QObject *parent)
    : QObject(parent)
    , m_custId(std::move(custId))
{ }

void CustomerOrderListState::reload()
{
    getData();
}

QCoro::Task<void> CustomerOrderListState::getData()
{
    const int load = m_load.start();
    ++m_pending;
    m_reply.reset();
    m_orders.clear();
    m_model.clear();
    emit changed();
    QPointer<CustomerOrderListState> self(this);
    const Json reply = co_await orderAPI::customerorderHistory(m_custId);
    if (!self)
        co_return;
    // Counted down before the test for a newer load, so an overtaken load leaves the count
    // balanced too.
    --m_pending;
    if (!m_load.isLatest(load))
        co_return;
    m_model.setRows(OrderRowsModel::rowsOf<CustOrderPojo>(
        reply, m_reply, QStringLiteral("customer orders"), [this](CustOrderPojo &&o) {
            // The row is built before the move below, which would leave o without the texts it
            // reads.
            OrderRowsModel::Row row {custOrderText(o.order_id), texts(o)};
            m_orders.append(std::move(o));
            return row;
        }));
    emit changed();
}

CustomerOrderListState::Body CustomerOrderListState::body() const
{
    return LatestLoad::page(m_reply, Body::List);
}

OrderListModel::RowTexts CustomerOrderListState::texts(const CustOrderPojo &o)
{
    OrderListModel::RowTexts t;
    t.title = custOrderText(o.order_no);
    t.amount = PrintFormat::setFormat(custOrderText(o.grand_total));
    // The mode goes on a second line: "cash" adds a line break and "CASH". A non-empty text also
    // proves that payment_mode holds a value.
    if (!custOrderText(o.payment_mode).isEmpty())
        t.amount += u'\n' + o.payment_mode->toUpper();
    t.time = custOrderText(o.order_time);
    t.kind = amountDue(o);
    t.cancelled = custOrderText(o.status) == u"4";
    return t;
}

QString CustomerOrderListState::amountDue(const CustOrderPojo &o)
{
    if (custOrderText(o.pay_mode) != u"-2" || custOrderText(o.part_payment_flag) != u"yes"
        || custOrderText(o.part_payment_amt).isEmpty())
        return {};
    // Present for certain, as the test above returned on an empty text. With [{"amount":"200"}]
    // and a grand total of "500" the result is the label followed by 300 as money; two entries
    // give an empty text.
    const std::optional<Json> parts = JsonText::parse(*o.part_payment_amt);
    if (!parts || !parts->is_array() || parts->size() != 1)
        return {};
    const std::optional<double> total = PrintFormat::parseNumber(custOrderText(o.grand_total));
    const std::optional<double> paid = PrintFormat::parseNumber(JsonText::get(parts->at(0), "amount", QString()));
    if (!total || !paid)
        return {};
    return tr_("amount_due") + u' ' + PrintFormat::money(*total - *paid);
}
