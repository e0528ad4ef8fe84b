#include "home/HomeSession.h"

#include "catalog/DishOrderPojo.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "dinein/WaiterHelper.h"
#include "kitchen/KitchenHelper.h"
#include "lan/WaiterService.h"
#include "online/WebSocketService.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/PendingCountService.h"
#include "orders/UploadOrderService.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/host/AppScope.h"

namespace {
QString sessionSetting(QLatin1StringView key)
{
    return KeyConst::retriveString(key);
}
} // namespace

HomeSession::HomeSession(AppScope &scope, QObject *parent)
    : QObject(parent)
    , m_scope(scope)
{ }

HomeSession::~HomeSession()
{
    dispose();
}

void HomeSession::initState()
{
    outletCheck();
    // A restarted terminal prints with the outlet's current logo and footer, not the last sync's.
    auto pictures = OutletHelper::downloadImg();
    Q_UNUSED(pictures);
    dineInOpening();
    startServices();
}

QCoro::Task<void> HomeSession::dineInOpening()
{
    if (!m_scope.placeOrderProvider().defaultDinein())
        co_return;
    QPointer<HomeSession> self(this);
    co_await Platform::clock().delay(DINEIN_DELAY_MS);
    if (!self || m_disposed)
        co_return;
    m_dineInPending = true;
    openDineInOnce();
}

void HomeSession::openDineInOnce()
{
    // Order entry is made once the services start: the opening waits for it.
    PlaceOrderState *page = PlaceOrderState::current();
    if (!m_dineInPending || !page)
        return;
    m_dineInPending = false;
    page->openDinein();
}

QCoro::Task<void> HomeSession::outletCheck()
{
    QPointer<HomeSession> self(this);
    // Order entry needs a layout: the chooser comes back until one is stored.
    for (;;) {
        const OutletCheck check = fetchOutletInfo();
        if (check == OutletCheck::Ready)
            checkStaff();
        if (check != OutletCheck::NeedsMenu || !m_menuChooser)
            co_return;
        co_await m_menuChooser();
        if (!self || m_disposed)
            co_return;
    }
}

QCoro::Task<void> HomeSession::checkStaff()
{
    QPointer<HomeSession> self(this);
    WebSocketService *socket = co_await WaiterHelper::checkUser(m_scope, this);
    if (!self || !socket)
        co_return;
    // A second check (the layout chooser ran in between) replaces the first socket.
    if (m_socket)
        m_socket->deleteLater();
    m_socket = socket;
    if (m_disposed) {
        m_socket->close();
        m_socket->deleteLater();
    }
}

HomeSession::OutletCheck HomeSession::fetchOutletInfo()
{
    const QString restId = sessionSetting(SettingKey::RestId);
    const QString restUniqId = sessionSetting(SettingKey::RestUniqId);
    m_outletName = sessionSetting(SettingKey::RestaurantName);
    const QString waiterId = sessionSetting(SettingKey::WaiterId);
    m_userName = sessionSetting(SettingKey::UserName);
    m_menuUi = sessionSetting(SettingKey::MenuUi);
    m_title = m_outletName;
    if (restId.isEmpty() || restUniqId.isEmpty() || waiterId.isEmpty()) {
        WaiterHelper::logout(m_scope);
        return OutletCheck::SignedOut;
    }
    emit changed();
    return m_menuUi.isEmpty() ? OutletCheck::NeedsMenu : OutletCheck::Ready;
}

QCoro::Task<void> HomeSession::startServices()
{
    QPointer<HomeSession> self(this);
    co_await Platform::clock().delay(SERVICE_DELAY_MS);
    if (!self || m_disposed)
        co_return;
    m_upload = new UploadOrderService(nullptr, this);
    onlineService();
    orderServer();
    emit servicesStarted();
    emit changed();
    openDineInOnce();
}

void HomeSession::onlineService()
{
    // Only the count poll: the notification socket is the sign-in check's, one per screen.
    if (!KeyConst::retriveVal(SettingKey::CustomerApp) && !KeyConst::retriveVal(SettingKey::OnlineOrder))
        return;
    m_count = new PendingCountService(this);
}

// The local order server is app-wide: the session starts it, and stops it on closing only when it
// saw it running (a server the printer settings started later is stopped too).
void HomeSession::orderServer()
{
    // Kitchen cards of table orders that ended or went while no card followed them (before a merge
    // took its cards along) leave the boards before any board asks for them.
    if (!KitchenHelper::dropEndedCards(true))
        qWarning("kitchen display: the cards of ended table orders could not be dropped");
    WaiterService &server = m_scope.waiterService();
    connect(&server, &WaiterService::changed, this, [this, &server] { m_sawServerRunning |= server.running(); });
    if (KeyConst::retriveVal(SettingKey::AutoCaptain))
        server.initState(true);
    m_sawServerRunning |= server.running();
}

void HomeSession::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_sawServerRunning)
        m_scope.waiterService().closeSocket();
    if (m_upload)
        m_upload->stopService();
    if (m_count)
        m_count->stopService();
    if (m_socket) {
        m_socket->close();
        delete m_socket;
    }
}

bool HomeSession::prepareSync()
{
    if (!AppConst::dishorederlist.isEmpty())
        return false;
    KeyConst::saveString(SettingKey::UpdateTime, QString());
    return true;
}

HomeSession::HoldAction HomeSession::holdAction(const QString &orderAction, bool deliveryOrder)
{
    if (orderAction != u"dinein"_qs && !AppConst::dishorederlist.isEmpty() && !deliveryOrder)
        return HoldAction::ClearCart;
    return HoldAction::Reset;
}

bool HomeSession::chooseLayout(const QString &entryValue)
{
    const QString layout = entryValue.mid(QStringLiteral("itemUI_").size());
    PlaceOrderProvider &provider = m_scope.placeOrderProvider();
    if (layout == provider.listType())
        return false;
    KeyConst::saveString(SettingKey::ListType, layout);
    provider.getConfig();
    return true;
}

void HomeSession::setTitle(const QString &text)
{
    m_title = text.isEmpty() ? m_outletName : text;
    emit changed();
}
