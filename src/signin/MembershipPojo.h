#pragma once

#include "core/Json.h"

#include <QMap>
#include <QString>
#include <optional>

// The outlet configuration refreshed at start-up (splashscreen_api).
class MembershipPojo
{
public:
    QString success = QStringLiteral("1");
    std::optional<QString> message = QString(u""_qs);
    QString decimalValue = QStringLiteral("null");
    std::optional<QString> urbanpiperStatus; // "on": the online-order platform
    std::optional<QString> werafoodsStatus;
    std::optional<QString> werafoodMerchantId;
    std::optional<QString> poStockApproval;
    // By Restaurant::STOCK_MODULE_KEYS, only those the reply has (a null one as unset).
    QMap<QString, std::optional<QString>> stockModules;

    // None (with the reason in *error) when the reply is not a map or a text-or-null key holds
    // another type.
    static std::optional<MembershipPojo> fromJson(const Json &json, QString *error = nullptr);
    // The record of a reply the layer made itself (101 or 102).
    static MembershipPojo failure(int code);
};
