/*
 * Keeps one shared set of port functions in a function-local static, which set() replaces as a
 * whole and current() hands out by reference, and sorts the reply to a manual upload into an
 * outcome with its message.
 */
#include "history/LocalOrderPorts.h"

#include "core/AppLocalizations.h"
#include "core/api_service.h"
#include "orders/DBOrder.h"

namespace {
LocalOrderPorts &localOrderPorts()
{
    static LocalOrderPorts ports;
    return ports;
}
} // namespace

const LocalOrderPorts &LocalOrderPorts::current()
{
    return localOrderPorts();
}

void LocalOrderPorts::set(LocalOrderPorts ports)
{
    localOrderPorts() = std::move(ports);
}

LocalUpload::Outcome LocalUpload::of(const Json &reply)
{
    if (api_service::isNoNetwork(reply) || api_service::isFailure(reply))
        return Outcome::Reported;
    if (reply.is_object()) {
        const auto status = reply.find("status");
        // The number 200 alone is not enough: {"status":200,"success":true} has a "success" key
        // and counts as Failed, as does a status of "200" in text.
        if (status != reply.end() && status->is_number() && *status == 200 && !reply.contains("success"))
            return Outcome::Done;
    }
    return Outcome::Failed;
}

QString LocalUpload::message(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Done:
        return tr_("upload_success_msg");
    case Outcome::Failed:
        return tr_("upload_fail");
    case Outcome::Reported:
        break;
    }
    return QString();
}

bool LocalUpload::mayPost(const QString &sendStatus)
{
    return sendStatus != DBOrder::SEND_QUEUE && sendStatus != DBOrder::SEND_YES;
}
