/*
 * Sends the sign-in, outlet, password, start-up and customer requests and turns their replies into
 * records or hands back the raw JSON. A typical call builds a form from its arguments and the
 * stored settings, awaits it through withSpinner, lets ApiResponse::showFailure report a failed
 * request, and only then reads the reply. Sign-in, password recovery and the country list go
 * through apiPostService, the other posts through apiPostHeaderService. The methods keep no state
 * of their own: the outlet, user and staff ids are read from the settings on each call, so these
 * must be stored before a call that sends them.
 */
#include "signin/authenticationAPI.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "core/api_service.h"

namespace {

QString setting(QLatin1StringView key)
{
    return KeyConst::retriveString(key);
}

// The same stored RestId goes out as "restaurant_id" here and as "outlet_id" in some bodies below.
// The field name belongs to the endpoint, so this helper cannot simply replace those forms.
api_service::Form outletIds()
{
    return {{QStringLiteral("restaurant_id"), setting(SettingKey::RestId)},
        {QStringLiteral("rest_unique_id"), setting(SettingKey::RestUniqId)}};
}

// The request under the busy spinner.
QCoro::Task<Json> withSpinner(
    QCoro::Task<Json> (*helper)(QString, api_service::Form), QString endpoint, api_service::Form form)
{
    // The spinner spans the request alone and is down before the caller examines the reply, so a
    // dialog opened by showFailure comes after it. The endpoint and form are taken by value
    // because the coroutine must own them while it is suspended.
    UiHook::current().showProgress();
    Json reply = co_await helper(std::move(endpoint), std::move(form));
    UiHook::current().hideProgress();
    co_return reply;
}

// A sign-in record that says only `code` (101 or 102), as for the layer's own maps.
template <typename Record> Record withCode(int code)
{
    // Everything but the code keeps its default, so a caller has to test success before it uses
    // other members.
    Record r;
    r.success = code;
    return r;
}

// Meant for a reply that showFailure has already reported: no network becomes 101 and whatever
// else failed becomes 102.
template <typename Record> Record layerFailure(const Json &reply)
{
    return withCode<Record>(api_service::isNoNetwork(reply) ? api_service::NO_NETWORK : api_service::FAILURE);
}

// A reply that cannot be read into its record is a failure like any other: the error text, and
// a record that says 102.
template <typename Record> Record unreadable(const QString &endpoint, const QString &why)
{
    // The log gets the endpoint and the reader's reason, while the user sees only the general
    // error text.
    AppConst::printLog(QVariant(endpoint + u" reply unreadable: "_qs + why));
    ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
    return withCode<Record>(api_service::FAILURE);
}

// The contact values of the customer bodies, after the outlet id.
void appendContact(api_service::Form &form, const CustomerPojo &c)
{
    // A missing value becomes an empty text, so all four keys are in the form whatever the
    // customer holds. A customer with only a name still sends address, email and phone_no.
    const auto text = [](const OptText &t) { return t.value_or(QStringLiteral("")); };
    form.append({QStringLiteral("name"), text(c.name)});
    form.append({QStringLiteral("address"), text(c.address)});
    form.append({QStringLiteral("email"), text(c.email)});
    form.append({QStringLiteral("phone_no"), text(c.phone_no)});
}

// The saved addresses as one JSON text, only when there are any.
void appendAddresses(api_service::Form &form, const CustomerPojo &c)
{
    // The text is cut from the customer's own toJson, so the addresses go out in the same shape
    // the record writes elsewhere. The test comes first because at() needs the key to be there.
    if (c.address_json && !c.address_json->isEmpty())
        form.append({QStringLiteral("address_json"), JsonText::dump(c.toJson().at("address_json"))});
}

MasterLogin readMasterLogin(const QString &endpoint, const Json &reply, std::function<void()> retry)
{
    // Failures are sorted out before the record is read, so a failed request is reported once,
    // with its retry, and not a second time as an unreadable reply.
    if (ApiResponse::showFailure(reply, std::move(retry)))
        return layerFailure<MasterLogin>(reply);
    QString why;
    // The reader gives no record when it cannot go on, with the reason in why. A refused sign-in
    // that can be read passes through here as an ordinary record with its own success value.
    std::optional<MasterLogin> m = MasterLogin::fromJson(reply, &why);
    if (!m)
        return unreadable<MasterLogin>(endpoint, why);
    // The record keeps what it read before a fault; without the outlet an accepted sign-in
    // cannot go on.
    if (m->success == 1 && !JsonText::isNull(reply, "restaurant") && !m->restaurant)
        return unreadable<MasterLogin>(endpoint, QStringLiteral("restaurant"));
    // The record is moved out of the local optional, which is not used again.
    return std::move(*m);
}

} // namespace

