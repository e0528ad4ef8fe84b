#include "app/AppWiring.h"

#include "catalog/DBCuisine.h"
#include "catalog/DBUnit.h"
#include "checkout/OrderSuccessDialogState.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "dinein/DineInScreenState.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "kitchen/KitchenHelper.h"
#include "lan/WaiterService.h"
#include "orderentry/DBQueue.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/DBTable.h"
#include "orders/DBWaiter.h"
#include "orders/UploadOrderService.h"
#include "orders/orderAPI.h"
#include "printsettings/DigitalReceiptHelper.h"

namespace {

// The success page's receipts through a digital-receipt sender made with the page; the phone is
// asked through the page's own dialog.
class SuccessPageReceipts final : public OrderSuccessReceipts
{
public:
    explicit SuccessPageReceipts(OrderSuccessDialogState &page)
        : m_page(page)
        , m_helper(&page.provider())
    {
        m_helper.hooks.askPhone = [&page](QString) -> QCoro::Task<std::optional<QString>> {
            if (!page.hooks.askPhone)
                co_return std::nullopt;
            co_return co_await page.hooks.askPhone();
        };
    }
    QCoro::Task<void> shareOnWA(SendOrderPojo &order, QString source) override
    {
        co_await m_helper.shareOnWA(order, &m_page, std::move(source));
    }
    void share(const SendOrderPojo &order) override { m_helper.share(order); }

private:
    OrderSuccessDialogState &m_page;
    DigitalReceiptHelper m_helper;
};

} // namespace

void AppWiring::install()
{
    KeyConst::SignOutHooks hooks;
    hooks.outletTables = [] {
        // Every table is emptied even when one fails, as the reset goes on with its other writes.
        bool ok = DBQueue::deleteAll();
        ok = DBUnit::deleteAll() && ok;
        ok = DBWaiter::deleteAll() && ok;
        return DBWaiter::deleteSalesman() && ok;
    };
    hooks.staffTables = [] { return DBQueue::deleteAll(); };
    hooks.emptyCart = [] { PlaceOrderState::newCartLists(); };
    KeyConst::setSignOutHooks(std::move(hooks));
    OutletHelper::setLogoFooterRequest([] { return orderAPI::get_rest_logo_footer(); });
    DBCuisine::setTableCount([] { return DBTable::getDataCounts(); });
    PlaceOrderState::followProvider();
    DigitalReceiptHelper::setCurrentUpload([]() -> UploadOrderService * {
        PlaceOrderState *page = PlaceOrderState::current();
        return page ? page->host().uploadService.data() : nullptr;
    });
    WaiterService::setDineInReload([] {
        if (QObject *screen = dineInGlobalKey.data())
            QMetaObject::invokeMethod(screen, "getData");
    });
    WaiterService::setKitchenStore(
        {.addToDb = [](WaiterService *server, const QString &json,
                        const QString &source) { return KitchenHelper(server).addToDb(json, source); },
            .updateDetailStatus
            = [](const QString &detailId,
                  const QString &status) { return DBMultiKitchenOrderDetail::updateDetailStatus(detailId, status); }});
    OrderSuccessDialogState::setReceiptsFactory(
        [](OrderSuccessDialogState &page) { return std::make_unique<SuccessPageReceipts>(page); });
}
