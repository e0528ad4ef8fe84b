/*
 * Stands between the kitchen board and the client that talks to the order server: it picks which
 * of the client's lists the board shows and turns taps and menu choices into messages. The orders
 * stay in the client, so a tap shows its effect only when the server sends a new list. The
 * client's changes pass through redraw, which m_closed can stop. The view and the category choice
 * are stored settings that setCategory reads back, starting a fetch when the category table is
 * empty.
 */
#include "kitchen/MultiKitchenScreenState.h"

#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "core/api_service.h"
#include "kitchen/KitchenParts.h"
#include "kitchen/KitchenService.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

MultiKitchenScreenState::MultiKitchenScreenState(KitchenService &client, QObject *parent)
    : KitchenBoardState(parent)
    , m_client(client)
{
    connect(&m_client, &KitchenService::changed, this, &MultiKitchenScreenState::redraw);
}

void MultiKitchenScreenState::open()
{
    // Cleared first, or the redraw at the end of setCategory would be swallowed.
    m_closed = false;
    m_client.initState();
    setCategory();
}

void MultiKitchenScreenState::close()
{
    // Set first, since closeSocket can emit changed() before it returns.
    m_closed = true;
    m_client.closeSocket();
}

void MultiKitchenScreenState::redraw()
{
    if (!m_closed)
        emit changed();
}

void MultiKitchenScreenState::setTab(const QString &value)
{
    // The board shows the client's lists as they are: a tab asks the server for nothing.
    tab = value;
    redraw();
}

// Returns a reference into the client, so the board reads what the server sent last. In the status
// view a tab other than pending and in-process shows the history; in the serve view every tab but
// pending does. With no known view the result is a shared empty list, static so that the reference
// stays valid.
const Json &MultiKitchenScreenState::boardList() const
{
    static const Json none = Json::array();
    if (viewMode == KitchenView::StatusView) {
        if (tab == PENDING)
            return m_client.orderList();
        return tab == IN_PROCESS ? m_client.processList() : m_client.historyList();
    }
    if (viewMode == KitchenView::ServeView)
        return tab == PENDING ? m_client.pendingList() : m_client.historyList();
    return none;
}

Json MultiKitchenScreenState::lineRequest(
    const Json &line, const Json &order, const QString &viewMode, const QString &tab)
{
    Json r = JsonText::object(6);
    r["orderdetailid"] = JsonText::toStd(boardText(line, "id"));
    r["key"] = "k_update_itemStatus";
    if (viewMode != KitchenView::StatusView)
        return r;
    r["tblId"] = JsonText::toStd(boardText(order, "table_id"));
    r["orderTbl_OrderId"] = JsonText::toStd(boardText(order, "order_id"));
    r["orderTbl_detailId"] = JsonText::toStd(boardText(line, "detail_id"));
    // Without a status the server serves the line.
    if (tab != IN_PROCESS)
        r["status"] = "1";
    return r;
}

Json MultiKitchenScreenState::orderRequest(const Json &order, const QString &viewMode, const QString &tab)
{
    const LineIds lines = lineIds(order);
    Json r = JsonText::object(7);
    r["orderdetailids"] = JsonText::toStd(lines.lines.join(QLatin1Char(',')));
    r["key"] = "k_items_status";
    r["order_id"] = JsonText::toStd(boardText(order, "id"));
    if (viewMode != KitchenView::StatusView)
        return r;
    const QString tableId = boardText(order, "table_id");
    r["tblId"] = JsonText::toStd(tableId);
    r["orderTbl_OrderId"] = JsonText::toStd(boardText(order, "order_id"));
    // Lines with details 4 and 5 are sent as "4,5", but an order without a table id sends an empty
    // text here, while orderdetailids is still filled.
    r["orderTbl_DetailIds"] = JsonText::toStd(tableId.isEmpty() ? QString() : lines.details.join(QLatin1Char(',')));
    if (tab != IN_PROCESS)
        r["status"] = "1";
    return r;
}

void MultiKitchenScreenState::send(const Json &request)
{
    m_client.sendMessage(JsonText::dump(request));
}

void MultiKitchenScreenState::lineAction(const Json &line, const Json &order)
{
    send(lineRequest(line, order, viewMode, tab));
}

void MultiKitchenScreenState::orderAction(const Json &order)
{
    send(orderRequest(order, viewMode, tab));
}

QList<MultiKitchenScreenState::MenuItem> MultiKitchenScreenState::menu()
{
    return {{tr_("rejoin_server"), REJOIN}, {tr_("refresh_orders"), REFRESH}, {tr_("reset_category"), RESET_CATEGORY},
        {QStringLiteral("Status wise View"), STATUS_VIEW}, {QStringLiteral("Only Serve View"), SERVE_VIEW},
        {tr_("txt_clear_all"), CLEAR_ALL}, {tr_("logout"), LOGOUT}};
}

