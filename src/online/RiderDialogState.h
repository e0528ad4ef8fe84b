#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

// The rider's mask check and body temperature of a Zomato order ready for pick-up. The two
// posts go one after the other; the temperature is posted whatever came of the mask.
class RiderDialogState
{
public:
    RiderDialogState(QString orderNo, QString phone);

    const QString &orderNo() const { return m_orderNo; }
    const QString &phone() const { return m_phone; }
    bool mask() const { return m_mask; }
    void setMask(bool on) { m_mask = on; }

    // Sends both posts (the order number goes as "order_id"); true once the temperature was
    // taken, when the dialog closes.
    QCoro::Task<bool> updateData(QString temperature, QObject *context);

private:
    QString m_orderNo;
    QString m_phone;
    bool m_mask = false;
};
