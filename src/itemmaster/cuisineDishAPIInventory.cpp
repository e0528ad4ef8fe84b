/*
 * Sends the stock requests of the inventory screens, with reads and writes on separate paths
 * because a failed write is not simply repeatable. Most reads go through inventoryRead() and show
 * nothing; the supplier and batch lists use inventoryGuarded(), which brings the spinner and
 * texts. Writes end in inventoryStockWrite(), which speaks up for a missing network and leaves
 * other failures to the calling screen. A method's name and its endpoint often differ, so check
 * the literal before reusing one.
 */
#include "itemmaster/cuisineDishAPI.h"

#include "core/ApiResponse.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

#include <QObject>

namespace {

// Parameters are taken by value so that the coroutine owns them across its suspension; references
// could dangle once the caller has returned. The other coroutines here follow the same rule.
QCoro::Task<Json> inventoryRead(QString endpoint, api_service::Form form)
{
    co_return co_await api_service::apiPostHeaderService(std::move(endpoint), std::move(form));
}

// For reads that need just the outlet form. Endpoints that want other fields build their form and
// call inventoryRead() directly.
QCoro::Task<Json> inventoryOutletRead(const char *endpoint)
{
    api_service::Form form = api_service::outletForm();
    co_return co_await inventoryRead(QString::fromLatin1(endpoint), std::move(form));
}

// The screen is only the caller's: the spinner and the texts are the window's (UiHook).
QCoro::Task<Json> inventoryGuarded(QString endpoint, ApiResponse::Body body, QObject *)
{
    co_return co_await ApiResponse::post(std::move(endpoint), std::move(body));
}

// A stock write: the spinner and the no-network text only. A failure after the write left may
// have been applied, so "try again" would invite a double booking; the screen says what is known.
QCoro::Task<Json> inventoryStockWrite(QString endpoint, ApiResponse::Body body)
{
    // The two flags are spinner on and messages off. With messages on, the general failure text
    // would appear for replies this function means to leave to the screen.
    const Json reply
        = co_await ApiResponse::post(std::move(endpoint), std::move(body), ApiResponse::Show {true, false});
    // The reply goes back in every case, so the caller still has to examine it; after a no-network
    // reply the user has already been told.
    if (api_service::isNoNetwork(reply))
        ApiResponse::showFailure(reply);
    co_return reply;
}

// The unnamed QObject is ignored: nothing here follows the screen's lifetime, and closing the
// screen doesn't stop the write. A caller that resumes after the await must make sure its screen
// still exists.
QCoro::Task<Json> inventoryWrite(const char *endpoint, Json body, QObject *)
{
    // ApiResponse::Body takes either JSON, as here, or a form, as in damage_item_receipe().
    ApiResponse::Body posted = std::move(body);
    co_return co_await inventoryStockWrite(QString::fromLatin1(endpoint), std::move(posted));
}

api_service::Form transferForm(const QString &to)
{
    // The direction matters: this outlet is the sender, the argument the receiver. A plain
    // function, so the form is complete before any coroutine starts and the reference is not kept.
    return {{QStringLiteral("transfer_from_outlet"), KeyConst::retriveString(SettingKey::RestId)},
        {QStringLiteral("transfer_to_outlet"), to}};
}

} // namespace

QCoro::Task<Json> cuisineDishAPI::getCatInventoryItem()
{
    return inventoryOutletRead("get_inventory_item_category_wise");
}

QCoro::Task<Json> cuisineDishAPI::getInventoryItem()
{
    return inventoryOutletRead("get_inventory_item");
}

QCoro::Task<Json> cuisineDishAPI::get_recipe_item()
{
    return inventoryOutletRead("get_recipe_item");
}

QCoro::Task<Json> cuisineDishAPI::getSuppliers(QObject *ctx)
{
    // The service knows the outlet from the brand-id header alone.
    ApiResponse::Body body = api_service::Form();
    co_return co_await inventoryGuarded(QStringLiteral("get_supplier_list"), std::move(body), ctx);
}

QCoro::Task<Json> cuisineDishAPI::getLocations()
{
    // The form is empty, so the body doesn't say which outlet asks.
    return inventoryRead(QStringLiteral("get_warehouse_outlet_list"), api_service::Form());
}

QCoro::Task<Json> cuisineDishAPI::add_stock(Json body, QObject *ctx)
{
    // inventoryWrite() adds no fields, so the outlet ids and everything else the endpoint needs
    // must already be in the body. The same holds for the other writes that take a JSON body.
    return inventoryWrite("add_stock", std::move(body), ctx);
}

QCoro::Task<Json> cuisineDishAPI::add_stock_supplier(Json body, QObject *ctx)
{
    // Goes to the purchase order endpoint, not to the one add_stock() uses, so the two are not
    // interchangeable.
    return inventoryWrite("add_item_purchase_order", std::move(body), ctx);
}

QCoro::Task<Json> cuisineDishAPI::purchase_recipe(Json body, QObject *ctx)
{
    return inventoryWrite("purchase_recipe_item", std::move(body), ctx);
}

QCoro::Task<Json> cuisineDishAPI::purchase_recipe_supplier(Json body, QObject *ctx)
{
    // The recipe counterpart of add_stock_supplier(), again with a purchase order endpoint of its
    // own.
    return inventoryWrite("add_recipe_purchase_order", std::move(body), ctx);
}

