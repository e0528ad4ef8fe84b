#include "inventory/StockWriteOutcome.h"

#include "core/api_service.h"

namespace {

// The service writes its codes as numbers or as texts.
bool stockCodeIs(const Json &reply, const char *key, int code)
{
    if (!reply.is_object() || !reply.contains(key))
        return false;
    const Json &v = reply.at(key);
    if (v.is_number_integer())
        return v.get<long long>() == code;
    if (v.is_number())
        return v.get<double>() == code;
    return v.is_string() && v.get<std::string>() == std::to_string(code);
}

} // namespace

StockWriteOutcome::Result StockWriteOutcome::of(const Json &reply, DoneWhen doneWhen)
{
    if (api_service::isNoNetwork(reply))
        return Result::NotSent;
    if (api_service::isFailure(reply))
        return Result::Unknown;
    bool done = false;
    switch (doneWhen) {
    case DoneWhen::Status200:
        done = stockCodeIs(reply, "status", 200);
        break;
    case DoneWhen::Success1:
        done = stockCodeIs(reply, "success", 1);
        break;
    case DoneWhen::Success200:
        done = stockCodeIs(reply, "success", 200);
        break;
    }
    return done ? Result::Done : Result::Refused;
}

QString StockWriteOutcome::refusalMessage(const Json &reply)
{
    if (!reply.is_object())
        return QString();
    for (const char *key : {"message", "msg"})
        if (reply.contains(key) && reply.at(key).is_string())
            return JsonText::text(reply.at(key));
    return QString();
}

void StockWriteOutcome::sent(Result result)
{
    if (result == Result::Unknown)
        m_mustReload = true;
}
