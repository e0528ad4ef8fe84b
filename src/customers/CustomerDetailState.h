#pragma once

#include "core/Json.h"
#include "customers/LedgerPojo.h"
#include "orders/CustomerPojo.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

// One customer as the service holds it now: the wallet-credit switch, points, the first card's
// balance, the cards and the wallet ledger of a chosen range, with the ledger's PDF.
class CustomerDetailState : public QObject
{
    Q_OBJECT
public:
    // In the order of the pages of ReplyPages, then the screen's own.
    enum class Body { Loading, NoNetwork, Failed, Empty, Customer };

    struct Route {
        QString name;
        QVariant argument;
    };

    explicit CustomerDetailState(CustomerPojo given, QObject *parent = nullptr);

    // Reads the settings, sets the range to the current month and looks the customer up.
    void open();

    const CustomerPojo &given() const { return m_given; }
    const std::optional<CustomerPojo> &customer() const { return m_customer; }
    Body body() const;
    const QList<LedgerPojo> &ledger() const { return m_ledger; }
    bool ledgerNoNetwork() const;
    QDate startDate() const { return m_start; }
    QDate endDate() const { return m_end; }
    bool walletCredit() const { return m_walletCredit; }
    const QString &walletName() const { return m_walletName; }
    double pointsRate() const { return m_pointsRate; }

    bool walletsOn() const;
    bool hasCards() const;
    bool showPointsBox() const;
    bool showBalanceBox() const { return walletsOn() && hasCards(); }
    // The add and refund buttons act on the first card: only for a customer with one.
    bool showBalanceButtons() const;
    bool showNewCardButton() const;

    // The first card's balance with the currency; "" for a card without one.
    QString balanceText(const QString &currency) const;
    // Red unless the balance is a number above 0.
    bool balanceLow() const;

    // The last day a range may reach: today's day number one month ahead, carried into the
    // month after where that month is shorter.
    QDate lastPickDate() const;
    // A picked day only changes the range; the ledger waits for search().
    void setStartDate(QDate day);
    void setEndDate(QDate day);

    QCoro::Task<void> searchCust();
    QCoro::Task<void> getLedger();
    // The PDF of the range, saved in the downloads folder; its path goes to the clipboard.
    QCoro::Task<void> fetchLedgerPDF();
    // The switch's new position; it moves only when the service accepted it.
    QCoro::Task<void> setWalletCredit(bool on);

    // The routes out, with their arguments.
    Route addBalanceRoute() const;
    Route refundBalanceRoute() const;
    Route editLedgerRoute(const LedgerPojo &entry) const;
    Route newCardRoute() const;
    Route orderHistoryRoute() const;
    // What the wallet balance screen returned: "added" (or a map whose "result" is) looks the
    // customer up again.
    static bool changedBy(const QVariant &result);

    // Texts of one ledger row.
    static QString ledgerTime(const LedgerPojo &entry);
    static QString ledgerBalance(const LedgerPojo &entry, const QString &currency);
    static QString ledgerAmount(const LedgerPojo &entry, const QString &type, const QString &currency);
    static QString ledgerPayment(const LedgerPojo &entry);
    static QString ledgerOrder(const LedgerPojo &entry);

signals:
    void changed();

private:
    void keepCachedBalance(const CustomerPojo &c);
    QVariantMap walletArgs(const QString &tag) const;

    CustomerPojo m_given;
    std::optional<CustomerPojo> m_customer;
    std::optional<Json> m_lookupReply;
    bool m_lookupEmpty = false; // a list reply without a readable customer
    QList<LedgerPojo> m_ledger;
    std::optional<Json> m_ledgerReply;
    QDate m_start;
    QDate m_end;
    bool m_walletCredit = false;
    QString m_walletStatus;
    QString m_walletSettings;
    QString m_walletName;
    QString m_cardMembership;
    double m_pointsRate = 0;
};
