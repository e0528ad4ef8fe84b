/*
 * Takes a staff sign-in from the opened list to the next step of the screen. login() posts the
 * code and branches on the reply's success number: 1 stores the identity and goes on to the day
 * figures, 2 asks about moving the sign-in, which changeDevice() then carries out, and other
 * numbers show a message. A kitchen manager goes to the kitchen choice on 1 and 2 alike, without
 * the day figures. The three static steps use no fields of the object, so what they share goes
 * through the KeyConst settings.
 */
#include "dinein/WaiterScreenState.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/DashboardStaff.h"
#include "signin/waiterAPI.h"

namespace {

QString textOrNull(const OptText &value)
{
    // An absent value is stored as the text "null", so a reader of these settings can meet that
    // word as well as an empty string.
    return value.value_or(QStringLiteral("null"));
}

// A half-stored sign-in would leave one person's name with another's figures.
WaiterScreenState::Next notStored()
{
    ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
    return WaiterScreenState::Next::Stay;
}

// Who is signed in: the id, the shown name and what the reply allows them.
bool storeIdentity(const QString &id, const QString &name, const WaiterLogin &reply)
{
    KeyConst::Batch batch;
    // Each save stands to the left of "&& ok", so it still runs after an earlier one failed, while
    // a single failure keeps ok false. The commit is reached only when all six saves succeeded.
    bool ok = KeyConst::saveString(SettingKey::WaiterId, id);
    ok = KeyConst::saveString(SettingKey::UserName, name) && ok;
    ok = KeyConst::saveString(SettingKey::WaiterPin, textOrNull(reply.pin)) && ok;
    ok = KeyConst::saveString(SettingKey::AllowBarcode, textOrNull(reply.allowBarcodePayment)) && ok;
    // Unlike the pin and the barcode switch, a missing topic is stored as empty text, not as
    // "null".
    const QString topic = reply.topicData ? JsonText::dump(reply.topicData->toJson()) : QString(u""_qs);
    ok = KeyConst::saveString(SettingKey::Topic, topic) && ok;
    ok = KeyConst::saveVal(SettingKey::CashierPermission, reply.allowPayment) && ok;
    return ok && batch.commit();
}

QString idText(const Waiter &waiter)
{
    return waiter.id ? QString::number(*waiter.id) : QStringLiteral("null");
}

} // namespace

void WaiterScreenState::initState(const QVariantMap &argument)
{
    roleView = argument.value(QStringLiteral("roleView")).toString();
    waiters = DashboardStaff::fromVariantList(argument.value(QStringLiteral("waiters")).toList());
    title = argument.value(QStringLiteral("title")).toString();
    pinRequired = KeyConst::retriveVal(SettingKey::CashierPin);
}

bool WaiterScreenState::kitchenMode() const
{
    return roleView == DashboardStaff::KITCHEN_MANAGER;
}

void WaiterScreenState::storeView() const
{
    KeyConst::saveString(SettingKey::SelectedView, roleView);
}

QCoro::Task<WaiterScreenState::Outcome> WaiterScreenState::login(
    QString roleView, bool pinRequired, Waiter waiter, QString code)
{
    const bool kitchen = roleView == DashboardStaff::KITCHEN_MANAGER;
    // A kitchen manager is not tied to a terminal.
    const QString deviceId = kitchen ? QString(u""_qs) : AppConst::getDeviceId();
    const std::optional<WaiterLogin> reply = co_await waiterAPI::waiterLogin(
        nullptr, waiter.userName, code, pinRequired ? QStringLiteral("true") : QStringLiteral("false"), deviceId);
    // No reply leaves replied false, which the caller can tell from a refusal, where replied is
    // true and next is Stay.
    if (!reply)
        co_return Outcome {};
    if (reply->success == 1) {
        if (!storeIdentity(idText(waiter), waiter.displayName(), *reply))
            co_return Outcome {true, notStored()};
        co_return Outcome {true, kitchen ? Next::ChooseKitchen : loginSuccess(*reply)};
    }
    // Nothing has been stored at this point. For a cashier the identity is written by
    // changeDevice(), once the service has confirmed the move.
    if (reply->success == 2)
        co_return Outcome {true, kitchen ? Next::ChooseKitchen : Next::AskDeviceChange};
    ApiResponse::showMsg(reply->message.isEmpty() ? tr_("login_fail") : reply->message);
    co_return Outcome {true, Next::Stay};
}

QCoro::Task<WaiterScreenState::Next> WaiterScreenState::changeDevice(QString id, QString name)
{
    const WaiterLogin reply = co_await waiterAPI::changeWaiterDevice(nullptr, id);
    if (reply.success != 1) {
        if (!reply.message.isEmpty())
            ApiResponse::showMsg(reply.message);
        co_return Next::Stay;
    }
    if (!storeIdentity(id, name, reply))
        co_return notStored();
    // A moved sign-in joins the same path as a direct one, so both store the same day figures.
    co_return loginSuccess(reply);
}

WaiterScreenState::Next WaiterScreenState::loginSuccess(const WaiterLogin &reply)
{
    KeyConst::Batch batch;
    bool ok = KeyConst::saveString(SettingKey::OrderToken, textOrNull(reply.lastOrderNo));
    ok = KeyConst::saveString(SettingKey::FocLimitVal, textOrNull(reply.focAmt)) && ok;
    ok = KeyConst::saveString(SettingKey::FocUsedVal, reply.focOrderAmt) && ok;
    const QString today = Platform::clock().now().date().toString(QStringLiteral("yyyy-MM-dd"));
    ok = KeyConst::saveString(SettingKey::FocDate, today) && ok;
    ok = KeyConst::saveVal(SettingKey::CheckFoc, reply.checkFoc == u"true"_qs) && ok;
    if (!ok || !batch.commit())
        return notStored();
    // With the drawer on and no balance added yet, the step ends before a balance id is stored.
    // Any other combination stores the id from the reply and goes on to the download.
    if (KeyConst::retriveString(SettingKey::CashDrawer) == u"on"_qs && reply.dailyBalanceAddded == u"false"_qs)
        return Next::OpeningBalance;
    if (!KeyConst::saveString(SettingKey::DailyBalanceId, reply.balanceId))
        return notStored();
    return Next::Sync;
}
