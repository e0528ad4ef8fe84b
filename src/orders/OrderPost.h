#pragma once

#include "core/Json.h"
#include "orders/OutboxRows.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class QObject;

// Posting one stored order (counter outbox or table order) with its send status: the row is
// claimed first, so no two callers post it at once, and the reply decides its next state.
namespace OrderPost {

struct Store {
    OutboxRows rows;
    // Ids whose post is under way in this process.
    QSet<QString> *inFlight;
};

// The status of a refused order, in the reply body (and possibly as the HTTP status).
inline constexpr int REFUSED_STATUS = 418;

// The send state a reply leads to: "no" for a reply with success (no network, failure), "yes"
// for status 200, refused for 418; empty (stays "queue") for anything else.
QString statusAfter(const Json &reply);

// Claims the row (from "no", and on demand also from refused), posts body as JSON and sets the
// row's state by the reply. None when the row could not be claimed (already being sent or sent).
// With ctx, the busy spinner shows and the no-network and failure texts appear.
QCoro::Task<std::optional<Json>> post(
    Store store, QString endpoint, Json body, QString rowId, QString brandId, QObject *ctx, bool onDemand);

} // namespace OrderPost
