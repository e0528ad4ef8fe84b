#pragma once

#include "core/Json.h"
#include "orders/CustomerPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

// What a wallet's balance says about one bill: the balance line, whether the card pays it, goes
// into wallet credit or neither, and what is left. Amounts are counted in whole units of the
// outlet's decimal places, so a total carrying binary noise (102.10199999999999) against a card of
// 102.10 is covered and leaves exactly 0.
struct WalletBalanceRule {
    enum class Decision { None, Debit, Credit };

    std::optional<QString> balance; // the balance text shown; none: no balance line
    Decision decision = Decision::None;
    bool shortOfBill = false; // "insufficient_wallet_balance" shows
    double newBalance = 0; // balance minus payable; negative under credit

    // `balance` none or unreadable gives no line and no decision; `creditAllowed` turns a short
    // balance into credit.
    static WalletBalanceRule of(const std::optional<QString> &balance, const QString &payable, bool creditAllowed);
    // "btn_continue", "using_wallet_credit" or "" for no confirm button.
    QString confirmKey() const;
};

// The common part of the three wallet dialogs of checkout without their widgets: the customer
// found, the block derived from it, the confirm with its credit question and the top-up route.
// Each variant searches in its own way; none posts a payment. The dialog closes with
// {"bal": the new balance, "cust": the customer} through finished().
class WalletDialogState : public QObject
{
    Q_OBJECT
public:
    // What the state asks of the screen; each completes with none when dismissed.
    struct Ports {
        std::function<QCoro::Task<std::optional<bool>>()> addCustomer; // the "empty_cust_list" question
        std::function<QCoro::Task<std::optional<CustomerPojo>>(QList<CustomerPojo>)> pickCustomer;
        // A route of the window, awaited to its result.
        std::function<QCoro::Task<QVariant>(QString name, QVariant argument)> push;
        std::function<QCoro::Task<std::optional<bool>>(QString title, QString message)> question;
        std::function<void()> dropFocus;
    };

    WalletDialogState(QString payable, Ports ports, QObject *parent = nullptr);

    QString searchText; // the field's text
    QString payable() const { return m_payable; }
    const std::optional<CustomerPojo> &customer() const { return m_customer; }

    // Derived anew from the customer at every rebuild.
    WalletBalanceRule rule() const;
    // The block's own note under the customer lines ("" for none).
    virtual QString note() const;
    virtual bool offersAddBalance() const;
    virtual bool offersBalanceCheck() const { return false; }

    virtual QCoro::Task<void> searchCust() = 0;
    // The confirm button: a debit closes at once, credit only after "yes".
    QCoro::Task<void> confirm();
    // The top-up route for the customer's card; the variant says what runs after it.
    QCoro::Task<void> addBalance();
    virtual QCoro::Task<void> checkBal() { co_return; }

    // The result map of a closing wallet dialog.
    static QVariantMap result(double bal, const CustomerPojo &customer);
    // The balance this terminal knows of a card whose balance the service gives as `figure`: less
    // the wallet payments stored here that the service does not have yet. `figure` as it is when
    // nothing waits or it is no number.
    static QString knownBalance(const QString &figure, const QString &cardId);
    // `figure` less the amounts given; as it is when none is given or it is no number.
    static QString lessSpent(const QString &figure, const QStringList &spent);

signals:
    void changed();
    // The state put a text into the search field.
    void searchTextReplaced(const QString &text);
    void finished(const QVariantMap &result);

protected:
    void setSearchText(const QString &text);
    void setCustomer(std::optional<CustomerPojo> c);
    // The customer's balance as its variant reads it; none: no balance line.
    virtual std::optional<QString> balanceText() const = 0;
    virtual bool creditAllowed() const = 0;
    // The customer has a service id and a card with an id (what the top-up and the check send).
    bool cardReachable() const;
    // A service search's list: none offers to add a card member and searches the phone that
    // screen returns with serviceSearch(); one is taken; one picked from several is cached. A map
    // with "success" says 101 or the failure.
    QCoro::Task<void> takeSearchReply(Json reply);
    virtual QCoro::Task<void> serviceSearch() = 0;
    // What runs once the top-up screen answered "added" (the phone of a map answer already in the field).
    virtual QCoro::Task<void> afterTopUp() = 0;

    Ports m_ports;

private:
    QString m_payable;
    std::optional<CustomerPojo> m_customer;
};
