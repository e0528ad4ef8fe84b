#pragma once

#include "core/Json.h"
#include "core/api_service.h"
#include "signin/Type.h"

#include <QCoro/QCoroTask>
#include <QList>

// The sign-up endpoints.
class adminAPI
{
public:
    static QCoro::Task<QList<Type>> getTypes(bool isShow = true);
    // The reply map; an empty map when the reply is not a map.
    static QCoro::Task<Json> brand_signup(api_service::Form form);
    // add_quotes without header, under the busy spinner; an empty map when the reply is not a map.
    static QCoro::Task<Json> addQuote(api_service::Form form);
};
