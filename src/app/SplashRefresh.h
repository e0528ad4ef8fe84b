#pragma once

#include "core/Json.h"
#include "signin/MembershipPojo.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

struct StartupKeys;

// Where the outlet refresh writes.
struct SettingsWriter {
    std::function<void(const QString &, const QString &)> saveString;
    std::function<void(const QString &, bool)> saveVal;

    // The settings table.
    static SettingsWriter stored();
};

// The start-up refresh of a few outlet settings (`splashscreen_api`).
namespace SplashRefresh {

inline constexpr const char *ENDPOINT = "splashscreen_api";

// The request's fields in the order sent; `username` only when one is stored.
QList<QPair<QString, QString>> requestFields(const StartupKeys &keys);

// The reply's `success` as text; "1" when it has none.
QString successOf(const Json &reply);

// Writes the outlet settings the reply carries. Stores nothing (false) for no network (101),
// a failed request (102) and the refusals 202 and 204, so the last good values stay. The decimal
// places and the stock-module statuses keep their stored values where the reply leaves them out
// (or, for the decimal places, gives no whole number from 0 to 20); the log names them.
bool storeReply(const MembershipPojo &reply, const SettingsWriter &writer);
// The same from the raw reply; a reply that cannot be read as the record stores nothing.
bool storeReply(const Json &reply, const SettingsWriter &writer);

} // namespace SplashRefresh
