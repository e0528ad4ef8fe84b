/*
 * Posts a stored order and moves its row through the send states. post claims the row, marks its
 * id as under way, waits for the reply, and lets statusAfter turn that reply into the next state.
 */
#include "orders/OrderPost.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/UiHook.h"
#include "core/api_service.h"
#include "orders/DBOrder.h"

QString OrderPost::statusAfter(const Json &reply)
{
    if (!reply.is_object())
        return QString();
    // Tested before status, so a reply with both keys goes back to "no" whatever its status says.
    if (reply.contains("success"))
        return DBOrder::SEND_NO;
    const auto status = reply.find("status");
    if (status == reply.end() || !status->is_number())
        return QString();
    if (*status == 200)
        return DBOrder::SEND_YES;
    if (*status == REFUSED_STATUS)
        return DBOrder::SEND_REFUSED;
    return QString();
}

QCoro::Task<std::optional<Json>> OrderPost::post(
    Store store, QString endpoint, Json body, QString rowId, QString brandId, QObject *ctx, bool onDemand)
{
    QStringList from {DBOrder::SEND_NO};
    if (onDemand)
        from << DBOrder::SEND_REFUSED;
    // Nothing has been marked or shown yet, so a failed claim can return without undoing anything.
    if (!store.rows.claim(rowId, from))
        co_return std::nullopt;
    // The id stays in the set for the whole wait; each way out after this point must remove it.
    store.inFlight->insert(rowId);
    if (ctx)
        UiHook::current().showProgress();
    const QList<int> statusesRead {REFUSED_STATUS};
    const Json reply = co_await api_service::apiObjPostHeaderService(endpoint, std::move(body), brandId, statusesRead);
    if (ctx)
        UiHook::current().hideProgress();
    store.inFlight->remove(rowId);

    const QString next = statusAfter(reply);
    // A state that is not kept leaves the row in "queue": it is released and posted again later.
    if (!next.isEmpty() && !store.rows.setStatus(rowId, next))
        AppConst::printLogString(
            QStringLiteral("%1: order %2 answered, but its state %3 was not saved").arg(endpoint, rowId, next));
    if (next == DBOrder::SEND_REFUSED)
        AppConst::printLogString(QStringLiteral("%1: order %2 refused by the service").arg(endpoint, rowId));
    // A refusal shows no text here; the caller has the reply for that.
    if (ctx && next == DBOrder::SEND_NO) {
        if (api_service::isNoNetwork(reply))
            ApiResponse::showMsg(KeyConst::noNetMsg());
        else if (api_service::isFailure(reply))
            ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
    }
    co_return reply;
}
