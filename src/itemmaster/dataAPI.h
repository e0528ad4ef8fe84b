#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>

// Item-master counts of the outlet's catalogue.
class dataAPI
{
public:
    // get_count; the decoded reply ("data_added" is "no" while the outlet has no catalogue).
    static QCoro::Task<Json> getDataCount();
};
