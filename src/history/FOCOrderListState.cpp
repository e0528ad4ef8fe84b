/*
 * Loads the free orders and turns each into a display row. Waiting counts as part of the list
 * here: body answers List until a reply proves to be a failure, and listPart tells loading, empty
 * and filled apart.
 */
#include "history/FOCOrderListState.h"

#include "core/PrintFormat.h"
#include "core/api_service.h"
#include "orders/orderAPI.h"

#include <QPointer>

void FOCOrderListState::reload()
{
    getData();
}

QCoro::Task<void> FOCOrderListState::getData()
{
    const int load = m_load.start();
    ++m_pending;
    m_reply.reset();
    m_model.clear();
    emit changed();
    QPointer<FOCOrderListState> self(this);
    const Json reply = co_await orderAPI::getFOCList();
    if (!self)
        co_return;
    // Done for overtaken loads as well, so the count returns to 0 once all replies are in.
    --m_pending;
    if (!m_load.isLatest(load))
        co_return;
    m_model.setRows(
        OrderRowsModel::rowsOf<OrderListPojo>(reply, m_reply, QStringLiteral("free orders"), [](OrderListPojo &&o) {
            return OrderRowsModel::Row {o.order_id.value_or(QString()), texts(o)};
        }));
    emit changed();
}

FOCOrderListState::Body FOCOrderListState::body() const
{
    if (m_reply && api_service::isNoNetwork(*m_reply))
        return Body::NoNetwork;
    if (m_reply && api_service::isFailure(*m_reply))
        return Body::Failed;
    return Body::List;
}

FOCOrderListState::ListPart FOCOrderListState::listPart() const
{
    // Tested before the row count, because a load starts by clearing the rows and would otherwise
    // read as no data.
    if (!m_reply)
        return ListPart::Loading;
    return m_model.rowCount() == 0 ? ListPart::NoData : ListPart::Rows;
}

OrderListModel::RowTexts FOCOrderListState::texts(const OrderListPojo &o)
{
    OrderListModel::RowTexts t;
    t.title = o.order_no.value_or(QString());
    t.amount = PrintFormat::setFormat(o.total_amt.value_or(QString()));
    t.time = o.start_time.value_or(QString());
    t.kind = o.foc_order_status.value_or(QString());
    // An absent status becomes an empty text, so the row is not marked cancelled.
    t.cancelled = o.status.value_or(QString()) == u"4";
    return t;
}
