#pragma once

#include "catalog/PaymentMode.h"
#include "catalog/RoundHelper.h"
#include "checkout/SettlementDialogs.h"
#include "checkout/SettlementText.h"
#include "core/Json.h"
#include "lineedit/WeightHelper.h"
#include "orders/Order_DetailPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class PlaceOrderProvider;

// Settling a server-held order at delivery, without its widgets: the modes offered (the wallet
// only for the outlet's own delivery), the payable amount with cash rounding per mode, the cash
// amounts and the change, the electronic payment of a mode the settings name, and the result the
// status post sends. It posts nothing itself.
class DeliveryPaymentDialogState : public QObject
{
    Q_OBJECT
public:
    static inline const QString WALLET_MODE_ID = QStringLiteral("-6");

    // `remaining` is what a part-paid order still owes (0 otherwise). `provider` (may be null)
    // gives the currency; `context` (may be null) hosts the electronic payment's spinner and
    // messages. Neither is owned.
    DeliveryPaymentDialogState(Order_DetailPojo order, double remaining, const PlaceOrderProvider *provider = nullptr,
        QObject *context = nullptr, QObject *parent = nullptr);

    // Settings, the modes offered and the payable amount; the amount text's rule.
    void getInfo();

    void choosePaymentMode(const PaymentMode &mode);
    void clearPaymentMode();
    void chooseAmountChip(const QString &chip);
    void clearAmountChip();
    // The keypad's whole entry.
    void keyPadEntry(const QString &entry) { amount.setText(entry); }

    // The done button: nothing without a mode; an electronic payment first for the modes the
    // settings name; then the result (through the wallet dialog for the wallet mode).
    QCoro::Task<void> done();
    QCoro::Task<void> allowOnlinePayment(QString provider, QString kind);
    QCoro::Task<void> checkoutClick(std::optional<QString> txnId = std::nullopt);

    // The result map in its key order; none (the reason shown) when the earlier part payments
    // cannot take one more entry.
    std::optional<Json> result(const std::optional<QString> &txnId) const;
    bool isPartPayment() const;

    bool isCashMode() const { return paymentMode && paymentMode->isCash(); }
    bool isWalletMode() const { return paymentMode && paymentMode->id == WALLET_MODE_ID; }
    // What the cash rounding row shows: only a rounding up.
    bool showsRounding() const { return cashRounding > 0; }
    const Order_DetailPojo &order() const { return m_order; }
    QString currency() const;
    QString subTotalText() const;

    QList<PaymentMode> paymentModes;
    std::optional<PaymentMode> paymentMode;
    QString payableText;
    double payable = 0; // after rounding
    double grandTotal = 0; // after rounding
    double cashRounding = 0;
    double changeDue = 0;
    QStringList amountChips;
    QString amountChip;
    bool customAmount = false;
    SettlementText amount; // the cash handed over
    bool roundOn = false;
    QString walletName;

    WeightHelper weightHelper;
    RoundHelper roundHelper;
    // The wallet (`custWallet`) and the electronic payment's dialogs (`payment`).
    SettlementDialogs dialogs;

signals:
    void changed();
    // Settled: the dialog closes with the result.
    void settled(const Json &result);

private:
    void setAmountChip();
    void changeCal();
    // The amount under the outlet's rounding rule.
    double rounded(double value);

    Order_DetailPojo m_order;
    double m_remaining = 0;
    QPointer<const PlaceOrderProvider> m_provider;
    QPointer<QObject> m_context;
    bool m_busy = false;
};
