/*
 * Polls for waiting online orders on a timer and turns the replies into a badge, a sound and an
 * alert. A timeout runs getonlinecount, which packs pointers to the service's flags into a
 * CountCaller and awaits countSteps; that static coroutine does the work for whichever caller it
 * is given. The order screen is reached through one shared pointer that can change during a wait,
 * so the steps look it up again afterwards. refreshBadge shares the request and the parsing but
 * stops at the badge.
 */
#include "orders/PendingCountService.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Notifier.h"
#include "platform/Platform.h"
#include "platform/SoundPlayer.h"

#include <QPointer>
#include <climits>
#include <exception>

namespace {
// Not owned; null means there is no order screen to act on.
PendingCountService::OrderScreen *g_orderScreen = nullptr;
const QString SOUND = QStringLiteral("audio/neworder.mp3");
} // namespace

// Clears the pointer only while it still names this screen, so an old screen destroyed after a new
// one has registered does not unregister the new one.
PendingCountService::OrderScreen::~OrderScreen()
{
    if (g_orderScreen == this)
        g_orderScreen = nullptr;
}

void PendingCountService::setOrderScreen(OrderScreen *screen)
{
    g_orderScreen = screen;
}

PendingCountService::OrderScreen *PendingCountService::orderScreen()
{
    return g_orderScreen;
}

PendingCountService::PendingCountService(QObject *parent)
    : QObject(parent)
    , m_timer(Platform::clock().createTimer())
{
    connect(m_timer.get(), &ClockTimer::timeout, this, [this] {
        AppConst::printLogString(
            QStringLiteral("---Call PendingCountService service---") + Platform::clock().now().toString(Qt::ISODate));
        // The task is not awaited. A QCoro task starts at once and runs on by itself, so a timeout
        // can start another count while an earlier one still waits for its reply or its alert.
        getonlinecount();
    });
    m_timer->start(INTERVAL_MS, true);
}

// Defined here because the header only declares ClockTimer, and unique_ptr needs the full type to
// delete it.
PendingCountService::~PendingCountService() = default;

QCoro::Task<void> PendingCountService::getonlinecount()
{
    if (m_stopped)
        co_return;
    QPointer<PendingCountService> self(this);
    CountCaller caller;
    caller.owner = this;
    // This pointer and the one to m_alertOpen are valid only while the service lives, so
    // countSteps tests owner before it follows them.
    caller.stopped = &m_stopped;
    caller.alertOpen = &m_alertOpen;
    caller.cartNotice = tr_("new_online_order");
    caller.announce = [self] {
        if (self)
            self->playSound();
    };
    co_await countSteps(std::move(caller));
}

namespace {

// What a count reply says: the pending orders (when carried) and the table flag.
struct PendingCount {
    int count = 0;
    bool carried = false;
    bool tableFlag = false;
};

// None for a reply that carries neither or a count that is no whole number.
std::optional<PendingCount> readPendingCount(const Json &reply)
{
    if (!reply.is_object()
        || (!reply.contains("pending_order_count") && !reply.contains("pending_pelmofinedine_items")))
        return std::nullopt;
    PendingCount out;
    // A null count is treated as not sent: carried stays false and count 0, but the table flag is
    // still read.
    if (reply.contains("pending_order_count") && !reply["pending_order_count"].is_null()) {
        const Json &c = reply["pending_order_count"];
        // The range is tested before narrowing to int. A count of 2.5, "3" or -1 discards the
        // whole reply, the table flag with it.
        if (!c.is_number_integer() || c.get<long long>() < 0 || c.get<long long>() > INT_MAX) {
            AppConst::printLogString(QStringLiteral("pending count is not a whole number: ") + JsonText::text(c));
            return std::nullopt;
        }
        out.count = c.get<int>();
        out.carried = true;
    }
    if (reply.contains("pending_pelmofinedine_items")) {
        const Json &f = reply["pending_pelmofinedine_items"];
        if (f.is_string())
            out.tableFlag = f.get<std::string>() == "true";
        else if (f.is_boolean())
            out.tableFlag = f.get<bool>();
    }
    return out;
}

} // namespace

