#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTime>
#include <optional>

// When an order of the outlet's own app will be delivered or picked up: in 15, 30 or 45 minutes,
// an hour, or at a time picked today. No row is chosen when it opens, and then nothing is sent.
class DeliveryTimeDialogState
{
public:
    static constexpr int NONE = -1;
    static constexpr int CUSTOM = 0;
    static inline const QString UPDATED = QStringLiteral("updated");

    struct Row {
        QString label;
        int minutes; // CUSTOM: a picked time
    };
    // The rows in the order shown, labels in the current language.
    static QList<Row> rows();

    // The expected time starts as the moment of opening, from Platform::clock().
    explicit DeliveryTimeDialogState(QString orderId);

    const QString &orderId() const { return m_orderId; }
    int chosen() const { return m_chosen; }
    bool isCustom() const { return m_chosen == CUSTOM; }
    const QDateTime &expected() const { return m_expected; }
    const QString &customText() const { return m_customText; }

    // A preset: now, seconds dropped, plus its minutes. Custom keeps the expected time.
    void choose(int minutes);
    // A time picked in the custom field: taken only when later than now on the expected day.
    // False when it changed nothing.
    bool pick(QTime time);
    // "expected_time: " and the time, when a preset is chosen or a custom time picked.
    QString expectedLine() const;
    // What a submit sends as "delivery_pickup_datetime"; none (with the message in `why`) when a
    // time is still to be chosen.
    std::optional<QString> submitText(QString *why = nullptr) const;
    // Posts the time; "updated" once the service took it, none otherwise (the request showed its
    // failure; nothing is posted while a time is still to be chosen).
    QCoro::Task<std::optional<QString>> submit(QObject *context);
    // The time the service took, as posted; empty until then.
    const QString &accepted() const { return m_accepted; }

private:
    QString m_orderId;
    int m_chosen = NONE;
    QDateTime m_expected;
    QString m_customText;
    QString m_accepted;
};
