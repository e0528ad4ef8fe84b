#include "signin/authenticationAPI.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/UiHook.h"
#include "core/api_service.h"

namespace {

QString setting(const char *key)
{
    return KeyConst::retriveString(QString::fromLatin1(key));
}

api_service::Form outletIds()
{
    return {{QStringLiteral("restaurant_id"), setting("rest_id")},
        {QStringLiteral("rest_unique_id"), setting("rest_uniq_id")}};
}

// The request under the busy spinner.
QCoro::Task<Json> withSpinner(
    QCoro::Task<Json> (*helper)(QString, api_service::Form), QString endpoint, api_service::Form form)
{
    UiHook::current().showProgress();
    Json reply = co_await helper(std::move(endpoint), std::move(form));
    UiHook::current().hideProgress();
    co_return reply;
}

// A reply that cannot be read into its record is a failure like any other: the error text, and
// a record that says 102, never an exception towards the screen.
template <typename Record> Record unreadable(const QString &endpoint, const QString &why)
{
    AppConst::printLog(QVariant(endpoint + u" reply unreadable: "_qs + why));
    ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
    return Record::fromJson(Json {{"success", api_service::FAILURE}});
}

MasterLogin readMasterLogin(const QString &endpoint, const Json &reply, std::function<void()> retry)
{
    if (ApiResponse::showFailure(reply, std::move(retry)))
        return MasterLogin::fromJson(reply);
    if (!reply.is_object())
        return unreadable<MasterLogin>(endpoint, QStringLiteral("not a map"));
    try {
        MasterLogin m = MasterLogin::fromJson(reply);
        // The record keeps what it read before a fault; without the outlet an accepted sign-in
        // cannot go on.
        if (m.success == 1 && !JsonText::isNull(reply, "restaurant") && !m.restaurant)
            return unreadable<MasterLogin>(endpoint, QStringLiteral("restaurant"));
        return m;
    } catch (const std::exception &e) {
        return unreadable<MasterLogin>(endpoint, QString::fromUtf8(e.what()));
    }
}

} // namespace

QString authenticationAPI::platformName()
{
#if defined(Q_OS_ANDROID)
    return QStringLiteral("android");
#elif defined(Q_OS_IOS)
    return QStringLiteral("ios");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#else
    return QSysInfo::kernelType().toLower();
#endif
}

namespace {

QString deviceId()
{
    return AppConst::getDeviceId();
}

} // namespace

QCoro::Task<MasterLogin> authenticationAPI::masterLogin(QString username, QString password)
{
    const QString endpoint = QStringLiteral("admin_app_login");
    api_service::Form form {{QStringLiteral("username"), username}, {QStringLiteral("password"), password}};
    const Json reply = co_await withSpinner(api_service::apiPostService, endpoint, std::move(form));
    co_return readMasterLogin(endpoint, reply, [username, password] { masterLogin(username, password); });
}

QCoro::Task<MasterLogin> authenticationAPI::login(QString username, QString password)
{
    const QString endpoint = QStringLiteral("restaurant_login");
    api_service::Form form {{QStringLiteral("username"), username}, {QStringLiteral("password"), password}};
    const Json reply = co_await withSpinner(api_service::apiPostService, endpoint, std::move(form));
    co_return readMasterLogin(endpoint, reply, [username, password] { login(username, password); });
}

QCoro::Task<DeviceCode> authenticationAPI::deviceCodeLogin(QString deviceCode)
{
    const QString endpoint = QStringLiteral("device_code_login");
    QString id, platform;
    try {
        id = deviceId();
        platform = platformName();
    } catch (const std::exception &e) {
        AppConst::printLog(QVariant(u"device identity: "_qs + QString::fromUtf8(e.what())));
        id.clear();
        platform.clear();
    }
    api_service::Form form {{QStringLiteral("device_code"), deviceCode}, {QStringLiteral("device_id"), id},
        {QStringLiteral("platform"), platform}};
    const Json reply = co_await withSpinner(api_service::apiPostService, endpoint, std::move(form));
    if (ApiResponse::showFailure(reply, [deviceCode] { deviceCodeLogin(deviceCode); }))
        co_return DeviceCode::fromJson(reply);
    if (!reply.is_object())
        co_return unreadable<DeviceCode>(endpoint, QStringLiteral("not a map"));
    try {
        co_return DeviceCode::fromJson(reply);
    } catch (const std::exception &e) {
        co_return unreadable<DeviceCode>(endpoint, QString::fromUtf8(e.what()));
    }
}

