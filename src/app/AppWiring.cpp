#include "app/AppWiring.h"

#include "catalog/DBCuisine.h"
#include "catalog/DBUnit.h"
#include "catalog/DishOrderPojo.h"
#include "checkout/OrderSuccessDialogState.h"
#include "checkout/TableOrderFinish.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "dinein/DineInScreenState.h"
#include "dinein/WaiterHelper.h"
#include "inventory/Invhelper.h"
#include "itemmaster/MemberListState.h"
#include "itemmaster/cuisineDishAPI.h"
#include "kitchen/DBMultiKitchenOrder.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "kitchen/KDSPlaceOrderState.h"
#include "kitchen/KitchenHelper.h"
#include "kitchen/KitchenParts.h"
#include "lan/WaiterService.h"
#include "online/DeliveryOrderHelper.h"
#include "orderentry/DBQueue.h"
#include "orderentry/DineInOpener.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/DBTable.h"
#include "orders/DBWaiter.h"
#include "orders/UploadOrderService.h"
#include "orders/orderAPI.h"
#include "printing/KitchenPrintReceipt.h"
#include "printing/OtherPrintReceipt.h"
#include "printsettings/DigitalReceiptHelper.h"
#include "signin/HomeDrawerModel.h"
#include "signin/waiterAPI.h"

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

// A server-held order's bill and kitchen tickets print as the order detail prints them; a completed
// one lowers the terminal's stock.
DeliveryOrderPorts deliveryOrderPorts()
{
    DeliveryOrderPorts ports;
    ports.printBill
        = [](QObject *context, const PlaceOrderProvider &provider, SendOrderPojo order) -> QCoro::Task<void> {
        OtherPrintReceipt::PrintRequest request;
        request.orderJson = std::move(order);
        // The platform or the rider takes the money: the counter's drawer stays shut.
        request.drawerPulse = false;
        co_await OtherPrintReceipt::printOnce(context, provider, PrintFormat::p_deliverydetail, std::move(request));
    };
    ports.printKitchen = [](QObject *context, SendOrderPojo order, QString categoryIds) -> QCoro::Task<void> {
        const auto job = std::make_unique<KitchenPrintReceipt>(context);
        co_await job->createKitchenReceipt(std::move(order), std::move(categoryIds));
    };
    ports.lowerStock = [](const SendOrderPojo &order) { Invhelper().addOrder(order); };
    return ports;
}

} // namespace

void AppWiring::install()
{
    KeyConst::SignOutHooks hooks;
    hooks.outletTables = [] {
        // Every table is emptied even when one fails, as the reset goes on with its other writes.
        bool ok = DBQueue::deleteAll();
        ok = DBUnit::deleteAll() && ok;
        ok = DBWaiter::deleteAll() && ok;
        ok = DBMultiKitchenOrder::deleteAll() && ok; // the kitchen displays' orders are the outlet's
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
    WaiterService::setKitchenDisplayReload([] {
        if (KDSPlaceOrderState *screen = kdsGlobalKey.data())
            screen->bindData();
    });
    WaiterService::KitchenStore kitchen;
    kitchen.write = qOverload<const Json &, const QString &>(&KitchenHelper::write);
    kitchen.moveTable = &KitchenHelper::moveTable;
    kitchen.mergeOrders = &KitchenHelper::mergeOrders;
    kitchen.updateDetailStatus = &DBMultiKitchenOrderDetail::updateDetailStatus;
    kitchen.list = &DBMultiKitchenOrder::listRead;
    kitchen.setLineStatus = &DBMultiKitchenOrderDetail::updateItemStatus;
    kitchen.serveLine = &DBMultiKitchenOrderDetail::serverItem;
    kitchen.setLinesStatus = &DBMultiKitchenOrder::updateOrderItemStatus;
    kitchen.serveLines = &DBMultiKitchenOrder::serverItemList;
    kitchen.serveOrder = &DBMultiKitchenOrder::serverItem;
    kitchen.serveAll = &DBMultiKitchenOrder::serverAllItem;
    WaiterService::setKitchenStore(std::move(kitchen));
    WaiterService::setOpenCart({.dineInOrderId = []() -> std::optional<QString> {
                                    const PlaceOrderState *page = PlaceOrderState::current();
                                    if (!page || page->action != PlaceOrderState::DINEIN || !page->detail)
                                        return std::nullopt;
                                    return page->detail->id.value_or(QString());
                                },
        .setStatus =
            [](const QString &status, bool allMode, const QString &detailIds) {
                if (PlaceOrderState *page = PlaceOrderState::current())
                    TableOrderFinish::tblItemStatus(*page, status, allMode, detailIds);
            },
        .reload =
            [] {
                if (PlaceOrderState *page = PlaceOrderState::current())
                    DineInOpener::reloadStoredLines(*page);
            }});
    OrderSuccessDialogState::setReceiptsFactory(
        [](OrderSuccessDialogState &page) { return std::make_unique<SuccessPageReceipts>(page); });
    DeliveryOrderHelper::setPorts(deliveryOrderPorts());
    MemberListState::setUsersRequest(&waiterAPI::getUsers);
    KitchenParts &kitchenParts = KitchenParts::current();
    kitchenParts.fetchCategories = [] { return cuisineDishAPI::getCuisines(); };
    kitchenParts.checkKitchenUser = [](AppScope &scope, std::function<void()> logoutLocal) {
        return WaiterHelper::checkKitchenUser(scope, std::move(logoutLocal));
    };
    kitchenParts.logout = [](AppScope &scope) { return WaiterHelper::logout(scope); };
    HomeDrawerModel::setReorderCart([](const QList<DishOrderPojo> &items, const QList<int> &ids) {
        // The order screen's own clear: the table screen must not open over the lines coming in.
        PlaceOrderState *page = PlaceOrderState::current();
        if (page)
            page->clearData({.loadingOrder = true});
        else
            PlaceOrderState::newCartLists();
        AppConst::dishorederlist.append(items);
        AppConst::selidlist.append(ids);
        if (page)
            page->cal();
    });
}
