#include "CustomerFormFixture.h"
#include "DeliveryDetailFixtures.h"
#include "FakeClock.h"
#include "KitchenFixtures.h"
#include "LayoutAudit.h"
#include "OnlineMenuFixtures.h"
#include "POFixtures.h"
#include "PayDialogFixtures.h"
#include "RouteWindow.h"
#include "SlipFixtures.h"
#include "SplitFixtures.h"
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "catalog/DBItemComment.h"
#include "catalog/DBPaymentType.h"
#include "catalog/DishOrderPojo.h"
#include "catalog/PaymentModeDialog.h"
#include "catalog/RestaurantPojo.h"
#include "checkout/CardMembershipDialog.h"
#include "checkout/ChangePTDialog.h"
#include "checkout/CheckoutParts.h"
#include "checkout/ChoosePineLabDialog.h"
#include "checkout/DeliveryPaymentDialog.h"
#include "checkout/FreeItemDialog.h"
#include "checkout/OnlineTransDialog.h"
#include "checkout/OrderSuccessDialog.h"
#include "checkout/PartialDialog.h"
#include "checkout/PaymentDialog.h"
#include "checkout/SalesmanDialog.h"
#include "checkout/ShowOrderDialog.h"
#include "checkout/SplitDialog.h"
#include "checkout/TipDialog.h"
#include "checkout/UPIQRDialog.h"
#include "checkout/WalletDialog.h"
#include "checkout/WalletDialogState.h"
#include "checkout/dinein/DineInPaymentDialog.h"
#include "checkout/loyalty/BingageLoyaltyDialog.h"
#include "checkout/loyalty/CustLoyaltyDialog.h"
#include "checkout/loyalty/VOLMDialog.h"
#include "checkout/reelo/ReeloDialog.h"
#include "checkout/splitbill/SplitItemDialog.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "customers/AddCustAlert.h"
#include "customers/AddCustomerDialog.h"
#include "customers/AddressListDialog.h"
#include "customers/CustomerDetailDialog.h"
#include "customers/CustomerDialog.h"
#include "customers/CustomerListDialog.h"
#include "customers/DBCustomer.h"
#include "customers/EditCustomerDialog.h"
#include "customers/SearchCustDialog.h"
#include "customers/SyncCustomerDialog.h"
#include "dayclose/CashFlowCategoryDialog.h"
#include "dayclose/CashierSummaryDialog.h"
#include "dayclose/DenominationDialog.h"
#include "dayclose/ExpenseDialog.h"
#include "dinein/CashierSelection.h"
#include "dinein/ChangeTblDialog.h"
#include "dinein/ItemStatusDialog.h"
#include "dinein/MergeTblDialog.h"
#include "dinein/NewItemDialog.h"
#include "dinein/OnlineOrderDetailDialog.h"
#include "dinein/SittingDialog.h"
#include "dinein/SplitTblDialog.h"
#include "dinein/StartDineInDialog.h"
#include "dinein/WaiterLoginDialog.h"
#include "home/ClearCart.h"
#include "home/ExitAppAlert.h"
#include "home/HomeScreen.h"
#include "inventory/AddInvDialog.h"
#include "inventory/ChoosePOSend.h"
#include "inventory/IRConsumptionDialog.h"
#include "inventory/LowStockDialog.h"
#include "inventory/POListScreen.h"
#include "inventory/ReceipeDialog.h"
#include "inventory/ShowStockDialog.h"
#include "inventory/StockDialog.h"
#include "inventory/TSConfirmationDialog.h"
#include "inventory/TransferStockDialog.h"
#include "itemmaster/CategoryScreen.h"
#include "itemmaster/CuisineDialog.h"
#include "itemmaster/CustomListDialog.h"
#include "itemmaster/IECategoryScreen.h"
#include "itemmaster/ItemScreen.h"
#include "itemmaster/MemberScreen.h"
#include "itemmaster/PaymentTypeScreen.h"
#include "itemmaster/SectionScreen.h"
#include "itemmaster/TableFormScreen.h"
#include "itemmaster/TableListDialog.h"
#include "itemmaster/TaxScreen.h"
#include "itemmaster/UnitDialog.h"
#include "itemmaster/VarScreen.h"
#include "itemmaster/VariationDialog.h"
#include "kitchen/CategoryDialog.h"
#include "lineedit/DishDetail.h"
#include "lineedit/ItemCmtDialog.h"
#include "lineedit/NoteDialog.h"
#include "lineedit/UpdateDish.h"
#include "lineedit/WeightDialog.h"
#include "online/CancelDeliveryOrderDialog.h"
#include "online/DeliveryDetailScreen.h"
#include "online/DeliveryTimeDialog.h"
#include "online/DispatchDialog.h"
#include "online/PreparationTimeDialog.h"
#include "online/RiderDialog.h"
#include "orderentry/CouponUI.h"
#include "orderentry/LastQuickModeUI.h"
#include "orderentry/OfferItemDialog.h"
#include "orderentry/OrderActionUI.h"
#include "orderentry/PlaceOrder.h"
#include "orderentry/QuickConfirmationAlert.h"
#include "orderentry/SearchDish.h"
#include "orders/CustomerPojo.h"
#include "orders/DBOrder.h"
#include "orders/OrderValues.h"
#include "orders/Waiter.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "printing/KOPojo.h"
#include "printsettings/AmountSlotDialog.h"
#include "printsettings/CategoryDialog.h"
#include "printsettings/ChoosePMDialog.h"
#include "printsettings/ColorStyleUI.h"
#include "printsettings/CustomizePrintDialog.h"
#include "printsettings/IPAddressDialog.h"
#include "printsettings/MenuUIDialog.h"
#include "printsettings/ReportingEmail.h"
#include "printsettings/ResetDTDialog.h"
#include "printsettings/ServiceChargeUI.h"
#include "reports/SendEmailDialog.h"
#include "signin/ContactUsDialog.h"
#include "signin/DashboardGrid.h"
#include "signin/DashboardPage.h"
#include "signin/MerchantAppDialog.h"
#include "signin/OpeningBalanceDialog.h"
#include "signin/OutletForgotPwd.h"
#include "signin/OutletLogin.h"
#include "signin/OutletLoginDialog.h"
#include "signin/PinLoginDialog.h"
#include "signup/SignUpSuccess.h"
#include "ui/controls/VelkoNewUI.h"
#include "ui/dialogs/ChooseListDialog.h"
#include "ui/dialogs/DurationDialog.h"
#include "ui/dialogs/EmailDialog.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/dialogs/PriceDialog.h"
#include "ui/host/Navigator.h"
#include "ui/host/ThemeApplier.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleFactory>
#include <functional>

using Reply = FakeBackOffice::Reply;

