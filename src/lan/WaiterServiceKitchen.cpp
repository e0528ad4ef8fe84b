// The order server's kitchen requests: the kitchen displays ask for the four lists and start or
// serve lines. A status change is written to the kitchen store and, for a table order's line, to
// the table order in one transaction, then shown on the open cart and pushed to every display.
#include "lan/WaiterService.h"

#include "core/AppConst.h"
#include "core/DbTransaction.h"
#include "lan/LanReplies.h"
#include "lan/LanRequests.h"
#include "orders/DBOfflineOrderDetail.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/WorkerThread.h"

#include <QTimer>

namespace {

const QString lanKitchenServed = QStringLiteral("2");

WaiterService::OpenCart &lanOpenCart()
{
    static WaiterService::OpenCart cart;
    return cart;
}

bool lanFilled(const OptText &text)
{
    return text && !text->isEmpty();
}

// The open cart takes the status when the order screen works on that table order.
void lanCartStatus(const OptText &tableOrderId, const QString &status, bool allMode, const QString &detailIds)
{
    const WaiterService::OpenCart &cart = lanOpenCart();
    if (!lanFilled(tableOrderId) || !cart.dineInOrderId || !cart.setStatus)
        return;
    if (cart.dineInOrderId() == *tableOrderId)
        cart.setStatus(status, allMode, detailIds);
}

// Runs the writes of one request in one transaction; false, logged, when one did not stand.
bool lanKitchenWrites(const char *request, const std::function<bool()> &writes)
{
    DbTransaction tx;
    if (writes() && tx.commit())
        return true;
    AppConst::printLogString(QStringLiteral("%1: not stored").arg(QLatin1String(request)));
    return false;
}

} // namespace

void WaiterService::setOpenCart(OpenCart cart)
{
    lanOpenCart() = std::move(cart);
}

const WaiterService::OpenCart &WaiterService::openCart()
{
    return lanOpenCart();
}

bool WaiterService::kitchenRequest(const LanProtocol::Classified &request)
{
    if (request.kind == LanProtocol::Kind::PlainRequest) {
        if (request.name == QLatin1StringView("k_updateServerAll"))
            serveEverything();
        else if (request.name.startsWith(QLatin1StringView("k_get")))
            answerKitchenList(request.name);
        else
            return false;
        return true;
    }
    if (request.name == QLatin1StringView("k_update_itemStatus"))
        kitchenItemStatus(request.object);
    else if (request.name == QLatin1StringView("k_update_orderStatus"))
        kitchenOrderStatus(request.object);
    else if (request.name == QLatin1StringView("k_items_status"))
        kitchenItemsStatus(request.object);
    else
        return false;
    return true;
}

void WaiterService::answerKitchenList(const QString &request)
{
    if (!kitchenStore().list)
        return;
    if (!m_kitchenReadsWaiting.contains(request))
        m_kitchenReadsWaiting << request;
    readNextKitchenList();
}

void WaiterService::readNextKitchenList()
{
    if (m_kitchenRead.running() || m_kitchenReadWaitsForCommit)
        return;
    // The read sees what is committed: a change still in the caller's transaction is read a turn later.
    if (DbTransaction::inTransaction()) {
        m_kitchenReadWaitsForCommit = true;
        QTimer::singleShot(0, this, [this, cycle = m_cycle] {
            if (cycle != m_cycle)
                return;
            m_kitchenReadWaitsForCommit = false;
            readNextKitchenList();
        });
        return;
    }
    while (!m_kitchenReadsWaiting.isEmpty()) {
        const QString request = m_kitchenReadsWaiting.takeFirst();
        ListRead list = kitchenStore().list(request);
        if (!list) {
            AppConst::printLogString(request + QStringLiteral(": the kitchen list could not be read"));
            continue;
        }
        m_kitchenRead.start(
            this,
            [list = std::move(list), request](const std::atomic_bool &stop) -> std::optional<QString> {
                const std::optional<Json> rows = list(stop);
                return rows ? std::optional<QString>(LanProtocol::listReply(request, *rows)) : std::nullopt;
            },
            [this, request, cycle = m_cycle](
                const std::optional<QString> &reply) { kitchenListRead(request, cycle, reply); });
        return;
    }
}

