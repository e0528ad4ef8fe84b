#pragma once

#include "core/Json.h"
#include "orders/CustomerPojo.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The membership card check of checkout without its widgets: the number typed or scanned, the
// card holder the service named for it, and the last reply. Every check forgets the holder and the
// reply of the one before, so a failed second check hides the first holder.
class CardMembershipDialogState : public QObject
{
    Q_OBJECT
public:
    explicit CardMembershipDialogState(std::function<void()> dropFocus = {}, QObject *parent = nullptr);

    QString cardNumber; // the field's text

    const std::optional<CustomerPojo> &cardCust() const { return m_cardCust; }
    const std::optional<Json> &lastReply() const { return m_lastReply; }
    // The service's message of a refused check ("success" 0) while no holder is shown; else "".
    QString refusal() const;

    // Asks the service whom the card belongs to; an empty number sends nothing. The holder carries
    // the number as typed, whatever number the service's record holds.
    QCoro::Task<void> checkCardNumber();
    // The camera scanner's code replaces the number and is checked at once; a cancelled scan
    // changes nothing. True when the number was replaced.
    QCoro::Task<bool> scan();

    // The holder's lines as the dialog shows them: "issue_date:\t<date>" and the like; the tax line
    // only for a holder with a tax id.
    static QString issueLine(const CustomerPojo &c);
    static QString expiryLine(const CustomerPojo &c);
    static std::optional<QString> taxLine(const CustomerPojo &c);

signals:
    void changed();
    // The scanner put a new number into the field.
    void numberReplaced(const QString &number);

private:
    std::function<void()> m_dropFocus;
    std::optional<CustomerPojo> m_cardCust;
    std::optional<Json> m_lastReply;
};
