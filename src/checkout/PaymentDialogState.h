#pragma once

#include "catalog/DishPojo.h"
#include "checkout/OrderRecordBuilder.h"
#include "checkout/SettlementDialogs.h"
#include "checkout/SettlementOutcome.h"
#include "checkout/SettlementTotals.h"
#include "orderentry/CheckoutMap.h"
#include "orders/Order_DetailPojo.h"
#include "orders/TablePojo.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class ClockTimer;
class PlaceOrderProvider;

// The payment dialog of a take-away, delivery or counter cart without its widgets: what it was
// handed, what it reads from the settings when it starts, the payment modes it offers and the one
// chosen, the delivery choices, the restore of a delivery order being changed, the steps of the
// settlement from the footer buttons to the record builder, and the automatic settlement of quick
// mode. The totals are the base class's. Every step that waits opens a dialog through `dialogs`.
class PaymentDialogState : public SettlementTotals
{
    Q_OBJECT
public:
    static inline const QString SPLIT_MODE_ID = QStringLiteral("0");
    static inline const QString PICKUP_TIME_FORMAT = QStringLiteral("dd/MM/yyyy HH:mm");
    static constexpr int START_DELAY_MS = 10;

    // What the screen brings; each does nothing while unset.
    struct Later {
        // The record builder and its dispatch: the screen's SettlementDispatch::buildjson.
        std::function<QCoro::Task<SettlementOutcome>(SettlementInputs in)> buildjson;
    };

    // The settings naming the payment mode of each outside provider, in the order they are tried.
    struct OnlineProvider {
        QLatin1StringView settingKey;
        const char *provider;
        const char *kind;
    };
    static const std::array<OnlineProvider, 6> ONLINE_PROVIDERS;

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
    // Shows the spinners and messages of an electronic payment (may be null).
    QPointer<QObject> screen;

    // Part payment is not offered for the wallet, split and free-of-charge modes.
    bool offersPartPayment() const;

    // The footer buttons: Continue, Pay now (deliveries) and Part payment. Each step either stops
    // (the dialog stays open with every value) or ends in one call of the record builder.
    QCoro::Task<void> continueClick();
    QCoro::Task<void> payNowClick();
    QCoro::Task<void> btnPartialClick();

    QCoro::Task<void> deliveryClick();
    QCoro::Task<void> doneClick();
    QCoro::Task<void> checkUPI();
    QCoro::Task<void> paymentDone();
    QCoro::Task<void> openLoyaltyDialog(bool partial);
    QCoro::Task<void> openBingageLoyalty(bool partial);
    QCoro::Task<void> openCustomerDialog();
    QCoro::Task<void> partialClick(std::optional<CustomerPojo> c = std::nullopt,
        std::optional<QString> payAmt = std::nullopt, std::optional<Json> pointJSON = std::nullopt);
    // An electronic payment when the mode is an outside provider's, else the record builder.
    QCoro::Task<SettlementOutcome> checkPayment(CustomerPojo customer, QString comment,
        std::optional<Json> pointJSON = std::nullopt, std::optional<QList<SplitPojo>> splitArray = std::nullopt,
        std::optional<double> walletBal = std::nullopt);
    QCoro::Task<SettlementOutcome> allowOnlinePayment(QString provider, QString kind, SettlementInputs in);

    // The amount handed to the dialogs: `payable` in shortest decimal form (472 as "472.0").
    QString payableText() const;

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
    // The Bingage sale to bill once the order stands; each pass that may open the dialog starts
    // without one.
    std::optional<Json> bingageBill;

    SettlementText pickupTimeField;

    // The free dish chosen for each "free_items" offer, by offer id; kept while the offer is
    // tapped off, so choosing it again starts from that dish.
    QMap<QString, DishPojo> freeDishes;
    // The free dish of the chosen bill offer, if any.
    std::optional<DishPojo> freeDish() const;

signals:
    // The dialog closes without a result: quick mode could not settle, or the dispatch refused
    // a food-court order.
    void closeRequested();
    // The order is stored or posted: the dialog closes with "added".
    void settled();

private:
    void readSettings();
    void loadPaymentModes();
    void chooseOrderType();
    void restoreDeliveryOrder();
    void restoreDiscount(const QString &discountJson);
    QCoro::Task<void> automaticSettlement();
    // Bingage redemption is offered: the setting is on and a Bingage offer is stored.
    static bool bingageInUse();
    bool outsideLoyalty() const { return volmCust || reeloCust; }
    // The order is one that asks for its customer: free of charge, a delivery, the outlet's
    // take-customer switch or a package booking.
    bool asksForCustomer() const;
    bool advanceChosen() const;
    bool deliveryChosen() const;
    // Says which delivery choice is missing, if one is. The part payment asks for the time of an
    // advance order only where the outlet takes advance orders.
    bool deliveryChoicesGiven(bool timeOnlyWithAdvanceOrders) const;
    // The first part already paid of a part-paid delivery order being changed, if any.
    std::optional<QString> earlierPart() const;
    QString modeId() const;
    QString modeName() const;
    void clearEditedDeliveryOrder() const;
    QCoro::Task<SettlementOutcome> settle(SettlementInputs in);

    CheckoutMap m_map;
    std::function<void(const QString &)> m_kdsCallback;
    QPointer<PlaceOrderProvider> m_provider;
    std::unique_ptr<ClockTimer> m_startTimer;
    bool m_shown = true;
};
