#include "kitchen/KDSPlaceOrderState.h"

#include "catalog/DBCuisine.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/DBMultiKitchenOrder.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "lan/WaiterService.h"
#include "orders/DBOfflineOrderDetail.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QTimer>
#include <algorithm>

namespace {

// Runs the writes of one action in one transaction; false, logged, when one did not stand.
bool kdsWrites(const char *action, const std::function<bool()> &writes)
{
    DbTransaction tx;
    if (writes() && tx.commit())
        return true;
    AppConst::printLogString(QStringLiteral("kitchen display %1: not stored").arg(QLatin1String(action)));
    return false;
}

Json kdsList(const std::optional<Json> &read)
{
    if (read && read->is_array())
        return *read;
    AppConst::printLogString(QStringLiteral("kitchen display: a list could not be read"));
    return Json::array();
}

} // namespace

KDSPlaceOrderState::KDSPlaceOrderState(WaiterService *appServer, QObject *parent)
    : KitchenBoardState(parent)
    , m_appServer(appServer)
{ }

KDSPlaceOrderState::~KDSPlaceOrderState() = default;

void KDSPlaceOrderState::open()
{
    m_closed = false;
    bindData();
    if (!m_reload) {
        m_reload = Platform::clock().createTimer();
        connect(m_reload.get(), &ClockTimer::timeout, this, &KDSPlaceOrderState::bindData);
    }
    const bool repeating = true;
    m_reload->start(RELOAD_MS, repeating);
}

void KDSPlaceOrderState::close()
{
    m_closed = true;
    if (m_reload && m_reload->isActive())
        m_reload->stop();
}

bool KDSPlaceOrderState::reloading() const
{
    return m_reload && m_reload->isActive();
}

void KDSPlaceOrderState::redraw()
{
    if (!m_closed)
        emit changed();
}

void KDSPlaceOrderState::bindData()
{
    restId = KeyConst::retriveString(SettingKey::RestId);
    restUniqId = KeyConst::retriveString(SettingKey::RestUniqId);
    viewMode = KeyConst::retriveString(SettingKey::MultiKitchenView);
    pendingList = inProcessList = historyList = serveList = Json::array();
    const quint64 load = ++m_loads;
    if (viewMode == KitchenView::StatusView) {
        // The tab's list first, and the board shows it; each of the other two on a turn of its
        // own after, so that a tap or a keystroke meanwhile waits for one read at most.
        struct List {
            QString tab;
            Json KDSPlaceOrderState::*list;
            std::optional<Json> (*read)();
        };
        static const List lists[] = {{PENDING, &KDSPlaceOrderState::pendingList, &DBMultiKitchenOrder::getData},
            {IN_PROCESS, &KDSPlaceOrderState::inProcessList, &DBMultiKitchenOrder::getInProcess},
            {SERVED, &KDSPlaceOrderState::historyList, &DBMultiKitchenOrder::getHistory}};
        // As boardList shows them: any other tab shows the history.
        const QString &showing = tab == PENDING || tab == IN_PROCESS ? tab : SERVED;
        const auto shown
            = std::find_if(std::begin(lists), std::end(lists), [&showing](const List &l) { return l.tab == showing; });
        this->*shown->list = kdsList(shown->read());
        for (const List &other : lists) {
            if (&other == shown)
                continue;
            QTimer::singleShot(0, this, [this, load, other] {
                // A later load reads them again.
                if (load == m_loads)
                    this->*other.list = kdsList(other.read());
            });
        }
    } else if (tab == PENDING) {
        serveList = kdsList(DBMultiKitchenOrder::getPending());
    } else {
        historyList = kdsList(DBMultiKitchenOrder::getHistory());
    }
    redraw();
}

void KDSPlaceOrderState::setTab(const QString &value)
{
    tab = value;
    bindData();
}

const Json &KDSPlaceOrderState::boardList() const
{
    if (viewMode == KitchenView::StatusView) {
        if (tab == PENDING)
            return pendingList;
        return tab == IN_PROCESS ? inProcessList : historyList;
    }
    return tab == HISTORY ? historyList : serveList;
}

bool KDSPlaceOrderState::boardActs() const
{
    return viewMode == KitchenView::StatusView || tab == PENDING;
}

QString KDSPlaceOrderState::newStatus() const
{
    return tab == IN_PROCESS ? DBMultiKitchenOrderDetail::STATUS_SERVED : DBMultiKitchenOrderDetail::STATUS_PREPARING;
}

