#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

// The summary of the open order's customer and the choice of the next order's kind. What it
// closes with: {title, btn} with btn "order_now", "delivery_order" or "appointment", or nothing.
class CustomerSummaryState : public QObject
{
    Q_OBJECT
public:
    // Copies the open order's customer and reads the outlet's settings.
    explicit CustomerSummaryState(QObject *parent = nullptr);

    bool hasCustomer() const { return m_hasCustomer; }
    const QString &customerName() const { return m_name; }
    const QString &customerPhone() const { return m_phone; }
    // The first card's balance as "wallet txt_balance : amount"; empty without one.
    QString balanceLine() const;
    bool appointmentShown() const { return m_businessType == u"4"; }
    // The order history's route arguments.
    QVariantMap historyArgs() const;

    // Each sets the order's kind and gives the map to close with.
    QVariantMap orderNow();
    QVariantMap deliveryOrder();
    QVariantMap appointment();
    // The close button's question: yes starts a normal order; anything else drops the customer
    // and closes with nothing.
    std::optional<QVariantMap> continueAnswer(bool yes);

private:
    bool m_hasCustomer = false;
    QString m_id;
    QString m_name;
    QString m_phone;
    QString m_balance;
    QString m_businessType;
    QString m_outletName;
    QString m_walletName;
};