void WaiterService::kitchenListRead(const QString &request, int cycle, const std::optional<QString> &reply)
{
    // A stop in between ended the read; what it read is of before the stop.
    if (cycle != m_cycle)
        return;
    ++m_kitchenReadsEnded;
    if (!reply)
        AppConst::printLogString(request + QStringLiteral(": the kitchen list could not be read"));
    else if (serving())
        publishState(request, *reply);
    if (serving())
        readNextKitchenList();
}

bool WaiterService::readingKitchenLists() const
{
    return m_kitchenRead.running() || m_kitchenReadWaitsForCommit || !m_kitchenReadsWaiting.isEmpty();
}

void WaiterService::endKitchenReads()
{
    m_kitchenRead.end();
    m_kitchenReadsWaiting.clear();
    m_kitchenReadWaitsForCommit = false;
}

void WaiterService::kitchenItemStatus(const Json &object)
{
    const std::optional<LanProtocol::KitchenItemStatus> r = LanProtocol::KitchenItemStatus::read(object);
    const KitchenStore &store = kitchenStore();
    if (!r || !store.setLineStatus || !store.serveLine)
        return;
    const QString status = r->status.value_or(lanKitchenServed);
    const bool tableLine = lanFilled(r->tblId) && lanFilled(r->orderTbl_detailId);
    const bool stored = lanKitchenWrites("k_update_itemStatus", [&] {
        const bool kitchen
            = r->status ? store.setLineStatus(r->orderdetailid, status) : store.serveLine(r->orderdetailid);
        return kitchen && (!tableLine || DBOfflineOrderDetail::updateItemStatus(status, *r->orderTbl_detailId));
    });
    if (!stored)
        return;
    if (tableLine)
        lanCartStatus(r->orderTbl_OrderId, status, false, *r->orderTbl_detailId);
    refreshKDS();
    updateData(true);
}

void WaiterService::kitchenOrderStatus(const Json &object)
{
    const std::optional<LanProtocol::KitchenOrderStatus> r = LanProtocol::KitchenOrderStatus::read(object);
    if (!r || !kitchenStore().serveOrder
        || !lanKitchenWrites("k_update_orderStatus", [&] { return kitchenStore().serveOrder(r->order_id); }))
        return;
    refreshKDS();
    updateData(true);
}

void WaiterService::kitchenItemsStatus(const Json &object)
{
    const std::optional<LanProtocol::KitchenItemsStatus> r = LanProtocol::KitchenItemsStatus::read(object);
    const KitchenStore &store = kitchenStore();
    if (!r || !store.setLinesStatus || !store.serveLines)
        return;
    const QString status = r->status.value_or(lanKitchenServed);
    // An empty id list names no table-order line: in the cart's all mode it would name every one.
    const bool tableLines = lanFilled(r->tblId) && lanFilled(r->orderTbl_DetailIds);
    const bool stored = lanKitchenWrites("k_items_status", [&] {
        const bool kitchen = r->status ? store.setLinesStatus(r->orderdetailids, status)
                                       : store.serveLines(r->orderdetailids, r->order_id);
        return kitchen && (!tableLines || DBOfflineOrderDetail::updateOrderItemStatus(status, *r->orderTbl_DetailIds));
    });
    if (!stored)
        return;
    if (tableLines)
        lanCartStatus(r->orderTbl_OrderId, status, true, *r->orderTbl_DetailIds);
    refreshKDS();
    updateData(true);
}

void WaiterService::serveEverything()
{
    if (!kitchenStore().serveAll || !lanKitchenWrites("k_updateServerAll", [] {
            return kitchenStore().serveAll() && DBOfflineOrderDetail::serverAll();
        }))
        return;
    const OpenCart &cart = lanOpenCart();
    if (cart.dineInOrderId && cart.setStatus && cart.dineInOrderId())
        cart.setStatus(lanKitchenServed, true, QString());
    refreshKDS();
}

void WaiterService::refreshKDS()
{
    if (serving())
        m_kitchenLists.ask();
}

void WaiterService::pushKitchenList(int list)
{
    static const QStringList lists {QStringLiteral("k_getOrders"), QStringLiteral("k_getProcessOrders"),
        QStringLiteral("k_getHistoryOrders"), QStringLiteral("k_getPendingOrders")};
    if (serving())
        answerKitchenList(lists.at(list));
}
