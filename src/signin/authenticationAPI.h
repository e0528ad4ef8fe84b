#pragma once

#include "core/Json.h"
#include "core/Restaurant.h"
#include "orders/CustomerPojo.h"
#include "signin/DeviceCode.h"
#include "signin/MasterLogin.h"
#include "signin/MembershipPojo.h"
#include "catalog/RestaurantPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// The account endpoints: sign-in, the outlet list, passwords, the outlet's own record and the
// start-up and staff checks. Failures of the request layer are shown here as the table of each
// call says; the records then carry success 101 or 102.
// Error style: nothing throws; a reply its record cannot read is a failure like 102 (logged, with
// the error text shown where the call shows failures).
class authenticationAPI
{
public:
    static QCoro::Task<MasterLogin> masterLogin(QString username, QString password); // admin_app_login
    static QCoro::Task<MasterLogin> login(QString username, QString password); // restaurant_login
    static QCoro::Task<DeviceCode> deviceCodeLogin(QString deviceCode);
    static QCoro::Task<QList<RestaurantPojo>> getRestList();
    static QCoro::Task<Json> forgotRestpwd(QString username);
    static QCoro::Task<Json> changeoutletPwd(QString currentPassword, QString newPassword);
    // Null when the reply is not a map; a failure map gives a record of defaults.
    static QCoro::Task<std::optional<Restaurant>> getOutletDetail();
    static QCoro::Task<MembershipPojo> checkMembership();
    static QCoro::Task<Json> checkUser();
    static QCoro::Task<Json> checkCode(QString deviceCode);
    static QCoro::Task<Json> getCountry();
    static QCoro::Task<Json> sendQuery(QString message);

    // The customer endpoints. Those under the busy spinner show the layer's 101 and 102 as a
    // snackbar and still return the reply; a value the customer lacks goes out as "".
    static QCoro::Task<Json> addCustomer(CustomerPojo customer, std::optional<QString> cardNo = std::nullopt);
    static QCoro::Task<Json> updateCustomer(CustomerPojo customer);
    // The customers of a list reply, in its order (one that cannot be read is left out and logged);
    // empty for any other reply.
    static QCoro::Task<QList<CustomerPojo>> searchCustomer(QString search, bool showProgress = true);
    // One page of a customer list ("all", "wallet_customers", "due_partial_payment"): the reply as
    // it came, nothing shown.
    static QCoro::Task<Json> getCustomerList(QString pageNo, QString type);
    static QCoro::Task<Json> addCustomerCard(QString customerId, QString cardNumber);
    static QCoro::Task<Json> checkCard(QString cardNumber);
    // The operating system's name in lower case ("linux", "windows", "macos").
    static QString platformName();
};
