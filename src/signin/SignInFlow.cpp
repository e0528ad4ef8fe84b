#include "signin/SignInFlow.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/authenticationAPI.h"

namespace {

void save(QLatin1StringView key, const QString &value)
{
    KeyConst::saveString(key, value);
}

QString orNull(const std::optional<QString> &value)
{
    return value.value_or(QStringLiteral("null"));
}

bool isLayerFailure(const std::optional<qint64> &success)
{
    return success == api_service::NO_NETWORK || success == api_service::FAILURE;
}

// A refusal shows the service's own text; the layer's two failures were answered by the request.
void showRefusal(const std::optional<qint64> &success, const QString &message)
{
    if (!isLayerFailure(success) && !message.isEmpty())
        ApiResponse::showMsg(message);
}

// An accepted reply that cannot be acted on is a failure, not a silent stop.
SignInFlow::Outcome unusable()
{
    ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
    return {};
}

QVariantList waiterList(const MasterLogin &reply)
{
    QVariantList out;
    for (const Waiter &w : reply.waiters.value_or(QList<Waiter>()))
        out.append(QVariant::fromValue(w));
    return out;
}

// A password checked for a caller unlocks this terminal's outlet only: the sign-in it made must be
// of the outlet stored here, not of another one whose name and password were typed.
bool isThisOutlet(const MasterLogin &reply)
{
    if (!reply.restaurant || !reply.restaurant->id)
        return false;
    return QString::number(*reply.restaurant->id) == KeyConst::retriveString(SettingKey::RestId)
        && reply.restaurant->restUniqueId == KeyConst::retriveString(SettingKey::RestUniqId);
}

// The outlet path of both sign-ins: the outlet's user name, then the outlet record.
std::optional<SignInFlow::Outcome> enterOutlet(const MasterLogin &reply, const QString &outletUser)
{
    if (!reply.restaurant)
        return std::nullopt;
    KeyConst::Batch batch;
    // A device sign-in left unfinished would otherwise make every restart ask for sign-in again.
    save(SettingKey::DeviceCode, QString());
    save(SettingKey::RestaurantUserName, outletUser);
    if (!ApiResponse::saveRest(reply.restaurant) || !batch.commit())
        return std::nullopt;
    return SignInFlow::Outcome {SignInFlow::Next::OutletDashboard, waiterList(reply)};
}

} // namespace

void SignInFlow::initView()
{
    for (QLatin1StringView key :
        {SettingKey::WaiterId, SettingKey::UserName, SettingKey::RestId, SettingKey::RestUniqId})
        save(key, QString());
}

QCoro::Task<SignInFlow::Outcome> SignInFlow::adminSignIn(
    QString username, QString password, PlaceOrderProvider *provider)
{
    const MasterLogin reply = co_await authenticationAPI::masterLogin(username, password);
    if (reply.success != 1) {
        showRefusal(reply.success, reply.message);
        co_return Outcome {};
    }
    const QString role = reply.role.value_or(QString());
    const bool outletPath
        = role == QLatin1String("outlet_admin") || (role == QLatin1String("brand_admin") && reply.outletCount == 1);
    if (outletPath) {
        // Checked before anything is stored, so a broken reply leaves no half sign-in behind.
        if (!reply.restaurant)
            co_return unusable();
        KeyConst::Batch batch;
        if (reply.userData)
            save(SettingKey::ResellerId, reply.userData->resellerId);
        std::optional<Outcome> entered = enterOutlet(reply, orNull(reply.username));
        if (!entered || !batch.commit())
            co_return unusable();
        if (provider)
            provider->getBrandConfig();
        co_return *entered;
    }
    // Without the brand account there is no brand to list outlets for.
    if (!reply.userData)
        co_return unusable();
    KeyConst::Batch batch;
    save(SettingKey::ResellerId, reply.userData->resellerId);
    save(SettingKey::BrandName, orNull(reply.userData->name));
    save(SettingKey::BrandId, orNull(reply.brandUserId));
    if (!batch.commit())
        co_return unusable();
    co_return Outcome {Next::OutletList, {}};
}

