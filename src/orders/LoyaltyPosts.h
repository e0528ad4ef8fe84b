#pragma once

#include "core/Json.h"
#include "orders/DBLoyaltyPost.h"
#include "orders/SendOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <optional>

class QObject;

// The loyalty posts of a settled or cancelled bill (the Bingage billing, the Reelo award and its
// reversal, the VOLM transaction). Each is kept in the local store with its order, in the
// transaction that stores the order, and sent by the upload once its order is on the service,
// again and again with the same body and order number until the service answers it. A post the
// service refuses is kept as refused with its text and is not sent again by itself.
namespace LoyaltyPosts {

inline const QString BINGAGE = QStringLiteral("bingage");
inline const QString REELO = QStringLiteral("reelo");
inline const QString VOLM = QStringLiteral("volm");
inline const QString AWARD = QStringLiteral("award");
inline const QString REVERSAL = QStringLiteral("reversal");

// Where the post's order is kept until the service has it.
struct OrderRef {
    QString store;
    QString row;
    static OrderRef outbox(const QString &rowId);
    static OrderRef tableOrder(const QString &rowId);
    // Posted to the service before the post was kept.
    static OrderRef onService() { return {}; }
};

// Each keeps one post; false when it was not kept (the caller's transaction then rolls back).
// Bingage and VOLM carry the order number as "order_no" at the end, Reelo as its transaction id.
bool keepBingage(Json body, const QString &orderNo, const OrderRef &ref);
bool keepReeloAward(const SendOrderPojo &order, const std::optional<QVariantMap> &reeloCust, const OrderRef &ref);
bool keepVolm(const QString &phone, const QString &billAmount, const QString &payableAmount,
    const QString &redeemPoints, const QString &orderNo, const OrderRef &ref);
// Keeps the reversal of a cancelled bill and sends it at once unless its award still waits for
// an answer; the reply, or none when it was left for the upload. With ctx, the no-network and
// failure texts show.
QCoro::Task<std::optional<Json>> revertReelo(QString orderNo, QObject *ctx);

enum class Verdict {
    Retry, // not answered: no network, no reply, a failure
    Done,
    Refused, // answered with a refusal; kept with its text
};
Verdict verdictOf(const QString &service, const Json &reply, QString *message = nullptr);

// Sends the oldest post that may go; true when the service answered it.
QCoro::Task<bool> sendNext();
// Sends that post (none when another caller holds it) and keeps what the reply decides.
QCoro::Task<std::optional<Json>> send(LoyaltyPostRow row, QObject *ctx);
// Post ids whose request is under way in this process.
QSet<QString> &inFlight();
// Every post left in "queue" by an earlier run back in line.
void releaseClaims();

// The refusals of one stored order, each a line naming the service and its text.
QStringList refusalsOf(const OrderRef &ref);
// The posts of one stored order the services have not answered yet, each a line naming the service.
QStringList waitingOf(const OrderRef &ref);
// Sends each post of that order that may go now (its order on the service), one after another;
// false when one of them got no answer. With ctx, the no-network and failure texts show.
QCoro::Task<bool> sendWaitingOf(OrderRef ref, QObject *ctx);

} // namespace LoyaltyPosts
