#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>

// The wallet and card-holder endpoints.
class walletAPI
{
public:
    // One page (counted from 1) of the customers that hold a membership card: the reply as it
    // came, nothing shown; an empty list ends the pages.
    static QCoro::Task<Json> getCustomers(int pageNo);
};
