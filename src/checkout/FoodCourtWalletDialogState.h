#pragma once

#include "checkout/WalletDialogState.h"

// The food court's wallet: the customer is looked up on the food court's list by phone and pays
// only from a balance that covers the bill; no credit, no top-up, no balance check.
class FoodCourtWalletDialogState : public WalletDialogState
{
    Q_OBJECT
public:
    FoodCourtWalletDialogState(QString payable, Ports ports, QObject *parent = nullptr);

    QCoro::Task<void> searchCust() override;
    QString note() const override { return {}; }
    bool offersAddBalance() const override { return false; }

protected:
    // The customer's own "wallet_balance"; missing or empty: no balance.
    std::optional<QString> balanceText() const override;
    bool creditAllowed() const override { return false; }
    QCoro::Task<void> serviceSearch() override { return searchCust(); }
    QCoro::Task<void> afterTopUp() override { co_return; }
};
