/*
 * Holds the chosen row and the expected time of one order, and turns them into the line shown and
 * the text posted. choose() and pick() both move m_expected, submitText() decides whether there is
 * anything to send, and submit() posts that text and keeps it in m_accepted after a successful
 * reply.
 */
#include "online/DeliveryTimeDialogState.h"

#include "core/AppLocalizations.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>

QList<DeliveryTimeDialogState::Row> DeliveryTimeDialogState::rows()
{
    const QString minutes = tr_("txt_minutes");
    return {{u"15 "_qs + minutes, 15}, {u"30 "_qs + minutes, 30}, {u"45 "_qs + minutes, 45},
        {u"1 "_qs + tr_("txt_hour"), 60}, {tr_("custom"), CUSTOM}};
}

DeliveryTimeDialogState::DeliveryTimeDialogState(QString orderId)
    : m_orderId(std::move(orderId))
    , m_expected(Platform::clock().now())
{ }

void DeliveryTimeDialogState::choose(int minutes)
{
    m_chosen = minutes;
    // CUSTOM is 0 and adds nothing: the expected time stays, and pick() takes its date from it.
    if (minutes <= 0)
        return;
    const QDateTime now = Platform::clock().now();
    const QTime t = now.time();
    // At 14:07:42 a choice of 30 gives 14:37:00. Adding seconds to a full date also carries past
    // midnight: 23:50 plus 15 minutes is 00:05 on the next day.
    const QDateTime start(now.date(), QTime(t.hour(), t.minute()));
    m_expected = start.addSecs(qint64(minutes) * 60);
}

bool DeliveryTimeDialogState::pick(QTime time)
{
    if (!time.isValid())
        return false;
    const QDateTime at(m_expected.date(), QTime(time.hour(), time.minute()));
    // Seconds are dropped before comparing, so at 14:07:42 a pick of 14:07 is refused and 14:08 is
    // taken.
    if (at <= Platform::clock().now())
        return false;
    m_expected = at;
    m_customText = at.toString(QStringLiteral("HH:mm"));
    return true;
}

QString DeliveryTimeDialogState::expectedLine() const
{
    QString line = tr_("expected_time") + QStringLiteral(": ");
    if (m_chosen > 0 || (isCustom() && !m_customText.isEmpty()))
        line += m_expected.toString(QStringLiteral("dd-MM-yyyy HH:mm"));
    return line;
}

std::optional<QString> DeliveryTimeDialogState::submitText(QString *why) const
{
    // Without a preset or a picked time the only time there is is the moment of opening,
    // already past: sending it would tell the customer a time that never was.
    if (m_chosen == NONE || (isCustom() && m_customText.isEmpty())) {
        if (why)
            *why = tr_("empty_time");
        return std::nullopt;
    }
    return m_expected.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QCoro::Task<std::optional<QString>> DeliveryTimeDialogState::submit(QObject *context)
{
    const std::optional<QString> at = submitText();
    if (!at)
        co_return std::nullopt;
    const QString id = m_orderId;
    // Held aside so that a row chosen during the wait cannot change what m_accepted records.
    const QString posted = *at;
    const Json reply = co_await orderAPI::updateDeliveryTm(id, posted, context);
    // Tested from left to right: "success" is read only from an object that has it.
    if (!reply.is_object() || !reply.contains("success") || JsonText::text(reply["success"]) != u"1")
        co_return std::nullopt;
    m_accepted = posted;
    co_return UPDATED;
}