namespace {

using LayoutAudit::atRest;
using LayoutAudit::kLanguages;
using LayoutAudit::kSizes;
using LayoutAudit::problems;
using LayoutAudit::World;

void signInStaff()
{
    KeyConst::saveString("waiterid", "11");
    KeyConst::saveString("username", "Asha Verma");
    KeyConst::saveString("menu_ui", "vertical");
}

// A cart of long and short lines, one with options and a saving.
void fillOrderScreen(PlaceOrderState &state)
{
    const std::pair<const char *, const char *> lines[] = {{"Masala Chai with Extra Long Name Cardamom", "20"},
        {"Tea", "10"}, {"Veg Grilled Sandwich", "120"}, {"Cold Coffee", "90"}};
    for (const auto &[name, price] : lines) {
        DishOrderPojo line;
        line.dishid = u"1"_qs;
        line.dishname = QString::fromUtf8(name);
        line.price = QString::fromLatin1(price);
        line.qty = u"2"_qs;
        AppConst::dishorederlist.append(line);
    }
    AppConst::dishorederlist[0].prenm = u"Less sugar, Extra hot"_qs;
    AppConst::dishorederlist[0].tot_disc = u"5"_qs;
    state.cal();
}

// A pizza with every part the dish page shows: open name and price, members, sizes and toppings.
DishPojo pizzaWithEverything()
{
    DishPojo d;
    d.dishid = u"7"_qs;
    d.dishname = u"Farmhouse Pizza with Extra Long Name"_qs;
    d.price = u"280"_qs;
    d.priceWithoutTax = u"266.67"_qs;
    d.taxAmt = u"13.33"_qs;
    d.preflag = u"true"_qs;
    d.comboFlag = u"true"_qs;
    d.allowOpenPrice = u"true"_qs;
    d.allowOpenDishName = u"true"_qs;
    ComboItem member;
    member.itemName = u"Garlic Bread"_qs;
    member.qty = u"1"_qs;
    d.comboItem = {member};
    const std::pair<const char *, const char *> groups[] = {{"1", "Size"}, {"2", "Toppings"}};
    for (const auto &[id, name] : groups) {
        ModifierCat g;
        g.catId = QString::fromLatin1(id);
        g.catName = QString::fromLatin1(name);
        g.modifierSelection = id == QLatin1String("1") ? 1 : 3;
        d.modifierCat.append(g);
    }
    const char *options[][4] = {{"11", "1", "Regular", "280"}, {"12", "1", "Medium", "380"},
        {"13", "1", "Large", "480"}, {"21", "2", "Extra Cheese", "40"}, {"22", "2", "Jalapenos", "25"},
        {"23", "2", "Olives", "30"}, {"24", "2", "Mushrooms", "35"}, {"25", "2", "Sun-dried Tomatoes", "45"}};
    for (const auto &o : options) {
        Pre p;
        p.preid = QString::fromLatin1(o[0]);
        p.pretype = QString::fromLatin1(o[1]);
        p.prenm = QString::fromLatin1(o[2]);
        p.preprice = QString::fromLatin1(o[3]);
        p.type = o[1] == QLatin1String("1") ? u"Single"_qs : u"Multi"_qs;
        d.pre.append(p);
    }
    return d;
}

// The pizza in the catalog and in the cart, with comments and item discounts on, as the line
// editor opens on it.
UpdateDish *pizzaLineEditor(World &w)
{
    const DishPojo d = pizzaWithEverything();
    Json j = d.toJson();
    j["pre"] = JsonText::array(d.pre);
    j["allow_open_dish_name"] = "true";
    DBDishes::addDishes(Json::array({j}));
    ItemCmtPojo c;
    c.id = u"1"_qs;
    c.comment = u"Less spicy"_qs;
    DBItemComment::addCMT(c);
    KeyConst::saveVal("item_discount", true);
    DishOrderPojo line = DishOrderPojo::setData(d);
    line.prefid = u"12,21"_qs;
    line.cmt_ids = u"1"_qs;
    line.dish_comment = u"Cut in eight,Less spicy"_qs;
    line.discper = u"12.5"_qs;
    line.tot_disc = u"35.00"_qs;
    AppConst::dishorederlist = {line};
    return new UpdateDish(line, 0, false, w.scope.placeOrderProvider(), &w.window);
}

// What a route is opened with: the staff list gets cashiers with a long name among them.
// Customers with cards, wallets on, and a ledger with credits, debits and an order.
// The service-held floor: three running tables, one with guests' items waiting, and long names.
void cloudTableWorld(World &w)
{
    KeyConst::saveString(SettingKey::BusinessType, BusinessType::TableService);
    KeyConst::saveVal(SettingKey::DineinView, true);
    w.scope.placeOrderProvider().getConfig();
    TableOrderFixtures::storePayType(u"1"_qs, u"Cash"_qs);
    TableOrderFixtures::addTable(u"1"_qs);
    Json cards = Json::array();
    for (int i = 1; i <= 3; ++i)
        cards.push_back({{"order_id", 9600 + i}, {"order_no", "CL-960" + std::to_string(i)}, {"token", "1"},
            {"table_id", i}, {"table_name", "Garden terrace " + std::to_string(i)}, {"pin", "4711"}, {"total_dish", 4},
            {"amount", "12500.0"}, {"username", "Neha Joshi"}, {"start_time", "2026-12-16 09:00:00"},
            {"no_of_people", "12"}, {"user_id", 61}, {"pendingCount", i == 1 ? 3 : 0}});
    w.bo.setReply("get_active_tables", Reply::json(cards));
}

// A running table order of three lines with long names, in the cart as order entry leaves it;
// the order's id.
QString splitBillWorld()
{
    const QString id = TableOrderFixtures::open();
    const char *names[] = {"Paneer butter masala with garlic naan", "Masala chai", "Gulab jamun with ice cream"};
    for (const char *name : names) {
        const QString line = TableOrderFixtures::addLine(id);
        CatalogSql::execute(
            u"UPDATE tblofflineorderdetailInfo SET dnm = ? WHERE id = ?"_qs, {QString::fromLatin1(name), line});
    }
    DBOfflineOrderDetail::getOrderDetail(id);
    return id;
}

void customerWorld(World &w)
{
    for (const auto &[key, value] :
        {std::pair {"wallet_status", "enable"}, {"wallet_settings", "enable"}, {"wallet_name", "Tavikorn Pay"},
            {"cust_card_membership", "true"}, {"amount_point", "1"}, {"currency", "Rs"}})
        KeyConst::saveString(QString::fromLatin1(key), QString::fromLatin1(value));
    KeyConst::saveVal("canteen", true);
    w.scope.placeOrderProvider().getBrandConfig();
    const Json card = {{"id", 500}, {"customer_id", 101}, {"outlet_id", 4}, {"card_number", "TVK-100000000001"},
        {"current_balance", "1250.75"}};
    Json customers = Json::array();
    for (int i = 0; i < 12; ++i)
        customers.push_back({{"id", 101 + i}, {"name", i == 1 ? "Anantharaman Venkatasubramanian Iyer" : "Aarav Shah"},
            {"phone_no", "98200000" + std::to_string(10 + i)}, {"due_amt", "250.00"}, {"points", "1200"},
            {"card_data", i % 2 ? Json::array() : Json::array({card})}});
    w.bo.setReply("customer_list", Reply::json(customers));
    w.bo.setReply("search_customer_by_number_membership", Reply::json(Json::array({customers[0]})));
    Json ledger = Json::array();
    for (int i = 0; i < 4; ++i)
        ledger.push_back({{"id", 900 + i}, {"amount", "1500.00"}, {"transaction_type", i % 2 ? "debit" : "credit"},
            {"new_balance", "12500.50"}, {"transaction_date_time", "2026-12-0" + std::to_string(i + 1) + " 10:15:00"},
            {"order_no", i % 2 ? "T-100" + std::to_string(i) : ""}, {"payment_mode_text", "UPI"}});
    w.bo.setReply("get_ledger_by_customer", Reply::json(ledger));
}

// The payment types a top-up offers as chips, one with a long name.
// Kitchen orders of the three ages, with long names, a customer and a comment-free line of each
// status the board offers a button for.
// The report screens' figures: a day's sales, its summary and a long list of items.
void reportWorld(World &w)
{
    w.bo.setReply("restaurant_statistics", FakeBackOffice::Reply::json(SlipFixtures::sales()));
    w.bo.setReply("summary_report", FakeBackOffice::Reply::json(SlipFixtures::salesSummary()));
    Json items = Json::array();
    for (int i = 0; i < 30; ++i)
        items.push_back({{"dish_name", "Paneer tikka with mint chutney " + std::to_string(i)}, {"quantity", "12"},
            {"total_amount", "2640"}});
    w.bo.setReply("dish_statistics", FakeBackOffice::Reply::json(items));
    w.bo.setReply("category_statistics", FakeBackOffice::Reply::json(SlipFixtures::categoriesAndItems()["cat"]));
    w.bo.setReply("day_wise_report", FakeBackOffice::Reply::json(SlipFixtures::sales()));
    Json dishes = Json::array();
    for (int i = 0; i < 30; ++i)
        dishes.push_back(
            {{"dish_name", "Paneer butter masala with garlic naan " + std::to_string(i)}, {"count", "12"}});
    w.bo.setReply("view_more_dishes", FakeBackOffice::Reply::json(dishes));
    Json days = Json::array();
    for (int i = 0; i < 12; ++i)
        days.push_back({{"id", 40 + i}, {"opening_bal", "12500.50"}, {"op_time", "2026-12-15 09:00:00"},
            {"op_user_name", "Anantharaman Venkatasubramanian Iyer"}, {"closing_bal", i == 0 ? "" : "18250.75"},
            {"cl_time", "2026-12-15 23:10:00"}, {"cl_user_name", "Meera Shah"}});
    w.bo.setReply("balance_report", FakeBackOffice::Reply::json(days));
    w.bo.setReply("get_cash_flow_category",
        FakeBackOffice::Reply::json(Json::array({{{"id", 1}, {"category_name", "Milk, vegetables and groceries"}}})));
    Json cash = Json::array();
    for (int i = 0; i < 12; ++i)
        cash.push_back({{"id", i + 1}, {"date_time", "2026-12-15 09:10:00"}, {"cash_amount", "125000.75"},
            {"type", i % 2 ? "dr" : "cr"}, {"payment_mode", i % 3 ? "Cash" : ""},
            {"category_name", i % 4 ? "Milk, vegetables and groceries" : ""},
            {"description", i % 2 ? "Paid to the dairy for the week of the fifteenth" : ""}});
    w.bo.setReply("cash_in_out_statistics",
        FakeBackOffice::Reply::json({{"cash_flow_data", cash}, {"total_cr_amt", "0"}, {"total_dr_amt", "0"}}));
    Json sold = Json::array();
    for (int i = 0; i < 30; ++i)
        sold.push_back(
            {{"order_no", std::to_string(100200 + i)}, {"dish_name", "Paneer butter masala with garlic naan"},
                {"pay_mode", "Cash"}, {"quantity", "12"}, {"price", "2640"}, {"prodct_no", "PBM-0042"}});
    w.bo.setReply("item_wise_sales_report", FakeBackOffice::Reply::json(sold));
    Json bought = Json::array();
    for (int i = 0; i < 20; ++i)
        bought.push_back(
            {{"stock_item_name", "Basmati rice premium long grain " + std::to_string(i)}, {"prodct_no", "P101"},
                {"purchase_order_no", "PO-2041"}, {"created_at", "2026-12-15 10:12:00"}, {"purchase_stock", "125.5"},
                {"purchase_stock_unit", "kg"}, {"per_unit_price", "480.25"}, {"purchase_total_price", "60271.38"}});
    for (const char *endpoint : {"item_purchase_report", "recipe_item_purchase_report"})
        w.bo.setReply(endpoint, FakeBackOffice::Reply::json(bought));
}

// The stock reports with long names: items by category, raw materials, batches and both totals.
void stockReportWorld(World &w)
{
    Json items = Json::array();
    for (int i = 0; i < 12; ++i)
        items.push_back({{"dish_name", "Paneer tikka with mint chutney and onion rings " + std::to_string(i)},
            {"in_stock", i % 2 ? Json(2.5) : Json("12.000")}});
    w.bo.setReply("current_stock_report_new",
        FakeBackOffice::Reply::json(Json::array({{{"cuisine_name", "Starters and small plates"}, {"dish_data", items}},
            {{"cuisine_name", "Soups"}, {"dish_data", Json::array()}}})));
    Json materials = Json::array();
    for (int i = 0; i < 20; ++i)
        materials.push_back({{"dish_name", "Refined sunflower cooking oil " + std::to_string(i)},
            {"in_stock", "12.000"}, {"unit_name", i % 2 ? "kg" : "pc"}});
    w.bo.setReply("current_recipe_stock_report", FakeBackOffice::Reply::json(materials));
    w.bo.setReply("get_cuisine_by_restaurant",
        FakeBackOffice::Reply::json(Json::array({{{"cuisine_id", "1"}, {"cuisine_name", "Starters"}}})));
    Json batches = Json::array();
    for (int i = 0; i < 16; ++i)
        batches.push_back({{"item_name", "Fresh cream from the village dairy cooperative " + std::to_string(i)},
            {"expiring_in_days", "12"}, {"added_stock", "1000"}, {"remaining_stock", "250.5"}, {"unit", "kg"},
            {"mfg_date", "2026-12-10"}, {"exp_date", "2026-12-27"}});
    w.bo.setReply("expiry_date_wise_stock_report", FakeBackOffice::Reply::json(batches));
    w.bo.setReply("get_inventory_valuation",
        FakeBackOffice::Reply::json({{"total_stock_value", "1250000.75"}, {"total_stock_costing_value", "984300.5"}}));
}

void kitchenBoardWorld()
{
    KitchenFixtures::storeBoardOrder({.token = "1024",
        .orderTime = "2026-12-15 09:58:00",
        .custName = "Ravindranath Krishnamurthy",
        .statuses = {"0", "1", "4"},
        .dishes = {"Paneer butter masala with butter naan", "Filter coffee", "Gulab jamun"}});
    KitchenFixtures::storeBoardOrder({.orderId = "102",
        .token = "27",
        .tableId = "0",
        .tableName = "Garden terrace sitting",
        .orderTime = "2026-12-15 09:45:00",
        .statuses = {"0"}});
    KitchenFixtures::storeBoardOrder({.orderId = "103",
        .token = "19",
        .tableId = "",
        .tableName = "",
        .orderTime = "2026-12-15 09:00:00",
        .orderType = "customer_app",
        .statuses = {"1", "2"}});
}

// The service's kitchen orders: long names, a weighed line, modifiers, a customer, a comment.
void cloudKitchenWorld(World &w)
{
    const Json lines = Json::array({{{"orderdetailid", "11"}, {"dishname", "Paneer butter masala with butter naan"},
                                        {"quantity", "2"}, {"preflag", "true"},
                                        {"preferences_json", Json::array({{{"name", "Extra cheese"}, {"quantity", "2"}}})},
                                        {"comment", "Less spicy, no onion"}},
        {{"orderdetailid", "12"}, {"dishname", "Basmati rice"}, {"quantity", "1"}, {"weight", "0.5"},
            {"unit_name", "KG"}}});
    const Json orders = Json::array({{{"order_id", "1"}, {"token", "1024"}, {"order_time", "2026-12-15 09:58:00"},
                                         {"username", "Asha"}, {"cust_name", "Ravindranath Krishnamurthy"},
                                         {"table_name", "Garden terrace sitting"}, {"order_details", lines}},
        {{"order_id", "2"}, {"token", "27"}, {"order_time", "2026-12-15 09:00:00"}, {"order_type", "delivery"},
            {"order_details", lines}}});
    w.bo.setReply("get_not_served_orders", FakeBackOffice::Reply::json(orders));
    w.bo.setReply("order_history", FakeBackOffice::Reply::json(orders));
}

void walletWorld()
{
    const char *names[] = {"Cash", "Card", "UPI", "Corporate voucher for the canteen", "Food court wallet", "Credit"};
    int id = 1;
    for (const char *name : names) {
        PaymentMode m;
        m.id = QString::number(id++);
        m.type = QString::fromLatin1(name);
        QVERIFY(DBPaymentType::addType(m) > 0);
    }
}

// A closed day with long pay-mode names, for a staff member (the item print shows).
void balanceSummaryWorld(World &w)
{
    KeyConst::saveString(SettingKey::WaiterId, u"21"_qs);
    w.bo.setReply("get_summary_by_end_day_id",
        FakeBackOffice::Reply::json(
            Json::parse(R"({"opening_balance":"500","closing_balance":"3300",)"
                        R"("op_time":"2026-03-05 09:00:00","current_time":"2026-03-05 21:30:00",)"
                        R"("total_sales":"6005.50","cash_in":"200","cash_out":"450",)"
                        R"("pay_mode_sales":[{"type":"Cash","sales":"4255.50"},)"
                        R"({"type":"Card and other electronic payments","sales":"1750"}]})")));
    w.bo.setReply("get_end_day_item_summary_report",
        FakeBackOffice::Reply::json(
            {{"item_data", Json::array({{{"dish_name", "Tea"}, {"quantity", "2"}, {"total_amount", "40"}}})},
                {"total", "40"}}));
}

// Today's orders of two modes with a long dish name.
void deviceSummaryWorld()
{
    KeyConst::saveString(SettingKey::RestId, u"4"_qs);
    KeyConst::saveString(SettingKey::RestUniqId, u"R4"_qs);
    const QString today = Platform::clock().now().toLocalTime().toString(u"yyyy-MM-dd 09:30:00"_qs);
    for (const char *mode : {"1", "2"}) {
        const Json order = {{"grand_total", "1250.50"}, {"pay_mode", mode},
            {"pay_mode_text", std::string(mode) == "1" ? "Cash" : "Card and other electronic payments"},
            {"rest_unique_id", "R4"}, {"restaurant_id", "4"},
            {"order", Json::array({{{"dishid", "7"}, {"price", "1250.50"}, {"quantity", "5"}}})}};
        QVERIFY(CatalogSql::insert(DBOrder::TABLE,
                    {{"orderdata", JsonText::fromStd(order.dump())}, {"issend", "yes"}, {"ordertime", today},
                        {"user_id", "21"}})
            > 0);
    }
    QVERIFY(
        CatalogSql::insert(DBDishes::TABLE, {{"dishid", "7"}, {"dishnmae", "Paneer Butter Masala with Garlic Naan"}})
        > 0);
}

// A cash out: payment types with a long name among them, and categories.
void cashFlowWorld(World &w)
{
    walletWorld();
    w.bo.setReply("get_cash_flow_category",
        FakeBackOffice::Reply::json(Json::array({{{"id", 1}, {"category_name", "Milk, bread and groceries"}}})));
}

// Purchase orders with a long supplier item among the lines: one dispatched, waiting for the
// outlet, and one pending.
void poWorld(World &w)
{
    Json lines = POFixtures::dispatchLines();
    lines[0]["item_name"] = "Basmati rice, extra long grain, aged two years";
    POFixtures::serve(w.bo, Json::array({POFixtures::pending(), POFixtures::dispatchedOrder()}), lines);
}

// The stock entry screens: a category and a raw material with long names, and suppliers.
void stockEntryWorld(World &w)
{
    w.bo.setReply("get_inventory_item_category_wise",
        FakeBackOffice::Reply::json(Json::array({{{"cuisine_name", "Dairy, eggs and cold storage"},
            {"inventory_item_data",
                Json::array({{{"stock_item_id", "101"}, {"stock_item_name", "Ghee from the village dairy cooperative"},
                    {"barcode_no", "8901"}, {"sold_by", "weight"}, {"purchased_unit_id", "1"},
                    {"purchased_unit_name", "KILOGRAM"}, {"actual_stock", "12.5"}}})}}})));
    w.bo.setReply("get_recipe_item",
        FakeBackOffice::Reply::json(
            Json::array({{{"recipe_item_id", 1}, {"recipe_item_name", "Stone-ground whole wheat flour"},
                {"purchased_unit_id", 1}, {"purchased_unit_name", "KILOGRAM"}, {"used_unit_id", 2},
                {"used_unit_name", "GRAM"}, {"actual_stock", "4.5"}, {"price", "25"}}})));
    w.bo.setReply("get_supplier_list",
        FakeBackOffice::Reply::json(
            Json::array({{{"supplier_id", 11}, {"supplier_name", "Fresh Farms and Orchards Cooperative"}}})));
}

QVariant routeArgument(const QString &route)
{
    if (route == u"CustomerDetail"_qs) {
        CustomerPojo c(u"Aarav Shah"_qs, u"9820000010"_qs);
        c.id = u"101"_qs;
        return QVariant::fromValue(c);
    }
    if (route == u"AddCardMembership"_qs)
        return QVariant::fromValue(*CustomerPojo::fromJson(CustomerFormFixture::asha()));
    if (route == u"WalletBalance"_qs) {
        CustomerPojo c(u"Anantharaman Venkatasubramanian Iyer"_qs, u"9820000010"_qs);
        c.id = u"101"_qs;
        return QVariantMap {{"tag", u"add"_qs}, {"cardId", u"500"_qs}, {"cust", QVariant::fromValue(c)},
            {"card_no", u"TVK-100000000001"_qs}, {"currentBal", u"1250.75"_qs}};
    }
    if (route == u"PrinterScreen"_qs)
        return u"cash"_qs;
    if (route == u"SortDish"_qs)
        return QVariantMap {{"year", u"2026"_qs}, {"mon", u"December"_qs}, {"day", u"2"_qs}};
    if (route == u"BalanceSummary"_qs)
        return QVariantMap {{"balId", u"77"_qs}, {"expected", u"3355.50"_qs}, {"actual", u"3300"_qs},
            {"diffamt", u"-55.50"_qs}, {"comment", u"Paid the milkman and the bakery from the till"_qs}};
    if (route == u"CashFlow"_qs)
        return u"cashout"_qs;
    if (route == u"PODetail"_qs)
        return u"2"_qs;
    if (route == u"RequestStock"_qs)
        return u"outlet"_qs;
    if (route == u"RequestRawMaterial"_qs)
        return u"supplier"_qs;
    if (route == u"DeliveryDetail"_qs)
        return QVariantMap {{"order", QVariant::fromValue(DeliveryDetailFixtures::listed())}};
    if (route == u"SplitBill"_qs)
        return QVariantMap {{"orderId", u"1"_qs}, {"grand", 60.0}, {"discountPojo", QVariant()}};
    if (route == u"KOTDetail"_qs) {
        const Json item = {{"qty", "2"}, {"name", "Paneer Butter Masala with Garlic Naan"}, {"cusineid", "5"},
            {"weight", ""}, {"status", ""}, {"prenm", "1 X Extra Cheese\n  2 X Butter"}, {"dish_comment", ""},
            {"combo", ""}, {"sortnm", ""}};
        const Json record = {{"token", "12"}, {"restname", "Bistro"}, {"order_no", "T-1001"}, {"orderby", "Asha"},
            {"time", "2026-12-16 09:30:05"}, {"ordertype", "take_away"}, {"paymentmode", ""}, {"paymode", ""},
            {"item", Json::array({item})}};
        return QVariant::fromValue(KOPojo {u"T-1001"_qs, u"16-12-2026 09:30:05"_qs, JsonText::dump(record)});
    }
    if (route != u"WaiterList"_qs)
        return {};
    QVariantList staff;
    const char *names[] = {"Asha Patil", "Anantharaman Venkatasubramanian Iyer", "Meera Shah", "", "Ravi Kumar"};
    int id = 21;
    for (const char *name : names) {
        Json j = {{"user_id", id}, {"user_name", "user" + std::to_string(id)}, {"full_name", name}, {"kdk_show", "no"},
            {"role", "Cashier"}};
        ++id;
        staff.append(QVariant::fromValue(*Waiter::fromJson(j)));
    }
    return QVariantMap {{"roleView", "takeaway"}, {"waiters", staff}, {"title", tr_("selectcashier")}};
}

// Opens the dialog over the world's window and completes when it closes.
using DialogOpen = std::function<QCoro::Task<std::optional<QVariant>>(World &)>;

DialogOpen alert(std::function<QWidget *(World &)> part)
{
    return [part](World &w) { return velkoAlert::openAlertDialog(&w.window, part(w)); };
}

// A cart of one line, so the dialogs that offer to hold it show that button too.
void oneLineCart()
{
    DishOrderPojo line;
    line.dishname = u"Masala Chai"_qs;
    line.qty = u"2"_qs;
    AppConst::dishorederlist = {line};
}

// The payment page of a cart of 1250.50 for `action`.
QWidget *settlementPage(World &w, const QString &action)
{
    CheckoutMap map;
    map.action = action;
    map.grandTotal = 1250.5;
    map.subTotal = 1180;
    map.orderNo = u"ORD-1"_qs;
    return new PaymentDialog(map, nullptr, &w.scope.placeOrderProvider(), &w.window);
}

const QMap<QString, DialogOpen> &dialogs()
{
    static const QMap<QString, DialogOpen> all {
        {"SignUpSuccess", alert([](World &w) { return new SignUpSuccess(u"owner@cafe.example"_qs, &w.window); })},
        {"OutletForgotPwd", alert([](World &w) { return new OutletForgotPwd(&w.window); })},
        {"CategoryScreen", alert([](World &w) {
             CuisinePojo starters;
             starters.cuisineId = u"12"_qs;
             starters.cuisineName = u"Starters and small plates"_qs;
             starters.itemPricing = u"1"_qs;
             return new CategoryScreen(starters, &w.window);
         })},
        {"TaxScreen", alert([](World &w) {
             return new TaxScreen(Json {{"id", "9"}, {"text", "Value added tax"}, {"value", "12.5"}, {"tax_amount", "0"}},
                 &w.window);
         })},
        {"PaymentTypeScreen", alert([](World &w) {
             return new PaymentTypeScreen(Json {{"id", 2}, {"type", "Card on the counter terminal"}, {"cnt", 3}},
                 &w.window);
         })},
        {"TableFormScreen", alert([](World &w) {
             w.bo.setReply("get_all_section", FakeBackOffice::Reply::json(Json::array({{{"id", 1}, {"name", "Ground Floor"}},
                                                  {{"id", 2}, {"name", "Terrace and garden seating"}}})));
             return new TableFormScreen(Json {{"id", 12}, {"name", "T12"}, {"section_id", 2}}, &w.window);
         })},
        {"SectionScreen", alert([](World &w) {
             SectionPojo terrace;
             terrace.id = u"2"_qs;
             terrace.name = u"Terrace and garden seating"_qs;
             return new SectionScreen(terrace, &w.window);
         })},
        {"CustomListDialog", alert([](World &w) {
             return new CustomListDialog(
                 {u"Ground Floor"_qs, u"Terrace and garden seating"_qs, u"Private Dining"_qs}, 0, tr_("select_section"),
                 &w.window);
         })},
        {"MemberScreen", alert([](World &w) { return new MemberScreen(&w.window); })},
        {"VarScreen", alert([](World &w) {
             return new VarScreen(
                 Json {{"id", "2"}, {"category_name", "Toppings for the house pizzas"}, {"modifier_selection", "3"},
                     {"min_selection", "1"}, {"pref_type", "Multi"},
                     {"pref_category_data",
                         Json::array({{{"pref_id", "21"}, {"pref_name", "Extra cheese"}, {"pref_price", "40.00"}},
                             {{"pref_id", "22"}, {"pref_name", "Olives"}, {"pref_price", "30.00"}}})}},
                 &w.window);
         })},
        {"ItemScreen", alert([](World &w) {
             return new ItemScreen(
                 Json {{"dishid", 41}, {"dishname", "Kaju Katli from the house sweet counter"}, {"cusineid", "1"},
                     {"price", "1200.00"}, {"sold_by", "weight"}, {"composite_item_track_stock", "true"},
                     {"low_stock", "500"}, {"purchased_unit_id", "1"}, {"used_unit_id", "2"},
                     {"modifier_cat", Json::array({{{"cat_id", "7"}}})}},
                 &w.window);
         })},
        {"VariationDialog", alert([](World &w) {
             return new VariationDialog({u"7"_qs},
                 Json::array({{{"id", "3"}, {"category_name", "Size of the drink"}, {"pref_type", "Single"}},
                     {{"id", "7"}, {"category_name", "Toppings"}, {"pref_type", "Multi"}}}),
                 &w.window);
         })},
        {"UnitDialog", alert([](World &w) {
             return new UnitDialog(tr_("select_purchase_unit"),
                 Json::array({{{"id", "1"}, {"unit_name", "KILOGRAM"}, {"unit_type", "weight"}},
                     {{"id", "2"}, {"unit_name", "GRAM"}, {"unit_type", "weight"}}}),
                 18, &w.window);
         })},
        {"CuisineDialog", alert([](World &w) {
             QList<CuisinePojo> categories;
             for (const char *name : {"Starters", "Soups and salads", "Main course from the tandoor"}) {
                 CuisinePojo c;
                 c.cuisineId = QString::number(categories.size() + 1);
                 c.cuisineName = QString::fromLatin1(name);
                 categories.append(c);
             }
             return new CuisineDialog(categories, 16, &w.window);
         })},
        {"IECategoryScreen", alert([](World &w) {
             return new IECategoryScreen(
                 Json {{"id", 3}, {"category_name", "Milk, bread and groceries"}, {"status", "inactive"}}, &w.window);
         })},
        {"ContactUsDialog", alert([](World &w) { return new ContactUsDialog(&w.window); })},
        {"ChoosePOSend", alert([](World &w) { return new ChoosePOSend(&w.window); })},
        {"AddInvDialog", alert([](World &w) {
             return new AddInvDialog(u"Send the stock request to Fresh Farms Dairy?"_qs, tr_("txt_no"), true, &w.window);
         })},
        // An edited line of a batch-tracked item: every field of the mode, with the delete action.
        {"StockDialog", alert([](World &w) {
             KeyConst::saveString(SettingKey::StockExpiry, u"on"_qs);
             KeyConst::saveString(SettingKey::BrandStockExpiry, u"on"_qs);
             StockItemPojo line;
             line.stockItemName = u"Amul butter, salted, 500 g pack from the cold store"_qs;
             line.soldBy = u"each"_qs;
             line.stockExpiryModule = u"on"_qs;
             line.purchasedUnitName = u"box"_qs;
             line.addStock = u"12"_qs;
             line.stockDate = u"2026-12-15"_qs;
             line.totalPrice = u"2400.50"_qs;
             line.batchNo = u"B-2026-118"_qs;
             line.comment = u"Delivered late in the evening"_qs;
             return new StockDialog(line, true, u"add"_qs, &w.window);
         })},
        {"StockDialog reconcile", alert([](World &w) {
             StockItemPojo item;
             item.stockItemName = u"Basmati rice"_qs;
             item.soldBy = u"weight"_qs;
             item.purchasedUnitId = u"1"_qs;
             item.purchasedUnitName = u"kilogram"_qs;
             item.usedUnitId = u"2"_qs;
             item.usedUnitName = u"gram"_qs;
             return new StockDialog(item, false, u"reconcile"_qs, &w.window);
         })},
        {"ReceipeDialog", alert([](World &w) {
             ReceipeStockPojo material;
             material.recipeItemName = u"Wheat flour, stone ground, from the mill"_qs;
             material.purchasedUnitId = u"1"_qs;
             material.purchasedUnitName = u"kilogram"_qs;
             material.usedUnitId = u"2"_qs;
             material.usedUnitName = u"gram"_qs;
             material.price = u"42.50"_qs;
             return new ReceipeDialog(material, false, u"minus"_qs, &w.window);
         })},
        // The supplier and location pickers' list.
        {"SupplierDialog", alert([](World &w) {
             return new PickListDialog(tr_("select_supplier"),
                 {u"Fresh Farms Dairy"_qs, u"Pune Wholesale Traders and Distributors"_qs}, &w.window);
         })},
        // A counted dish with modifiers under two categories.
        {"IRConsumptionDialog", alert([](World &w) {
             auto dish = std::make_shared<DishPojo>();
             dish->dishid = u"31"_qs;
             dish->dishname = u"Margherita with extra cheese and a hand-tossed crust"_qs;
             dish->soldBy = u"each"_qs;
             dish->purchasedUnitName = u"pc"_qs;
             dish->preflag = u"true"_qs;
             const char *const cats[][2] {{"1031", "Size"}, {"3031", "Crust"}};
             for (const auto &c : cats) {
                 ModifierCat cat;
                 cat.catId = QString::fromLatin1(c[0]);
                 cat.catName = QString::fromLatin1(c[1]);
                 dish->modifierCat.append(cat);
             }
             const char *const pres[][3] {{"10310", "1031", "Regular"}, {"10311", "1031", "Medium"},
                 {"30310", "3031", "Hand-tossed"}, {"30311", "3031", "Thin crust with a lot of cheese"}};
             for (const auto &p : pres) {
                 Pre pre;
                 pre.preid = QString::fromLatin1(p[0]);
                 pre.pretype = QString::fromLatin1(p[1]);
                 pre.prenm = QString::fromLatin1(p[2]);
                 dish->pre.append(pre);
             }
             return new IRConsumptionDialog(dish, &w.window);
         })},
        {"OutletLoginDialog", alert([](World &w) { return new OutletLoginDialog(&w.window); })},
        // An edited transfer line of a weight item held in batches: units, the batch, the delete action.
        {"TransferStockDialog", alert([](World &w) {
             KeyConst::saveString(SettingKey::StockExpiry, u"on"_qs);
             KeyConst::saveString(SettingKey::BrandStockExpiry, u"on"_qs);
             w.bo.setReply("get_item_wise_batch_list",
                 FakeBackOffice::Reply::json(Json::array({{{"id", "1"}, {"batch_no", "PN-2026-12-0001"},
                     {"quantity", "40"}}})));
             ItemPojo line = *ItemPojo::fromJson({{"item_id", "102"},
                 {"item_name", "Paneer, fresh, from the village dairy cooperative"}, {"sold_by", "weight"},
                 {"purchased_unit_id", "1"}, {"used_unit_id", "2"}, {"purchased_unit_name", "kilogram"},
                 {"used_unit_name", "gram"}, {"unit_id", "2"}, {"unit_name", "gram"}, {"transfer_stock", "2500"},
                 {"stock_expiry_module", "on"}, {"batch_id", "1"}});
             return new TransferStockDialog(line, true, &w.window);
         })},
        {"TSConfirmationDialog", alert([](World &w) { return new TSConfirmationDialog(tr_("transfer_stock"), &w.window); })},
        {"OpeningBalanceDialog", alert([](World &w) { return new OpeningBalanceDialog(false, &w.window); })},
        {"OpeningBalanceDialog change", alert([](World &w) { return new OpeningBalanceDialog(true, &w.window); })},
        {"DenominationDialog",
            [](World &w) {
                // Long labels and counted rows, more than fit, so the list scrolls.
                Json rows = Json::array();
                for (int value : {2000, 500, 200, 100, 50, 20, 10, 5, 2, 1})
                    rows.push_back({{"key", "Note of " + std::to_string(value) + " rupees"}, {"value", value}});
                rows[1]["count"] = "12";
                rows[1]["total"] = 6000;
                auto *part = new DenominationDialog(rows, w.scope.placeOrderProvider());
                return VelkoDialog::run(new VelkoDialog(&w.window, part, VelkoDialog::Page, false));
            }},
        {"CashFlowCategoryDialog", alert([](World &w) {
             const QList<Json> categories {Json {{"id", "0"}, {"category_name", "Select a category"}},
                 Json {{"id", 1}, {"category_name", "Milk, bread and groceries from the market"}},
                 Json {{"id", 2}, {"category_name", "Rent"}}};
             return new CashFlowCategoryDialog(categories, true, &w.window);
         })},
        {"ExpenseDialog", alert([](World &w) {
             w.bo.setReply("get_income_expense",
                 FakeBackOffice::Reply::json(Json::parse(R"({"cash_flow_data":[{"id":7,"cash_amount":"12500.5",)"
                                                         R"("description":"Vegetables and fruit for the weekly menu",)"
                                                         R"("category_name":"Milk, bread and groceries"},)"
                                                         R"({"id":8,"cash_amount":"40"}]})")));
             return new ExpenseDialog(&w.window);
         })},
        {"CashierSummaryDialog", alert([](World &w) {
             w.bo.setReply("get_balance_cashier_wise",
                 FakeBackOffice::Reply::json(
                     Json::parse(R"({"cashier_wise_summary":[{"user_id":"21",)"
                                 R"("user_name":"asha","full_name":"Asha Menon Ramakrishnan",)"
                                 R"("total_order":"18","total_sales":"4620.50",)"
                                 R"("pay_mode_sales":[{"id":"1","type":"Cash","sales":"2870.50"}]},)"
                                 R"({"user_id":"22","user_name":"ravi","full_name":""}]})")));
             return new CashierSummaryDialog(w.scope.placeOrderProvider(), &w.window);
         })},
        {"MerchantAppDialog", alert([](World &w) { return new MerchantAppDialog(&w.window); })},
        {"PriceDialog",
            alert([](World &w) { return new PriceDialog(u"Spice Level\nExtra Hot"_qs, u"1250.50"_qs, &w.window); })},
        {"OutletLogin", alert([](World &w) {
             RestaurantPojo outlet;
             outlet.name = u"Tavikorn Demo Kiosk"_qs;
             outlet.username = u"kiosk1"_qs;
             return new OutletLogin(outlet, {}, &w.scope, &w.window);
         })},
        {"PinLoginDialog",
            [](World &w) {
                return PinLoginDialog::open(&w.window,
                    new PinLoginDialog([](PinLoginDialog &, const QString &) {}, tr_("type_outlet_pin"), QString(),
                        tr_("please_type_your_password"), tr_("item_end_day")));
            }},
        {"ShowOrderDialog",
            [](World &w) {
                // The bill with every section: a restored custom discount and service-charge chip.
                KeyConst::saveVal("service_charge", true);
                KeyConst::saveVal("volm_point", true);
                oneLineCart();
                static OfflineOrder detail;
                detail = OfflineOrder {.id = u"1"_qs, .table_id = u"12"_qs, .tblnm = u"Terrace Table 12"_qs};
                detail.order_discount = uR"({"discount_amount":"125.0","discount_per":12.5})"_qs;
                detail.service_charge = u"100.00"_qs;
                CheckoutMap map;
                map.grandTotal = 1000;
                map.subTotal = 1000;
                auto *bill = new ShowOrderDialog(detail, map, {}, false, w.scope.placeOrderProvider());
                auto shown = VelkoDialog::run(new VelkoDialog(&w.window, bill, VelkoDialog::Page, false));
                // Past the bill's start step, so its sections are there to check.
                w.wait(ShowOrderDialogState::START_DELAY_MS + 10);
                return shown;
            }},
        {"DineInPaymentDialog",
            [](World &w) {
                // Every totals line: a service charge, a tip and the mode charge; long mode names.
                KeyConst::saveVal("service_charge", true);
                KeyConst::saveString("payment_wise_charges", "enable");
                TableOrderFixtures::storePayType(u"1"_qs, u"Cash"_qs);
                TableOrderFixtures::storePayType(u"2"_qs, u"Credit or debit card on the counter terminal"_qs);
                static OfflineOrder detail;
                detail = OfflineOrder {.id = u"1"_qs, .table_id = u"12"_qs};
                DineInPaymentMap map;
                map.bill.grandTotal = 1250.5;
                map.bill.subTotal = 1100;
                map.bill.serviceCharge = u"100"_qs;
                map.bill.discountJson = uR"({"discount_amount":"50.0","discount_per":"4"})"_qs;
                map.tip = QVariantMap {{u"tip_amount"_qs, u"20"_qs}};
                map.orderNo = u"A-1"_qs;
                auto *page = new DineInPaymentDialog(detail, map, nullptr, &w.scope.placeOrderProvider());
                return VelkoDialog::run(new VelkoDialog(&w.window, page, VelkoDialog::Page, true));
            }},
        {"OrderSuccessDialog",
            [](World &w) {
                // Every button shown: SMS on, a KOT outlet, a change line.
                KeyConst::saveString("sms_settings", "enable");
                KeyConst::saveString("type", "3");
                SendOrderPojo order;
                order.grandTotal = u"1250.50"_qs;
                order.returnCash = u"49.50"_qs;
                auto *page
                    = new OrderSuccessDialog(order, std::nullopt, u"takeaway"_qs, 0, w.scope.placeOrderProvider());
                return VelkoDialog::run(new VelkoDialog(&w.window, page, VelkoDialog::Page, false));
            }},
        {"SendEmailDialog", alert([](World &w) {
             KeyConst::saveString(SettingKey::ReportEmails, u"owner@cafe.example,accounts.department@cafe.example"_qs);
             adminAPI::ReportPeriod period;
             period.startDate = u"2026-12-01"_qs;
             period.endDate = u"2026-12-15"_qs;
             return new SendEmailDialog(u"sales"_qs, period, &w.window);
         })},
        {"EmailDialog", alert([](World &w) {
             return new EmailDialog(u"customer.with.a.long.address@cafe.example"_qs, &w.window);
         })},
        {"WaiterLoginDialog",
            [](World &w) {
                return WaiterLoginDialog::open(&w.window, new WaiterLoginDialog(QString(), [](const QString &) {}));
            }},
        {"ClearCart", alert([](World &w) {
             oneLineCart();
             return new ClearCart(&w.window);
         })},
        {"ExitAppAlert", alert([](World &w) {
             oneLineCart();
             return new ExitAppAlert(u"takeaway"_qs, &w.window);
         })},
        {"MenuUIDialog", alert([](World &w) { return new MenuUIDialog(w.scope.placeOrderProvider(), &w.window); })},
        {"AmountSlotDialog", alert([](World &w) { return new AmountSlotDialog(&w.window); })},
        {"ChoosePMDialog", alert([](World &w) {
             for (const char *name : {"Cash", "Card", "PhonePe UPI", "Google Pay UPI", "Paytm wallet", "Sodexo"}) {
                 PaymentMode m;
                 m.id = QString::number(DBPaymentType::getPaymenttype().size() + 1);
                 m.type = QString::fromLatin1(name);
                 DBPaymentType::addType(m);
             }
             return new ChoosePMDialog(&w.window);
         })},
        {"ColorStyleUI",
            [](World &w) {
                return velkoAlert::openBottomSheetDialog(&w.window, new ColorStyleUI(u"multi"_qs, &w.window));
            }},
        {"ServiceChargeUI", alert([](World &w) { return new ServiceChargeUI(u"Service Charge"_qs, &w.window); })},
        {"ReportingEmail", alert([](World &w) {
             KeyConst::saveString("emails", "accounts.department@cafe.example,owner.with.a.long.name@cafe.example");
             return new ReportingEmail(&w.window);
         })},
        {"IPAddressDialog", alert([](World &w) { return new IPAddressDialog(&w.window); })},
        {"ResetDTDialog", alert([](World &w) { return new ResetDTDialog(&w.window); })},
        {"CustomizePrintDialog", alert([](World &w) {
             auto *d = new CustomizePrintDialog(&w.window);
             // Its rows are read a moment after set-up.
             w.env.clock->advance(CustomizePrintDialog::LOAD_DELAY_MS);
             return d;
         })},
        {"CategoryDialog", alert([](World &w) {
             const QStringList names {"Breads", "Soups and starters", "Curries", "Rice", "Cold drinks", "Desserts",
                 "Chef's specials of the day", "Combos"};
             for (int i = 0; i < names.size(); ++i) {
                 CuisinePojo c;
                 c.cuisineId = QString::number(i + 1);
                 c.cuisineName = names.at(i);
                 DBCuisine::addCuisine(c);
             }
             return new CategoryDialog(&w.window);
         })},
        {"DishDetail",
            [](World &w) {
                return DishDetail::open(&w.window, pizzaWithEverything(), false, w.scope.placeOrderProvider());
            }},
        {"UpdateDish", alert(pizzaLineEditor)},
        {"WeightDialog", alert([](World &w) {
             DishPojo d;
             d.dishid = u"61"_qs;
             d.dishname = u"Roasted cashews, salted"_qs;
             d.soldBy = u"weight"_qs;
             d.price = u"400"_qs;
             d.priceWithoutTax = u"380"_qs;
             d.purchasedUnitId = u"1"_qs;
             d.purchasedUnitName = u"KILOGRAM"_qs;
             d.usedUnitId = u"2"_qs;
             d.usedUnitName = u"GRAM"_qs;
             d.allowOpenPrice = u"true"_qs;
             d.allowOpenDishName = u"true"_qs;
             return new WeightDialog(d, std::nullopt, std::nullopt, w.scope.placeOrderProvider(), &w.window);
         })},
        {"ItemCmtDialog", alert([](World &w) {
             QList<ItemCmtPojo> list;
             for (const char *text : {"Less spicy", "No onion", "Extra cheese", "Cut in eight"}) {
                 ItemCmtPojo c;
                 c.id = QString::number(list.size() + 1);
                 c.comment = QString::fromLatin1(text);
                 c.selected = list.size() == 2;
                 list.append(c);
             }
             return new ItemCmtDialog(list, &w.window);
         })},
        {"StartDineInDialog", alert([](World &w) {
             KeyConst::saveString("type", "3");
             KeyConst::saveString("dinein_user_selection", "true");
             KeyConst::saveString("brand_id", "fenlo813"); // the firm whose checks show under the fields
             w.scope.placeOrderProvider().getConfig();
             auto *d = new StartDineInDialog(w.scope.placeOrderProvider(), &w.window);
             d->yesClick();
             return d;
         })},
        {"CashierSelection", alert([](World &w) {
             QList<Waiter> list;
             for (const QVariant &v : routeArgument(u"WaiterList"_qs).toMap().value("waiters").toList())
                 list << v.value<Waiter>();
             return new CashierSelection(list, list.value(1), &w.window);
         })},
        {"SittingDialog", alert([](World &w) {
             auto *d = new SittingDialog(&w.window);
             d->submitClick();
             return d;
         })},
        {"NoteDialog", alert([](World &w) { return new NoteDialog(u"Cut in eight, no basil"_qs, &w.window); })},
        {"SyncCustomerDialog", alert([](World &w) { return new SyncCustomerDialog(&w.window); })},
        {"CustomerDialog",
            [](World &w) -> QCoro::Task<std::optional<QVariant>> {
                // Filled from a customer with saved addresses, over one custom field of each type.
                CustomerFormFixture::storeFields(CustomerFormFixture::oneOfEach());
                KeyConst::saveString(SettingKey::LastCustomerNo, u"9820000009"_qs);
                OrderValues::selCustomer = *CustomerPojo::fromJson(CustomerFormFixture::asha());
                auto *part = new CustomerDialog({}, &w.window);
                OrderValues::selCustomer.reset();
                return velkoAlert::openAlertDialog(&w.window, part);
            }},
        {"CustomerListDialog",
            [](World &w) -> QCoro::Task<std::optional<QVariant>> {
                const QList<CustomerPojo> found {CustomerPojo(u"Asha Patil"_qs, u"9820000001"_qs),
                    CustomerPojo(u"Anantharaman Venkatasubramanian Iyer"_qs, u"9820000002"_qs),
                    CustomerPojo(QString(), u"9820000003"_qs)};
                const std::optional<CustomerPojo> picked = co_await CustomerListDialog::pick(&w.window, found);
                co_return picked ? std::optional(QVariant::fromValue(*picked)) : std::nullopt;
            }},
        {"AddressListDialog",
            [](World &w) {
                const QList<AddressPojo> saved {
                    *AddressPojo::fromJson(CustomerFormFixture::address("1A", "10 FC Road")),
                    *AddressPojo::fromJson(CustomerFormFixture::address("Flat 1204, Tower B", "Senapati Bapat Road"))};
                return velkoAlert::openBottomSheetDialog(&w.window, new AddressListDialog(saved, &w.window));
            }},
        {"AddCustAlert", alert([](World &w) { return new AddCustAlert(&w.window); })},
        {"TableListDialog", alert([](World &w) {
             SplitFixtures::buildSplitFloor();
             return new TableListDialog(DBTable::getAllTables(), true, &w.window);
         })},
        {"OnlineOrderDetailDialog", alert([](World &w) {
             QList<OrderDetailPojo> lines;
             for (const char *name : {"Paneer butter masala with extra gravy", "Garlic naan", "Sweet lassi"}) {
                 OrderDetailPojo line;
                 line.quantity = u"2"_qs;
                 line.dishname = QString::fromUtf8(name);
                 lines << line;
             }
             return new OnlineOrderDetailDialog(
                 lines, []() -> QCoro::Task<bool> { co_return false; }, &w.window);
         })},
        {"ChangeTblDialog",
            alert([](World &w) { return new ChangeTblDialog(u"Garden terrace 12"_qs, false, &w.window); })},
        {"MergeTblDialog", alert([](World &w) {
             const SplitFixtures::Floor f = SplitFixtures::buildSplitFloor();
             return new MergeTblDialog(u"1"_qs, u"T1"_qs, f.source, &w.window);
         })},
        {"SplitItemDialog", alert([](World &w) {
             TableOrderFixtures::storePayType(u"1"_qs, u"Cash"_qs);
             const QString id = splitBillWorld();
             SplitBillModel parts;
             parts.setLines(AppConst::dishorederlist);
             parts.toggle(0);
             parts.toggle(1);
             parts.addSplit();
             parts.toggle(2);
             return new SplitItemDialog(DBOfflineOrder::getOrderData(id), parts.records().value_or(QList<SplitPart> {}),
                 w.scope.placeOrderProvider(), &w.window);
         })},
        {"SplitTblDialog", alert([](World &w) {
             const SplitFixtures::Floor f = SplitFixtures::buildSplitFloor();
             return new SplitTblDialog(u"1"_qs, f.source, &w.window);
         })},
        {"ItemStatusDialog", alert([](World &w) {
             return new ItemStatusDialog(u"Paneer tikka with extra mint chutney"_qs, u"1"_qs, &w.window);
         })},
        {"NewItemDialog", alert([](World &w) {
             DishOrderPojo added;
             added.dishname = u"Masala Chai"_qs;
             added.prenm = u"Less sugar, Extra ginger"_qs;
             added.qty = u"2"_qs;
             DishOrderPojo raised;
             raised.dishname = u"Butter Naan"_qs;
             raised.qty = u"3"_qs;
             raised.tempQty = u"2"_qs;
             raised.isnew = false;
             AppConst::dishorederlist = {added, raised};
             return new NewItemDialog(u"Garden terrace 12"_qs, &w.window);
         })},
        {"AddCustomerDialog", alert([](World &w) {
             CustomerFormFixture::storeFields(CustomerFormFixture::oneOfEach());
             return new AddCustomerDialog(u"9820000003"_qs, &w.window);
         })},
        {"EditCustomerDialog", alert([](World &w) {
             CustomerFormFixture::storeFields(CustomerFormFixture::oneOfEach());
             return new EditCustomerDialog(*CustomerPojo::fromJson(CustomerFormFixture::asha()), u"5001"_qs, &w.window);
         })},
        {"SearchCustDialog", alert([](World &w) { return new SearchCustDialog(&w.window); })},
        {"CardMembershipDialog", alert([](World &w) { return new CardMembershipDialog(&w.window); })},
        {"CustWalletDialog", alert([](World &w) {
             WalletDialog::Args args {.kind = WalletDialog::Kind::Customer, .payable = u"1250.5"_qs};
             return new WalletDialog(args, w.scope.placeOrderProvider(), &w.nav, &w.window);
         })},
        {"CanteenWalletDialog", alert([](World &w) {
             // A cached card holder short of the bill: the whole block with its three buttons.
             KeyConst::saveVal(SettingKey::Canteen, true);
             KeyConst::saveString(SettingKey::OutletWalletCredit, u"enable"_qs);
             CustomerPojo holder(u"Aarav Shah with a rather long family name"_qs, u"9820000001"_qs);
             holder.id = u"101"_qs;
             CardPojo card;
             card.id = u"500"_qs;
             card.card_number = u"TVK-1000"_qs;
             card.current_balance = u"50.00"_qs;
             holder.cardData = QList<CardPojo> {card};
             DBCustomer::addCust(holder);
             WalletDialog::Args args {.kind = WalletDialog::Kind::Canteen, .payable = u"1250.5"_qs};
             auto *part = new WalletDialog(args, w.scope.placeOrderProvider(), &w.nav, &w.window);
             part->state().searchText = u"9820000001"_qs;
             part->state().searchCust();
             return part;
         })},
        {"FoodCourtWalletDialog", alert([](World &w) {
             WalletDialog::Args args {.kind = WalletDialog::Kind::FoodCourt, .payable = u"1250.5"_qs};
             return new WalletDialog(args, w.scope.placeOrderProvider(), &w.nav, &w.window);
         })},
        {"CustomerDetailDialog", alert([](World &w) {
             // The figures kept for the order show at once.
             OrderValues::custStatistics = CustStatisticsPojo::fromJson(CustomerFormFixture::figures("9820000001"));
             auto *part = new CustomerDetailDialog(u"9820000001"_qs, u"Rs "_qs, {}, &w.window);
             OrderValues::custStatistics.reset();
             return part;
         })},
        {"ChooseListDialog", alert([](World &w) {
             return new ChooseListDialog({u"All"_qs, u"Pending"_qs, u"Partially received from the supplier"_qs}, 1,
                 u"Choose status"_qs, &w.window);
         })},
        {"DurationDialog", alert([](World &w) {
             return new DurationDialog(
                 {u"Today"_qs, u"Yesterday"_qs, u"This week"_qs}, QString(), QString(), &w.window);
         })},
        {"SplitDialog", alert([](World &w) {
             PayDialogFixtures::addPayType(u"3"_qs, u"Cash"_qs);
             PayDialogFixtures::addPayType(u"7"_qs, u"Credit or debit card on the counter terminal"_qs);
             return new SplitDialog(u"1250.0"_qs, &w.window);
         })},
        {"PartialDialog", alert([](World &w) {
             return new PartialDialog(u"1250.0"_qs, u"500"_qs, w.scope.placeOrderProvider(), &w.window);
         })},
        {"UPIQRDialog", alert([](World &w) {
             KeyConst::saveString(SettingKey::UpiId, u"demo@upi"_qs);
             KeyConst::saveString(SettingKey::BrandName, u"Tea & Toast, Koregaon Park"_qs);
             return new UPIQRDialog(u"1250.5"_qs, w.scope.placeOrderProvider(), &w.window);
         })},
        {"TipDialog",
            alert([](World &w) { return new TipDialog(1180, 1000, w.scope.placeOrderProvider(), &w.window); })},
        {"CustLoyaltyDialog", alert([](World &w) {
             return new CustLoyaltyDialog({.amount = u"250.0"_qs}, &w.scope.placeOrderProvider(), &w.window);
         })},
        {"CustLoyaltyDialog redeem", alert([](World &w) {
             // A customer with points and saved addresses, over one custom field of each type.
             CustomerFormFixture::storeFields(CustomerFormFixture::oneOfEach());
             KeyConst::saveString(SettingKey::AmountPoint, u"10"_qs);
             auto *dialog = new CustLoyaltyDialog({.amount = u"250.0"_qs}, &w.scope.placeOrderProvider(), &w.window);
             CustomerPojo c = *CustomerPojo::fromJson(CustomerFormFixture::asha());
             c.points = u"1000"_qs;
             dialog->state().chosen = c;
             dialog->state().setCustData(c);
             return dialog;
         })},
        {"ReeloDialog", alert([](World &w) { return new ReeloDialog({.billAmount = u"350.0"_qs}, &w.window); })},
        {"ReeloDialog offers", alert([](World &w) {
             Json coupons = Json::array();
             for (const char *name : {"50 off the bill", "Free Tomato Basil Soup with any main course", "10 % off"})
                 coupons.push_back({{"coupon_code", name}, {"coupon_name", name}, {"discount_on", "bill"},
                     {"extra_fields", Json::array({{{"name", "Points Value"}, {"value", 100}}})}});
             w.bo.setReply("reelo_get_customer_loyalty_details",
                 FakeBackOffice::Reply::json({{"success", 1}, {"coupon_discount", "true"},
                     {"loyalty_points_discount", "true"}, {"loyalty_points", 450}, {"total_redeemable_points", 150},
                     {"min_bill_for_redemption", 200}, {"coupons", coupons}}));
             auto *dialog = new ReeloDialog({.billAmount = u"350.0"_qs}, &w.window);
             dialog->state().phoneText = u"9810000001"_qs;
             runTask(dialog->state().searchCust());
             return dialog;
         })},
        {"BingageLoyaltyDialog member", alert([](World &w) {
             w.bo.setReply("bingage_get_member_info",
                 FakeBackOffice::Reply::json({{"memberId", "BG-501"}, {"name", "Asha Rao Deshpande"},
                     {"contactNumber", "9810000001"}, {"balance", 300}}));
             auto *dialog = new BingageLoyaltyDialog({.invoiceAmount = u"350.0"_qs}, &w.window);
             dialog->state().phoneText = u"9810000001"_qs;
             runTask(dialog->state().searchCust());
             return dialog;
         })},
        {"BingageLoyaltyDialog OTP", alert([](World &w) {
             w.bo.setReply("bingage_get_member_info",
                 FakeBackOffice::Reply::json({{"memberId", "BG-501"}, {"name", "Asha Rao"},
                     {"contactNumber", "9810000001"}, {"balance", 100}}));
             w.bo.setReply("bingage_init_transaction",
                 FakeBackOffice::Reply::json({{"transactionId", "BT-1"}, {"transactionIdOtp", "BTO-1"}}));
             auto *dialog = new BingageLoyaltyDialog({.invoiceAmount = u"350.0"_qs}, &w.window);
             dialog->state().phoneText = u"9810000001"_qs;
             runTask(dialog->state().searchCust());
             dialog->state().redeemText = u"50"_qs;
             runTask(dialog->state().redeem());
             return dialog;
         })},
        {"BingageLoyaltyDialog sign-up", alert([](World &w) {
             w.bo.setReply("bingage_get_member_info",
                 FakeBackOffice::Reply::json({{"code", 417}, {"message", "Customer is not a Bingage member"}}));
             auto *dialog = new BingageLoyaltyDialog({.invoiceAmount = u"350.0"_qs}, &w.window);
             dialog->state().phoneText = u"9000000002"_qs;
             runTask(dialog->state().searchCust());
             return dialog;
         })},
        {"VOLMDialog points", alert([](World &w) {
             w.bo.setReply("volm_customer_reward_info",
                 FakeBackOffice::Reply::json({{"success", 1}, {"reward_information", {{"redeemable_points", 1250}}}}));
             auto *dialog = new VOLMDialog({.billTotal = u"350.0"_qs}, &w.window);
             dialog->state().phoneText = u"9810000001"_qs;
             runTask(dialog->state().searchCust());
             return dialog;
         })},
        {"PaymentDialog cash", alert([](World &w) {
             PayDialogFixtures::addPayType(u"1"_qs, u"Cash"_qs);
             PayDialogFixtures::addPayType(u"7"_qs, u"Credit or debit card on the counter terminal"_qs);
             KeyConst::saveVal(SettingKey::ServiceCharge, true);
             KeyConst::saveString(SettingKey::PaymentWiseCharges, u"enable"_qs);
             return settlementPage(w, u"takeaway"_qs);
         })},
        {"PaymentDialog delivery", alert([](World &w) {
             PayDialogFixtures::addPayType(u"1"_qs, u"Cash"_qs);
             KeyConst::saveString(SettingKey::AdvanceOrder, u"true"_qs);
             return settlementPage(w, u"delivery"_qs);
         })},
        {"FreeItemDialog", alert([](World &) {
             QList<DishPojo> dishes;
             for (const char *name : {"Free garlic bread with cheese dip", "Masala chai", "Gulab jamun"}) {
                 DishPojo d;
                 d.dishid = QString::number(dishes.size() + 1);
                 d.dishname = QString::fromUtf8(name);
                 dishes.append(d);
             }
             return new FreeItemDialog(dishes, dishes.at(1));
         })},
        {"SalesmanDialog", alert([](World &w) { return new SalesmanDialog(&w.window); })},
        {"KitchenCategoryDialog", alert([](World &w) {
             for (const char *name : {"Beverages and hot drinks", "Snacks", "South Indian breakfast"})
                 CatalogSql::insert(DBCuisine::TABLE,
                     {{"cuisine_id", QString::number(DBCuisine::getCuisineCount() + 1)}, {"cuisine_name", name}});
             return new kitchen::CategoryDialog({"2"}, &w.window);
         })},
        {"QuickConfirmationAlert", alert([](World &w) {
             KeyConst::saveVal(SettingKey::Canteen, true);
             KeyConst::saveVal(SettingKey::QuickOption, true);
             return new QuickConfirmationAlert(tr_("complete_checkout"), &w.window);
         })},
        {"PaymentModeDialog", alert([](World &w) {
             QList<PaymentMode> types;
             for (const char *name :
                 {"Cash", "Card", "UPI", "Credit or debit card on the counter terminal", "Wallet"}) {
                 PaymentMode m;
                 m.id = QString::number(types.size() + 1);
                 m.type = QString::fromLatin1(name);
                 types.append(m);
             }
             return new PaymentModeDialog(types, types.at(2), &w.window);
         })},
        {"OnlineTransDialog QR", alert([](World &w) {
             OnlineTransInput in {u"CAFE-20261216-0042"_qs, u"1,250.50"_qs, u"bharatpe_upi"_qs, u"42"_qs,
                 u"upi://pay?pa=teaandtoast@bharatpe&pn=Tea%20and%20Toast&am=1250.50&cu=INR&tr=BQ-3"_qs,
                 Json {{"transactionId", "BQ-3"}}};
             return new OnlineTransDialog(std::move(in), w.scope.placeOrderProvider(), &w.window);
         })},
        {"OnlineTransDialog terminal", alert([](World &w) {
             OnlineTransInput in {u"CAFE-20261216-0042"_qs, u"1,250.50"_qs, u"paytm_edc"_qs, u"42"_qs, std::nullopt,
                 Json {{"transactionId", "PT-1"}}};
             return new OnlineTransDialog(std::move(in), w.scope.placeOrderProvider(), &w.window);
         })},
        {"ChoosePineLabDialog", alert([](World &) { return new ChoosePineLabDialog; })},
        {"ChangePTDialog", alert([](World &w) {
             PayDialogFixtures::addPayType(u"3"_qs, u"Cash"_qs);
             PayDialogFixtures::addPayType(u"7"_qs, u"Credit or debit card on the counter terminal"_qs);
             ChangePTInput in {u"3"_qs, u"Cash"_qs, u"9101"_qs, u"CAFE-20261216-0042"_qs, u"1250.5"_qs, u"42"_qs};
             return new ChangePTDialog(std::move(in), w.scope.placeOrderProvider(), &w.window);
         })},
        {"ShowStockDialog", alert([](World &w) {
             DishPojo dish;
             dish.dishid = u"1"_qs;
             dish.dishname = u"Masala chai with cardamom and ginger"_qs;
             return new ShowStockDialog(dish, &w.window);
         })},
        {"LowStockDialog", alert([](World &) {
             // Both lists, long enough to scroll, with names that wrap in their columns.
             Json low = Json::array();
             Json expiry = Json::array();
             for (int i = 0; i < 6; ++i) {
                 low.push_back({{"dish_name", "Hyderabadi mutton dum biryani with raita"}, {"in_stock", "4"}});
                 expiry.push_back({{"item_name", "Fresh cream from the dairy"}, {"added_stock", "10"}, {"unit", "l"},
                     {"mfg_date", "2026-12-10"}, {"exp_date", "2026-12-17"}, {"expiring_in_days", "2"},
                     {"remaining_stock", "3"}});
             }
             return new LowStockDialog(low, expiry);
         })},
        {"PreparationTimeDialog", alert([](World &w) { return new PreparationTimeDialog(&w.window); })},
        {"DeliveryTimeDialog", alert([](World &w) {
             auto *d = new DeliveryTimeDialog(u"9301"_qs, &w.window);
             d->select(DeliveryTimeDialogState::CUSTOM);
             return d;
         })},
        {"RiderDialog", alert([](World &w) { return new RiderDialog(u"ZMT-55120"_qs, u"9820000008"_qs, &w.window); })},
        {"DispatchDialog", alert([](World &w) {
             QList<Waiter> drivers;
             for (const char *name : {"Ramesh Pawar", "Anantharaman Venkatasubramanian", "Salim Shaikh"}) {
                 Waiter d;
                 d.id = 71 + drivers.size();
                 d.userName = QString::fromLatin1(name);
                 drivers.append(d);
             }
             Order_DetailPojo order;
             order.order_type = u"delivery"_qs;
             return new DispatchDialog(drivers, order, &w.window);
         })},
        {"DeliveryPaymentDialog", alert([](World &w) {
             PayDialogFixtures::addPayType(u"1"_qs, u"Cash"_qs);
             PayDialogFixtures::addPayType(u"7"_qs, u"BharatPe QR"_qs);
             PayDialogFixtures::addPayType(u"8"_qs, u"Credit or debit card on the counter terminal"_qs);
             Order_DetailPojo order;
             order.order_type = u"delivery"_qs;
             order.grand_total = u"1250.5"_qs;
             order.amount = u"1180"_qs;
             auto *page = new DeliveryPaymentDialog(order, 0, &w.scope.placeOrderProvider(), &w.window);
             // Cash with the custom amount: the section, the field and the keypad all show.
             page->state().choosePaymentMode(page->state().paymentModes.first());
             page->state().chooseAmountChip(page->state().amountChips.last());
             page->state().keyPadEntry(u"2000"_qs);
             return page;
         })},
        {"CancelDeliveryOrderDialog", alert([](World &w) {
             PayDialogFixtures::addPayType(u"1"_qs, u"Cash"_qs);
             PayDialogFixtures::addPayType(u"2"_qs, u"Card"_qs);
             PayDialogFixtures::addPayType(u"7"_qs, u"Credit or debit card on the counter terminal"_qs);
             PayDialogFixtures::addPayType(u"8"_qs, u"UPI"_qs);
             Order_DetailPojo order;
             order.order_type = u"customer_app"_qs;
             order.payment_status = u"paid"_qs;
             return new CancelDeliveryOrderDialog(order, u"9204"_qs, 1250.5, &w.window);
         })},
        {"OfferItemDialog", alert([](World &w) {
             Json dishes = Json::array();
             for (int id : {901, 902, 903})
                 dishes.push_back({{"dishid", id}, {"cusineid", "1"}, {"dishname", "Free garlic bread with cheese dip"},
                     {"sold_by", "each"}, {"price", "120"}});
             DBDishes::addDishes(dishes);
             Json offer = {{"id", "5"}, {"free_item_id", "901,902,903"}, {"free_item_qty", "3"}};
             return new OfferItemDialog(offer, {}, &w.window);
         })},
    };
    return all;
}

} // namespace

