#pragma once

#include "catalog/PaymentMode.h"
#include "core/Json.h"

#include <QList>
#include <QString>
#include <optional>

// What the change of a stored order's payment type is opened with, as the service holds the order.
struct ChangePTInput {
    QString payMode; // id of the current type
    QString payModeText; // its display name
    QString orderId;
    QString orderNo;
    QString grandTotal; // charged exactly as the service sent it
    QString token;
};

// The change of payment type without its widgets: the choosable types, the chosen one, and the
// record of an electronic payment already taken for it.
class ChangePTState
{
public:
    // The provider and kind of an electronic payment taken before the change.
    struct Online {
        QString provider;
        QString kind;
    };

    explicit ChangePTState(ChangePTInput input);

    const ChangePTInput &input() const { return m_input; }
    // Every payment type but the current one, in table order.
    void getData();
    const QList<PaymentMode> &types() const { return m_types; }

    const std::optional<PaymentMode> &chosen() const { return m_chosen; }
    // False while a confirmed payment is kept: the money was taken for that type.
    bool canChoose() const { return !m_record; }
    bool choose(const PaymentMode &mode);

    // The electronic payment this dialog takes first for a type: BharatPe QR, BharatPe terminal
    // or NMI; none for every other type.
    static std::optional<Online> onlinePaymentFor(const QString &paymentTypeId);

    // A confirmed payment stays with its type until the service takes the change, so a refused
    // change is posted again with it rather than charging the customer a second time.
    const std::optional<QString> &record() const { return m_record; }
    void keep(const QString &record) { m_record = record; }

    // The service took the change: `success` is the number 1.
    static bool accepted(const std::optional<Json> &reply);

private:
    ChangePTInput m_input;
    QList<PaymentMode> m_types;
    std::optional<PaymentMode> m_chosen;
    std::optional<QString> m_record;
};
