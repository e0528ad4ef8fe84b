#pragma once

#include "catalog/DiscountPojo.h"
#include "checkout/SettlementTotals.h"
#include "orderentry/CheckoutMap.h"
#include "orderentry/TaxInvoicePojo.h"
#include "orders/CustomerPojo.h"
#include "orders/OfflineOrder.h"
#include "orders/Order_DetailPojo.h"
#include "orders/SendOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class ClockTimer;
class OtherPrintReceipt;
class PlaceOrderProvider;

// What "Pay" hands back to order entry for the dine-in payment dialog.
struct BillResult {
    QString discountJson; // empty without a discount
    QString billAmtDis; // money text
    QString offerId;
    QString offerName;
    double disPer = 0;
    QString serviceCharge; // number text, empty without a charge
    std::optional<DiscountPojo> discountPojo;
    QList<TaxInvoicePojo> taxList;
    double grandTotal = 0;
    double subTotal = 0;
    double roundDiff = 0;
    std::optional<CustomerPojo> loyaltyCust;
    std::optional<QVariantMap> volm; // "phone", "redeem_point"
    std::optional<QVariantMap> reelo;
};
Q_DECLARE_METATYPE(BillResult)

// The bill of a running table order without its widgets: the stored discount, offer and service
// charge restored, the bill offers in reach, the totals by the settlement rules without packaging,
// mode charge or cash chips, and the print and pay steps that save the discount on the order.
class ShowOrderDialogState : public SettlementTotals
{
    Q_OBJECT
public:
    static constexpr int START_DELAY_MS = 50;
    static constexpr int PAY_NOW_DELAY_MS = 500;
    // The last chip of both kinds; a fixed text on this bill.
    static inline const QString CUSTOM_CHIP = QStringLiteral("CUSTOM");

    // What the bill asks of the screen around it.
    struct Hooks {
        // The PIN pad over the bill: true once a code matched the PIN setting `pinKey`.
        std::function<QCoro::Task<bool>(QString pinKey, QString padTitle, QString title)> askPin;
        // The VOLM redemption dialog with the payable text: its map ("phone", "redeem_point") or none.
        std::function<QCoro::Task<std::optional<QVariantMap>>(QString payable, const OfflineOrder &order)> openVolm;
        // One bill print; unset, the cash-printer job prints it.
        std::function<QCoro::Task<void>(SendOrderPojo order, bool dupRec)> printBill;
    };

    // `detail` is order entry's own table order and must outlive the state. `provider` (may be
    // null) gives the cached discount switch and currency; `context` (may be null) the screen the
    // requests and prints show their spinner and messages over. Neither is owned.
    ShowOrderDialogState(OfflineOrder &detail, CheckoutMap orderData, std::optional<Order_DetailPojo> onlineDetail,
        bool payNow, PlaceOrderProvider *provider = nullptr, QObject *context = nullptr, QObject *parent = nullptr);
    ~ShowOrderDialogState() override;

    // Starts the bill 50 ms later, and Pay 500 ms after that with pay-now.
    void initState();
    // Settings, the restore of the stored discount and service charge, then offers and totals.
    void getInfo();
    // Hides the base's: this bill lists offers only without item offers and Reelo, and chooses
    // the table order's stored offer again.
    void setDiscountChip();

    QCoro::Task<void> payBtnClick();
    QCoro::Task<void> printBtnClick();
    QCoro::Task<void> payClick(bool print);
    QCoro::Task<void> applyVolm();
    void removeVolm();

    QString discountJson() const;
    BillResult billResult() const;
    // What order entry keeps of a paid bill: its offers, discount and charge on the table order
    // (and on the service's copy), and the phone of a VOLM or Reelo customer.
    static void keepBillResult(OfflineOrder &detail, std::optional<Order_DetailPojo> &online, const BillResult &r);
    // The dialog is gone: nothing it started changes anything any more.
    void dispose();
    bool isShown() const { return m_shown; }

    const OfflineOrder &detail() const { return m_detail; }
    const std::optional<Order_DetailPojo> &onlineDetail() const { return m_onlineDetail; }
    QString currency() const;
    // The page's title: the table's name, or the sitting's label for table "0".
    QString title() const;

    Hooks hooks;

    QString offerName;
    int receiptCnt = 0;
    bool serviceChargeOn = false;
    QString serviceChargeLabel;
    bool volmOn = false;
    bool printUpdateDinein = true;
    bool editable = true;

signals:
    // Pay finished: the dialog closes with the result.
    void closeRequested(const BillResult &result);

private:
    void restoreDiscount();
    void restoreReelo();
    void restoreServiceCharge();
    void mergeBillOffer();
    // The order record of the bill as printed; none when the stored row cannot be read.
    std::optional<SendOrderPojo> billRecord();
    QCoro::Task<void> print(SendOrderPojo order, bool dupRec);

    OfflineOrder &m_detail;
    CheckoutMap m_map;
    std::optional<Order_DetailPojo> m_onlineDetail;
    bool m_payNow = false;
    QPointer<PlaceOrderProvider> m_provider;
    QPointer<QObject> m_context;
    std::unique_ptr<ClockTimer> m_startTimer;
    std::unique_ptr<ClockTimer> m_payNowTimer;
    std::unique_ptr<OtherPrintReceipt> m_printJob;
    bool m_shown = true;
    bool m_working = false;
};
