#pragma once

#include "orderentry/CheckoutDialogs.h"

#include <QPointer>
#include <QWidget>

class PlaceOrderProvider;

// The order screen's checkout dialogs: the salesman, tip, quick-mode confirmation, card check,
// own points, VOLM, Reelo, wallet and payment dialogs; the offer engine puts in and takes out the
// Reelo lines, and paid orders go to the kitchen-display store.
class CheckoutScreenDialogs final : public CheckoutDialogs
{
public:
    // `screen` hosts the dialogs; `provider` outlives this object.
    CheckoutScreenDialogs(QWidget *screen, const PlaceOrderProvider &provider);

    QCoro::Task<CheckoutAnswer> foodCourtWallet(QString grandTotal) override;
    QCoro::Task<CheckoutAnswer> canteenWallet(QString grandTotal) override;
    QCoro::Task<CheckoutAnswer> quickConfirmation(QString message) override;
    QCoro::Task<CheckoutAnswer> salesman() override;
    QCoro::Task<CheckoutAnswer> cardMembership() override;
    QCoro::Task<CheckoutAnswer> loyalty(
        bool isPackExist, std::optional<CustomerPojo> cardCust, QString grandTotal) override;
    QCoro::Task<CheckoutAnswer> volm(QString grandTotal, std::optional<CustomerPojo> cardCust) override;
    QCoro::Task<CheckoutAnswer> reelo(QString grandTotal, std::optional<CustomerPojo> cardCust) override;
    QCoro::Task<CheckoutAnswer> tip(double grandTotal, double subTotal) override;
    QCoro::Task<CheckoutAnswer> paymentDialog(CheckoutMap map, KdsCallback kds) override;
    void addReeloOfferItems(const QVariantMap &reelo) override;
    QCoro::Task<void> revertReeloItems() override;
    void kdsAddToDb(QString orderJson, QString source, QPointer<WaiterService> server) override;

private:
    QPointer<QWidget> m_screen;
    const PlaceOrderProvider &m_provider;
};
