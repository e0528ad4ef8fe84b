#pragma once

#include "catalog/DiscountPojo.h"
#include "catalog/DishOrderPojo.h"
#include "catalog/PaymentMode.h"
#include "catalog/RoundHelper.h"
#include "checkout/OrderRecordBuilder.h"
#include "checkout/SettlementDialogs.h"
#include "checkout/SettlementText.h"
#include "checkout/ShowOrderDialogState.h"
#include "core/Json.h"
#include "lineedit/WeightHelper.h"
#include "orders/LoyaltyPosts.h"
#include "orders/OfflineOrder.h"
#include "orders/Order_DetailPojo.h"
#include "orders/SendOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class PlaceOrderProvider;

// What order entry hands the dine-in payment dialog: the bill's result and its own keys.
struct DineInPaymentMap {
    BillResult bill;
    std::optional<QVariantMap> tip; // "tip_amount" as text
    QString orderNo;
    QString token;
    double originalGrand = 0; // order entry's grand total before the bill
    std::optional<Order_DetailPojo> onlinedetail; // a table order kept on the service
    // The table order's stored lines the bill was drawn from (DBOfflineOrderDetail::billedLines);
    // unset for a table order kept on the service.
    std::optional<QStringList> billedLines;
};

// The dine-in payment dialog without its widgets: the modes offered, the mode charge, rounding and
// change on the bill's finished total, and the finish of the table order, in the local tables or
// on the service. A finish works on copies of what it changes and keeps them only once it stood,
// so a refused one can be run again and writes the same values.
class DineInPaymentDialogState : public QObject
{
    Q_OBJECT
public:
    static inline const QString SPLIT_MODE_ID = QStringLiteral("0");
    static inline const QString SPLIT_ITEMS_MODE_ID = QStringLiteral("-5");
    static inline const QString WALLET_MODE_ID = QStringLiteral("-6");
    static inline const QString PART_PAY_MODE_ID = QStringLiteral("-2");
    static inline const QString ADDED = QStringLiteral("added");
    static inline const QString KIND_DINEIN = QStringLiteral("dinein");
    static inline const QString RESET_ORDER = QStringLiteral("resetOrder");
    // The table order's lines changed since the bill was drawn (a handheld added one): nothing was
    // settled, and order entry draws the bill again from the store.
    static inline const QString RELOADED = QStringLiteral("reloaded");

    // What the finish sets off outside this state. The page (DineInPaymentDialog) sets the success
    // page over itself; the refresh is the live order screen's from the start.
    struct Hooks {
        // The order-success page over the payment dialog, awaited until it closes; the finish
        // record only for a table order kept on the terminal. Unset, the order is only logged.
        std::function<QCoro::Task<void>(
            SendOrderPojo order, QString kind, int receiptCnt, std::optional<OfflineOrder> finishRecord)>
            showOrderSuccess;
        // The local order server sends the changed tables to its handhelds and kitchen displays.
        std::function<void()> notifyOrderRefresh = &DineInPaymentDialogState::refreshOrderScreen;
    };
    // The live order screen's refresh of the local order server (TableOrderSend::notifyOrderRefresh).
    static void refreshOrderScreen();

    // `detail` is order entry's own table order and must outlive the state. `provider` (may be
    // null) gives the cached discount switch; `context` (may be null) the screen the requests show
    // their spinner and messages over. Neither is owned.
    DineInPaymentDialogState(OfflineOrder &detail, DineInPaymentMap map,
        std::function<void(const QString &)> kdsCallback, PlaceOrderProvider *provider = nullptr,
        QObject *context = nullptr, QObject *parent = nullptr);
    ~DineInPaymentDialogState() override;

    // Takes the map's values and runs getInfo at once.
    void initState();
    // Settings, payment modes, discount, service charge, tip, the tendered listener, then reCalculate.
    void getInfo();
    // The mode charge and rounding on the bill's total, taken afresh from the map each time.
    void reCalculate();
    void setAmountChip();
    // The screen's mode choice: the totals follow it.
    void choosePaymentMode(const PaymentMode &mode);
    void dispose();
    bool isShown() const { return m_shown; }

    // The two finishes; true when the order was finished and the dialog asked to close with "added".
    QCoro::Task<bool> finishOrder(SettlementInputs in);
    QCoro::Task<bool> finishOnlineOrder(SettlementInputs in);

