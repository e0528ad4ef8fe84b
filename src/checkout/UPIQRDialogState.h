#pragma once

#include <QString>

// The UPI QR dialog without its widgets: the outlet's name and UPI id and the payment link.
class UPIQRDialogState
{
public:
    // `amount` as the payment dialogs pass it: a plain number text, possibly with binary noise.
    explicit UPIQRDialogState(QString amount);

    // Reads brandname and upi_id and makes the link.
    void load();
    bool loaded() const { return !m_qrText.isEmpty(); }

    const QString &amount() const { return m_amount; }
    const QString &brandName() const { return m_brandName; }
    const QString &upiId() const { return m_upiId; }
    const QString &qrText() const { return m_qrText; }
    // The amount as the screen shows it, with the outlet's decimal places.
    QString amountText() const;

    // The amount the link asks for: rounded to paise and written with two decimals ("105.50"),
    // so the phone asks for what the screen shows; "" when the text is no number.
    static QString linkAmount(const QString &amount);
    // The payment types this dialog stands before: upi_id and upi_pm set and the type's id is upi_pm.
    static bool offeredFor(const QString &paymentModeId);

private:
    QString m_amount;
    QString m_brandName;
    QString m_upiId;
    QString m_qrText;
};
