#pragma once

#include "catalog/PaymentMode.h"
#include "core/Json.h"
#include "customers/LedgerPojo.h"
#include "orders/CustomerPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class PlaceOrderProvider;

// What the wallet balance screen is opened with.
struct WalletBalanceArgs {
    QString tag; // "add" top-up, "edit" a ledger entry, anything else a refund
    QString cardId; // the card's id, sent as customer_membership_id
    CustomerPojo cust;
    std::optional<QString> cardNo;
    std::optional<LedgerPojo> ledger;
    std::optional<QString> currentBal; // the balance before a top-up

    // The route's map: "tag", "cardId", "card_no" and "currentBal" as texts when present, "cust" a
    // CustomerPojo, "ledger" a LedgerPojo when present. None for anything else.
    static std::optional<WalletBalanceArgs> fromVariant(const QVariant &v);
};

// The wallet balance screen without its widgets: a top-up with its slip, a refund, and the
// correction or deletion of a ledger entry, each posted once the form holds.
class WalletBalanceState : public QObject
{
    Q_OBJECT
public:
    struct Ports {
        // "yes" deletes; anything else keeps the screen.
        std::function<QCoro::Task<QString>()> askDelete;
        // Closes the screen with its result.
        std::function<void(QVariant)> close;
    };

    // `provider` and `printContext` (the screen) are what the slip prints with; both outlive the state.
    WalletBalanceState(WalletBalanceArgs args, const PlaceOrderProvider &provider, Ports ports,
        QObject *printContext = nullptr, QObject *parent = nullptr);

    const WalletBalanceArgs &args() const { return m_args; }
    bool isTopUp() const { return m_args.tag == QLatin1String("add"); }
    bool isEdit() const { return m_args.tag == QLatin1String("edit"); }
    // "add_wallet_balance", "update_balance" or "refund_balance".
    QString titleKey() const;
    // A ledger entry is changed only when it belongs to no order (order_no present and empty).
    bool editable() const;

    QString amount;
    QString comment;
    const QList<PaymentMode> &paymentTypes() const { return m_types; }
    std::optional<int> chosen() const { return m_chosen; }
    // A tap on a chip: chooses it, or clears the choice when it was the chosen one.
    void choose(int index);

    // The payment types, and the entry's amount for a correction.
    void getData();

    // The field messages ("" when the field holds); validate() sets them.
    QString amountError() const { return m_amountError; }
    QString commentError() const { return m_commentError; }
    bool validate();

    // "txt_save": a top-up or a refund.
    QCoro::Task<void> save();
    // "btn_update" and "btn_delete" of an editable entry.
    QCoro::Task<void> editBal();
    QCoro::Task<void> delBal();

    // The slip of a top-up: the balance after it is the balance before plus the amount; "" when
    // the balance before is unknown.
    QVariantMap slipData() const;
    // "yyyy-MM-dd HH:mm:ss" of the clock's now.
    static QString transactionTime();

signals:
    void changed();

private:
    QCoro::Task<void> addBal();
    QCoro::Task<void> refundBal();
    // 101 and 102 say the layer's texts; true for any other reply.
    static bool answered(const Json &reply);
    static bool accepted(const Json &reply);
    QString chosenId() const;

    WalletBalanceArgs m_args;
    const PlaceOrderProvider &m_provider;
    Ports m_ports;
    QPointer<QObject> m_printContext;
    QList<PaymentMode> m_types;
    std::optional<int> m_chosen;
    QString m_amountError;
    QString m_commentError;
};