// Each built screen and dialog at the window sizes terminals have, in a left-to-right and a
// right-to-left language: the window stays up, its layout settles after a resize, and nothing is
// cut off or lies over something else.
class TestWindowSizes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CheckoutParts::install();
        // As the terminal itself runs.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        ThemeApplier::apply(false);
        OrderActionUI::install();
        SearchDish::install();
        CouponUI::install();
        LastQuickModeUI::install();
    }

    void screens_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        const QStringList routes {"Login", "DeviceCodeLogin", "SignUp", "OutletList", "OutletDashboard",
            "OutletAdminDashboard", "ChangePassword", "Profile", "Quote", "OutletDashboard>WaiterList", "HomeScreen",
            "HomeScreen+drawer", "HomeScreen>QueueOrderList", "HomeScreen>OnlineOrderList", "Splash", "PrinterScreen",
            "CategoryKitchenPrinterScreen", "KOTList", "KOTDetail", "DineIn", "BarcodePrint", "CustomerList",
            "CustomerDetail", "HomeScreen+cart", "HomeScreen>SearchItem", "DineInOnline", "SplitBill", "DeliveryList",
            "WalletBalance", "MultipleKDS", "OnlineItems", "OnlineMenu", "PrinterSettings", "HomeScreen>MultiKDS",
            "Kitchen", "KitchenHistory", "ItemMaster", "OutletDashboard>ItemMaster", "CategoryList", "TaxList",
            "Settings", "PaymentTypeList", "TableList", "MemberList", "ItemList", "VariationList",
            "ItemList>SearchDish", "DeliveryDetail", "DeliveryDetail+zomato", "AddCardMembership", "ReportMaster",
            "InvMgm", "EndDay", "ReportSales", "ReportSalesSummary", "ReportCatItem", "CashFlowCategory",
            "ReportMonthlyDayWise", "ReportEndDay", "SortDish", "ItemStock", "ItemRecipeConsumptionStock",
            "ReportStock", "ReportRecipeStock", "ReportExpiryDateStock", "ReportInvValuation",
            "ReportCashFlow", "ReportItemWiseSales", "ReportPurchaseItem", "ReportPurchaseRecipe",
            "POList", "POList+detail", "PODetail", "TransferStock", "TransferRecipe", "AddItemStock",
            "AddRecipeStock", "RequestStock", "RequestRawMaterial", "ConsumptionStock", "RecipeConsumptionStock",
            "ReconcileStock", "ReconcileRecipe", "BalanceSummary", "DeviceSummary", "CashFlow",
            "BankDeposite", "AdvanceBankDeposite"};
        int row = 0;
        for (const QString &route : routes)
            for (const QSize &size : kSizes)
                for (const QString &language : kLanguages)
                    if (LayoutAudit::inShard(row++))
                        QTest::addRow(
                            "%s %dx%d %s", qPrintable(route), size.width(), size.height(), qPrintable(language))
                            << route << size << language;
    }
    void screens()
    {
        QFETCH(QString, route);
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Cart lines are process-wide: none is left for the next row, whatever this one ends in.
        const auto emptyCart = qScopeGuard([] { PlaceOrderState::newCartLists(); });
        World w(language);
        const bool home = route.startsWith(u"HomeScreen"_qs);
        if (home)
            signInStaff();
        if (route.startsWith(u"Customer"_qs))
            customerWorld(w);
        // The order screen with its working layout: a category, then lines in the cart.
        if (route.endsWith(u"+cart"_qs))
            QVERIFY(CatalogSql::insert(DBCuisine::TABLE, {{"cuisine_id", "1"}, {"cuisine_name", "Drinks"}}) > 0);
        if (route == u"DineInOnline"_qs)
            cloudTableWorld(w);
        if (route == u"EndDay"_qs)
            w.bo.setReply("get_balance",
                FakeBackOffice::Reply::json(
                    Json::parse(R"({"settlement_restriction":"off","opening_balance":"500",)"
                                R"("op_time":"2026-03-05 09:00:00","total_sales":"6005.50",)"
                                R"("expected_amount":"3355.50","total_due":"300","cash_in":"200",)"
                                R"("cash_out":"450","pay_mode_sales":[{"type":"Cash","sales":"4255.50"},)"
                                R"({"type":"Card and other electronic payments","sales":"1750"}]})")));
        if (route == u"BalanceSummary"_qs)
            balanceSummaryWorld(w);
        if (route == u"DeviceSummary"_qs)
            deviceSummaryWorld();
        if (route == u"SplitBill"_qs)
            QCOMPARE(splitBillWorld(), u"1"_qs);
        if (route == u"WalletBalance"_qs)
            walletWorld();
        if (route == u"DeliveryDetail"_qs)
            DeliveryDetailFixtures::serve(w.bo, DeliveryDetailFixtures::fullOrder());
        if (route == u"DeliveryDetail+zomato"_qs) {
            Json zomato = DeliveryDetailFixtures::zomatoOrder();
            zomato["status"] = "6";
            zomato["order_no"] = "PELMO-55120";
            DeliveryDetailFixtures::serve(w.bo, zomato);
        }
        if (route.endsWith(u"OnlineOrderList"_qs) || route == u"DeliveryList"_qs) {
            // Cards of the three kinds: own delivery, a pending UrbanPiper order with its stepper,
            // a WeraFoods order under its platform's label.
            Json rows = Json::array();
            for (const char *type : {"delivery", "urban_piper", "werafood"}) {
                Json o = DeliveryDetailFixtures::fullOrder();
                o["order_id"] = 9400 + int(rows.size());
                o["order_type"] = type;
                o["status"] = "6";
                o["payment_mode"] = std::string(type) == "werafood" ? "swiggy" : "";
                rows.push_back(o);
            }
            w.bo.setReply("get_orders_list_new", FakeBackOffice::Reply::json(rows));
        }
        if (route == u"OnlineItems"_qs || route == u"OnlineMenu"_qs)
            OnlineMenuFixtures::serveLists(w.bo);
        if (route.endsWith(u"MultiKDS"_qs))
            kitchenBoardWorld();
        if (route.startsWith(u"Kitchen"_qs))
            cloudKitchenWorld(w);
        // Every entry of both panels.
        if (route == u"InvMgm"_qs) {
            KeyConst::saveString(SettingKey::BusinessType, u"3"_qs);
            KeyConst::saveString(SettingKey::PoStockApproval, u"on"_qs);
        }
        if (route.contains(u"ItemMaster"_qs))
            w.bo.setReply("get_count", FakeBackOffice::Reply::json({{"data_added", "no"}}));
        if (route == u"TaxList"_qs)
            w.bo.setReply("get_rest_pref", FakeBackOffice::Reply::json(Json::array({{{"id", "9"}, {"text", "Value added tax"},
                                                    {"value", "12.5"}, {"tax_amount", "0"}}})));
        if (route == u"PaymentTypeList"_qs)
            w.bo.setReply("payment_mode", FakeBackOffice::Reply::json(Json::array({{{"id", 1}, {"type", "Cash"}},
                                              {{"id", 2}, {"type", "Card on the counter terminal"}}})));
        if (route == u"TableList"_qs)
            w.bo.setReply("get_alltables", FakeBackOffice::Reply::json(Json::array({{{"id", 1}, {"name", "T1"},
                                               {"section_id", 1}, {"section_name", "Terrace and garden seating"}}})));
        if (route == u"CashFlowCategory"_qs)
            w.bo.setReply("get_cash_flow_category", FakeBackOffice::Reply::json(Json::array({{{"id", 1},
                                                        {"category_name", "Milk, bread and groceries"}}})));
        if (route == u"ItemStock"_qs)
            w.bo.setReply("get_inventory_item",
                FakeBackOffice::Reply::json(Json::array({{{"stock_item_name", "Ghee from the village dairy cooperative"},
                    {"actual_stock", "12.5"}, {"purchased_unit_name", "KILOGRAM"}}})));
        if (route == u"ItemRecipeConsumptionStock"_qs)
            w.bo.setReply("get_item_list_for_recipe_consumption",
                FakeBackOffice::Reply::json(Json::array({{{"dishid", "156"}, {"dishname", "Kaju Katli (per kg)"},
                    {"sold_by", "weight"}, {"purchased_unit_name", "KILOGRAM"}}})));
        if (route.startsWith(u"PO"_qs))
            poWorld(w);
        if (route.startsWith(u"Transfer"_qs)) {
            const Json outlets = Json::array({{{"id", "5"}, {"name", "Tavikorn Demo Kiosk at the Mall Road food court"}}});
            const Json items = Json::array({{{"item_id", "104"}, {"item_name", "Eggs"}},
                {{"item_id", "102"}, {"item_name", "Paneer, fresh, from the village dairy cooperative"}}});
            for (const char *e : {"get_outlet_for_item_stock_transfer", "get_outlet_for_recipe_stock_transfer"})
                w.bo.setReply(e, FakeBackOffice::Reply::json(outlets));
            for (const char *e : {"get_transfer_item", "get_transfer_recipe_item"})
                w.bo.setReply(e, FakeBackOffice::Reply::json(items));
        }
        if (QStringList {u"AddItemStock"_qs, u"AddRecipeStock"_qs, u"ConsumptionStock"_qs, u"RecipeConsumptionStock"_qs,
                u"ReconcileStock"_qs, u"ReconcileRecipe"_qs}
                .contains(route))
            stockEntryWorld(w);
        if (route == u"CashFlow"_qs)
            cashFlowWorld(w);
        if (route.startsWith(u"Request"_qs)) {
            w.bo.setReply("get_inventory_item_category_wise",
                FakeBackOffice::Reply::json(Json::array({{{"cuisine_id", "1"}, {"cuisine_name", "Dairy and cold store"},
                    {"inventory_item_data",
                        Json::array({{{"stock_item_id", "101"}, {"stock_item_name", "Ghee from the village dairy"},
                            {"sold_by", "weight"}, {"purchased_unit_id", "1"}, {"purchased_unit_name", "KILOGRAM"},
                            {"used_unit_id", "2"}, {"used_unit_name", "GRAM"}, {"actual_stock", "12.5"}}})}}})));
            w.bo.setReply("get_recipe_item",
                FakeBackOffice::Reply::json(Json::array({{{"recipe_item_id", 1}, {"recipe_item_name", "Wheat flour"},
                    {"purchased_unit_id", 1}, {"purchased_unit_name", "KILOGRAM"}, {"used_unit_id", 2},
                    {"used_unit_name", "GRAM"}, {"actual_stock", "4.5"}, {"price", "25"}}})));
            w.bo.setReply("get_supplier_list", FakeBackOffice::Reply::json(Json::array()));
            w.bo.setReply("get_warehouse_outlet_list", FakeBackOffice::Reply::json(Json::array()));
        }
        if (route == u"BankDeposite"_qs)
            w.bo.setReply("bank_deposite_history",
                FakeBackOffice::Reply::json(Json::parse(R"([{"bank_deposite":"12500.75","deposite_time":)"
                                                        R"("2026-12-15 09:30:00","daily_balance_id":12,"notes":)"
                                                        R"("Deposited at the branch on the high street"}])")));
        if (route == u"AdvanceBankDeposite"_qs)
            w.bo.setReply("get_date_wise_data_for_bank_deposit",
                FakeBackOffice::Reply::json(Json::parse(R"([{"date_param":"2026-12-14","cash_sale":"104500.50",)"
                                                        R"("cash_expense":"2200"},{"date_param":"2026-12-15",)"
                                                        R"("cash_sale":"500","cash_expense":"100"}])")));
        if (route == u"MemberList"_qs)
            w.bo.setReply("get_waiters_and_drivers_list", FakeBackOffice::Reply::json(Json::array({{{"user_id", 41},
                                                              {"user_name", "asha.patil"}, {"role", "Driver"}}})));
        if (route == u"VariationList"_qs)
            w.bo.setReply("get_all_variations",
                FakeBackOffice::Reply::json(Json::array({{{"id", "1"}, {"category_name", "Size"},
                    {"modifier_selection", "1"}, {"pref_type", "Single"}, {"pref_category_data", Json::array()}}})));
        if (route.startsWith(u"ItemList"_qs))
            w.bo.setReply("get_cuisine_by_restaurant",
                FakeBackOffice::Reply::json(Json::array({{{"cuisine_id", "1"}, {"cuisine_name", "Starters"}},
                    {{"cuisine_id", "2"}, {"cuisine_name", "Soups and salads"}}})));
        if (route == u"CategoryList"_qs)
            w.bo.setReply("get_cuisine_by_restaurant",
                FakeBackOffice::Reply::json(Json::array({{{"cuisine_id", "1"}, {"cuisine_name", "Starters"}}})));
        if (route.startsWith(u"Report"_qs) || route == u"SortDish"_qs)
            reportWorld(w);
        if (route.startsWith(u"Report"_qs))
            stockReportWorld(w);
        QVERIFY(w.showAfterAResize(size));
        // "A>B": B opened over A; "A+drawer": A with its drawer open.
        const QStringList pages = route.section(u'+', 0, 0).split(u'>');
        for (const QString &name : pages) {
            w.nav.pushNamed(name == u"Splash"_qs ? QString() : name, routeArgument(name));
            // The customer screens ask twice in turn (the customer, then its ledger).
            w.wait(home || route.startsWith(u"Customer"_qs) ? 600 : 50);
        }
        if (route.endsWith(u"+cart"_qs)) {
            auto *screen = qobject_cast<HomeScreen *>(w.nav.currentPage());
            QVERIFY(screen && screen->placeOrder());
            fillOrderScreen(screen->placeOrder()->state());
            w.wait(100);
        }
        if (route.endsWith(u"+detail"_qs)) {
            auto *screen = qobject_cast<POListScreen *>(w.nav.currentPage());
            QVERIFY(screen);
            screen->openRow(1);
            w.wait(POListScreen::paneDelayMs + 100);
        }
        if (route.endsWith(u"+drawer"_qs)) {
            auto *screen = qobject_cast<HomeScreen *>(w.nav.currentPage());
            QVERIFY(screen);
            screen->openDrawer();
            w.wait(20);
        }
        // A screen may still be starting (steps on the clock, a reply of the back-office it asked):
        // it must come to rest, the clock going on meanwhile.
        QElapsedTimer resting;
        resting.start();
        bool rest = atRest(&w.window);
        while (!rest && resting.elapsed() < 3000) {
            w.wait(10);
            rest = atRest(&w.window);
        }
        QVERIFY2(rest, "the layout keeps moving");
        QVERIFY(w.window.isVisible());
        QCOMPARE(w.nav.depth(), pages.size());
        const QStringList found = problems(&w.window);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    void dialogsOverAScreen_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        int row = 0;
        for (const QString &dialog : dialogs().keys())
            for (const QSize &size : kSizes)
                for (const QString &language : kLanguages)
                    if (LayoutAudit::inShard(row++))
                        QTest::addRow(
                            "%s %dx%d %s", qPrintable(dialog), size.width(), size.height(), qPrintable(language))
                            << dialog << size << language;
    }
    void dialogsOverAScreen()
    {
        QFETCH(QString, dialog);
        QFETCH(QSize, size);
        QFETCH(QString, language);
        World w(language);
        QVERIFY(w.showAfterAResize(size));
        w.nav.pushNamed(u"OutletDashboard"_qs);
        w.wait(20);
        auto task = dialogs().value(dialog)(w);
        w.wait(20);
        VelkoDialog *d = topDialog();
        QVERIFY(d);
        // A dialog may still be loading (a reply of the back-office it asked): it must come to rest.
        QElapsedTimer resting;
        resting.start();
        bool rest = atRest(d);
        while (!rest && resting.elapsed() < 3000) {
            w.wait(10);
            rest = atRest(d);
        }
        QVERIFY2(rest, "the layout keeps moving");
        QCOMPARE(d->geometry().size(), size);
        const QStringList found = problems(d);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        d->dismiss();
        runTask(std::move(task));
        AppConst::dishorederlist = {};
    }

    // A window made smaller with a dialog open: the dialog follows it, whole, its close and
    // confirm buttons in sight.
    void dialogsFollowAShrinkingWindow_data()
    {
        QTest::addColumn<QString>("dialog");
        int row = 0;
        for (const QString &dialog : dialogs().keys())
            if (LayoutAudit::inShard(row++))
                QTest::addRow("%s", qPrintable(dialog)) << dialog;
    }
    void dialogsFollowAShrinkingWindow()
    {
        QFETCH(QString, dialog);
        World w(u"en"_qs);
        QVERIFY(w.show(QSize(1366, 768)));
        w.nav.pushNamed(u"OutletDashboard"_qs);
        w.wait(20);
        auto task = dialogs().value(dialog)(w);
        QTRY_VERIFY((w.wait(10), topDialog()));
        VelkoDialog *d = topDialog();
        QTRY_COMPARE(d->geometry().size(), QSize(1366, 768));
        // A dialog's first reply may still be coming in on a loaded machine: wait for it to rest.
        QTRY_VERIFY(atRest(d));
        w.window.resize(QSize(1024, 600));
        QTRY_COMPARE(d->geometry().size(), QSize(1024, 600));
        QTRY_VERIFY2(atRest(d), "the layout keeps moving");
        const QStringList found = problems(d);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        d->dismiss();
        runTask(std::move(task));
        AppConst::dishorederlist = {};
    }

    // Two tiles a row, growing with the window, about their width to height ratio, and all in
    // sight without scrolling.
    void dashboardTilesFollowTheWindow_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("shareOfWindow"); // of the window's width, each tile at least
        for (const QSize &size : kSizes) {
            QTest::addRow("outlet %dx%d", size.width(), size.height()) << "OutletDashboard" << size << 5.0 << 0.3;
            QTest::addRow("admin %dx%d", size.width(), size.height()) << "OutletAdminDashboard" << size << 4.0 << 0.45;
        }
        QTest::newRow("outlet portrait") << "OutletDashboard" << QSize(800, 1280) << 1.5 << 0.4;
        QTest::newRow("admin portrait") << "OutletAdminDashboard" << QSize(800, 1280) << 1.5 << 0.45;
    }
    void dashboardTilesFollowTheWindow()
    {
        QFETCH(QString, route);
        QFETCH(QSize, size);
        QFETCH(double, ratio);
        QFETCH(double, shareOfWindow);
        World w(u"en"_qs);
        QVERIFY(w.showAfterAResize(size));
        w.nav.pushNamed(route);
        w.wait(20);
        QTRY_VERIFY(atRest(&w.window));
        auto *page = qobject_cast<DashboardPage *>(w.nav.currentPage());
        QVERIFY(page);
        const QList<VelkoNewUI *> &tiles = page->grid()->tileButtons();
        QVERIFY(tiles.size() >= 6);
        auto *area = page->findChild<QAbstractScrollArea *>();
        QVERIFY(area);
        const QRect inSight(area->viewport()->mapTo(&w.window, QPoint(0, 0)), area->viewport()->size());
        for (const VelkoNewUI *tile : tiles) {
            const QString got = QStringLiteral("%1x%2").arg(tile->width()).arg(tile->height());
            QVERIFY2(tile->width() >= shareOfWindow * size.width(), qPrintable(got));
            const double byRatio = tile->width() / ratio;
            QVERIFY2(tile->height() <= byRatio + 2 && tile->height() >= 0.8 * byRatio, qPrintable(got));
            QVERIFY2(inSight.contains(QRect(tile->mapTo(&w.window, QPoint(0, 0)), tile->size())), qPrintable(got));
        }
        // Two a row, side by side and level.
        QCOMPARE(tiles.at(0)->y(), tiles.at(1)->y());
        QVERIFY(tiles.at(2)->y() > tiles.at(0)->y() + tiles.at(0)->height());
    }
};

TAVIKORN_TEST_MAIN(TestWindowSizes)
#include "tst_windowsizes.moc"
