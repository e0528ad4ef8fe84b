#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>

// Dine-in table and section requests.
class tableAPI
{
public:
    // get_all_section: the reply as it came, a list of sections or the failure map; shows nothing.
    static QCoro::Task<Json> getSection();
};
