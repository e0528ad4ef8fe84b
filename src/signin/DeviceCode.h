#pragma once

#include "core/Json.h"
#include "core/Restaurant.h"
#include "signin/TopicData.h"

#include <QString>
#include <optional>

// The reply of device_code_login.
class DeviceCode
{
public:
    std::optional<qint64> success;
    QString message; // "" when missing
    bool allowPayment = true;
    std::optional<QString> allowBarcodePayment;
    std::optional<QString> pin; // the staff member's PIN
    QString memberId;
    std::optional<QString> memberUsername;
    QString memberRoleId;
    std::optional<QString> dailyBalanceAddded;
    QString balanceId;
    std::optional<QString> lastOrderNo;
    QString focOrderAmt;
    std::optional<TopicData> topicData;
    std::optional<Restaurant> restaurant;

    // None (with the reason in *error) when the reply is not a map or any value has the wrong type.
    static std::optional<DeviceCode> fromJson(const Json &json, QString *error = nullptr);
};