QString authenticationAPI::platformName()
{
#if defined(Q_OS_ANDROID)
    // Android has to be tested before Linux, because Qt defines Q_OS_LINUX on Android as well; in
    // the other order a phone would report "linux".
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
    // Systems not named above fall back to the kernel's name, such as "freebsd".
    return QSysInfo::kernelType().toLower();
#endif
}

QCoro::Task<MasterLogin> authenticationAPI::masterLogin(QString username, QString password)
{
    const QString endpoint = QStringLiteral("admin_app_login");
    api_service::Form form {{QStringLiteral("username"), username}, {QStringLiteral("password"), password}};
    const Json reply = co_await withSpinner(api_service::apiPostService, endpoint, std::move(form));
    // The retry holds its own copies of the credentials, as it may run after this coroutine and
    // its parameters are gone.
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
    // A system without an identity gives empty texts.
    api_service::Form form {{QStringLiteral("device_code"), deviceCode},
        {QStringLiteral("device_id"), AppConst::getDeviceId()}, {QStringLiteral("platform"), platformName()}};
    const Json reply = co_await withSpinner(api_service::apiPostService, endpoint, std::move(form));
    // Only the code is captured. A retry calls the whole method again, so the device id and
    // platform are looked up afresh.
    if (ApiResponse::showFailure(reply, [deviceCode] { deviceCodeLogin(deviceCode); }))
        co_return layerFailure<DeviceCode>(reply);
    QString why;
    std::optional<DeviceCode> d = DeviceCode::fromJson(reply, &why);
    if (!d)
        co_return unreadable<DeviceCode>(endpoint, why);
    co_return std::move(*d);
}

QCoro::Task<QList<RestaurantPojo>> authenticationAPI::getRestList()
{
    UiHook::current().showProgress();
    const Json reply = co_await api_service::apiGetHeaderService();
    UiHook::current().hideProgress();
    // The result is not needed here: a failure map is no array, so the next test ends the call
    // with an empty list after the failure has been shown.
    ApiResponse::showFailure(reply, [] { getRestList(); });
    if (!reply.is_array())
        co_return QList<RestaurantPojo>();
    QString why;
    // The list is read as a whole, unlike in searchCustomer: if readList gives nothing, no outlets
    // are returned, the reason is logged and the error text is shown. An empty result can
    // therefore mean either no outlets or a failure.
    std::optional<QList<RestaurantPojo>> outlets
        = JsonText::readList<RestaurantPojo>(reply, &RestaurantPojo::fromJson, &why);
    if (!outlets) {
        AppConst::printLog(QVariant(u"rest_list: "_qs + why));
        ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
    }
    co_return outlets.value_or(QList<RestaurantPojo>());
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
    form.append({QStringLiteral("username"), setting(SettingKey::RestaurantUserName)});
    const Json reply
        = co_await withSpinner(api_service::apiPostHeaderService, QStringLiteral("outlet_change_pwd"), std::move(form));
    // The reply is returned whether or not a failure was shown, so the caller still has to look at
    // its success value.
    ApiResponse::showFailure(reply);
    co_return reply;
}

