// A settled counter cart of 50 lines, from the record builder to the committed outbox row, with
// the bill and kitchen tickets handed to jobs that only count them. Measured against the insert of
// the same outbox row alone (DBOrder::addOrder), the one write the settlement cannot do without.
#include "BareRatio.h"
#include "checkout/PaymentDialogState.h"
#include "checkout/SettlementDispatch.h"
#include "checkout/SettlementPorts.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/DBOrder.h"
#include "platform/LegacyPrefs.h"
#include "platform/Platform.h"

#include <QCoro/QCoroTask>
#include <QStandardPaths>

namespace {

// Settles the same cart over and over through SettlementDispatch::buildjson and compares that with
// adding the finished row directly. The dispatch gets its amounts from a PaymentDialogState filled
// by hand, its lines from the shared AppConst::dishorederlist, and its way out from CountingPorts,
// which prints nothing. One settlement runs before the timing, to prove that the setup works and
// to supply the row for the bare insert. These preferences are empty, which keeps the user's own
// out of the run.
class DispatchBenchPrefs : public LegacyPrefs
{
public:
    QStringList keys() const override { return {}; }
    QVariant value(const QString &) const override { return {}; }
    void remove(const QString &) override { }
};

// Counts what would have printed.
class CountingPorts : public SettlementPorts
{
public:
    int prints = 0;
    // The printing coroutines finish without suspending, so a print is counted by the time the
    // call returns.
    QCoro::Task<bool> printBill(SendOrderPojo, bool) override
    {
        ++prints;
        co_return true;
    }
    QCoro::Task<void> printKot(SendOrderPojo, QString, QList<DishOrderPojo>, bool) override
    {
        ++prints;
        co_return;
    }
    QCoro::Task<void> printLabels(SendOrderPojo, QList<DishOrderPojo>, bool) override
    {
        ++prints;
        co_return;
    }
    // The loyalty ports report success and do nothing, so no network time enters the figures.
    bool keepVolm(LoyaltyPosts::OrderRef, QString, QString, QString, QString, QString) override { return true; }
    bool keepReelo(LoyaltyPosts::OrderRef, SendOrderPojo, std::optional<QVariantMap>) override { return true; }
    bool keepBingage(LoyaltyPosts::OrderRef, QString, Json) override { return true; }
    QCoro::Task<void> showOrderSuccess(SendOrderPojo, QString, int) override { co_return; }
    void lowerStock(SendOrderPojo) override { }
};

// Two units at 120 with 5% VAT in the price and one modifier chosen twice.
QList<DishOrderPojo> benchCart(int lines)
{
    QList<DishOrderPojo> cart;
    for (int i = 0; i < lines; ++i) {
        DishOrderPojo l;
        l.dishid = QString::number(100 + i);
        l.dishname = QStringLiteral("Dish %1").arg(i);
        l.qty = QStringLiteral("2");
        l.price = QStringLiteral("120");
        // The amounts follow from the 5% inside the price: 120 / 1.05 = 114.29, and the option's
        // 20 / 1.05 = 19.05. The tax value covers both units: 240 - 240 / 1.05 = 11.43.
        l.priceperdish = QStringLiteral("120");
        l.price_without_tax = QStringLiteral("114.29");
        l.priceper_without_tax = QStringLiteral("114.29");
        l.cusineid = QString::number(1 + i % 5);
        l.prefid = QStringLiteral("11");
        TaxData vat;
        vat.id = QStringLiteral("1");
        vat.text = QStringLiteral("VAT");
        vat.value = QStringLiteral("5");
        vat.taxValue = QStringLiteral("11.43");
        l.taxlist = QList<TaxData> {vat};
        VarPojo option;
        option.id = QStringLiteral("11");
        option.name = QStringLiteral("Option");
        option.amount = QStringLiteral("20");
        option.amountWt = QStringLiteral("19.05");
        option.quantity = QStringLiteral("2");
        l.varPojoList = QList<VarPojo> {option};
        cart << l;
    }
    return cart;
}

bool fillDispatchSettings()
{
    return KeyConst::saveString(SettingKey::BrandId, QStringLiteral("7"));
}

void BM_SettledCartToOutbox(benchmark::State &state)
{
    CheckoutMap map;
    map.action = QStringLiteral("takeaway");
    map.orderNo = QStringLiteral("ORD-1");
    map.token = QStringLiteral("12");
    PaymentDialogState dialog(map, nullptr);
    dialog.action = map.action;
    dialog.orderNo = map.orderNo;
    // 50 lines of two units at 120 make 12000; the options' amounts are not in it.
    dialog.payable = dialog.grandTotal = dialog.subTotal = 12000;
    dialog.discountPercent = 10;
    dialog.autoPrint = true;
    dialog.businessType = QStringLiteral("1");
    dialog.orderType = QStringLiteral("Take Away");
    PaymentMode cash;
    cash.id = QStringLiteral("1");
    cash.type = QStringLiteral("Cash");
    dialog.paymentMode = cash;
    CountingPorts ports;
    SettlementDispatch dispatch(dialog, ports);
    dispatch.couponLine = std::optional<DishOrderPojo>();
    const QList<DishOrderPojo> cart = benchCart(50);
    // The dispatch is not handed the cart; it is placed in this shared list once and not filled
    // again between iterations.
    AppConst::dishorederlist = cart;

    // The row the settlement writes, for the bare insert.
    if (QCoro::waitFor(dispatch.buildjson({})) != SettlementDispatch::Outcome::Added) {
        state.SkipWithError("the settlement was not stored");
        return;
    }
    // The dereference relies on the Added outcome just checked, which means that a row is waiting.
    const LocalOrderPojo row = *DBOrder::getPending();
    BareRatio::againstBare(
        state, [&] { benchmark::DoNotOptimize(DBOrder::addOrder(row)); },
        [&] {
            // The ports live through all iterations and have counted the first settlement too, so
            // the check takes the difference. Exactly two prints are expected: one more or one
            // fewer fails the iteration, as does any outcome other than Added.
            const int before = ports.prints;
            return QCoro::waitFor(dispatch.buildjson({})) == SettlementDispatch::Outcome::Added
                && ports.prints == before + 2;
        });
}
BENCHMARK(BM_SettledCartToOutbox);

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    // Installed before the runner starts, so that the settings saved by fillDispatchSettings
    // already meet the empty preferences.
    Platform::setLegacyPrefs(std::make_unique<DispatchBenchPrefs>());
    return BareRatio::runOnOwnDatabase(argc, argv, fillDispatchSettings);
}
