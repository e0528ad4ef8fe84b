#pragma once

#include "core/Json.h"
#include "dinein/Waiter.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <variant>

// Staff requests.
class waiterAPI
{
public:
    // get_salesman, no spinner: a map reply (a failure) unchanged, else one Waiter per element (an
    // empty list for an empty or non-list reply). A list with an unreadable member gives the
    // failure map {"success": 102}, so the caller never stores half a list.
    static QCoro::Task<std::variant<Json, QList<Waiter>>> getSalesman();
};
