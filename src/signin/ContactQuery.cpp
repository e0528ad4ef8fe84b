/*
 * Sends the query and turns the success code of the reply into true or false, with a message for
 * acceptance or refusal. A reply without that code gives false and no message from here.
 */
#include "signin/ContactQuery.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/api_service.h"
#include "signin/authenticationAPI.h"

QCoro::Task<bool> ContactQuery::sendData(QString message)
{
    const Json reply = co_await authenticationAPI::sendQuery(message);
    if (!reply.is_object() || !reply.contains("success"))
        co_return false;
    const Json &code = reply["success"];
    if (code == 1) {
        ApiResponse::showMsg(tr_("requestsent"));
        co_return true;
    }
    // The request function has already reported 101 and 102.
    if (code != api_service::NO_NETWORK && code != api_service::FAILURE)
        ApiResponse::showMsg(tr_("queryfailed"));
    co_return false;
}
