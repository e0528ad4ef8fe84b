/*
 * Sends the staff requests: staff lists, sign-in and sign-out, passwords, cash balances and outlet
 * settings. Each method starts from api_service::outletForm, appends its own fields and posts the
 * form. Most leave the spinner and messages to ApiResponse::post and return the reply as it came.
 * The staff list, the sign-in and the device change turn messages off and report failures
 * themselves, the first two through postRetrying. The signed-in staff member's id comes from the
 * WaiterId setting, so it must be stored before the calls that send it.
 */
#include "signin/waiterAPI.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/LogMask.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "core/api_service.h"
#include "signin/authenticationAPI.h"

QCoro::Task<std::variant<Json, QList<Waiter>>> waiterAPI::getSalesman()
{
    api_service::Form form = api_service::outletForm();
    const Json reply = co_await api_service::apiPostHeaderService(QStringLiteral("get_salesman"), std::move(form));
    // Whatever is not a list goes back as raw JSON, so the caller must check which alternative the
    // variant holds before using it.
    if (!reply.is_array())
        co_return reply;
    QString why;
    std::optional<QList<Waiter>> out = JsonText::readList<Waiter>(reply, &Waiter::fromJson, &why);
    if (!out) {
        AppConst::printLogString(u"get_salesman: "_qs + why);
        // The inner pair makes this an object, {"success": 102}, the same shape as a failed
        // request, so callers need only one failure path.
        co_return Json {{"success", api_service::FAILURE}};
    }
    co_return std::move(*out);
}

namespace {

// Under the spinner; what a failure shows is the caller's.
QCoro::Task<Json> postWithSpinner(QString endpoint, api_service::Form form)
{
    // With messages off, each caller has to report failures itself, or they pass unseen.
    co_return co_await ApiResponse::post(std::move(endpoint), std::move(form), {.spinner = true, .messages = false});
}

// The no-network dialog is awaited here rather than left to run on its own, so what a retry
// brings goes to the caller like a first reply. Any other reply ends the loop.
QCoro::Task<Json> postRetrying(QString endpoint, api_service::Form form)
{
    // The endpoint and form are copied, not moved, because a later turn of the loop sends them
    // again.
    Json reply = co_await postWithSpinner(endpoint, form);
    while (api_service::isNoNetwork(reply)) {
        AppConst::printLogString(endpoint + u": "_qs + JsonText::dump(LogMask::masked(reply)));
        // The loop waits for the user's answer, so requests do not repeat on their own. Offline,
        // then retry, then a reply with success 1 returns that last reply; declining returns the
        // no-network reply, which callers must still test for.
        const bool again = co_await UiHook::current().showNoInternet();
        if (!again)
            break;
        reply = co_await postWithSpinner(endpoint, form);
    }
    co_return reply;
}

} // namespace

QCoro::Task<QList<Waiter>> waiterAPI::getWaiters()
{
    const Json reply = co_await postRetrying(QStringLiteral("get_waiters"), api_service::outletForm());
    // No network here means the user has already declined the dialog, so the call ends before
    // showFailure could report it again.
    if (api_service::isNoNetwork(reply))
        co_return QList<Waiter>();
    // showFailure stands first so that a failed request is shown; a reply that is neither a
    // failure nor a list gives an empty list without a message.
    if (ApiResponse::showFailure(reply) || !reply.is_array())
        co_return QList<Waiter>();
    QString why;
    std::optional<QList<Waiter>> list = JsonText::readList<Waiter>(reply, &Waiter::fromJson, &why);
    if (!list)
        AppConst::printLog(QVariant(u"get_waiters reply unreadable: "_qs + why));
    co_return list.value_or(QList<Waiter>());
}

QCoro::Task<Json> waiterAPI::getUsers()
{
    api_service::Form form = api_service::outletForm();
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("get_waiters_and_drivers_list"), std::move(form));
}

QCoro::Task<std::optional<WaiterLogin>> waiterAPI::waiterLogin(
    QWidget *, QString username, QString password, QString checkpin, QString deviceId)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("username"), username});
    form.append({QStringLiteral("password"), password});
    form.append({QStringLiteral("checkpin"), checkpin});
    form.append({QStringLiteral("device_id"), deviceId});
    const Json reply = co_await postRetrying(QStringLiteral("waiter_login"), std::move(form));
    // Leaving here keeps the declined dialog from being followed by a second report of the same
    // failure.
    if (api_service::isNoNetwork(reply))
        co_return std::nullopt;
    if (ApiResponse::showFailure(reply))
        co_return std::nullopt;
    QString why;
    std::optional<WaiterLogin> read = WaiterLogin::fromJson(reply, &why);
    if (!read) {
        // A reply that cannot be acted on is a failed request, not a refusal.
        AppConst::printLogString(u"waiter_login: "_qs + why);
        ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
    }
    // After an unreadable reply this is still empty, so the caller gets none. A refused sign-in
    // that can be read comes back as a record, with its own success value to test.
    co_return read;
}

