/*
 * Sends the typed password with the stored outlet user name to the login service and reduces the
 * reply to yes or no, showing the service's message on a refusal.
 */
#include "signin/OutletPasswordCheck.h"

#include "core/ApiResponse.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "signin/authenticationAPI.h"

QCoro::Task<bool> OutletPasswordCheck::loginOutlet(QString password)
{
    const MasterLogin reply
        = co_await authenticationAPI::login(KeyConst::retriveString(SettingKey::RestaurantUserName), password);
    if (reply.success == 1)
        co_return true;
    // The request layer has already reported 101 and 102.
    if (reply.success != 101 && reply.success != 102 && !reply.message.isEmpty())
        ApiResponse::showMsg(reply.message);
    co_return false;
}
