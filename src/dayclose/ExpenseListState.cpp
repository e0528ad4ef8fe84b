/*
 * Fetches the expense entries and deletes single ones, keeping the current body and rows for
 * whoever listens. Each load ends in changed(), or in emptied() when the service answers with no
 * entries. A successful deletion starts a fresh load instead of editing the rows here.
 */
#include "dayclose/ExpenseListState.h"

#include "core/AppConst.h"
#include "core/api_service.h"
#include "orders/CashIOReportPojo.h"
#include "signin/adminAPI.h"
#include "signin/waiterAPI.h"

#include <QPointer>

ExpenseListState::ExpenseListState(QObject *parent)
    : QObject(parent)
{ }

QCoro::Task<void> ExpenseListState::getData()
{
    // Reads null if the object was destroyed during the wait.
    QPointer<ExpenseListState> self(this);
    const Json reply = co_await adminAPI::cashFlowList();
    if (!self)
        co_return;
    m_rows.clear();
    if (api_service::isNoNetwork(reply)) {
        m_body = Body::NoNetwork;
        emit changed();
        co_return;
    }
    QString why;
    const std::optional<CashIOReportPojo> report = CashIOReportPojo::fromJson(reply, &why);
    // A reply without an entry list (a failure among them) shows the failure text.
    if (!report || !report->cashFlowData) {
        if (!report)
            AppConst::printLogString(u"get_income_expense: "_qs + why);
        m_body = Body::Failed;
        emit changed();
        co_return;
    }
    m_rows = *report->cashFlowData;
    m_body = Body::Rows;
    // The coroutine returns straight after the signal, since a listener may react by closing the
    // view that owns this object.
    if (m_rows.isEmpty()) {
        emit emptied();
        co_return;
    }
    emit changed();
}

void ExpenseListState::reload()
{
    m_body = Body::Busy;
    emit changed();
    // Not awaited, so reload() returns while the reply is still outstanding.
    getData();
}

QCoro::Task<bool> ExpenseListState::remove(QString id)
{
    QPointer<ExpenseListState> self(this);
    const Json reply = co_await waiterAPI::removeCashFlowEntry(id, nullptr);
    const bool deleted = api_service::isAccepted(reply);
    // The caller still learns the outcome if this object has gone, because the answer is held in a
    // local. It may resume before the new rows are in.
    if (self && deleted)
        reload();
    co_return deleted;
}