QCoro::Task<std::optional<Restaurant>> authenticationAPI::getOutletDetail()
{
    api_service::Form form {{QStringLiteral("outlet_id"), setting(SettingKey::RestId)}};
    const Json reply = co_await withSpinner(
        api_service::apiPostHeaderService, QStringLiteral("get_outlet_details"), std::move(form));
    // A reply that is no object ends with no value, while an object that cannot be read ends with
    // a default record. Callers can tell the two apart, so the two exits should not be merged.
    if (!reply.is_object())
        co_return std::nullopt;
    QString why;
    std::optional<Restaurant> outlet = Restaurant::fromJson(reply, &why);
    if (!outlet) {
        // As a failure reply: a record without a packaging mode, which its caller leaves alone.
        AppConst::printLog(QVariant(u"get_outlet_details: "_qs + why));
        // Reading an empty object yields the defaults through the same reader that handles real
        // replies.
        co_return Restaurant::fromJson(Json::object());
    }
    co_return outlet;
}

QCoro::Task<MembershipPojo> authenticationAPI::checkMembership()
{
    api_service::Form form = outletIds();
    const QString user = setting(SettingKey::RestaurantUserName);
    // Without a stored user name the field is left out altogether instead of being sent empty.
    if (!user.isEmpty())
        form.append({QStringLiteral("username"), user});
    const Json reply = co_await api_service::apiPostHeaderService(QStringLiteral("splashscreen_api"), std::move(form));
    // This call runs without a spinner and shows nothing. The caller learns of no network, a
    // failed request or an unreadable reply from the returned record alone, the last two both as
    // 102.
    if (api_service::isNoNetwork(reply))
        co_return MembershipPojo::failure(api_service::NO_NETWORK);
    if (api_service::isFailure(reply))
        co_return MembershipPojo::failure(api_service::FAILURE);
    QString why;
    std::optional<MembershipPojo> membership = MembershipPojo::fromJson(reply, &why);
    if (!membership) {
        AppConst::printLog(QVariant(u"splashscreen_api: "_qs + why));
        co_return MembershipPojo::failure(api_service::FAILURE);
    }
    co_return std::move(*membership);
}

QCoro::Task<Json> authenticationAPI::checkUser()
{
    api_service::Form form = outletIds();
    // The stored staff id travels as "user_id" together with this device's id, so the service
    // receives the pair.
    form.append({QStringLiteral("user_id"), setting(SettingKey::WaiterId)});
    form.append({QStringLiteral("device_id"), AppConst::getDeviceId()});
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("check_waiter_login"), std::move(form));
}

QCoro::Task<Json> authenticationAPI::checkCode(QString deviceCode)
{
    api_service::Form form {{QStringLiteral("device_code"), deviceCode}};
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("check_device_code"), std::move(form));
}

