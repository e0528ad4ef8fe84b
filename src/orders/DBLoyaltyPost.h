#pragma once

#include "core/DbSchema.h"
#include "core/Json.h"
#include "orders/OutboxRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One loyalty post kept with its order: what to send where, and how far it has got.
struct LoyaltyPostRow {
    QString id;
    QString service; // "bingage", "reelo", "volm"
    QString kind; // "award" (a sale billed or rewarded) or "reversal" (a cancelled bill)
    QString endpoint;
    // A JSON post's body, or a form's fields as an object in the order they are sent.
    Json body = Json::object();
    bool isForm = false;
    QString orderNo;
    // Where its order is kept until the service has it (a table of this file and its row id);
    // empty when the order was on the service when the post was kept.
    QString orderStore;
    QString orderRow;
    QString brandId;
    QString sendStatus;
    // The service's text of a refusal.
    QString message;
    QString createdAt;
};

// The loyalty posts table: the only class that writes it.
class DBLoyaltyPost
{
public:
    static constexpr const char *TABLE = DbSchema::LoyaltyPost.name;
    static constexpr OutboxRows ROWS {TABLE, "send_status"};

    // The new id, or -1 when the insert failed (the caller's transaction then rolls back).
    static qint64 add(const LoyaltyPostRow &row);
    // The oldest post waiting to go whose order is on the service, and, for a reversal, whose
    // award has been answered.
    static std::optional<LoyaltyPostRow> next();
    // That post if it may go now (as next() would choose it).
    static std::optional<LoyaltyPostRow> dueById(const QString &id);
    static std::optional<LoyaltyPostRow> byId(const QString &id);
    // The service's answer: the new state and, for a refusal, its text. False when not saved.
    [[nodiscard]] static bool setOutcome(const QString &id, const QString &status, const QString &message = {});
    // The posts of one stored order, oldest first.
    static QList<LoyaltyPostRow> ofOrder(const QString &orderStore, const QString &orderRow);
    static QList<LoyaltyPostRow> all();
};