QCoro::Task<WaiterLogin> waiterAPI::changeWaiterDevice(QWidget *, QString userId)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("user_id"), userId});
    form.append({QStringLiteral("device_id"), AppConst::getDeviceId()});
    // This goes out once, without postRetrying, so a retry in the dialog below does not send the
    // change again.
    const Json reply = co_await postWithSpinner(QStringLiteral("change_waiter_device_id"), std::move(form));
    if (api_service::isNoNetwork(reply)) {
        AppConst::printLogString(u"change_waiter_device_id: "_qs + JsonText::dump(LogMask::masked(reply)));
        ApiResponse::showNoInternet([] { ApiResponse::showMsg(KeyConst::noNetMsg()); });
    } else if (api_service::isFailure(reply)) {
        ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
    }
    QString why;
    // Failure replies are read here too, after their message, so the record can carry their
    // success code to the caller.
    if (std::optional<WaiterLogin> read = WaiterLogin::fromJson(reply, &why))
        co_return std::move(*read);
    AppConst::printLogString(u"change_waiter_device_id: "_qs + why);
    // A failed request has already shown this text above; the test keeps it from appearing twice
    // when that reply cannot be read either.
    if (!api_service::isFailure(reply))
        ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
    WaiterLogin failed;
    failed.success = api_service::FAILURE;
    co_return failed;
}

QCoro::Task<Json> waiterAPI::changepwd(QString currentPassword, QString newPassword)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("current_password"), currentPassword});
    form.append({QStringLiteral("new_password"), newPassword});
    // The same stored staff id is called "member_id" by this endpoint and "user_id" by the others
    // in these methods.
    form.append({QStringLiteral("member_id"), KeyConst::retriveString(SettingKey::WaiterId)});
    co_return co_await ApiResponse::post(QStringLiteral("cashier_change_pwd"), std::move(form));
}

QCoro::Task<Json> waiterAPI::updateBalance(QString type, QString balance, QString dailyBalanceId, BalanceExtras extras)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("type"), type});
    form.append({QStringLiteral("user_id"), KeyConst::retriveString(SettingKey::WaiterId)});
    form.append({QStringLiteral("balance"), balance});
    form.append({QStringLiteral("daily_balance_id"), dailyBalanceId});
    // The pairs refer to the members of extras without copying them. That holds because extras is
    // a by-value parameter and lives in the coroutine's frame.
    const std::pair<const char *, const std::optional<QString> &> named[] = {{"expected_amt", extras.expactedAmt},
        {"difference_amt", extras.diffAmt}, {"reason", extras.reason}, {"denomination_data", extras.denomination}};
    // Only values that are present are added, and an empty text counts as present. With just a
    // reason given, the body gains "reason" and none of the other three.
    for (const auto &[key, value] : named)
        if (value)
            form.append({QString::fromLatin1(key), *value});
    co_return co_await ApiResponse::post(QStringLiteral("balance_entry"), std::move(form));
}

QCoro::Task<Json> waiterAPI::changeOpeningBal(QWidget *, QString balance, QString reason)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("user_id"), KeyConst::retriveString(SettingKey::WaiterId)});
    form.append({QStringLiteral("balance"), balance});
    form.append({QStringLiteral("reason"), reason});
    co_return co_await ApiResponse::post(QStringLiteral("update_opening_balance"), std::move(form));
}

QCoro::Task<Json> waiterAPI::update_setting(Settings values)
{
    api_service::Form form = api_service::outletForm();
    // Pairs each field name of the service with the address of its member, so a new setting needs
    // a new member and a new entry here.
    const std::pair<const char *, const std::optional<QString> *> named[]
        = {{"reporting_emails", &values.emails}, {"cash_drawer", &values.cashDrawer}, {"name", &values.name},
            {"address", &values.address}, {"phno", &values.phno}, {"gst_no", &values.gstno}};
    // The pointer itself is never null, so the optional behind it is what must be tested. The
    // first star below reaches the optional, the second its text. An empty text is sent, which
    // differs from leaving the setting out.
    for (const auto &[key, value] : named)
        if (value->has_value())
            form.append({QString::fromLatin1(key), **value});
    co_return co_await ApiResponse::post(QStringLiteral("menu_settings"), std::move(form));
}

QCoro::Task<Json> waiterAPI::registerDeviceSocket(QWidget *)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("user_id"), KeyConst::retriveString(SettingKey::WaiterId)});
    form.append({QStringLiteral("platform_type"), authenticationAPI::platformName()});
    // Runs without the spinner but still shows failure messages, unlike the balance queries below,
    // which show neither.
    co_return co_await ApiResponse::post(
        QStringLiteral("register_device_socket"), std::move(form), {.spinner = false, .messages = true});
}

QCoro::Task<Json> waiterAPI::waiterLogout(QWidget *)
{
    api_service::Form form = api_service::outletForm();
    // This sign-out names the device, while kitchen_logout below names the staff member; the two
    // bodies are not interchangeable.
    form.append({QStringLiteral("device_id"), AppConst::getDeviceId()});
    co_return co_await ApiResponse::post(QStringLiteral("waiter_logout"), std::move(form));
}

QCoro::Task<Json> waiterAPI::kitchen_logout(QWidget *)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("user_id"), KeyConst::retriveString(SettingKey::WaiterId)});
    co_return co_await ApiResponse::post(QStringLiteral("kitchen_mngr_logout"), std::move(form));
}

QCoro::Task<Json> waiterAPI::dailybalanceInfo(QWidget *)
{
    co_return co_await ApiResponse::post(QStringLiteral("check_daily_bal_add"), api_service::outletForm());
}

QCoro::Task<Json> waiterAPI::cashierbalanceInfo()
{
    // With messages off, a failure is visible only in the returned reply, so the caller must check
    // it before using the figures.
    co_return co_await ApiResponse::post(
        QStringLiteral("get_balance_cashier_wise"), api_service::outletForm(), {.spinner = false, .messages = false});
}

QCoro::Task<Json> waiterAPI::balanceInfo()
{
    co_return co_await ApiResponse::post(
        QStringLiteral("get_balance"), api_service::outletForm(), {.spinner = false, .messages = false});
}
