#pragma once

#include "checkout/PaymentDialogState.h"
#include "checkout/SettlementPorts.h"
#include "core/AppConst.h"
#include "orderentry/OfferHelper.h"
#include "orders/OrderValues.h"

#include <QStringList>
#include <functional>
#include <memory>

// The settlement of a counter cart without its dialog: cart lines, a dialog state with the
// signed-in ids filled, and ports that record what the dispatch set off.
namespace SettlementFixtures {

// A new cart line of `qty` units at `price`, `priceWt` without tax, in category `cat`.
inline DishOrderPojo cartLine(const QString &dishId, const QString &qty, const QString &price, const QString &priceWt,
    const QString &cat = QStringLiteral("7"))
{
    DishOrderPojo l;
    l.dishid = dishId;
    l.dishname = QStringLiteral("Dish ") + dishId;
    l.qty = qty;
    l.price = price;
    l.priceperdish = price;
    l.price_without_tax = priceWt;
    l.priceper_without_tax = priceWt;
    l.cusineid = cat;
    l.prefid = QStringLiteral("0");
    return l;
}

inline PaymentMode mode(const QString &id, const QString &type, const QString &wallet = QStringLiteral("no"))
{
    PaymentMode m;
    m.id = id;
    m.type = type;
    m.charge_per = QStringLiteral("0");
    m.foodcout_wallet = wallet;
    return m;
}

// A take-away dialog state of `total`, paid in cash, without its start timer.
inline std::unique_ptr<PaymentDialogState> dialogState(CheckoutMap map = {}, double total = 100,
    std::function<void(const QString &)> kds = nullptr, PlaceOrderProvider *provider = nullptr)
{
    if (map.action.isEmpty())
        map.action = QStringLiteral("takeaway");
    if (map.orderNo.isEmpty())
        map.orderNo = QStringLiteral("ORD-1");
    if (map.token.isEmpty())
        map.token = QStringLiteral("12");
    auto s = std::make_unique<PaymentDialogState>(map, std::move(kds), provider);
    s->action = map.action;
    s->orderNo = map.orderNo;
    s->payable = total;
    s->grandTotal = total;
    s->subTotal = total;
    s->userId = QStringLiteral("3");
    s->userName = QStringLiteral("cashier");
    s->restaurantId = QStringLiteral("4");
    s->restUniqueId = QStringLiteral("R-4");
    s->orderType = QStringLiteral("Take Away");
    s->paymentStatus = QStringLiteral("paid");
    s->paymentMode = mode(QStringLiteral("1"), QStringLiteral("Cash"));
    return s;
}

inline void clearCart()
{
    AppConst::dishorederlist.clear();
    AppConst::selidlist.clear();
    OfferHelper::offerItemList.clear();
    OrderValues::isAppointment = false;
    OrderValues::isDeliveryOrder = false;
}

// Records each call as one text: "bill", "kot <categories>", "labels", "volm <phone>", "reelo", "bingage",
// "success <action> <count>", "stock"; the prints add " quiet" when they show no spinner.
class RecordingPorts : public SettlementPorts
{
public:
    QStringList calls;
    QList<SendOrderPojo> records;
    QList<Json> bingageBodies;
    // Runs at each call, before it is recorded.
    std::function<void(const QString &call)> onCall;
    // Off: the bill printer cannot be reached.
    bool billPrinterUp = true;
    // Off: a loyalty post cannot be kept (its order then is not stored either).
    bool keepsLoyalty = true;
    // Where each kept loyalty post's order was.
    QList<LoyaltyPosts::OrderRef> refs;

    QCoro::Task<bool> printBill(SendOrderPojo record, bool showProgress) override
    {
        note(QStringLiteral("bill") + quiet(showProgress), record);
        co_return billPrinterUp;
    }
    QCoro::Task<void> printKot(SendOrderPojo record, QString catIds, QList<DishOrderPojo>, bool showProgress) override
    {
        note(QStringLiteral("kot ") + catIds + quiet(showProgress), record);
        co_return;
    }
    QCoro::Task<void> printLabels(SendOrderPojo record, QList<DishOrderPojo>, bool showProgress) override
    {
        note(QStringLiteral("labels") + quiet(showProgress), record);
        co_return;
    }
    bool keepVolm(LoyaltyPosts::OrderRef ref, QString, QString phone, QString, QString, QString) override
    {
        refs << ref;
        note(QStringLiteral("volm ") + phone, {});
        return keepsLoyalty;
    }
    bool keepReelo(LoyaltyPosts::OrderRef ref, SendOrderPojo record, std::optional<QVariantMap>) override
    {
        refs << ref;
        note(QStringLiteral("reelo"), record);
        return keepsLoyalty;
    }
    bool keepBingage(LoyaltyPosts::OrderRef ref, QString, Json body) override
    {
        refs << ref;
        bingageBodies << body;
        note(QStringLiteral("bingage"), {});
        return keepsLoyalty;
    }
    QCoro::Task<void> showOrderSuccess(SendOrderPojo record, QString action, int printedBills) override
    {
        note(QStringLiteral("success %1 %2").arg(action).arg(printedBills), record);
        co_return;
    }
    void lowerStock(SendOrderPojo record) override { note(QStringLiteral("stock"), record); }

private:
    static QString quiet(bool showProgress) { return showProgress ? QString() : QStringLiteral(" quiet"); }
    void note(const QString &call, const SendOrderPojo &record)
    {
        if (onCall)
            onCall(call);
        calls << call;
        records << record;
    }
};

} // namespace SettlementFixtures
