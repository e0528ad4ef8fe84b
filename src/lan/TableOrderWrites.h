#pragma once

#include "core/Json.h"
#include "lan/LanReplies.h"
#include "lan/LanRequests.h"
#include "orders/OfflineOrder.h"

#include <QString>
#include <functional>
#include <optional>

// What the handhelds' table-order requests write, each request in one transaction on the shared
// connection: all of its writes stand or none do, and a request that cannot be carried out
// whole writes nothing. The server sends the replies; these say what to answer.
namespace TableOrderWrites {

// The outlet the server serves, as it read it at start.
struct Outlet {
    QString restId;
    QString restUniqId;
};

// A new running order. At a table it claims the table, free until then; a sitting (table "0"
// with a label) needs none. None when the table was not free or a write failed.
std::optional<LanProtocol::StartedOrder> start(const LanProtocol::StartNewOrder &request, const Outlet &outlet);

// A running order of the outlet: the only kind a handheld writes into.
bool runsHere(const QString &orderId, const Outlet &outlet);

// The handheld's lines of a running order of the outlet: every line is turned into an order line
// first, then those the order does not hold yet are stored and its payment-terminal record is
// cleared. The kitchen lines of the lines stored; none, with nothing stored, when the order does
// not run here or one line cannot be stored.
std::optional<Json> addLines(const LanProtocol::UpdateOrder &request, const Outlet &outlet);

// How a request that ends or splits an order stood.
enum class Outcome {
    Done, // carried out now
    AlreadyDone, // the order already stands so (a repeat): nothing written
    Refused, // the order does not run, or a write failed: nothing written
};
struct Ended {
    Outcome outcome = Outcome::Refused;
    OfflineOrder order; // as read before the request
};

// A running order cancelled (one without lines deleted) and its table freed with the tables
// merged into it. An order cancelled or gone already is done already.
Ended cancel(const QString &orderId);
// A running order finished with the payment, its table freed with the tables merged into it and
// the bill's percentage discount spread over its lines. A finished order is done already.
Ended finish(const LanProtocol::FinishOrder &request);
// Part of a running order paid apart: the order of "order_id" finished whole (its tables freed),
// or the listed lines of the table's running orders moved to a new order finished at once. What
// was paid: the whole order as read before (its id set), or the ids of the lines moved. None when
// the table does not run, or no listed line is one of its running orders' lines.
struct Split {
    OfflineOrder wholeOrder {};
    QStringList movedLines {};
};
std::optional<Split> split(const LanProtocol::SplitOrder &request, const Outlet &outlet);

// The line and its kitchen lines take the status.
bool setItemStatus(
    const LanProtocol::UpdateItemStatus &request, const std::function<bool(const QString &, const QString &)> &kitchen);
// The line of a running order of the outlet cancelled; the order's payment-terminal record
// cleared when the order is named. False when the line's order does not run here or is not the
// order named.
bool cancelLine(const LanProtocol::CancelItem &request, const Outlet &outlet);

// The bill's percentage discount ("discount_per" of the order's discount record) spread over
// the order's lines: each tax above 0 loses that share and the line's discount grows by it, in
// the outlet's money format. Nothing to spread is no failure.
bool spreadDiscount(const QString &orderId, const OptText &orderDiscount);

} // namespace TableOrderWrites