QCoro::Task<void> PendingCountService::refreshBadge()
{
    const Json reply = co_await orderAPI::getOnlineCnt();
    const std::optional<PendingCount> read = readPendingCount(reply);
    // Looked up after the wait, as the screen may have gone or been replaced meanwhile. A reply
    // with only a false table flag leaves the badge alone, because its 0 is not a count that was
    // sent.
    OrderScreen *screen = orderScreen();
    if (read && screen && (read->carried || read->tableFlag))
        screen->setOnlineCnt(read->count);
}

// Takes the caller by value so that it lives in the coroutine across the waits. alertOpen must
// point to a flag, as it is followed without a null test, while stopped and announce may be empty.
// With count 3, an empty cart and the screen on top, the badge shows 3, announce runs and the
// alert opens; a count of 0 without the table flag ends after the badge.
QCoro::Task<void> PendingCountService::countSteps(CountCaller caller)
{
    const Json reply = co_await orderAPI::getOnlineCnt();
    if (!caller.owner || (caller.stopped && *caller.stopped))
        co_return;
    const std::optional<PendingCount> read = readPendingCount(reply);
    if (!read)
        co_return;
    const int count = read->count;
    const bool tableFlag = read->tableFlag;
    OrderScreen *screen = orderScreen();
    if (!screen)
        co_return;
    // Taken orders bring the badge down, to 0 included.
    if (read->carried || tableFlag)
        screen->setOnlineCnt(count);
    if (count == 0 && !tableFlag)
        co_return;
    if (caller.announce)
        caller.announce();
    // announce runs the caller's own code, which may have changed the screen, so the pointer is
    // compared before it is used again.
    if (orderScreen() != screen)
        co_return;
    // Polling goes on while an alert waits for its answer; the alertOpen test keeps a later count
    // from opening a second alert.
    if (screen->cartCount() > 0) {
        ApiResponse::showMsg(caller.cartNotice);
    } else if (!*caller.alertOpen && screen->isTop()) {
        *caller.alertOpen = true;
        AppConst::printLogString(QStringLiteral("get count...."));
        const QString answer = co_await screen->openOrderAlert(count, tableFlag);
        // The flag belongs to the owner, so it is cleared only if the owner still lives. Clearing
        // comes before the screen test, or a screen closed during the alert would leave the flag
        // on and block later alerts.
        if (!caller.owner)
            co_return;
        *caller.alertOpen = false;
        // The order screen may have gone while the alert was open.
        if (orderScreen() != screen)
            co_return;
        if (answer == QLatin1String("yes"))
            screen->deliveryClick();
        else if (answer == QLatin1String("pelmo_order"))
            screen->openDinein();
    }
    // The answer handlers may have changed the screen, hence one more comparison. The poll leaves
    // reloadTables off.
    if (caller.reloadTables && tableFlag && orderScreen() == screen)
        screen->reloadOnlineTables();
}

void PendingCountService::playSound()
{
    // The catch plays the sound itself, so a notification that throws does not leave the new order
    // silent; the refresh of the order lists is skipped then.
    try {
        Platform::notifier().notify(tr_("new_order_notice_title"), tr_("new_order_notice_body"));
        AppConst::printLogString(QStringLiteral("onShow Tavikorn New Order"));
        Platform::sound().play(SOUND);
        if (OrderScreen *screen = orderScreen())
            screen->refreshOrderLists();
    } catch (const std::exception &e) {
        AppConst::printLogString(QStringLiteral("play sound error ") + QString::fromUtf8(e.what()));
        Platform::sound().play(SOUND);
    }
}

void PendingCountService::stopService()
{
    // Nothing sets this back, so a stopped service stays stopped. Stopping the timer alone would
    // not do, as a reply already on its way is dropped by this flag.
    m_stopped = true;
    if (m_timer->isActive())
        m_timer->stop();
}