QCoro::Task<void> MultiKitchenScreenState::rejoin()
{
    QPointer<MultiKitchenScreenState> self(this);
    KitchenService &client = m_client;
    // The old connection is closed first, so the join goes out on the new one alone.
    if (client.joined())
        co_await client.closeSocket();
    if (!self)
        co_return;
    // closeSocket has cleared the joined state, so connectToServer sends the join text again on
    // the new connection.
    co_await client.connectToServer();
}

QCoro::Task<void> MultiKitchenScreenState::menuChosen(QString value)
{
    QPointer<MultiKitchenScreenState> self(this);
    if (value == REJOIN) {
        co_await rejoin();
    } else if (value == REFRESH) {
        ApiResponse::showMsg(tr_("txt_refresh"));
        m_client.refreshData();
    } else if (value == RESET_CATEGORY) {
        if (!KeyConst::saveString(SettingKey::MultiKitchenCategory, QString()))
            AppConst::printLogString(QStringLiteral("kitchen display: the category choice was not cleared"));
        // Emptying the table is what makes setCategory fetch the categories from the service again
        // instead of reading the stored ones.
        DBCuisine::deleteAll();
        setCategory();
    } else if (value == STATUS_VIEW) {
        chooseView(KitchenView::StatusView);
    } else if (value == SERVE_VIEW) {
        chooseView(KitchenView::ServeView);
    } else if (value == CLEAR_ALL) {
        m_client.sendMessage(QStringLiteral("k_updateServerAll"));
        // Gives the server time to handle the clearing before the lists are asked for again.
        co_await Platform::clock().delay(CLEAR_ALL_WAIT_MS);
        if (self)
            m_client.refreshData();
    }
}

void MultiKitchenScreenState::chooseView(const QString &view)
{
    if (viewMode == view)
        return;
    // The serve view has no in-process list, and boardList would show the history under that tab,
    // so a change of view starts on pending.
    tab = PENDING;
    // Saved before refreshData, which reads the view from the settings and not from viewMode; the
    // other way round it would ask for the old view's lists.
    if (!KeyConst::saveString(SettingKey::MultiKitchenView, view))
        AppConst::printLogString(QStringLiteral("kitchen display: the view was not stored"));
    viewMode = view;
    m_client.refreshData();
    redraw();
}

void MultiKitchenScreenState::setCategory()
{
    restId = KeyConst::retriveString(SettingKey::RestId);
    restUniqId = KeyConst::retriveString(SettingKey::RestUniqId);
    viewMode = KeyConst::retriveString(SettingKey::MultiKitchenView);
    chosenIds.clear();
    chosenNames.clear();
    if (DBCuisine::getCuisineCount() < 1)
        fetchCuisine();
    else
        readCategoryChoice();
    redraw();
}

// An array reply is the category list; an object is a failure, of which only the missing network
// is shown. The progress display is hidden before the reply is judged, so no early return leaves
// it up. Storing does not need this object, so the categories are kept even if it went during the
// fetch; only reading them back does.
QCoro::Task<void> MultiKitchenScreenState::fetchCuisine()
{
    QPointer<MultiKitchenScreenState> self(this);
    UiHook::current().showProgress();
    const Json reply = co_await KitchenParts::current().categories();
    UiHook::current().hideProgress();
    if (reply.is_object()) {
        if (api_service::isNoNetwork(reply))
            ApiResponse::showMsg(KeyConst::noNetMsg());
        co_return;
    }
    if (!reply.is_array())
        co_return;
    QString error;
    const std::optional<QList<CuisinePojo>> read = JsonText::readList<CuisinePojo>(reply, &CuisinePojo::fromJson, &error);
    if (!read) {
        AppConst::printLogString(QStringLiteral("kitchen display: categories not read: ") + error);
        co_return;
    }
    // The old categories go with the new ones coming in, or not at all.
    DbTransaction tx;
    // After one failed step no further row is added and commit is not reached.
    bool stored = DBCuisine::deleteAll();
    if (!read->isEmpty())
        AppConst::printLog(QStringLiteral("api cuisnes cnt:") + QString::number(read->size()));
    for (const CuisinePojo &c : *read)
        stored = stored && DBCuisine::addCuisine(c) > 0;
    if (!stored || !tx.commit()) {
        AppConst::printLogString(QStringLiteral("kitchen display: the categories were not stored"));
        co_return;
    }
    // Only a filled table is read again: an empty one would ask the service again at once.
    if (self && DBCuisine::getCuisineCount() > 0)
        setCategory();
}

QString MultiKitchenScreenState::logout()
{
    if (m_client.joined())
        m_client.closeSocket();
    // Looked up before logoutKitchen changes the settings. With a device code stored the screen
    // goes to Login, without one to OutletDashboard; a failed clearing is logged and does not stop
    // the sign-out.
    const bool deviceCode = !KeyConst::retriveString(SettingKey::DeviceCode).isEmpty();
    if (!KeyConst::logoutKitchen())
        AppConst::printLogString(QStringLiteral("kitchen display: the kitchen user's sign-in settings were not cleared"));
    return deviceCode ? QStringLiteral("Login") : QStringLiteral("OutletDashboard");
}
