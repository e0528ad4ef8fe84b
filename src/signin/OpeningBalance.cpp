#include "signin/OpeningBalance.h"

#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "signin/waiterAPI.h"

QCoro::Task<bool> OpeningBalance::record(QString balance)
{
    const Json reply = co_await waiterAPI::updateBalance(QStringLiteral("opening"), balance, QString());
    if (!reply.is_object() || JsonText::get(reply, "success", QString()) != QLatin1String("1"))
        co_return false;
    if (reply.contains("daily_balance_id"))
        KeyConst::saveString(SettingKey::DailyBalanceId, JsonText::get(reply, "daily_balance_id", QString()));
    co_return true;
}
