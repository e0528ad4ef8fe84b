/*
 * Reads the staff list through a request function installed from outside, and returns the raw rows
 * once each has parsed as a Waiter. Until setUsersRequest has run, getData answers with the
 * failure map.
 */
#include "itemmaster/MemberListState.h"

#include "core/AppConst.h"
#include "core/api_service.h"
#include "itemmaster/MemberScreenState.h"
#include "orders/Waiter.h"

namespace {
MemberListState::UsersRequest &usersRequest()
{
    static MemberListState::UsersRequest request;
    return request;
}
} // namespace

void MemberListState::setUsersRequest(UsersRequest request)
{
    usersRequest() = std::move(request);
}

QCoro::Task<Json> MemberListState::getData()
{
    if (!usersRequest())
        co_return Json {{"success", api_service::FAILURE}};
    Json reply = co_await usersRequest()();
    // A reply that is no array, such as a failure map, passes through unchecked for the caller to
    // judge.
    if (!reply.is_array())
        co_return reply;
    for (const Json &item : reply) {
        QString why;
        if (!Waiter::fromJson(item, &why)) {
            // Never half a list.
            AppConst::printLog(QVariant(QStringLiteral("get_waiters_and_drivers_list reply unreadable: ") + why));
            co_return Json {{"success", api_service::FAILURE}};
        }
    }
    co_return reply;
}

QString MemberListState::roleName(const QString &role)
{
    return role == u"2" ? MemberScreenState::roles().first() : role;
}
