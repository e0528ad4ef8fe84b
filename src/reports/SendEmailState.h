#pragma once

#include "core/Json.h"
#include "signin/adminAPI.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <optional>

// The addresses a report is e-mailed to and the send. The rows start from the outlet's reporting
// addresses at every opening; an address typed with a space after it becomes a row; changes are
// not stored.
class SendEmailState : public QObject
{
    Q_OBJECT
public:
    SendEmailState(QString reportType, adminAPI::ReportPeriod period, QObject *parent = nullptr);

    // Reads the stored addresses.
    void open();
    const QStringList &addresses() const { return m_addresses; }
    const QString &reportType() const { return m_reportType; }
    const adminAPI::ReportPeriod &period() const { return m_period; }

    // The field's text changed. True when it became a row (ending in a blank, holding "." and
    // "@", not a row yet): the field then empties.
    bool typed(const QString &text);
    void remove(int row);

    // What a press of send posts: the rows joined by ",", else the field's own text when it is a
    // valid address; none when there is nothing to send to.
    std::optional<QString> target(const QString &fieldText, bool fieldValid) const;
    // The press of send. Nothing to send to: "min_1_email". Else the post; true when the dialog
    // closes (any map reply, after its text is shown), false for any other reply.
    QCoro::Task<bool> send(QString fieldText, bool fieldValid);
    // What a reply map says: `send_email`, else `message`, else nothing.
    static std::optional<QString> messageOf(const Json &reply);

signals:
    void changed();

private:
    QString m_reportType;
    adminAPI::ReportPeriod m_period;
    QString m_stored;
    QStringList m_addresses;
};