QCoro::Task<Json> cuisineDishAPI::damage_item(Json body, QObject *ctx)
{
    return inventoryWrite("damage_minus_stock", std::move(body), ctx);
}

QCoro::Task<Json> cuisineDishAPI::damage_recipe(Json body, QObject *ctx)
{
    return inventoryWrite("damage_minus_recipe_stock", std::move(body), ctx);
}

QCoro::Task<Json> cuisineDishAPI::reconcile_item(Json body, QObject *ctx)
{
    return inventoryWrite("reconcile_item_stock", std::move(body), ctx);
}

QCoro::Task<Json> cuisineDishAPI::reconcile_recipe(Json body, QObject *ctx)
{
    return inventoryWrite("reconcile_recipe_stock", std::move(body), ctx);
}

QCoro::Task<Json> cuisineDishAPI::getItems()
{
    // Despite the general method name, the endpoint lists items for recipe consumption, the
    // booking that damage_item_receipe() posts.
    return inventoryOutletRead("get_item_list_for_recipe_consumption");
}

QCoro::Task<Json> cuisineDishAPI::damage_item_receipe(QString consumption_date, QString item_id, QString qty,
    QString unit_id, QString stock_comment, QString modifier_id, QObject *)
{
    // Unlike the JSON writes, this one builds its body itself, outlet form included. Each field is
    // sent even when its text is empty.
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("consumption_date"), consumption_date});
    form.append({QStringLiteral("item_id"), item_id});
    form.append({QStringLiteral("qty"), qty});
    form.append({QStringLiteral("unit_id"), unit_id});
    form.append({QStringLiteral("stock_comment"), stock_comment});
    form.append({QStringLiteral("modifier_id"), modifier_id});
    ApiResponse::Body body = std::move(form);
    // A consumption changes stock, so it takes the write path although its body is a form.
    co_return co_await inventoryStockWrite(QStringLiteral("item_wise_recipe_consumption"), std::move(body));
}

QCoro::Task<Json> cuisineDishAPI::poList(QString startdate, QString enddate, QString status)
{
    api_service::Form form = api_service::outletForm();
    // Dates and status go out as given; their format and order are up to the caller.
    form.append({QStringLiteral("startdate"), startdate});
    form.append({QStringLiteral("enddate"), enddate});
    form.append({QStringLiteral("status"), status});
    co_return co_await inventoryRead(QStringLiteral("po_list"), std::move(form));
}

QCoro::Task<Json> cuisineDishAPI::poDetail(QString purchase_order_id)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("purchase_order_id"), purchase_order_id});
    co_return co_await inventoryRead(QStringLiteral("po_detail"), std::move(form));
}

QCoro::Task<Json> cuisineDishAPI::poDispatch(QString purchase_order_id)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("purchase_order_id"), purchase_order_id});
    // Goes down the read path in spite of its name, so neither a spinner nor a failure text
    // appears.
    co_return co_await inventoryRead(QStringLiteral("po_dispatch_data"), std::move(form));
}

QCoro::Task<Json> cuisineDishAPI::sendAcceptPO(Json body)
{
    ApiResponse::Body posted = std::move(body);
    // Accepting an order follows the stock write rule: spinner and no-network text here, and other
    // failures left for the screen to explain.
    co_return co_await inventoryStockWrite(QStringLiteral("accept_po_items"), std::move(posted));
}

QCoro::Task<Json> cuisineDishAPI::getOutletsItem()
{
    return inventoryOutletRead("get_outlet_for_item_stock_transfer");
}

QCoro::Task<Json> cuisineDishAPI::getOutletsRecipe()
{
    return inventoryOutletRead("get_outlet_for_recipe_stock_transfer");
}

QCoro::Task<Json> cuisineDishAPI::getStockItem(QString transfer_to_outlet)
{
    // Builds on transferForm(), not the outlet form, so the outlet goes out as
    // transfer_from_outlet.
    return inventoryRead(QStringLiteral("get_transfer_item"), transferForm(transfer_to_outlet));
}

QCoro::Task<Json> cuisineDishAPI::getStockRecipe(QString transfer_to_outlet)
{
    return inventoryRead(QStringLiteral("get_transfer_recipe_item"), transferForm(transfer_to_outlet));
}

QCoro::Task<Json> cuisineDishAPI::getBatches(QString item_id, QObject *ctx)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("item_id"), item_id});
    ApiResponse::Body body = std::move(form);
    // A read, so it can use the guarded path with its failure texts: asking again books nothing.
    co_return co_await inventoryGuarded(QStringLiteral("get_item_wise_batch_list"), std::move(body), ctx);
}

QCoro::Task<Json> cuisineDishAPI::transfer_item(Json body, QObject *ctx)
{
    // transferForm() is not applied to the booking itself, so the body must name both outlets if
    // the endpoint expects them.
    return inventoryWrite("transfer_item_stock", std::move(body), ctx);
}

QCoro::Task<Json> cuisineDishAPI::transfer_recipe(Json body, QObject *ctx)
{
    return inventoryWrite("transfer_recipe_stock", std::move(body), ctx);
}
