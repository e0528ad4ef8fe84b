#include "itemmaster/MemberListState.h"

#include "core/AppConst.h"
#include "core/api_service.h"
#include "orders/DBWaiter.h"
#include "orders/Waiter.h"

#include <QDebug>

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
    if (!reply.is_array())
        co_return reply;
    QList<Waiter> stored;
    for (const Json &item : reply) {
        QString why;
        const std::optional<Waiter> member = Waiter::fromJson(item, &why);
        if (!member) {
            // Never half a list: the staff table stays as it was.
            AppConst::printLog(QVariant(QStringLiteral("get_waiters_and_drivers_list reply unreadable: ") + why));
            co_return Json {{"success", api_service::FAILURE}};
        }
        if (member->role == u"2")
            stored.append(*member);
    }
    if (!DBWaiter::replaceAll(stored))
        qWarning() << "staff list not stored";
    co_return reply;
}