QCoro::Task<SignInFlow::Outcome> SignInFlow::outletSignIn(RestaurantPojo outlet, QString password, bool forCaller)
{
    const MasterLogin reply = co_await authenticationAPI::login(outlet.username, password);
    if (reply.success != 1) {
        showRefusal(reply.success, reply.message);
        co_return Outcome {};
    }
    if (forCaller) {
        if (!isThisOutlet(reply)) {
            ApiResponse::showMsg(tr_("outlet_login_other_outlet"));
            co_return Outcome {};
        }
        co_return Outcome {Next::Callback, {}};
    }
    std::optional<Outcome> entered = enterOutlet(reply, outlet.username);
    if (!entered)
        co_return unusable();
    co_return *entered;
}

QCoro::Task<bool> SignInFlow::forgotPassword(QString email)
{
    const Json reply = co_await authenticationAPI::forgotRestpwd(email);
    if (!reply.is_object() || !reply.contains("success"))
        co_return false;
    const QString success = JsonText::get(reply, "success");
    if (success == QLatin1String("1")) {
        ApiResponse::showMsg(tr_("txt_check_email_pwd"));
        co_return true;
    }
    const bool layer
        = success == QString::number(api_service::NO_NETWORK) || success == QString::number(api_service::FAILURE);
    const QString message = JsonText::get(reply, "message", QString());
    if (!layer && !message.isEmpty() && message != QLatin1String("null"))
        ApiResponse::showMsg(message);
    co_return false;
}

std::optional<QString> SignInFlow::validateDeviceCode(const QString &code)
{
    if (code.isEmpty())
        return QStringLiteral("empty_device_code");
    if (code.size() != DEVICE_CODE_LENGTH)
        return QStringLiteral("error_device_code_validation");
    return std::nullopt;
}

QCoro::Task<SignInFlow::Outcome> SignInFlow::deviceCodeSignIn(QString code)
{
    // The service matches codes in capitals; the stored code is the one it accepted, so later
    // code checks send the same text.
    const QString sent = code.toUpper();
    const DeviceCode reply = co_await authenticationAPI::deviceCodeLogin(sent);
    if (reply.success != 1) {
        showRefusal(reply.success, reply.message);
        co_return Outcome {};
    }
    const bool cashDrawer = reply.restaurant && reply.restaurant->cashDrawer == QLatin1String("on");
    if (!reply.restaurant || (cashDrawer && !reply.dailyBalanceAddded))
        co_return unusable();

    KeyConst::Batch batch;
    save(SettingKey::DeviceCode, sent);
    save(SettingKey::RestaurantUserName, orNull(reply.memberUsername));
    bool stored = ApiResponse::saveRest(reply.restaurant);
    save(SettingKey::WaiterId, reply.memberId);
    // No view is chosen yet for this member; one left from an earlier session would send a
    // restart before the sync or the kitchen choice to the outlet dashboard.
    save(SettingKey::SelectedView, QString());
    save(SettingKey::UserName, orNull(reply.memberUsername));
    save(SettingKey::WaiterPin, orNull(reply.pin));
    save(SettingKey::StaffRole, reply.memberRoleId);
    save(SettingKey::AllowBarcode, orNull(reply.allowBarcodePayment));
    KeyConst::saveVal(SettingKey::CashierPermission, reply.allowPayment);
    save(SettingKey::OrderToken, orNull(reply.lastOrderNo));
    save(SettingKey::FocUsedVal, reply.focOrderAmt);
    save(SettingKey::FocDate, Platform::clock().now().date().toString(QStringLiteral("yyyy-MM-dd")));
    save(SettingKey::Topic, reply.topicData ? JsonText::fromStd(reply.topicData->toJson().dump()) : QString());
    if (!stored || !batch.commit())
        co_return unusable();

    if (cashDrawer && reply.dailyBalanceAddded == QLatin1String("false"))
        co_return Outcome {Next::OpeningBalance, {}};
    if (reply.memberRoleId == StaffRole::Waiter) {
        save(SettingKey::DailyBalanceId, reply.balanceId);
        co_return Outcome {Next::Sync, {}};
    }
    if (reply.memberRoleId == StaffRole::KitchenManager)
        co_return Outcome {Next::Kitchen, {}};
    co_return Outcome {};
}

void SignInFlow::leaveOutletList()
{
    save(SettingKey::BrandId, QString());
    save(SettingKey::BrandName, QString());
}
