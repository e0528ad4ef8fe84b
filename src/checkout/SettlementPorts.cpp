/*
 * Passes each effect of a settled order on to the code that carries it out. Prints and the success
 * page are coroutines that finish only when the work they await does, while loyalty posts and
 * stock are plain calls. The bill job is one object kept for the life of the ports; kitchen and
 * label jobs are made anew for each print. The success page is shared by all instances through a
 * static member.
 */
#include "checkout/SettlementPorts.h"

#include "core/AppConst.h"
#include "core/PrintFormat.h"
#include "inventory/Invhelper.h"
#include "printing/KitchenPrintReceipt.h"
#include "printing/LabelPrintReceipt.h"
#include "printing/OtherPrintReceipt.h"

CounterSettlementPorts::CounterSettlementPorts(QObject *screen, const PlaceOrderProvider &provider)
    : m_screen(screen)
    , m_provider(provider)
    , m_billPrint(std::make_unique<OtherPrintReceipt>(screen, provider, PrintFormat::p_placeorder))
{ }

CounterSettlementPorts::~CounterSettlementPorts() = default;

QCoro::Task<bool> CounterSettlementPorts::printBill(SendOrderPojo record, bool showProgress)
{
    OtherPrintReceipt::PrintRequest request {.orderJson = std::move(record), .showProgress = showProgress};
    co_return co_await m_billPrint->createOtherReceiptData(std::move(request));
}

QCoro::Task<void> CounterSettlementPorts::printKot(
    SendOrderPojo record, QString catIds, QList<DishOrderPojo> lines, bool showProgress)
{
    // The job lives in the coroutine's frame, so it lasts until the awaited print has ended.
    KitchenPrintReceipt job(m_screen);
    KitchenPrintReceipt::KotRequest request {
        .isItemWise = true, .items = KotLine::listOf(lines), .showProgress = showProgress};
    co_await job.createKitchenReceipt(std::move(record), std::move(catIds), std::move(request));
}

QCoro::Task<void> CounterSettlementPorts::printLabels(
    SendOrderPojo record, QList<DishOrderPojo> lines, bool showProgress)
{
    QList<LabelLine> labels;
    for (const DishOrderPojo &line : std::as_const(lines))
        labels << LabelLine::fromCart(line);
    LabelPrintReceipt job(m_screen);
    co_await job.createLabelReceipt(std::move(record), std::move(labels), showProgress);
}

bool CounterSettlementPorts::keepVolm(LoyaltyPosts::OrderRef ref, QString orderNo, QString phone, QString billAmount,
    QString payableAmount, QString redeemPoints)
{
    // The five texts go on in a different order from this method's own, and as all are QString a
    // swapped pair would still compile.
    return LoyaltyPosts::keepVolm(phone, billAmount, payableAmount, redeemPoints, orderNo, ref);
}

bool CounterSettlementPorts::keepReelo(
    LoyaltyPosts::OrderRef ref, SendOrderPojo record, std::optional<QVariantMap> reeloCust)
{
    return LoyaltyPosts::keepReeloAward(record, reeloCust, ref);
}

bool CounterSettlementPorts::keepBingage(LoyaltyPosts::OrderRef ref, QString orderNo, Json body)
{
    return LoyaltyPosts::keepBingage(std::move(body), orderNo, ref);
}

void CounterSettlementPorts::setSuccessPage(SuccessPage page)
{
    // Replaces the page for every instance; an empty function brings back the logging in
    // showOrderSuccess().
    s_successPage = std::move(page);
}

QCoro::Task<void> CounterSettlementPorts::showOrderSuccess(SendOrderPojo record, QString action, int printedBills)
{
    if (!s_successPage) {
        // Without a page nothing is awaited, so the caller goes on at once.
        AppConst::printLogString(QStringLiteral("order saved: %1 (%2), bills printed %3")
                                     .arg(record.orderNo.value_or(QString()), action)
                                     .arg(printedBills));
        co_return;
    }
    // A copy: the page may be replaced while this one is open.
    const SuccessPage page = s_successPage;
    // The screen is null here if the payment dialog has been destroyed by now.
    co_await page(m_screen.data(), std::move(record), std::move(action), printedBills, m_provider);
}

void CounterSettlementPorts::lowerStock(SendOrderPojo record)
{
    Invhelper().addOrder(record);
}