    // The settlement: continue (after the screen's own checks), then the steps it runs through.
    // Each awaits its dialog; a dialog closed without a usable answer ends the pass and leaves
    // every value as it was entered.
    QCoro::Task<void> continueClick();
    QCoro::Task<void> doneClick();
    QCoro::Task<void> checkUPI();
    QCoro::Task<void> paymentDone();
    QCoro::Task<void> btnPartialClick();
    QCoro::Task<void> partialClick(std::optional<CustomerPojo> c = std::nullopt,
        std::optional<QString> payAmt = std::nullopt, std::optional<Json> pointJSON = std::nullopt);
    QCoro::Task<void> openLoyaltyDialog();
    // With the points offer on: what the bill's "loyalty_points_wise" offer redeems of the points
    // customer, and the balance it leaves; none without that offer or customer.
    std::optional<Json> offerPoints();
    QCoro::Task<void> openBingageLoyalty(bool part);
    QCoro::Task<void> openCustomerDialog();
    QCoro::Task<void> checkPayment(SettlementInputs in);
    QCoro::Task<void> allowOnlinePayment(QString provider, QString kind, SettlementInputs in);

    bool isCashMode() const { return paymentMode && paymentMode->isCash(); }
    const DineInPaymentMap &settlementMap() const { return m_map; }
    const OfflineOrder &detail() const { return m_detail; }

    Hooks hooks;
    SettlementDialogs dialogs;

    double payable = 0;
    double modeCharge = 0;
    double roundDiff = 0;
    double subTotal = 0;
    double billDiscount = 0;
    double serviceCharge = 0;
    double tipAmount = 0;
    double changeDue = 0;
    double amountPoint = 0;
    QString orderNo;
    QString outletType;
    QString restId;
    QString restUniqId;
    QString paymentWiseCharges = QStringLiteral("disable");
    bool serviceChargeOn = false;
    QString serviceChargeLabel;
    bool askCustomer = false;
    bool roundOn = false;
    QString walletName;
    QList<PaymentMode> paymentModes;
    std::optional<PaymentMode> paymentMode;
    // Part payment is not offered for a mode that settles the whole bill its own way.
    bool offersPartPayment() const;
    std::optional<DiscountPojo> discountPojo;
    std::optional<DiscountPojo> bingageOffer; // its discountAmt holds the redeemed amount
    // The Bingage sale to bill once the table order is finished.
    std::optional<Json> bingageBill;
    std::optional<QList<Json>> partPayments; // "payment_mode", "payment_mode_text", "amount", "paid_at"
    QString balLoyalty;
    QList<TaxInvoicePojo> taxList;
    QStringList amountChips;
    SettlementText tendered;
    QVariantMap tip;
    std::optional<Order_DetailPojo> onlinedetail;
    std::optional<CustomerPojo> loyaltyCust;
    std::optional<QVariantMap> reelo;
    std::optional<QVariantMap> volm;

    WeightHelper weightHelper;
    RoundHelper roundHelper;

signals:
    void changed();
    // The order was finished: the dialog closes with the result.
    void closeRequested(const QString &result);

private:
    struct Attempt;
    // The figures of one finish, made on copies of the state and the cart.
    Attempt prepare(const SettlementInputs &in, bool online) const;
    // The bill's tax lines without their ids, values as money texts.
    QList<Tax> billTaxes() const;
    OfflineOrder finishRecord(const SettlementInputs &in, const Attempt &a) const;
    SendOrderPojo onlineRecord(const SettlementInputs &in, const Attempt &a) const;
    // The discount and line writes of an attempt, on the caller's transaction.
    bool writeDiscountAndLines(const Attempt &a) const;
    // The table order's stored lines are those the bill was drawn from; else the dialog is asked
    // to close with RELOADED, and false.
    bool billStillHolds();
    // The order's table and those merged into it are free again, on the caller's transaction.
    bool releaseTable() const;
    void keep(const Attempt &a);
    void changeCal();
    // The Bingage setting is on and a Bingage offer is stored.
    static bool bingageInUse();
    // The customer of a VOLM or Reelo member: only the member's phone.
    CustomerPojo memberCustomer() const;
    QCoro::Task<void> finish(SettlementInputs in);
    void sendToKds(SendOrderPojo order) const;
    void writeReeloLines() const;
    // Bills the held Bingage sale once; left running.
    // The Bingage sale kept with the order (true when there is none); inside the finish's transaction.
    bool keepBingage(const LoyaltyPosts::OrderRef &ref) const;
    void keepBingageOnService();
    QCoro::Task<bool> succeed(SendOrderPojo order, std::optional<OfflineOrder> record);
    // The split bill's last part finished this order: what any finish tells, then the success page.
    QCoro::Task<void> finishSplit();
    QCoro::Task<bool> finishFoodCourt(OfflineOrder record, Attempt a);

    OfflineOrder &m_detail;
    DineInPaymentMap m_map;
    std::function<void(const QString &)> m_kdsCallback;
    QPointer<PlaceOrderProvider> m_provider;
    QPointer<QObject> m_context;
    bool m_shown = true;
    bool m_finishing = false;
    // The food-court service took the order: a retry only closes it here.
    bool m_foodCourtTaken = false;
};
