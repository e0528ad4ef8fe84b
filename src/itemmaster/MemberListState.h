#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <functional>

// The staff list of the item master: its read, which also refills the terminal's staff table.
class MemberListState
{
public:
    // The staff request (get_waiters_and_drivers_list, no spinner, the reply as it came) belongs
    // to the sign-in's staff requests, above this area: installed once at start-up.
    using UsersRequest = std::function<QCoro::Task<Json>()>;
    static void setUsersRequest(UsersRequest request);

    // The list's read: a list reply comes back as the rows, in reply order, once the staff table
    // holds exactly its members whose "role" is "2" (emptied first, salesmen too, in one
    // transaction: a failed write keeps the old rows). A reply that is no list, or a list with an
    // unreadable member (read as the failure map), leaves the table as it was.
    static QCoro::Task<Json> getData();
};
