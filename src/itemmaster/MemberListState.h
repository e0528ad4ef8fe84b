#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

// The staff list of the item master: its read. The terminal's staff table is left alone: its
// rows are the sign-in's cashiers and the sync's salesmen, in the form their readers look for,
// which the members' rows (role "2") are not.
class MemberListState
{
public:
    // The staff request (get_waiters_and_drivers_list, no spinner, the reply as it came) belongs
    // to the sign-in's staff requests, above this area: installed once at start-up.
    using UsersRequest = std::function<QCoro::Task<Json>()>;
    static void setUsersRequest(UsersRequest request);

    // The list's read: a list reply comes back as the rows, in reply order; a list with an
    // unreadable member reads as the failure map.
    static QCoro::Task<Json> getData();
    // A member's role as staff read it: the cashiers' "2" by its name, "Cashier"; any other as it came.
    static QString roleName(const QString &role);
};
