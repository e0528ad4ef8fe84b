#pragma once

#include "checkout/WalletDialogState.h"

// The canteen card: the local customer cache first and the service only when it has no row of
// that phone; the card's balance can be asked of the service, and wallet credit follows the
// outlet's setting alone.
class CanteenWalletDialogState : public WalletDialogState
{
    Q_OBJECT
public:
    // Reads "outlet_wallet_credit" at once.
    CanteenWalletDialogState(QString payable, Ports ports, QObject *parent = nullptr);

    QString walletCredit;

    // The local rows of exactly that phone; none: the service.
    QCoro::Task<void> searchCust() override;
    QCoro::Task<void> searchCustO();
    bool offersBalanceCheck() const override { return cardReachable(); }
    // Stores the service's balance in the local row and shows it by searching again.
    QCoro::Task<void> checkBal() override;

protected:
    std::optional<QString> balanceText() const override;
    bool creditAllowed() const override { return walletCredit == QLatin1String("enable"); }
    QCoro::Task<void> serviceSearch() override { return searchCustO(); }
    QCoro::Task<void> afterTopUp() override { return checkBal(); }

private:
    // The shown customer is the cached row, whose balance checkout lowers with each wallet
    // payment it stores; the service's figure does not count those until they are sent.
    bool m_fromCache = false;
};
