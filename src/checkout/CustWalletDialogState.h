#pragma once

#include "checkout/WalletDialogState.h"
#include "orders/OfflineOrder.h"

// The customer wallet: the customer is searched on the service by phone or membership text; a
// short balance goes into wallet credit when both the outlet and the customer allow it.
class CustWalletDialogState : public WalletDialogState
{
    Q_OBJECT
public:
    CustWalletDialogState(QString payable, std::optional<CustomerPojo> handed, std::optional<OfflineOrder> tableOrder,
        Ports ports, QObject *parent = nullptr);

    QList<CustomerPojo> suggestions; // the cached customers, offered while typing
    QString walletCredit; // the outlet's "outlet_wallet_credit"

    // The three opening steps: the setting (then the handed customer's phone is searched), the
    // suggestions, and the table order's phone 10 ms later. A phone left empty is not searched.
    void start();
    // "empty_search" for an empty field, else none.
    static std::optional<QString> validate(const QString &text);

    QCoro::Task<void> searchCust() override;

protected:
    std::optional<QString> balanceText() const override;
    bool creditAllowed() const override;
    QCoro::Task<void> serviceSearch() override { return searchCust(); }
    QCoro::Task<void> afterTopUp() override { return searchCust(); }

private:
    QCoro::Task<void> searchTablePhone(QString phone);

    std::optional<CustomerPojo> m_handed;
    std::optional<OfflineOrder> m_tableOrder;
};
