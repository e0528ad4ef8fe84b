#pragma once

#include "catalog/DishPojo.h"
#include "checkout/CheckoutMap.h"
#include "checkout/SettlementDialogs.h"
#include "checkout/SettlementTotals.h"
#include "dinein/TablePojo.h"
#include "orders/Order_DetailPojo.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class ClockTimer;
class PlaceOrderProvider;

// The payment dialog of a take-away, delivery or counter cart without its widgets: what it was
// handed, what it reads from the settings when it starts, the payment modes it offers and the one
// chosen, the delivery choices, the restore of a delivery order being changed, and the automatic
// settlement of quick mode. The totals are the base class's.
class PaymentDialogState : public SettlementTotals
{
    Q_OBJECT
public:
    static inline const QString SPLIT_MODE_ID = QStringLiteral("0");
    static inline const QString PICKUP_TIME_FORMAT = QStringLiteral("dd/MM/yyyy HH:mm");
    static constexpr int START_DELAY_MS = 10;

    // Steps of the settlement that later parts bring; each does nothing while unset.
    struct Later {
        // Settles with the customer, the order comment and the wallet balance when known.
        std::function<void(const CustomerPojo &customer, const QString &comment, std::optional<double> walletBal)>
            checkPayment;
    };

    // `provider` (may be null) gives the order screen's quick mode and currency; not owned.
    PaymentDialogState(CheckoutMap map, std::function<void(const QString &)> kdsCallback,
        PlaceOrderProvider *provider = nullptr, QObject *parent = nullptr);
    ~PaymentDialogState() override;

    const CheckoutMap &checkoutMap() const { return m_map; }
    const std::function<void(const QString &)> &kdsCallback() const { return m_kdsCallback; }

    // Takes the map's values and starts getInfo 10 ms later.
    void initState();
    // Settings, payment modes, order types, tip, delivery defaults and restore, then the first
    // computation of the totals and the automatic settlement.
    void getInfo();
    // The dialog is gone: nothing it started changes anything any more.
    void dispose();
    bool isShown() const { return m_shown; }

    bool quickMode() const;
    QString currency() const;

    Later later;
    SettlementDialogs dialogs;

    // The footer buttons: Continue, Pay now (deliveries) and Part payment.
    QCoro::Task<void> continueClick();
    QCoro::Task<void> payNowClick();
    QCoro::Task<void> btnPartialClick();

    // From the map.
    QString action;
    QString offerName;
    bool setItemOffer = false;
    bool isPackExist = false;
    bool deliveryUpdate = false;
    bool quickOrderPrint = true;
    std::optional<CustomerPojo> cardMembership;
    std::optional<Waiter> salesman;
    QVariantMap tip;
    double tipAmount = 0;

    // Settings.
    double amountPoint = 0;
    double printMinAmt = 0;
    bool serviceChargeOn = false;
    bool takeCustomer = false;
    bool allowDisplayToken = false;
    bool autoPrint = false;
    bool quickOrderTable = false;
    bool salesmanSelection = false;
    bool canteen = false;
    bool printOrderType = false;
    bool allowOtherPaymentMode = false;
    QString userId;
    QString userName;
    QString restaurantId;
    QString restUniqueId;
    QString outletType;
    QString businessType;
    QString walletName;
    QString walletStatus;
    QString walletSettings;
    QString advanceOrder = QStringLiteral("false");
    QString serviceChargeLabel;

    // Choices.
    QList<PaymentMode> paymentModes;
    QStringList orderTypes;
    QString paymentStatus; // "paid" or "unpaid"
    QStringList deliveryOrderTypes;
    QString deliveryOrderType;
    QStringList deliveryTypes;
    QString deliveryType;
    QDateTime pickupTime;
    std::optional<Order_DetailPojo> deliveryOrder;
    std::optional<QList<QVariantMap>> partPayments;
    QString balLoyalty;
    std::optional<TablePojo> assignedTable;

    SettlementText pickupTimeField;

    // The free dish chosen for each "free_items" offer, by offer id; kept while the offer is
    // tapped off, so choosing it again starts from that dish.
    QMap<QString, DishPojo> freeDishes;
    // The free dish of the chosen bill offer, if any.
    std::optional<DishPojo> freeDish() const;

signals:
    // Quick mode found no payment mode to settle with: the dialog closes without a result.
    void closeRequested();
    // The settlement is over: the dialog closes with that result ("added", ...).
    void closeWithResult(const QString &result);

private:
    void readSettings();
    void loadPaymentModes();
    void chooseOrderType();
    void restoreDeliveryOrder();
    void restoreDiscount(const QString &discountJson);
    void automaticSettlement();

    CheckoutMap m_map;
    std::function<void(const QString &)> m_kdsCallback;
    QPointer<PlaceOrderProvider> m_provider;
    std::unique_ptr<ClockTimer> m_startTimer;
    bool m_shown = true;
};
