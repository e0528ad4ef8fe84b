/*
 * Sends the opening balance to the service and keeps the stored daily balance id in step with its
 * replies. record() and change() both end in accepted(), while readCheck() takes the id of an
 * already open day from a different key.
 */
#include "signin/OpeningBalance.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "signin/waiterAPI.h"

bool OpeningBalance::accepted(const Json &reply)
{
    if (!api_service::isAccepted(reply))
        return false;
    if (reply.contains("daily_balance_id"))
        KeyConst::saveString(SettingKey::DailyBalanceId, JsonText::get(reply, "daily_balance_id", QString()));
    return true;
}

QCoro::Task<bool> OpeningBalance::record(QString balance)
{
    const Json reply = co_await waiterAPI::updateBalance(QStringLiteral("opening"), balance, QString());
    co_return accepted(reply);
}

QCoro::Task<bool> OpeningBalance::change(QString balance, QString reason)
{
    const Json reply = co_await waiterAPI::changeOpeningBal(nullptr, balance, reason);
    co_return accepted(reply);
}

QCoro::Task<bool> OpeningBalance::send(bool changeMode, QString balance, QString reason)
{
    bool ok = false;
    if (changeMode)
        ok = co_await change(std::move(balance), std::move(reason));
    else
        ok = co_await record(std::move(balance));
    co_return ok;
}

OpeningBalance::DayCheck OpeningBalance::readCheck(const Json &reply)
{
    // Without the flag the reply says nothing about the day, so the stored id is left alone.
    if (!reply.is_object() || !reply.contains("daily_balance_addded"))
        return DayCheck::Unknown;
    // Just the text "false" means not opened; another value, such as "true", falls through and has
    // its id stored.
    if (JsonText::get(reply, "daily_balance_addded", QString()) == u"false")
        return DayCheck::NotOpened;
    KeyConst::saveString(SettingKey::DailyBalanceId, JsonText::get(reply, "balance_id", QString(), true));
    return DayCheck::Opened;
}
