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
#include <utility>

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

Json kdsList(std::optional<Json> &&read)
{
    if (read && read->is_array())
        return std::move(*read);
    AppConst::printLogString(QStringLiteral("kitchen display: a list could not be read"));
    return Json::array();
}

KDSPlaceOrderState::ListSource &kdsListSource()
{
    static KDSPlaceOrderState::ListSource source = &DBMultiKitchenOrder::listRead;
    return source;
}

} // namespace

KDSPlaceOrderState::ListSource KDSPlaceOrderState::setListSource(ListSource source)
{
    return std::exchange(kdsListSource(), std::move(source));
}

KDSPlaceOrderState::KDSPlaceOrderState(WaiterService *appServer, QObject *parent)
    : KitchenBoardState(parent)
    , m_appServer(appServer)
    , m_shownView(KitchenView::StatusView)
{ }

KDSPlaceOrderState::~KDSPlaceOrderState()
{
    endReads();
}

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
    endReads();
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
    ++m_loads;
    m_waiting.clear();
    if (viewMode == KitchenView::StatusView) {
        // The tab's list first, and the board shows it; the other two after it.
        const Read lists[] = {{QStringLiteral("k_getOrders"), &KDSPlaceOrderState::pendingList, false, PENDING, {}},
            {QStringLiteral("k_getProcessOrders"), &KDSPlaceOrderState::inProcessList, false, IN_PROCESS, {}},
            {QStringLiteral("k_getHistoryOrders"), &KDSPlaceOrderState::historyList, false, SERVED, {}}};
        // As boardList shows them: any other tab shows the history.
        const QString &showing = tab == PENDING || tab == IN_PROCESS ? tab : SERVED;
        for (const Read &list : lists) {
            Read read = list;
            read.tab = tab;
            read.view = viewMode;
            read.shown = list.tab == showing;
            if (read.shown)
                m_waiting.prepend(read);
            else
                m_waiting.append(read);
        }
    } else if (tab == PENDING) {
        m_waiting << Read {QStringLiteral("k_getPendingOrders"), &KDSPlaceOrderState::serveList, true, tab, viewMode};
    } else {
        m_waiting << Read {QStringLiteral("k_getHistoryOrders"), &KDSPlaceOrderState::historyList, true, tab, viewMode};
    }
    // A read still running is of an older load: it ends early and what it read is dropped.
    m_read.stop();
    readNext();
    // The chosen tab shows at once; its cards once its list is read.
    redraw();
}

bool KDSPlaceOrderState::loading() const
{
    return m_read.running() || m_waitsForCommit || !m_waiting.isEmpty();
}

void KDSPlaceOrderState::readNext()
{
    if (m_read.running() || m_waitsForCommit || m_closed)
        return;
    // The read sees what is committed: a change still in the caller's transaction is read a turn later.
    if (DbTransaction::inTransaction()) {
        m_waitsForCommit = true;
        QTimer::singleShot(0, this, [this] {
            m_waitsForCommit = false;
            readNext();
        });
        return;
    }
    while (!m_waiting.isEmpty()) {
        const Read read = m_waiting.takeFirst();
        ListRead list = kdsListSource() ? kdsListSource()(read.request) : ListRead();
        if (!list) {
            listRead(m_loads, read, std::nullopt);
            continue;
        }
        m_read.start(this, std::move(list), [this, read, load = m_loads](std::optional<Json> rows) {
            listRead(load, read, std::move(rows));
            readNext();
        });
        return;
    }
}

void KDSPlaceOrderState::listRead(quint64 load, const Read &read, std::optional<Json> &&rows)
{
    if (load != m_loads)
        return;
    this->*read.list = kdsList(std::move(rows));
    if (!read.shown)
        return;
    m_shownTab = read.tab;
    m_shownView = read.view;
    redraw();
}

void KDSPlaceOrderState::endReads()
{
    m_read.end();
    m_waiting.clear();
    m_waitsForCommit = false;
}

void KDSPlaceOrderState::setTab(const QString &value)
{
    tab = value;
    bindData();
}

const Json &KDSPlaceOrderState::boardList() const
{
    if (m_shownView == KitchenView::StatusView) {
        if (m_shownTab == PENDING)
            return pendingList;
        return m_shownTab == IN_PROCESS ? inProcessList : historyList;
    }
    return m_shownTab == HISTORY ? historyList : serveList;
}

bool KDSPlaceOrderState::boardActs() const
{
    return m_shownView == KitchenView::StatusView || m_shownTab == PENDING;
}

QString KDSPlaceOrderState::newStatus() const
{
    return m_shownTab == IN_PROCESS ? DBMultiKitchenOrderDetail::STATUS_SERVED
                                    : DBMultiKitchenOrderDetail::STATUS_PREPARING;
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
    if (m_shownView != KitchenView::StatusView) {
        // The serve-only view serves the kitchen line alone.
        kdsWrites("serve line", [&] { return DBMultiKitchenOrderDetail::serverItem(id); });
        pushed();
        return;
    }
    const QString status = newStatus();
    const QString detailId = boardText(line, "detail_id");
    const bool stored = kdsWrites("line status", [&] {
        const bool kitchen = m_shownTab == IN_PROCESS ? DBMultiKitchenOrderDetail::serverItem(id)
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
    if (m_shownView != KitchenView::StatusView) {
        // Like the serve-only line action, the table order's lines stay as they are.
        kdsWrites("serve order", [&] { return DBMultiKitchenOrder::serverItemList(ids, rowId); });
        pushed();
        return;
    }
    const QString status = newStatus();
    const bool tabled = !boardText(order, "table_id").isEmpty();
    const QString details = lines.details.join(QLatin1Char(','));
    const bool stored = kdsWrites("order status", [&] {
        const bool kitchen = m_shownTab == IN_PROCESS ? DBMultiKitchenOrder::serverItemList(ids, rowId)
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
