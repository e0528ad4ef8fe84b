/*
 * Sends the dine-in requests: a stored table order through the shared OrderPost path, and the
 * section list through a direct form post.
 */
#include "dinein/tableAPI.h"

#include "core/api_service.h"
#include "itemmaster/cuisineDishAPI.h"
#include "orders/DBOfflineOrder.h"
#include "orders/OrderPost.h"

QSet<QString> &tableAPI::inFlight()
{
    // Built on the first call and kept until the process ends, so every post works on the same set
    // of row ids.
    static QSet<QString> ids;
    return ids;
}

QCoro::Task<std::optional<Json>> tableAPI::sendOfflineOrder(
    SendOrderPojo order, QString rowId, QString brandId, QObject *ctx, bool onDemand)
{
    OrderPost::Store store {DBOfflineOrder::ROWS, &inFlight()};
    std::optional<Json> reply = co_await OrderPost::post(
        store, QStringLiteral("dinein_offline_order_add"), order.toJson(), rowId, brandId, ctx, onDemand);
    // An array or a bare value counts as no reply, so a caller that gets a value can read members
    // from it.
    if (!reply || !reply->is_object())
        co_return std::nullopt;
    co_return reply;
}

QCoro::Task<Json> tableAPI::getSection()
{
    api_service::Form form = cuisineDishAPI::outletForm();
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("get_all_section"), std::move(form));
}