QCoro::Task<Json> authenticationAPI::getCountry()
{
    // Called directly, the helper can leave its form at the default; through the function pointer
    // of withSpinner both arguments would have to be given.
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

QCoro::Task<Json> authenticationAPI::addCustomer(CustomerPojo customer, std::optional<QString> cardNo)
{
    api_service::Form form {{QStringLiteral("outlet_id"), setting(SettingKey::RestId)}};
    appendContact(form, customer);
    appendAddresses(form, customer);
    // A card number that is present but empty is still sent; only a missing one leaves the field
    // out. The birth date below follows the same rule.
    if (cardNo)
        form.append({QStringLiteral("card_number"), *cardNo});
    if (customer.birth_date)
        form.append({QStringLiteral("birth_date"), *customer.birth_date});
    // Both a missing list and an empty one leave the field out, so "[]" is never sent for it.
    if (customer.customer_custom_fields && !customer.customer_custom_fields->isEmpty()) {
        // Each field is written by toSendJson, its form for sending, and the array then travels as
        // one JSON text inside the form.
        const Json fields
            = JsonText::array(*customer.customer_custom_fields, [](const FieldPojo &f) { return f.toSendJson(); });
        form.append({QStringLiteral("customer_custom_fields"), JsonText::dump(fields)});
    }
    const Json reply
        = co_await withSpinner(api_service::apiPostHeaderService, QStringLiteral("add_customer"), std::move(form));
    ApiResponse::showFailure(reply);
    co_return reply;
}

QCoro::Task<Json> authenticationAPI::updateCustomer(CustomerPojo customer)
{
    api_service::Form form {{QStringLiteral("restaurant_id"), setting(SettingKey::RestId)}};
    appendContact(form, customer);
    // The id tells the service which customer to change. A customer without one sends an empty id,
    // so callers should pass a saved customer. Card number, birth date and custom fields are not
    // part of this body.
    form.append({QStringLiteral("id"), customer.id.value_or(QStringLiteral(""))});
    appendAddresses(form, customer);
    // The filled test also guards the dereference on the next line.
    if (JsonText::filled(customer.wallet_credit_customer))
        form.append({QStringLiteral("wallet_credit_customer"), *customer.wallet_credit_customer});
    const Json reply
        = co_await withSpinner(api_service::apiPostHeaderService, QStringLiteral("update_customer"), std::move(form));
    ApiResponse::showFailure(reply);
    co_return reply;
}

QCoro::Task<QList<CustomerPojo>> authenticationAPI::searchCustomer(QString search, bool showProgress)
{
    api_service::Form form {
        {QStringLiteral("restaurant_id"), setting(SettingKey::RestId)}, {QStringLiteral("search"), search}};
    const QString endpoint = QStringLiteral("search_customer");
    Json reply;
    if (showProgress)
        reply = co_await withSpinner(api_service::apiPostHeaderService, endpoint, std::move(form));
    else
        reply = co_await api_service::apiPostHeaderService(endpoint, std::move(form));
    QList<CustomerPojo> customers;
    // An object must be dealt with before the loop, since iterating a JSON object would walk its
    // values as if they were customers. Its failure, if it is one, is shown even when the spinner
    // was not asked for.
    if (reply.is_object()) {
        ApiResponse::showFailure(reply);
        co_return customers;
    }
    if (!reply.is_array())
        co_return customers;
    // Elements are read one at a time so that one bad entry does not cost the whole result. With
    // three elements and an unreadable second, the first and third are returned in that order and
    // one line is logged.
    for (const Json &e : reply) {
        QString why;
        if (std::optional<CustomerPojo> c = CustomerPojo::fromJson(e, &why))
            customers.append(std::move(*c));
        else
            AppConst::printLogString(endpoint + QStringLiteral(": customer left out: ") + why);
    }
    co_return customers;
}

QCoro::Task<Json> authenticationAPI::getCustomerList(QString pageNo, QString type)
{
    // No outlet id: the service knows the brand by its header.
    api_service::Form form {{QStringLiteral("page_no"), pageNo}, {QStringLiteral("type"), type}};
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("customer_list"), std::move(form));
}

QCoro::Task<Json> authenticationAPI::addCustomerCard(QString customerId, QString cardNumber)
{
    api_service::Form form {{QStringLiteral("outlet_id"), setting(SettingKey::RestId)},
        {QStringLiteral("customer_id"), customerId}, {QStringLiteral("card_number"), cardNumber}};
    const Json reply
        = co_await withSpinner(api_service::apiPostHeaderService, QStringLiteral("add_customer_card"), std::move(form));
    ApiResponse::showFailure(reply);
    co_return reply;
}

QCoro::Task<Json> authenticationAPI::checkCard(QString cardNumber)
{
    api_service::Form form {
        {QStringLiteral("outlet_id"), setting(SettingKey::RestId)}, {QStringLiteral("card_number"), cardNumber}};
    const Json reply = co_await withSpinner(
        api_service::apiPostHeaderService, QStringLiteral("check_customer_card"), std::move(form));
    ApiResponse::showFailure(reply);
    co_return reply;
}
