#pragma once

#include "core/Json.h"
#include "signin/TopicData.h"

#include <QString>
#include <optional>

// The reply of a staff sign-in (waiter_login) and of moving a sign-in to this terminal
// (change_waiter_device_id).
class WaiterLogin
{
public:
    // 1 signed in, 2 signed in on another device; anything else is a refusal.
    std::optional<qint64> success;
    QString message; // "" when missing or null
    bool allowPayment = true; // off only for the text "false"
    OptText allowBarcodePayment;
    OptText pin;
    OptText adminPin;
    OptText dailyBalanceAddded; // "true" or "false"
    QString balanceId;
    OptText openingBal;
    OptText opTime;
    OptText lastOrderNo;
    OptText checkFoc;
    OptText focAmt;
    QString focOrderAmt;
    std::optional<TopicData> topicData;

    // None (with the reason in *error) when the reply is not a map or a value has the wrong type.
    static std::optional<WaiterLogin> fromJson(const Json &json, QString *error = nullptr);
    // The same keys back; topic_data only when there is a topic.
    Json toJson() const;
};
