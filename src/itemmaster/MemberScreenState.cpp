/*
 * Sends the new account's fields to the service and judges the reply.
 */
#include "itemmaster/MemberScreenState.h"

#include "catalog/dataAPI.h"
#include "core/ApiResponse.h"

QCoro::Task<Json> MemberScreenState::send() const
{
    co_return co_await dataAPI::addMember(password, role, fullName, address, phone);
}

bool MemberScreenState::replied(const Json &reply)
{
    if (!reply.is_object() || !reply.contains("success"))
        return false;
    const Json &success = reply.at("success");
    // Reading as double accepts both 1 and 1.0; the boolean true is not a number here and is
    // refused.
    if (success.is_number() && success.get<double>() == 1.0)
        return true;
    if (reply.contains("message"))
        ApiResponse::showMsg(JsonText::get(reply, "message"));
    return false;
}
