/*
 * Runs the dine-in table requests: listing tables and sections, starting, moving and accepting
 * orders, and sending orders stored offline. The online calls extend the outlet form and post it;
 * the two table lists turn the reply into typed records, while the others return the JSON. Offline
 * orders go through OrderPost instead, with a set of ids shared by the whole process. The unnamed
 * QObject parameters are not used, so passing one changes nothing in those calls.
 */
#include "orders/tableAPI.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "orders/DBOfflineOrder.h"
#include "orders/OrderPost.h"

namespace {

// Read from the settings on each call and not cached, so a change of waiter applies from the next
// request.
QString waiterId()
{
    return KeyConst::retriveString(SettingKey::WaiterId);
}

// One record per element of a list reply that reads; the others are logged and left out, so one
// odd table does not hide the rest.
template <typename T, typename F> QList<T> readableElements(const QString &endpoint, const Json &reply, F read)
{
    // The order of the reply is kept. A reply that is not an array gives an empty list, which the
    // caller cannot tell from a list with no tables. The read function must return an optional and
    // put its reason in why.
    QList<T> out;
    if (!reply.is_array())
        return out;
    for (const Json &e : reply) {
        QString why;
        if (std::optional<T> item = read(e, &why))
            out.append(std::move(*item));
        else
            AppConst::printLogString(endpoint + QStringLiteral(": element left out: ") + why);
    }
    return out;
}

} // namespace

// One set for the whole process, created on first use and kept until exit, so the pointer
// sendOfflineOrder passes on stays valid while that coroutine is suspended. QSet has no locking of
// its own, so changes must stay on one thread.
QSet<QString> &tableAPI::inFlight()
{
    static QSet<QString> ids;
    return ids;
}

QCoro::Task<QList<ActiveTablePojo>> tableAPI::getActiveTables(QObject *)
{
    const QString endpoint = QStringLiteral("get_active_tables");
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("waiter_id"), waiterId()});
    const Json reply = co_await ApiResponse::post(endpoint, std::move(form));
    co_return readableElements<ActiveTablePojo>(endpoint, reply, &ActiveTablePojo::fromJson);
}

// Unlike getActiveTables, this sends no waiter id, so the request is for the outlet as a whole.
QCoro::Task<QList<TablePojo>> tableAPI::getInActiveTables(QObject *)
{
    const QString endpoint = QStringLiteral("get_inactive_tables");
    const Json reply = co_await ApiResponse::post(endpoint, api_service::outletForm());
    co_return readableElements<TablePojo>(endpoint, reply, &TablePojo::fromJson);
}

// Calls api_service directly instead of ApiResponse::post, so nothing that wrapper does with a
// reply happens here.
QCoro::Task<Json> tableAPI::getSection()
{
    api_service::Form form = api_service::outletForm();
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("get_all_section"), std::move(form));
}

QCoro::Task<Json> tableAPI::startOrder(
    QString tableId, QString orderNo, QString token, QString people, QString timestamp, QObject *)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("table_id"), tableId});
    form.append({QStringLiteral("user_id"), waiterId()});
    form.append({QStringLiteral("order_no"), orderNo});
    form.append({QStringLiteral("token"), token});
    form.append({QStringLiteral("no_of_people"), people});
    form.append({QStringLiteral("order_timestamp"), timestamp});
    form.append({QStringLiteral("platform_type"), KeyConst::getPlatform()});
    // Messages are turned off because the choice below decides what to show: an unsure warning
    // when no answer came, otherwise whatever showFailure makes of the reply. Leaving them on
    // could report the same failure twice.
    const Json reply
        = co_await ApiResponse::post(QStringLiteral("start_new_order"), std::move(form), {.messages = false});
    // Without an answer the service may still have started the table: "try again" would start it twice.
    if (api_service::isFailure(reply))
        ApiResponse::showMsg(tr_("table_start_unsure"));
    else
        ApiResponse::showFailure(reply);
    co_return reply;
}

// The new table comes before the old one in the parameters but after it in the form. Both are
// texts, so swapped arguments would compile and ask for the opposite move.
QCoro::Task<Json> tableAPI::changetable(QString orderId, QString newTableId, QString oldTableId, QObject *)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("orderid"), orderId});
    form.append({QStringLiteral("oldtableid"), oldTableId});
    form.append({QStringLiteral("newtableid"), newTableId});
    co_return co_await ApiResponse::post(QStringLiteral("dizurezi_change_table"), std::move(form));
}

QCoro::Task<Json> tableAPI::acceptPelmo(
    QString orderId, QString orderNo, QString token, std::optional<QString> lineIds, QObject *)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("orderid"), orderId});
    form.append({QStringLiteral("order_no"), orderNo});
    form.append({QStringLiteral("token"), token});
    form.append({QStringLiteral("user_id"), waiterId()});
    // Without lineIds the key is omitted and the request names the order alone. Several ids must
    // already be joined into one text by the caller.
    if (lineIds)
        form.append({QStringLiteral("order_details_id"), *lineIds});
    co_return co_await ApiResponse::post(QStringLiteral("accept_pelmo_dinein_order"), std::move(form));
}

QCoro::Task<std::optional<Json>> tableAPI::sendOfflineOrder(
    SendOrderPojo order, QString rowId, QString brandId, QObject *ctx, bool onDemand)
{
    // Ties the offline order rows to the shared inFlight set, so separate calls for offline orders
    // work with the same set of ids and not one each.
    OrderPost::Store store {DBOfflineOrder::ROWS, &inFlight()};
    std::optional<Json> reply = co_await OrderPost::post(
        store, QStringLiteral("dinein_offline_order_add"), order.toJson(), rowId, brandId, ctx, onDemand);
    // Two outcomes end as nullopt: OrderPost returned no reply, or the reply was not a JSON
    // object. The optional is tested first because it may not be dereferenced when empty.
    if (!reply || !reply->is_object())
        co_return std::nullopt;
    co_return reply;
}
