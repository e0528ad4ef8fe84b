#pragma once

#include "catalog/DishOrderPojo.h"
#include "core/Json.h"
#include "orders/LoyaltyPosts.h"
#include "orders/SendOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class OtherPrintReceipt;
class PlaceOrderProvider;

// What a settled order sets off outside the order store: the prints, the loyalty posts, the
// order-success dialog and the stock it lowers. The prints and the dialog are awaited; the
// loyalty posts are kept with the order (inside the transaction that stores it) and sent by the
// upload once the order is on the service.
class SettlementPorts
{
public:
    virtual ~SettlementPorts() = default;

    // True once the printer took the bill.
    virtual QCoro::Task<bool> printBill(SendOrderPojo record, bool showProgress) = 0;
    // `catIds` is the comma list of the lines' categories; the tickets are item-wise.
    virtual QCoro::Task<void> printKot(
        SendOrderPojo record, QString catIds, QList<DishOrderPojo> lines, bool showProgress)
        = 0;
    virtual QCoro::Task<void> printLabels(SendOrderPojo record, QList<DishOrderPojo> lines, bool showProgress) = 0;

    // Each false when the post was not kept. `ref`: where the order is kept until it is sent.
    virtual bool keepVolm(LoyaltyPosts::OrderRef ref, QString orderNo, QString phone, QString billAmount,
        QString payableAmount, QString redeemPoints)
        = 0;
    virtual bool keepReelo(LoyaltyPosts::OrderRef ref, SendOrderPojo record, std::optional<QVariantMap> reeloCust) = 0;
    // The Bingage sale the loyalty dialog left to bill once the order stands.
    virtual bool keepBingage(LoyaltyPosts::OrderRef ref, QString orderNo, Json body) = 0;

    // Ends when the cashier closes the dialog; the dialog lowers the stock of a non-delivery order.
    virtual QCoro::Task<void> showOrderSuccess(SendOrderPojo record, QString action, int printedBills) = 0;
    // The stock of an order that shows no success dialog.
    virtual void lowerStock(SendOrderPojo record) = 0;
};

// The counter's own: the cash printer's bill job, a kitchen-ticket and a label job per print, the
// loyalty posts kept in the local store, the order-success page the application installs and the
// terminal's stock.
class CounterSettlementPorts : public SettlementPorts
{
public:
    using SuccessPage = std::function<QCoro::Task<void>(
        QObject *screen, SendOrderPojo record, QString action, int printedBills, const PlaceOrderProvider &provider)>;
    // The page is a widget: the application sets it at start-up; without one the order is only logged.
    static void setSuccessPage(SuccessPage page);

    // `screen` is the payment dialog (may be gone before a print); `provider` outlives the ports.
    CounterSettlementPorts(QObject *screen, const PlaceOrderProvider &provider);
    ~CounterSettlementPorts() override;

    QCoro::Task<bool> printBill(SendOrderPojo record, bool showProgress) override;
    QCoro::Task<void> printKot(
        SendOrderPojo record, QString catIds, QList<DishOrderPojo> lines, bool showProgress) override;
    QCoro::Task<void> printLabels(SendOrderPojo record, QList<DishOrderPojo> lines, bool showProgress) override;
    bool keepVolm(LoyaltyPosts::OrderRef ref, QString orderNo, QString phone, QString billAmount,
        QString payableAmount, QString redeemPoints) override;
    bool keepReelo(LoyaltyPosts::OrderRef ref, SendOrderPojo record, std::optional<QVariantMap> reeloCust) override;
    bool keepBingage(LoyaltyPosts::OrderRef ref, QString orderNo, Json body) override;
    QCoro::Task<void> showOrderSuccess(SendOrderPojo record, QString action, int printedBills) override;
    void lowerStock(SendOrderPojo record) override;

    OtherPrintReceipt &billPrint() { return *m_billPrint; }

private:
    static inline SuccessPage s_successPage;
    QPointer<QObject> m_screen;
    const PlaceOrderProvider &m_provider;
    std::unique_ptr<OtherPrintReceipt> m_billPrint;
};