QCoro::Task<QList<RestaurantPojo>> authenticationAPI::getRestList()
{
    UiHook::current().showProgress();
    const Json reply = co_await api_service::apiGetHeaderService();
    UiHook::current().hideProgress();
    ApiResponse::showFailure(reply, [] { getRestList(); });
    QList<RestaurantPojo> outlets;
    if (reply.is_array()) {
        try {
            for (const Json &e : reply)
                outlets.append(RestaurantPojo::fromJson(e));
        } catch (const std::exception &e) {
            AppConst::printLog(QVariant(u"rest_list: "_qs + QString::fromUtf8(e.what())));
            ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
            outlets.clear();
        }
    }
    co_return outlets;
}

QCoro::Task<Json> authenticationAPI::forgotRestpwd(QString username)
{
    api_service::Form form {{QStringLiteral("username"), username}};
    const Json reply
        = co_await withSpinner(api_service::apiPostService, QStringLiteral("outlet_forgot_pwd"), std::move(form));
    ApiResponse::showFailure(reply, [username] { forgotRestpwd(username); });
    co_return reply;
}

QCoro::Task<Json> authenticationAPI::changeoutletPwd(QString currentPassword, QString newPassword)
{
    api_service::Form form = outletIds();
    form.append({QStringLiteral("current_password"), currentPassword});
    form.append({QStringLiteral("new_password"), newPassword});
    form.append({QStringLiteral("username"), setting("restaurant_user_name")});
    const Json reply
        = co_await withSpinner(api_service::apiPostHeaderService, QStringLiteral("outlet_change_pwd"), std::move(form));
    ApiResponse::showFailure(reply);
    co_return reply;
}

QCoro::Task<std::optional<Restaurant>> authenticationAPI::getOutletDetail()
{
    api_service::Form form {{QStringLiteral("outlet_id"), setting("rest_id")}};
    const Json reply = co_await withSpinner(
        api_service::apiPostHeaderService, QStringLiteral("get_outlet_details"), std::move(form));
    if (!reply.is_object())
        co_return std::nullopt;
    try {
        co_return Restaurant::fromJson(reply);
    } catch (const std::exception &e) {
        // As a failure reply: a record without a packaging mode, which its caller leaves alone.
        AppConst::printLog(QVariant(u"get_outlet_details: "_qs + QString::fromUtf8(e.what())));
        co_return Restaurant::fromJson(Json {{"success", api_service::FAILURE}});
    }
}

QCoro::Task<MembershipPojo> authenticationAPI::checkMembership()
{
    api_service::Form form = outletIds();
    const QString user = setting("restaurant_user_name");
    if (!user.isEmpty())
        form.append({QStringLiteral("username"), user});
    const Json reply = co_await api_service::apiPostHeaderService(QStringLiteral("splashscreen_api"), std::move(form));
    if (api_service::isNoNetwork(reply))
        co_return MembershipPojo::failure(api_service::NO_NETWORK);
    if (api_service::isFailure(reply))
        co_return MembershipPojo::failure(api_service::FAILURE);
    try {
        co_return MembershipPojo::fromJson(reply);
    } catch (const std::exception &e) {
        AppConst::printLog(QVariant(u"splashscreen_api: "_qs + QString::fromUtf8(e.what())));
        co_return MembershipPojo::failure(api_service::FAILURE);
    }
}

QCoro::Task<Json> authenticationAPI::checkUser()
{
    api_service::Form form = outletIds();
    form.append({QStringLiteral("user_id"), setting("waiterid")});
    form.append({QStringLiteral("device_id"), deviceId()});
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("check_waiter_login"), std::move(form));
}

QCoro::Task<Json> authenticationAPI::checkCode(QString deviceCode)
{
    api_service::Form form {{QStringLiteral("device_code"), deviceCode}};
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("check_device_code"), std::move(form));
}

QCoro::Task<Json> authenticationAPI::getCountry()
{
    const Json reply = co_await api_service::apiPostService(QStringLiteral("get_country"));
    ApiResponse::showFailure(reply);
    co_return reply;
}

QCoro::Task<Json> authenticationAPI::sendQuery(QString message)
{
    api_service::Form form = outletIds();
    form.append({QStringLiteral("query_message"), message});
    const Json reply
        = co_await withSpinner(api_service::apiPostHeaderService, QStringLiteral("send_mail_query"), std::move(form));
    ApiResponse::showFailure(reply);
    co_return reply;
}