void KDSPlaceOrderState::cartStatus(
    const QString &tableOrderId, const QString &status, bool allMode, const QString &ids)
{
    const WaiterService::OpenCart &cart = WaiterService::openCart();
    if (tableOrderId.isEmpty() || !cart.dineInOrderId || !cart.setStatus)
        return;
    if (cart.dineInOrderId() == tableOrderId)
        cart.setStatus(status, allMode, ids);
}

void KDSPlaceOrderState::pushed()
{
    if (server && server->running())
        server->refreshKDS();
    bindData();
}

void KDSPlaceOrderState::lineAction(const Json &line, const Json &order)
{
    const QString id = boardText(line, "id");
    if (viewMode != KitchenView::StatusView) {
        // The serve-only view serves the kitchen line alone.
        kdsWrites("serve line", [&] { return DBMultiKitchenOrderDetail::serverItem(id); });
        pushed();
        return;
    }
    const QString status = newStatus();
    const QString detailId = boardText(line, "detail_id");
    const bool stored = kdsWrites("line status", [&] {
        const bool kitchen = tab == IN_PROCESS ? DBMultiKitchenOrderDetail::serverItem(id)
                                               : DBMultiKitchenOrderDetail::updateItemStatus(id, status);
        return kitchen && (detailId.isEmpty() || DBOfflineOrderDetail::updateItemStatus(status, detailId));
    });
    if (stored && !detailId.isEmpty())
        cartStatus(boardText(order, "order_id"), status, false, detailId);
    pushed();
}

void KDSPlaceOrderState::orderAction(const Json &order)
{
    const LineIds lines = lineIds(order);
    const QString ids = lines.lines.join(QLatin1Char(','));
    const QString rowId = boardText(order, "id");
    if (viewMode != KitchenView::StatusView) {
        // Like the serve-only line action, the table order's lines stay as they are.
        kdsWrites("serve order", [&] { return DBMultiKitchenOrder::serverItemList(ids, rowId); });
        pushed();
        return;
    }
    const QString status = newStatus();
    const bool tabled = !boardText(order, "table_id").isEmpty();
    const QString details = lines.details.join(QLatin1Char(','));
    const bool stored = kdsWrites("order status", [&] {
        const bool kitchen = tab == IN_PROCESS ? DBMultiKitchenOrder::serverItemList(ids, rowId)
                                               : DBMultiKitchenOrder::updateOrderItemStatus(ids, status);
        return kitchen
            && (!tabled || details.isEmpty() || DBOfflineOrderDetail::updateOrderItemStatus(status, details));
    });
    if (stored && tabled && !details.isEmpty())
        cartStatus(boardText(order, "order_id"), status, true, details);
    pushed();
}

void KDSPlaceOrderState::serverAll()
{
    const bool stored = kdsWrites(
        "serve all", [] { return DBMultiKitchenOrder::serverAllItem() && DBOfflineOrderDetail::serverAll(); });
    const WaiterService::OpenCart &cart = WaiterService::openCart();
    if (stored && cart.dineInOrderId && cart.setStatus && cart.dineInOrderId())
        cart.setStatus(DBMultiKitchenOrderDetail::STATUS_SERVED, true, QString());
    bindData();
}

QList<KDSPlaceOrderState::MenuItem> KDSPlaceOrderState::menu(bool portrait) const
{
    QList<MenuItem> items {{QStringLiteral("Status wise View"), QStringLiteral("view_status_wise")},
        {QStringLiteral("Only Serve View"), QStringLiteral("view_only_serve")}};
    if (portrait)
        items.append({tr_("txt_clear_all"), QStringLiteral("clear_all")});
    return items;
}

void KDSPlaceOrderState::menuChosen(const QString &value)
{
    QString view;
    if (value == QLatin1String("view_status_wise"))
        view = KitchenView::StatusView;
    else if (value == QLatin1String("view_only_serve"))
        view = KitchenView::ServeView;
    else if (value == QLatin1String("clear_all"))
        serverAll();
    if (view.isEmpty() || viewMode == view)
        return;
    tab = PENDING;
    if (!KeyConst::saveString(SettingKey::MultiKitchenView, view))
        AppConst::printLogString(QStringLiteral("kitchen display: the view was not stored"));
    bindData();
}

void KDSPlaceOrderState::setCategory()
{
    chosenIds.clear();
    chosenNames.clear();
    if (DBCuisine::getCuisineCount() > 0)
        readCategoryChoice();
    redraw();
}

void KDSPlaceOrderState::watchServer()
{
    if (server || !m_appServer || !m_appServer->running())
        return;
    server = m_appServer;
    connect(server, &WaiterService::changed, this, &KDSPlaceOrderState::redraw);
}
