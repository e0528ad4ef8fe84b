#include "DemoBackOffice.h"
#include "DemoCommon.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <vector>

using Reply = FakeBackOffice::Reply;
using Request = FakeBackOffice::Request;

namespace {

// The outlet a reply is about when the request did not say: the sign-in replies carry its record.
std::string outletIn(const DemoBackOffice::Json &reply)
{
    if (!reply.is_object())
        return {};
    const auto *record = &reply;
    if (reply.contains("restaurant") && reply["restaurant"].is_object())
        record = &reply["restaurant"];
    const auto it = record->find("rest_unique_id");
    return it != record->end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<DemoBackOffice::Json> readJson(const std::string &path)
{
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    try {
        return DemoBackOffice::Json::parse(in);
    } catch (...) {
        return std::nullopt;
    }
}

// The settings each endpoint may change, as the terminal sends them.
const std::map<std::string, std::vector<std::string>> &settingFields()
{
    static const std::map<std::string, std::vector<std::string>> fields {
        {"update_setting", {"decimal_value", "check_pin_admin", "check_pin_cashier"}},
        {"menu_settings", {"reporting_emails", "cash_drawer", "name", "address", "phno", "gst_no"}}};
    return fields;
}

// The customer endpoints' paging: the service decides how many customers a page holds.
constexpr size_t kCustomerPage = 10;

std::string lowered(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string textOf(const DemoBackOffice::Json &v)
{
    return v.is_string() ? v.get<std::string>() : std::string();
}

// An id the service sends as a number or as text.
std::string lineIdOf(const DemoBackOffice::Json &v)
{
    return v.is_number_integer() ? std::to_string(v.get<long long>()) : textOf(v);
}

double amountOf(const DemoBackOffice::Json &v)
{
    try {
        return v.is_string() ? std::stod(v.get<std::string>()) : (v.is_number() ? v.get<double>() : 0.0);
    } catch (...) {
        return 0.0;
    }
}

// Page `pageNo` (counted from 1) of `list`; [] past the end or for a page that is not a number.
DemoBackOffice::Json pageOf(const DemoBackOffice::Json &list, const std::string &pageNo, size_t size)
{
    DemoBackOffice::Json page = DemoBackOffice::Json::array();
    const int n = std::atoi(pageNo.c_str());
    if (n < 1 || size == 0)
        return page;
    for (size_t i = size_t(n - 1) * size; i < list.size() && i < size_t(n) * size; ++i)
        page.push_back(list[i]);
    return page;
}

// A JSON text of the form, or null when it is missing or not JSON.
DemoBackOffice::Json jsonField(const Request &req, const char *name)
{
    if (!req.hasField(name))
        return nullptr;
    DemoBackOffice::Json value = DemoBackOffice::Json::parse(req.field(name), nullptr, false);
    return value.is_discarded() ? DemoBackOffice::Json(nullptr) : value;
}

std::string stamp(const char *format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, format, &local);
    return buf;
}

// The online availability and price changes, with the field that names what each one changes.
const std::map<std::string, std::string> &onlineChanges()
{
    static const std::map<std::string, std::string> changes {{"update_rest_status", "kitchen_name"},
        {"werafoods_update_rest_status", "active_platform"}, {"update_online_items_status", "item_id"},
        {"werafoods_update_online_items_status", "item_id"}, {"update_online_variation_status", "pref_id"},
        {"werafoods_update_online_variation_status", "pref_id"}, {"update_online_items_price", "item_id"},
        {"werafoods_update_online_items_price", "item_id"}, {"update_online_variation_price", "pref_id"}};
    return changes;
}

Reply refusal(const std::string &message)
{
    return Reply::json({{"success", 0}, {"message", message}});
}

// Order replies picked by a request field: the endpoint's file is an object of replies named by
// the field's value (a list status, a pay mode, a customer or order id). A value without an entry
// gets an empty list from a list endpoint and a refusal from a single-order one.
struct PickedReply {
    const char *field; // none: the file is the list itself
    bool list;
    bool paged;
};

const std::map<std::string, PickedReply> &pickedReplies()
{
    static const std::map<std::string, PickedReply> picked {
        {"get_orders_list_new", {"status", true, true}},
        {"get_advance_order_list", {nullptr, true, true}},
        {"get_order_details", {"order_id", false, false}},
        {"get_delivery_order_details", {"order_id", false, false}},
        {"foc_order_details", {"order_id", false, false}},
        {"dizurezi_get_order_by_orderid", {"orderid", false, false}},
    };
    return picked;
}

// Orders per page of the online order lists; the terminal pages on until a page comes back empty.
constexpr size_t kOrderPage = 4;

} // namespace

DemoBackOffice::DemoBackOffice(std::string dataDir, std::string stateDir)
    : m_dataDir(std::move(dataDir))
    , m_stateDir(std::move(stateDir))
{
    if (!m_stateDir.empty()) {
        if (auto settings = readJson(m_stateDir + "/settings.json"); settings && settings->is_object())
            m_settings = *settings;
        const auto kept = readJson(m_stateDir + "/cashday.json");
        if (kept && kept->is_object() && kept->contains("open") && (*kept)["open"].is_object()
            && kept->contains("last_balance_id") && (*kept)["last_balance_id"].is_number_integer()) {
            m_cashDays = (*kept)["open"];
            if (kept->contains("opening") && (*kept)["opening"].is_object())
                m_cashOpenings = (*kept)["opening"];
            if (kept->contains("log") && (*kept)["log"].is_object())
                m_cashDayLog = (*kept)["log"];
            m_lastBalanceId = (*kept)["last_balance_id"].get<int>();
        }
        if (auto closed = readJson(m_stateDir + "/closeddays.json"); closed && closed->is_object())
            m_closedDays = *closed;
        if (auto added = readJson(m_stateDir + "/demodata.json"); added && added->is_array())
            m_demoAdded = *added;
        // Orders and bookings received before a restart stay, under their order numbers.
        if (auto orders = readJson(m_stateDir + "/orders.json"); orders && orders->is_object())
            for (const auto &[no, order] : orders->items())
                m_orders[no] = order;
        if (auto bookings = readJson(m_stateDir + "/bookings.json"); bookings && bookings->is_object())
            for (const auto &[no, booking] : bookings->items())
                m_bookings[no] = booking;
        if (auto changed = readJson(m_stateDir + "/orderstatus.json"); changed && changed->is_object())
            m_orderStatus = *changed;
        if (auto changed = readJson(m_stateDir + "/orderchanges.json"); changed && changed->is_object())
            m_orderChanges = *changed;
        for (const char *service : {"bingage", "reelo", "volm"})
            if (auto kept = readJson(m_stateDir + "/loyalty_" + service + ".json"); kept && kept->is_object())
                m_loyalty[service] = *kept;
        if (auto kept = readJson(m_stateDir + "/onlinemenu.json"); kept && kept->is_object())
            m_onlineMenu = *kept;
        // The customer-app orders that arrived before a restart stay, with their numbers.
        if (auto arrived = readJson(m_stateDir + "/arrived.json"); arrived && arrived->is_array())
            m_arrived = *arrived;
    }
    m_server.setUploadsDir(m_dataDir + "/uploads");
    m_server.setFallback([this](const Request &req) { return fromData(req); });
    for (const char *endpoint : {"take_away_order_add", "dinein_offline_order_add"})
        m_server.setHandler(endpoint, [this](const Request &req) { return keepOrder(req); });
    for (const char *endpoint : {"delivery_order_add", "delivery_update_order"})
        m_server.setHandler(endpoint, [this](const Request &req) { return keepDeliveryOrder(req); });
    m_server.setHandler("food_court_order_add", [this](const Request &req) { return keepFoodCourtOrder(req); });
    for (const char *endpoint : {"book_walk_in_appointment", "book_appointment"})
        m_server.setHandler(endpoint, [this](const Request &req) { return keepBooking(req); });
    for (const char *endpoint : {"admin_app_login", "restaurant_login", "device_code_login", "outlet_change_pwd",
             "cashier_change_pwd", "waiter_login"})
        m_server.setHandler(endpoint, [this](const Request &req) { return checkAccount(req); });
    for (const auto &[endpoint, fields] : settingFields())
        m_server.setHandler(endpoint, [this](const Request &req) { return changeSettings(req); });
    m_server.setHandler("balance_entry", [this](const Request &req) { return balanceEntry(req); });
    m_server.setHandler("update_opening_balance", [this](const Request &req) { return changeOpening(req); });
    m_server.setHandler("send_report", [this](const Request &req) { return sendReport(req); });
    m_server.setHandler("get_balance", [this](const Request &req) { return dayFigures(req); });
    m_server.setHandler("get_summary_by_end_day_id", [this](const Request &req) { return closedDay(req); });
    for (const char *endpoint : {"day_wise_report", "view_more_dishes"})
        m_server.setHandler(endpoint, [this](const Request &req) { return weekdayReport(req); });
    m_server.setHandler("balance_report", [this](const Request &req) { return balanceReport(req); });
    m_server.setHandler("test_add_demo_data", [this](const Request &req) { return addDemoData(req); });
    if (!m_stateDir.empty())
        if (auto edits = readJson(m_stateDir + "/itemmaster.json"); edits && edits->is_object())
            m_itemEdits = *edits;
    for (const char *endpoint : {"get_cuisine_by_restaurant", "get_rest_pref", "payment_mode", "get_alltables",
             "get_all_section", "get_waiters_and_drivers_list", "get_cash_flow_category"})
        m_server.setHandler(endpoint, [this](const Request &req) { return editedList(req); });
    for (const char *endpoint : {"add_payment_type", "update_payment_type", "delete_payment_type", "add_table",
             "update_table", "delete_table", "add_section", "update_section"})
        m_server.setHandler(endpoint, [this](const Request &req) { return masterChange(req); });
    m_server.setHandler("add_new_cashier", [this](const Request &req) { return addMember(req); });
    for (const char *endpoint :
        {"add_income_expense_category", "update_income_expense_category", "delete_income_expense_category"})
        m_server.setHandler(endpoint, [this](const Request &req) { return ieCategoryChange(req); });
    for (const char *endpoint : {"add_category", "update_category", "delete_category"})
        m_server.setHandler(endpoint, [this](const Request &req) { return categoryChange(req); });
    for (const char *endpoint : {"add_taxes", "update_taxes"})
        m_server.setHandler(endpoint, [this](const Request &req) { return taxChange(req); });
    serveItems();
    serveCash();
    serveOrderBook();
    serveCashDay();
    serveReports();

    // The customers as the terminal last changed them, else the sample ones.
    std::optional<Json> kept = m_stateDir.empty() ? std::nullopt : readJson(m_stateDir + "/customers.json");
    if (!kept || !kept->is_array())
        kept = load("customers/customers");
    if (kept && kept->is_array())
        m_customers = *kept;
    for (const char *endpoint : {"search_customer", "customer_list", "customer_list_card_wise", "check_customer_card",
             "search_customer_by_number_membership"})
        m_server.setHandler(endpoint, [this](const Request &req) { return customerEndpoint(req); });
    m_server.setHandler("add_customer", [this](const Request &req) { return addCustomer(req); });
    m_server.setHandler("update_customer", [this](const Request &req) { return updateCustomer(req); });
    m_server.setHandler("add_customer_card", [this](const Request &req) { return addCustomerCard(req); });
    m_server.setHandler("customer_analytics", [this](const Request &req) { return customerAnalytics(req); });
    std::optional<Json> ledger = m_stateDir.empty() ? std::nullopt : readJson(m_stateDir + "/wallet_ledger.json");
    if (!ledger || !ledger->is_array())
        ledger = load("get_ledger_by_customer");
    if (ledger && ledger->is_array())
        m_ledger = *ledger;
    for (const char *endpoint : {"search_customer_by_phone_and_card", "search_food_court_customer"})
        m_server.setHandler(endpoint, [this](const Request &req) { return walletSearch(req); });
    m_server.setHandler("get_card_current_balance", [this](const Request &req) { return cardBalance(req); });
    for (const char *endpoint : {"add_wallet_balance", "refund_wallet_balance"})
        m_server.setHandler(endpoint, [this](const Request &req) { return walletMove(req); });
    for (const char *endpoint : {"update_wallet", "delete_wallet"})
        m_server.setHandler(endpoint, [this](const Request &req) { return walletEntryChange(req); });
    m_server.setHandler("get_ledger_by_customer", [this](const Request &req) { return walletLedger(req); });

    for (const auto &[endpoint, how] : pickedReplies())
        m_server.setHandler(endpoint, [this](const Request &req) { return pickedOrders(req); });
    m_server.setHandler("customer_order_history", [this](const Request &req) { return customerHistory(req); });
    for (const char *endpoint : {"get_all_orders", "payment_mode_wise_orders"})
        m_server.setHandler(endpoint, [this](const Request &req) { return ordersOfPeriod(req); });
    m_server.setHandler("cancelled_kot_list", [this](const Request &req) { return cancelledKots(req); });
    m_server.setHandler("get_not_served_orders", [this](const Request &req) { return kitchenOrders(req); });
    m_server.setHandler("serve_order", [this](const Request &req) { return serveKitchenLines(req); });
    for (const char *endpoint :
        {"outlet_online_order_update_status", "werafoods_update_online_order_status", "delivery_update_status"})
        m_server.setHandler(endpoint, [this](const Request &req) { return changeOrderStatus(req); });
    m_server.setHandler(
        "update_delivery_pickup_datetime", [this](const Request &req) { return changeDeliveryTime(req); });
    for (const char *endpoint :
        {"generate_invoice_pdf_using_order_id", "generate_invoice_pdf_using_order_json", "get_ledger_pdf_by_customer"})
        m_server.setHandler(endpoint, [this](const Request &req) { return invoiceLink(req); });
    m_server.setHandler("get_all_dish_modifier_new", [this](const Request &req) { return dishPictureLinks(req); });
    m_server.setPage("receipt", [this](const Request &req) { return receiptPage(req); });
    m_server.setHandler("get_online_order_count", [this](const Request &req) { return pendingCount(req); });

    // The floor as the terminal last left it, else the sample one.
    std::optional<Json> floor = m_stateDir.empty() ? std::nullopt : readJson(m_stateDir + "/floor.json");
    if (!floor || !floor->is_object())
        floor = load("dinein/tables");
    if (floor && floor->is_object() && floor->value("tables", Json()).is_array()
        && floor->value("orders", Json()).is_array())
        m_floor = *floor;
    else
        m_floor = Json {{"tables", Json::array()}, {"orders", Json::array()}};
    for (const char *endpoint : {"get_active_tables", "get_inactive_tables"})
        m_server.setHandler(endpoint, [this](const Request &req) { return floorEndpoint(req); });
    m_server.setHandler("start_new_order", [this](const Request &req) { return startTableOrder(req); });
    m_server.setHandler("dizurezi_change_table", [this](const Request &req) { return changeTable(req); });
    m_server.setHandler("accept_pelmo_dinein_order", [this](const Request &req) { return acceptGuestOrder(req); });
    m_server.setHandler("dizurezi_update_order", [this](const Request &req) { return updateTableOrder(req); });
    m_server.setHandler("dizurezi_finish_order", [this](const Request &req) { return finishTableOrder(req); });
    for (const char *endpoint :
        {"init_txn_pine_labs", "check_pine_labs_txn_status", "cancel_pine_labs_txn", "initiate_payment_ezetap_razorpay",
            "transaction_status_ezetap_razorpay", "cancel_transaction_ezetap_razorpay", "sale_request_paytm",
            "transaction_status_paytm", "nmi_initiate_transaction", "nmi_check_txn_status",
            "bharatpe_edc_initiate_transaction", "bharatpe_edc_check_txn_status",
            "bharatpe_dynamicqr_initiate_transaction", "bharatpe_dynamicqr_check_txn_status"})
        m_server.setHandler(endpoint, [this](const Request &req) { return electronicPayment(req); });
    m_server.setHandler("update_order_payment_mode", [this](const Request &req) { return changePaymentMode(req); });
    for (const char *endpoint : {"cancel_order", "update_order"})
        m_server.setHandler(endpoint, [this](const Request &req) { return changeServerOrder(req); });
    for (const char *endpoint : {"part_payment_update", "update_order_customer"})
        m_server.setHandler(endpoint, [this](const Request &req) { return changeOrderFields(req); });
    for (const char *endpoint : {"get_inventory_item_category_wise", "get_inventory_item", "get_recipe_item",
             "get_supplier_list", "get_warehouse_outlet_list", "get_item_list_for_recipe_consumption", "po_list",
             "po_detail", "po_dispatch_data", "get_outlet_for_item_stock_transfer",
             "get_outlet_for_recipe_stock_transfer", "get_transfer_item", "get_transfer_recipe_item",
             "get_item_wise_batch_list", "current_stock_report_new", "current_recipe_stock_report",
             "expiry_date_wise_stock_report", "get_inventory_valuation", "expiry_date_wise_item_stock_list"})
        m_server.setHandler(endpoint, [this](const Request &req) { return stockRead(req); });
    for (const char *endpoint :
        {"add_stock", "add_item_purchase_order", "purchase_recipe_item", "add_recipe_purchase_order",
            "damage_minus_stock", "damage_minus_recipe_stock", "reconcile_item_stock", "reconcile_recipe_stock",
            "item_wise_recipe_consumption", "accept_po_items", "transfer_item_stock", "transfer_recipe_stock"})
        m_server.setHandler(endpoint, [this](const Request &req) { return stockWrite(req); });
    m_server.setHandler("gravik_check_coupon_code", [this](const Request &req) { return checkCoupon(req); });
    m_server.setHandler("reelo_get_customer_loyalty_details", [this](const Request &req) { return reeloMember(req); });
    for (const char *endpoint : {"reelo_redeem_points_check_otp", "reelo_redeem_coupon_check_otp"})
        m_server.setHandler(endpoint, [this](const Request &req) { return reeloCheckOtp(req); });
    m_server.setHandler("bingage_get_member_info", [this](const Request &req) { return bingageMember(req); });
    m_server.setHandler("bingage_verify_otp", [this](const Request &req) { return bingageVerifyOtp(req); });
    m_server.setHandler("volm_customer_reward_info", [this](const Request &req) { return volmReward(req); });
    for (const char *endpoint : {"bingage_transaction_billing", "reelo_add_award_points_to_customer_by_fetching_bill",
             "reelo_revert_points_delete_bill", "volm_init_transaction"})
        m_server.setHandler(endpoint, [this](const Request &req) { return keepLoyaltyPost(req); });
    for (const auto &[endpoint, field] : onlineChanges())
        m_server.setHandler(endpoint, [this](const Request &req) { return onlineChange(req); });
    for (const char *endpoint : {"get_online_category_wise_items_status", "get_online_variation_list",
             "get_rest_status", "werafoods_get_rest_status"})
        m_server.setHandler(endpoint, [this](const Request &req) { return onlineList(req); });
}

DemoBackOffice::~DemoBackOffice()
{
    if (m_dishWriter.joinable())
        m_dishWriter.join();
}

bool DemoBackOffice::start(int port)
{
    if (!m_dishWriter.joinable())
        m_dishWriter = std::thread([this, path = dataPath({}, "get_all_dish_modifier_new")] { dishText(path, {}); });
    return m_server.start(port);
}

std::optional<DemoBackOffice::Json> DemoBackOffice::load(const std::string &name) const
{
    return readJson(m_dataDir + "/" + name + ".json");
}

std::optional<DemoBackOffice::Json> DemoBackOffice::loadFor(const std::string &outlet, const std::string &name) const
{
    return readJson(dataPath(outlet, name));
}

std::string DemoBackOffice::dataPath(const std::string &outlet, const std::string &name) const
{
    if (!outlet.empty() && !demoAdded(outlet, name)) {
        std::string own = m_dataDir + "/outlets/" + outlet + "/" + name + ".json";
        if (std::filesystem::exists(own))
            return own;
    }
    return m_dataDir + "/" + name + ".json";
}

// True when the outlet started without a catalog, this endpoint is part of it, and the demo
// catalog has been added since: the shared sample reply stands in for the outlet's empty one.
bool DemoBackOffice::demoAdded(const std::string &outlet, const std::string &name) const
{
    const auto empty = load("accounts/demo_catalog");
    if (!empty || !empty->contains(outlet) || !(*empty)[outlet].is_array())
        return false;
    const Json &names = (*empty)[outlet];
    if (std::find(names.begin(), names.end(), Json(name)) == names.end())
        return false;
    std::lock_guard lock(m_mutex);
    return std::find(m_demoAdded.begin(), m_demoAdded.end(), Json(outlet)) != m_demoAdded.end();
}

// The demo catalog, for an outlet that starts without one; the next sync brings it.
Reply DemoBackOffice::addDemoData(const Request &req)
{
    const std::string outlet = outletOf(req);
    const auto empty = load("accounts/demo_catalog");
    if (outlet.empty())
        return refusal("rest_unique_id is missing");
    std::lock_guard lock(m_mutex);
    const bool startsEmpty = empty && empty->contains(outlet);
    if (!startsEmpty || std::find(m_demoAdded.begin(), m_demoAdded.end(), Json(outlet)) != m_demoAdded.end())
        return Reply::json({{"success", 0}, {"message", "Data already available"}});
    m_demoAdded.push_back(outlet);
    save("demodata.json", m_demoAdded);
    return Reply::json({{"success", 1}, {"message", "Demo data added"}});
}

// Taxes are the brand's: their writes carry no outlet, only the brand-id header.
std::string DemoBackOffice::editsKey(const Request &req, const std::string &list) const
{
    if (list == "get_rest_pref" || list == "get_cash_flow_category") {
        const std::string brand = req.header("brand-id");
        return (brand.empty() ? std::string("brand") : brand) + "/" + list;
    }
    if (list == "get_all_section") {
        const std::string rest = req.field("restaurant_id");
        const bool plain = !rest.empty() && std::all_of(rest.begin(), rest.end(), [](unsigned char c) { return std::isdigit(c); });
        return plain ? "restaurant/" + rest + "/" + list : std::string();
    }
    const std::string outlet = outletOf(req);
    return outlet.empty() ? std::string() : outlet + "/" + list;
}

DemoBackOffice::Json DemoBackOffice::currentList(const Request &req, const std::string &list) const
{
    const std::string key = editsKey(req, list);
    {
        std::lock_guard lock(m_mutex);
        if (!key.empty() && m_itemEdits.contains(key))
            return m_itemEdits[key];
    }
    std::optional<Json> stored = loadFor(outletOf(req), list);
    return stored && stored->is_array() ? *stored : Json::array();
}

Reply DemoBackOffice::editedList(const Request &req)
{
    const std::string key = editsKey(req, req.endpoint);
    bool edited = false;
    {
        std::lock_guard lock(m_mutex);
        edited = !key.empty() && m_itemEdits.contains(key);
    }
    // The stored reply is read outside the lock: it takes the lock itself.
    if (!edited)
        return answer(req, req.endpoint);
    return Reply::json(currentList(req, req.endpoint));
}

namespace {
std::string demoIdText(const DemoBackOffice::Json &value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

long demoNextId(const DemoBackOffice::Json &list, const char *key)
{
    long last = 0;
    for (const auto &row : list)
        if (row.is_object() && row.contains(key))
            last = std::max(last, std::strtol(demoIdText(row[key]).c_str(), nullptr, 10));
    return last + 1;
}

// Whether another record of `list` than the one of id `id` is named `name` under `key`: names
// compared without case and outer blanks, as staff read them.
bool demoNameTaken(
    const DemoBackOffice::Json &list, const char *key, const std::string &name, const std::string &id = std::string())
{
    const auto plain = [](std::string text) {
        const auto first = text.find_first_not_of(" \t");
        const auto last = text.find_last_not_of(" \t");
        text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    };
    const std::string wanted = plain(name);
    return std::any_of(list.begin(), list.end(), [&](const DemoBackOffice::Json &row) {
        return row.is_object() && row.contains(key) && plain(demoIdText(row[key])) == wanted
            && (id.empty() || demoIdText(row.value("id", DemoBackOffice::Json())) != id);
    });
}

bool demoRate(const std::string &text)
{
    char *end = nullptr;
    std::strtod(text.c_str(), &end);
    return !text.empty() && text != "." && end && *end == '\0';
}
} // namespace

Reply DemoBackOffice::categoryChange(const Request &req)
{
    const std::string key = editsKey(req, "get_cuisine_by_restaurant");
    if (key.empty())
        return Reply::json({{"success", 0}, {"msg", "rest_unique_id is missing"}});
    Json list = currentList(req, "get_cuisine_by_restaurant");
    const std::string id = req.field("id");
    auto found = std::find_if(list.begin(), list.end(),
        [&id](const Json &row) { return row.is_object() && demoIdText(row.value("cuisine_id", Json())) == id; });
    std::string said;
    if (req.endpoint == "add_category") {
        if (req.field("cuisine_name").empty())
            return Reply::json({{"success", 0}, {"msg", "Enter the category name"}});
        list.push_back({{"cuisine_id", demoNextId(list, "cuisine_id")}, {"cuisine_name", req.field("cuisine_name")},
            {"cuisine_image", ""}, {"item_pricing", req.field("item_pricing")}, {"tax_id", req.field("tax_id")},
            {"item_count", 0}});
        said = "Category added";
    } else if (found == list.end()) {
        return Reply::json({{"success", 0}, {"msg", "No such category"}});
    } else if (req.endpoint == "delete_category") {
        list.erase(found);
        said = "Category deleted";
    } else {
        (*found)["cuisine_name"] = req.field("cuisine_name");
        (*found)["item_pricing"] = req.field("item_pricing");
        (*found)["tax_id"] = req.field("tax_id");
        said = "Category updated";
    }
    std::lock_guard lock(m_mutex);
    m_itemEdits[key] = list;
    save("itemmaster.json", m_itemEdits);
    return Reply::json({{"success", 1}, {"msg", said}});
}

Reply DemoBackOffice::taxChange(const Request &req)
{
    // As the service does: a rate that is no number is refused with its message.
    if (req.field("name").empty() || !demoRate(req.field("percentage")))
        return Reply::json({{"success", 0}, {"msg", "Enter a tax name and a rate such as 5 or 12.5"}});
    const std::string key = editsKey(req, "get_rest_pref");
    Json list = currentList(req, "get_rest_pref");
    // As the service does for a member's phone: a name the list holds is refused.
    if (demoNameTaken(
            list, "text", req.field("name"), req.endpoint == "update_taxes" ? req.field("id") : std::string()))
        return Reply::json({{"success", 0}, {"msg", req.field("name") + " is in the list already"}});
    Json tax = {{"id", std::to_string(demoNextId(list, "id"))}, {"text", req.field("name")},
        {"value", req.field("percentage")}, {"tax_amount", req.field("item_pricing")}};
    if (req.endpoint == "update_taxes") {
        const std::string id = req.field("id");
        auto found = std::find_if(list.begin(), list.end(),
            [&id](const Json &row) { return row.is_object() && demoIdText(row.value("id", Json())) == id; });
        if (found == list.end())
            return Reply::json({{"success", 0}, {"msg", "No such tax"}});
        tax["id"] = id;
        *found = tax;
    } else {
        list.push_back(tax);
    }
    std::lock_guard lock(m_mutex);
    m_itemEdits[key] = list;
    save("itemmaster.json", m_itemEdits);
    return Reply::json({{"success", 1}, {"msg", req.endpoint == "add_taxes" ? "Tax added" : "Tax updated"}});
}

namespace {
// Which list a write changes, the key of its records' ids and the field that names them.
struct DemoMasterList {
    const char *list;
    const char *nameKey;
    const char *nameField;
};

std::optional<DemoMasterList> demoMasterList(const std::string &endpoint)
{
    if (endpoint.find("payment_type") != std::string::npos)
        return DemoMasterList {"payment_mode", "type", "pay_mode_type"};
    if (endpoint.find("_table") != std::string::npos)
        return DemoMasterList {"get_alltables", "name", "name"};
    if (endpoint.find("_section") != std::string::npos)
        return DemoMasterList {"get_all_section", "name", "name"};
    return std::nullopt;
}
} // namespace

Reply DemoBackOffice::masterChange(const Request &req)
{
    const std::optional<DemoMasterList> which = demoMasterList(req.endpoint);
    const std::string key = which ? editsKey(req, which->list) : std::string();
    if (key.empty())
        return Reply::json({{"success", 0}, {"msg", "The outlet is missing"}});
    const bool adding = req.endpoint.rfind("add_", 0) == 0;
    const bool deleting = req.endpoint.rfind("delete_", 0) == 0;
    const std::string name = req.field(which->nameField);
    if (!deleting && name.empty())
        return Reply::json({{"success", 0}, {"msg", "Enter a name"}});
    Json list = currentList(req, which->list);
    const std::string id = req.field("id");
    auto found = std::find_if(list.begin(), list.end(),
        [&id](const Json &row) { return row.is_object() && demoIdText(row.value("id", Json())) == id; });
    if (!adding && found == list.end())
        return Reply::json({{"success", 0}, {"msg", "No such record"}});
    if (!deleting && demoNameTaken(list, which->nameKey, name, adding ? std::string() : id))
        return Reply::json({{"success", 0}, {"msg", name + " is in the list already"}});
    const bool table = std::string(which->list) == "get_alltables";
    if (table && !deleting) {
        const Json sections = currentList(req, "get_all_section");
        const std::string sectionId = req.field("section_id");
        if (std::none_of(sections.begin(), sections.end(),
                [&sectionId](const Json &s) { return s.is_object() && demoIdText(s.value("id", Json())) == sectionId; }))
            return Reply::json({{"success", 0}, {"msg", "No such section"}});
    }
    if (deleting) {
        if (std::string(which->list) == "payment_mode" && list.size() <= 1)
            return Reply::json({{"success", 0}, {"msg", "An outlet keeps one payment type"}});
        list.erase(found);
    } else if (adding) {
        Json row = {{"id", demoNextId(list, "id")}, {which->nameKey, name}};
        if (std::string(which->list) == "payment_mode")
            row.update({{"is_rounding_on", "off"}, {"per_charge", "0"}, {"fc_wallet_type", "no"}});
        if (table)
            row.update({{"index_ordering", int(list.size()) + 1}, {"status", "active"},
                {"section_id", std::strtol(req.field("section_id").c_str(), nullptr, 10)}, {"pin", nullptr}});
        list.push_back(row);
    } else {
        (*found)[which->nameKey] = name;
        if (table)
            (*found)["section_id"] = std::strtol(req.field("section_id").c_str(), nullptr, 10);
    }
    std::lock_guard lock(m_mutex);
    m_itemEdits[key] = list;
    save("itemmaster.json", m_itemEdits);
    const char *done = deleting ? "Deleted successfully" : (adding ? "Added successfully" : "Updated successfully");
    return Reply::json({{"success", 1}, {"msg", done}});
}

// The brand's income and expense categories: their writes carry no outlet, only the brand-id header.
Reply DemoBackOffice::ieCategoryChange(const Request &req)
{
    const std::string key = editsKey(req, "get_cash_flow_category");
    const bool adding = req.endpoint == "add_income_expense_category";
    const bool deleting = req.endpoint == "delete_income_expense_category";
    const std::string status = req.field("status");
    if (!deleting && (req.field("category_name").empty() || (status != "active" && status != "inactive")))
        return Reply::json({{"success", 0}, {"msg", "Enter a category name and its status"}});
    Json list = currentList(req, "get_cash_flow_category");
    const std::string id = req.field("id");
    auto found = std::find_if(list.begin(), list.end(),
        [&id](const Json &row) { return row.is_object() && demoIdText(row.value("id", Json())) == id; });
    if (!adding && found == list.end())
        return Reply::json({{"success", 0}, {"msg", "No such category"}});
    if (deleting)
        list.erase(found);
    else if (adding)
        list.push_back({{"id", demoNextId(list, "id")}, {"category_name", req.field("category_name")}, {"status", status}});
    else
        found->update({{"category_name", req.field("category_name")}, {"status", status}});
    std::lock_guard lock(m_mutex);
    m_itemEdits[key] = list;
    save("itemmaster.json", m_itemEdits);
    const char *done = deleting ? "Category deleted" : (adding ? "Category added" : "Category updated");
    return Reply::json({{"success", 1}, {"msg", done}});
}

// A new cashier or driver: refused, with a "message", for a short password or a phone number
// another member has.
Reply DemoBackOffice::addMember(const Request &req)
{
    const std::string key = editsKey(req, "get_waiters_and_drivers_list");
    if (key.empty())
        return refusal("rest_unique_id is missing");
    if (req.field("password").size() < 4)
        return refusal("The password needs at least 4 characters");
    Json list = currentList(req, "get_waiters_and_drivers_list");
    const std::string phone = req.field("phone_no");
    if (!phone.empty() && std::any_of(list.begin(), list.end(), [&phone](const Json &m) {
            return m.is_object() && m.value("phone_no", Json()) == Json(phone);
        }))
        return refusal("A member with this phone number exists");
    const std::string role = req.field("role");
    const long id = demoNextId(list, "user_id");
    list.push_back({{"user_id", id}, {"user_name", "mmm" + std::to_string(id)}, {"kdk_show", "no"},
        {"allow_payment", "true"}, {"full_name", req.field("full_name")}, {"allow_barcode_payment", "false"},
        {"role", role == "Cashier" ? "2" : role}, {"speciality", ""}, {"role_id", role == "Cashier" ? "2" : "4"},
        {"color_code", "#3F51B5"}, {"emp_code", ""}, {"phone_no", phone}});
    std::lock_guard lock(m_mutex);
    m_itemEdits[key] = list;
    save("itemmaster.json", m_itemEdits);
    return Reply::json({{"success", 1}, {"message", "Member added"}});
}

// The stored reply with what the terminal changed since: the outlet's settings (in the reply
// itself or in its outlet record) and the state of its cash day.
DemoBackOffice::Json DemoBackOffice::withState(const std::string &outlet, Json reply) const
{
    if (!reply.is_object() || outlet.empty())
        return reply;
    std::lock_guard lock(m_mutex);
    if (const auto changed = m_settings.find(outlet); changed != m_settings.end()) {
        for (const auto &[key, value] : changed->items()) {
            if (reply.contains(key))
                reply[key] = value;
            if (reply.contains("restaurant") && reply["restaurant"].is_object() && reply["restaurant"].contains(key))
                reply["restaurant"][key] = value;
        }
    }
    if (reply.contains("daily_balance_addded")) {
        const auto open = m_cashDays.find(outlet);
        reply["daily_balance_addded"] = open != m_cashDays.end() ? "true" : "false";
        if (reply.contains("balance_id"))
            reply["balance_id"] = open != m_cashDays.end() ? std::to_string(open->get<int>()) : std::string("0");
    }
    return reply;
}

Reply DemoBackOffice::answer(const Request &req, const std::string &name)
{
    std::string outlet = outletOf(req);
    auto data = loadFor(outlet, name);
    if (!data)
        return Reply::raw(
            "The demo back-office has no reply for " + req.endpoint + "\n", "text/plain; charset=utf-8", 404);
    if (outlet.empty())
        outlet = outletIn(*data);
    return Reply::json(withState(outlet, std::move(*data)));
}

Reply DemoBackOffice::fromData(const Request &req)
{
    // Endpoint names are [A-Za-z0-9_-] by the route pattern, so they are safe file names.
    return answer(req, req.endpoint);
}

Reply DemoBackOffice::changeSettings(const Request &req)
{
    const std::string outlet = outletOf(req);
    if (outlet.empty())
        return Reply::json({{"success", 0}, {"message", "rest_unique_id is missing"}});
    {
        std::lock_guard lock(m_mutex);
        Json &changed = m_settings[outlet];
        for (const std::string &key : settingFields().at(req.endpoint))
            if (req.hasField(key))
                changed[key] = req.field(key);
        save("settings.json", m_settings);
    }
    return answer(req, req.endpoint);
}

// An opening balance opens the outlet's cash day under a new balance id; the closing one ends it.
// The report is not really e-mailed: the reply says where it would have gone.
Reply DemoBackOffice::sendReport(const Request &req)
{
    const std::string email = req.field("email");
    const std::string type = req.field("report_type");
    if (outletOf(req).empty() || email.empty() || type.empty())
        return Reply::json({{"success", 0}, {"message", "email or report_type is missing"}});
    std::string period;
    if (!req.field("start_date").empty())
        period = " for " + req.field("start_date") + " to " + req.field("end_date");
    else if (!req.field("year").empty())
        period = " for " + req.field("month") + " " + req.field("year");
    return Reply::json(
        {{"success", 1}, {"send_email", "The " + type + " report" + period + " was sent to " + email + "."}});
}

Reply DemoBackOffice::balanceEntry(const Request &req)
{
    const std::string outlet = outletOf(req);
    const std::string type = req.field("type");
    if (outlet.empty() || (type != "opening" && type != "closing"))
        return Reply::json({{"success", 0}, {"message", "rest_unique_id or type is missing"}});
    const std::string staff = staffName(outlet, req.field("user_id"));
    if (type == "closing")
        keepClosedDay(req);
    const std::string openedOn = today();
    const std::string now = nowStamp();
    int id = 0;
    {
        std::lock_guard lock(m_mutex);
        Json &log = m_cashDayLog[outlet];
        if (!log.is_array())
            log = Json::array();
        if (type == "opening") {
            id = ++m_lastBalanceId;
            m_cashDays[outlet] = id;
            m_cashOpenings[outlet] = req.field("balance");
            // The day's restaurant id ties the cash moves, which carry only that, to it.
            log.push_back(
                {{"id", std::to_string(id)}, {"date", openedOn}, {"restaurant_id", req.field("restaurant_id")},
                    {"opening_bal", req.field("balance")}, {"op_time", now}, {"op_user_name", staff}});
        } else {
            id = m_cashDays.value(outlet, 0);
            m_cashDays.erase(outlet);
            m_cashOpenings.erase(outlet);
            for (Json &day : log) {
                if (day["id"] == std::to_string(id)) {
                    day["closing_bal"] = req.field("balance");
                    day["cl_time"] = now;
                    day["cl_user_name"] = staff;
                }
            }
        }
        saveCashDays();
    }
    Reply reply = answer(req, req.endpoint);
    if (auto body = Json::parse(reply.body, nullptr, false); body.is_object()) {
        body["daily_balance_id"] = std::to_string(id);
        reply.body = body.dump();
    }
    return reply;
}

// A changed opening balance belongs to the open cash day; without one there is nothing to change.
Reply DemoBackOffice::changeOpening(const Request &req)
{
    const std::string outlet = outletOf(req);
    int id = 0;
    {
        std::lock_guard lock(m_mutex);
        id = m_cashDays.value(outlet, 0);
        if (id != 0) {
            m_cashOpenings[outlet] = req.field("balance");
            if (m_cashDayLog[outlet].is_array())
                for (Json &day : m_cashDayLog[outlet])
                    if (day["id"] == std::to_string(id)) {
                        // Each change is kept with its reason, who made it and when.
                        if (!day.value("opening_changes", Json()).is_array())
                            day["opening_changes"] = Json::array();
                        day["opening_changes"].push_back({{"from", day.value("opening_bal", Json(""))},
                            {"balance", req.field("balance")}, {"reason", req.field("reason")},
                            {"user_id", req.field("user_id")}, {"time", nowStamp()}});
                        day["opening_bal"] = req.field("balance");
                    }
            saveCashDays();
        }
    }
    if (outlet.empty() || id == 0)
        return refusal("No cash day is open: record the opening balance first");
    Reply reply = answer(req, req.endpoint);
    if (auto body = Json::parse(reply.body, nullptr, false); body.is_object()) {
        body["daily_balance_id"] = std::to_string(id);
        reply.body = body.dump();
    }
    return reply;
}

// The staff's name as the outlet's staff list gives it; the id itself for someone not on it.
std::string DemoBackOffice::staffName(const std::string &outlet, const std::string &userId) const
{
    if (const std::optional<Json> staff = loadFor(outlet, "get_waiters"); staff && staff->is_array()) {
        for (const Json &member : *staff) {
            if (!member.is_object() || lineIdOf(member.value("user_id", Json())) != userId)
                continue;
            const std::string full = textOf(member.value("full_name", Json()));
            return full.empty() ? textOf(member.value("user_name", Json())) : full;
        }
    }
    return userId;
}

Reply DemoBackOffice::balanceReport(const Request &req)
{
    const std::string outlet = outletOf(req);
    const std::optional<std::chrono::sys_days> start = dayOf(req.field("start_date"));
    const std::optional<std::chrono::sys_days> end = dayOf(req.field("end_date"));
    if (outlet.empty() || !start || !end)
        return refusal("start_date and end_date are needed");
    Json days = sampleBalanceDays(outlet);
    {
        std::lock_guard lock(m_mutex);
        if (m_cashDayLog[outlet].is_array())
            for (const Json &day : m_cashDayLog[outlet])
                days.push_back(day);
    }
    Json rows = Json::array();
    for (Json day : days) {
        const std::optional<std::chrono::sys_days> on = dayOf(textOf(day["date"]));
        if (!on || *on < *start || *on > *end)
            continue;
        day.erase("date");
        day.erase("restaurant_id");
        rows.push_back(std::move(day));
    }
    return Reply::json(rows);
}

// Called with the mutex held.
void DemoBackOffice::saveCashDays()
{
    save("cashday.json",
        Json {{"last_balance_id", m_lastBalanceId}, {"open", m_cashDays}, {"opening", m_cashOpenings},
            {"log", m_cashDayLog}});
}

Reply DemoBackOffice::keepOrder(const Request &req)
{
    const std::string orderNo = storeOrder(req);
    if (orderNo.empty())
        return Reply::json({{"status", 400}, {"message", "order_no is missing"}});
    // No "success" key: the terminal reads "success" as a failed post and would send it again.
    return Reply::json({{"status", 200}, {"message", "Order added"}, {"order_no", orderNo}});
}

// A delivery order is kept beside the others (an update replaces it under its order number) and
// answered with the endpoint's sample reply, which carries the order id the terminal reads.
Reply DemoBackOffice::keepDeliveryOrder(const Request &req)
{
    if (storeOrder(req).empty())
        return Reply::json({{"success", 0}, {"message", "order_no is missing"}});
    return answer(req, req.endpoint);
}

// A package order or an appointment is a booking, kept in bookings.json apart from the orders
// (a second post of its number replaces it) and answered with the endpoint's sample reply.
Reply DemoBackOffice::keepBooking(const Request &req)
{
    const std::string orderNo = orderNoOf(req);
    if (orderNo.empty())
        return Reply::json({{"status", 400}, {"message", "order_no is missing"}});
    {
        std::lock_guard lock(m_mutex);
        m_bookings[orderNo] = req.json.value_or(Json::object());
    }
    saveBookings();
    return answer(req, req.endpoint);
}

std::string DemoBackOffice::orderNoOf(const Request &req)
{
    const Json order = req.json.value_or(Json::object());
    std::string orderNo;
    if (order.is_object() && order.contains("order_no")) {
        const Json &no = order["order_no"];
        orderNo = no.is_string() ? no.get<std::string>() : (no.is_number() ? no.dump() : std::string());
    }
    if (orderNo.empty())
        orderNo = req.field("order_no");
    return orderNo;
}

std::string DemoBackOffice::storeOrder(const Request &req)
{
    Json order = req.json.value_or(Json::object());
    const std::string orderNo = orderNoOf(req);
    if (orderNo.empty())
        return orderNo;
    bool first = false;
    {
        std::lock_guard lock(m_mutex);
        first = !m_orders.count(orderNo);
        m_orders[orderNo] = order;
    }
    saveOrders();
    orderArrived(order, orderNo, first);
    return orderNo;
}

// The sign-in and password endpoints answer their sample reply only when the request's fields
// match one entry of accounts/signin.json for that endpoint (kept out of the served names). An
// entry's "reply" names the data file it is answered with instead of the endpoint's own.
Reply DemoBackOffice::checkAccount(const Request &req)
{
    const auto accounts = load("accounts/signin");
    if (accounts && accounts->contains(req.endpoint) && (*accounts)[req.endpoint].is_array()) {
        for (const Json &entry : (*accounts)[req.endpoint]) {
            bool matches = entry.is_object() && !entry.empty();
            std::string reply;
            for (auto it = entry.begin(); matches && it != entry.end(); ++it) {
                if (it.key() == "reply" && it->is_string()) {
                    reply = it->get<std::string>();
                    continue;
                }
                matches = it->is_string() && req.hasField(it.key()) && req.field(it.key()) == it->get<std::string>();
            }
            if (!matches)
                continue;
            // Reply names come from the data folder itself, never from the request.
            return answer(req, reply.empty() ? req.endpoint : reply);
        }
    }
    std::string why = "Invalid username or password";
    if (req.endpoint == "device_code_login")
        why = "Invalid device code";
    else if (req.endpoint == "waiter_login" && req.field("checkpin") == "true")
        why = "The PIN is not correct";
    else if (req.hasField("current_password"))
        why = "The current password is not correct";
    return Reply::json({{"success", 0}, {"message", why}});
}

size_t DemoBackOffice::orderCount() const
{
    std::lock_guard lock(m_mutex);
    return m_orders.size();
}

void DemoBackOffice::saveOrders() const
{
    std::lock_guard lock(m_mutex);
    Json all = Json::object();
    for (const auto &[no, order] : m_orders)
        all[no] = order;
    save("orders.json", all);
}

size_t DemoBackOffice::bookingCount() const
{
    std::lock_guard lock(m_mutex);
    return m_bookings.size();
}

void DemoBackOffice::saveBookings() const
{
    std::lock_guard lock(m_mutex);
    Json all = Json::object();
    for (const auto &[no, booking] : m_bookings)
        all[no] = booking;
    save("bookings.json", all);
}

// Callers hold m_mutex: one writer at a time for the state files.
void DemoBackOffice::save(const char *file, const Json &value) const
{
    if (m_stateDir.empty())
        return;
    std::filesystem::create_directories(m_stateDir);
    const std::string path = m_stateDir + "/" + file;
    std::ofstream out(path + ".tmp");
    out << value.dump(2);
    out.close();
    std::filesystem::rename(path + ".tmp", path);
}

DemoBackOffice::Json DemoBackOffice::customers() const
{
    std::lock_guard lock(m_mutex);
    return m_customers;
}

// The customer reads: a search by phone (a text with a digit) or name, the lists by type in pages,
// the card holders in two pages, one customer with its cards, and the card check.
Reply DemoBackOffice::customerEndpoint(const Request &req)
{
    std::lock_guard lock(m_mutex);
    Json list = Json::array();
    if (req.endpoint == "search_customer") {
        const std::string search = lowered(req.field("search"));
        const bool byPhone = std::any_of(search.begin(), search.end(), [](unsigned char c) { return std::isdigit(c); });
        for (const Json &c : m_customers) {
            const std::string in = lowered(textOf(c[byPhone ? "phone_no" : "name"]));
            if (!search.empty() && in.find(search) != std::string::npos)
                list.push_back(c);
        }
        return Reply::json(list);
    }
    if (req.endpoint == "customer_list") {
        const std::string type = req.field("type");
        for (const Json &c : m_customers) {
            if ((type == "wallet_customers" && amountOf(c["wallet_balance"]) <= 0)
                || (type == "due_partial_payment" && amountOf(c["due_amt"]) <= 0))
                continue;
            list.push_back(c);
        }
        return Reply::json(pageOf(list, req.field("page_no"), kCustomerPage));
    }
    if (req.endpoint == "search_customer_by_number_membership") {
        // By id, else by phone or card number; the customer with its cards and their balances.
        const std::string id = req.field("customer_id");
        const std::string search = req.field("search_str");
        for (const Json &c : m_customers) {
            const std::string cid
                = c["id"].is_number_integer() ? std::to_string(c["id"].get<long long>()) : textOf(c["id"]);
            bool match = !id.empty() ? cid == id : !search.empty() && textOf(c["phone_no"]) == search;
            for (const Json &card : c["card_data"].is_array() && id.empty() ? c["card_data"] : Json::array())
                match = match || (!search.empty() && textOf(card["card_number"]) == search);
            if (match)
                list.push_back(c);
        }
        // Nobody found is an empty list: a refusal would read as a failed request.
        return Reply::json(list.empty() ? Json::array() : Json::array({list.front()}));
    }
    if (req.endpoint == "customer_list_card_wise") {
        for (const Json &c : m_customers)
            if (c["card_data"].is_array() && !c["card_data"].empty())
                list.push_back(c);
        return Reply::json(pageOf(list, req.field("page_no"), (list.size() + 1) / 2));
    }
    const std::string number = req.field("card_number");
    if (number.empty())
        return refusal("card_number is missing");
    for (const Json &c : m_customers) {
        for (const Json &card : c["card_data"].is_array() ? c["card_data"] : Json::array()) {
            if (textOf(card["card_number"]) != number)
                continue;
            Json holder = c;
            holder["cardno"] = number;
            holder["card_issue_date"] = card["card_issue_date"];
            holder["card_expiry_date"] = card["card_expiry_date"];
            return Reply::json({{"success", 1}, {"message", "Card found"}, {"customer_details", holder}});
        }
    }
    return Reply::json({{"success", 1}, {"message", "No customer holds this card"}});
}

namespace {

bool cardInUse(const DemoBackOffice::Json &customers, const std::string &number)
{
    for (const auto &c : customers)
        for (const auto &card : c["card_data"].is_array() ? c["card_data"] : DemoBackOffice::Json::array())
            if (textOf(card["card_number"]) == number)
                return true;
    return false;
}

DemoBackOffice::Json *customerWith(DemoBackOffice::Json &customers, const char *key, const std::string &value)
{
    for (auto &c : customers)
        if ((c[key].is_string() ? c[key].get<std::string>() : c[key].dump()) == value)
            return &c;
    return nullptr;
}

// Gives the customer a new card; the first card is the customer's card and wallet.
void addCard(
    DemoBackOffice::Json &customers, DemoBackOffice::Json &customer, const std::string &number, const Request &req)
{
    long long last = 500;
    for (const auto &c : customers)
        for (const auto &card : c["card_data"].is_array() ? c["card_data"] : DemoBackOffice::Json::array())
            if (card["id"].is_number_integer())
                last = std::max(last, card["id"].get<long long>());
    const std::string today = stamp("%Y-%m-%d");
    const std::string now = stamp("%Y-%m-%d %H:%M:%S");
    const std::string outlet = req.hasField("outlet_id") ? req.field("outlet_id") : std::string();
    DemoBackOffice::Json card = {{"id", last + 1}, {"customer_id", customer["id"]}, {"outlet_id", outlet},
        {"card_number", number}, {"card_issue_date", today},
        {"card_expiry_date", std::to_string(std::atoi(today.c_str()) + 1) + today.substr(4)},
        {"current_balance", "0.00"}, {"created_at", now}, {"updated_at", now}};
    if (!customer["card_data"].is_array())
        customer["card_data"] = DemoBackOffice::Json::array();
    customer["card_data"].push_back(card);
    if (customer["card_data"].size() == 1) {
        customer["cardno"] = number;
        customer["card_issue_date"] = card["card_issue_date"];
        customer["card_expiry_date"] = card["card_expiry_date"];
        customer["wallet_balance"] = "0.00";
    }
}

} // namespace

Reply DemoBackOffice::addCustomer(const Request &req)
{
    const std::string name = req.field("name");
    const std::string phone = req.field("phone_no");
    if (name.empty() || phone.empty())
        return refusal("name and phone_no are required");
    std::lock_guard lock(m_mutex);
    if (customerWith(m_customers, "phone_no", phone))
        return refusal("A customer with this phone number already exists");
    const std::string card = req.field("card_number");
    if (!card.empty() && cardInUse(m_customers, card))
        return refusal("This card number is already in use");
    long long last = 100;
    for (const Json &c : m_customers)
        if (c["id"].is_number_integer())
            last = std::max(last, c["id"].get<long long>());
    const std::string email = req.field("email");
    const std::string birth = req.field("birth_date");
    Json customer = {{"id", last + 1}, {"name", name}, {"address", req.field("address")},
        {"address_json", jsonField(req, "address_json")}, {"email", email.empty() ? Json(nullptr) : Json(email)},
        {"phone_no", phone}, {"tax_id", nullptr}, {"due_amt", "0.00"}, {"points", "0"},
        {"wallet_credit_customer", "disable"}, {"birth_date", birth.empty() ? "0000-00-00" : birth},
        {"wallet_balance", "0.00"}, {"card_data", Json::array()},
        {"customer_custom_fields", jsonField(req, "customer_custom_fields")}};
    if (!card.empty())
        addCard(m_customers, customer, card, req);
    m_customers.push_back(customer);
    save("customers.json", m_customers);
    return Reply::json({{"success", 1}, {"message", "Customer added successfully"}, {"customer_details", customer}});
}

// The sample figures under the customer's own details.
Reply DemoBackOffice::customerAnalytics(const Request &req)
{
    std::lock_guard lock(m_mutex);
    const Json *customer = customerWith(m_customers, "phone_no", req.field("phone_no"));
    if (!customer)
        return refusal("Customer not found");
    Json reply = {{"success", 1}};
    for (const char *key : {"name", "phone_no", "email", "points", "address", "address_json", "tax_id"})
        reply[key] = customer->value(key, Json());
    if (const std::optional<Json> figures = load("customers/analytics"); figures && figures->is_object())
        for (const auto &[key, value] : figures->items())
            reply[key] = value;
    return Reply::json(reply);
}

Reply DemoBackOffice::updateCustomer(const Request &req)
{
    std::lock_guard lock(m_mutex);
    Json *customer = customerWith(m_customers, "id", req.field("id"));
    if (!customer)
        return refusal("Customer not found");
    const std::string phone = req.field("phone_no");
    const Json *other = phone.empty() ? nullptr : customerWith(m_customers, "phone_no", phone);
    if (other && other != customer)
        return refusal("A customer with this phone number already exists");
    for (const char *key : {"name", "address", "email", "phone_no", "wallet_credit_customer"})
        if (req.hasField(key))
            (*customer)[key] = req.field(key);
    if (req.hasField("address_json"))
        (*customer)["address_json"] = jsonField(req, "address_json");
    save("customers.json", m_customers);
    return Reply::json({{"success", 1}, {"message", "Customer updated successfully"}, {"customer_details", *customer}});
}

Reply DemoBackOffice::addCustomerCard(const Request &req)
{
    const std::string number = req.field("card_number");
    if (number.empty())
        return refusal("card_number is missing");
    std::lock_guard lock(m_mutex);
    if (cardInUse(m_customers, number))
        return refusal("This card number is already in use");
    Json *customer = customerWith(m_customers, "id", req.field("customer_id"));
    if (!customer)
        return refusal("Customer not found");
    addCard(m_customers, *customer, number, req);
    save("customers.json", m_customers);
    return Reply::json({{"success", 1}, {"message", "Membership card added successfully"}});
}

Reply DemoBackOffice::pickedOrders(const Request &req)
{
    const PickedReply &how = pickedReplies().at(req.endpoint);
    const std::string outlet = outletOf(req);
    const std::optional<Json> stored = loadShifted(outlet, req.endpoint);
    if (!stored)
        return answer(req, req.endpoint);
    Json reply = *stored;
    // The orders whose status the terminal changes show what it posted.
    const bool serverHeld = req.endpoint == "get_orders_list_new" || req.endpoint == "get_advance_order_list"
        || req.endpoint == "get_delivery_order_details";
    if (req.endpoint == "get_orders_list_new") {
        reply = statusList(outlet, *stored, req.field("status"));
    } else if (how.field) {
        const std::string key = req.field(how.field);
        if (stored->is_object() && stored->contains(key))
            reply = (*stored)[key];
        else if (std::optional<Json> arrived
            = req.endpoint == "get_delivery_order_details" ? arrivedOrder(outlet, key) : std::nullopt)
            reply = *arrived;
        else if (std::optional<Json> received
            = req.endpoint == "get_order_details" ? receivedOrder(outlet, key) : std::nullopt)
            reply = *received;
        else if (how.list)
            reply = Json::array();
        else if (std::optional<Json> started = floorOrder(req, key))
            reply = *started;
        else
            return refusal("No order " + key);
        if (req.endpoint == "dizurezi_get_order_by_orderid") {
            withKeptLines(key, reply);
            markAccepted(key, reply);
        }
    }
    if (req.endpoint == "get_order_details")
        withOrderChanges(outlet, reply);
    if (serverHeld && reply.is_array())
        for (Json &order : reply)
            withStatusChanges(outlet, order);
    else if (serverHeld)
        withStatusChanges(outlet, reply);
    // Date-wise, the advance orders of the day asked, by the day they are for.
    const std::string day = req.field("date_param");
    if (req.endpoint == "get_advance_order_list" && !day.empty() && reply.is_array()) {
        Json ofDay = Json::array();
        for (const Json &order : reply) {
            const Json when = order.value("delivery_pickup_datetime", Json());
            if (when.is_string() && when.get<std::string>().rfind(day + " ", 0) == 0)
                ofDay.push_back(order);
        }
        reply = std::move(ofDay);
    }
    if (how.paged && reply.is_array())
        reply = pageOf(reply, req.field("page_no"), kOrderPage);
    return Reply::json(reply);
}

namespace {

const std::map<std::string, std::string> &statusTexts()
{
    static const std::map<std::string, std::string> texts {{"1", "In Process"}, {"2", "Paid"}, {"3", "Completed"},
        {"4", "Cancelled"}, {"5", "Dispatched"}, {"6", "Pending"}, {"7", "Ready"}};
    return texts;
}

bool finishedStatus(const DemoBackOffice::Json &order)
{
    const DemoBackOffice::Json status = order.value("status", DemoBackOffice::Json());
    return status == "3" || status == "4";
}

// The names of the pay modes a list of part payments (or its JSON text) used, each once and in
// order: what an order paid in full by parts says it was paid by. Empty when none reads.
std::string partModesText(const DemoBackOffice::Json &parts)
{
    const DemoBackOffice::Json list
        = parts.is_string() ? DemoBackOffice::Json::parse(parts.get<std::string>(), nullptr, false) : parts;
    if (!list.is_array())
        return {};
    std::vector<std::string> names;
    for (const DemoBackOffice::Json &p : list) {
        const DemoBackOffice::Json name
            = p.is_object() ? p.value("payment_mode_text", DemoBackOffice::Json()) : DemoBackOffice::Json();
        if (name.is_string() && !name.get<std::string>().empty()
            && std::find(names.begin(), names.end(), name.get<std::string>()) == names.end())
            names.push_back(name.get<std::string>());
    }
    std::string out;
    for (const std::string &n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::string orderIdText(const DemoBackOffice::Json &order)
{
    const DemoBackOffice::Json id = order.value("order_id", DemoBackOffice::Json());
    return id.is_string() ? id.get<std::string>() : id.dump();
}

} // namespace

Reply DemoBackOffice::changeOrderStatus(const Request &req)
{
    const std::string outlet = outletOf(req);
    const bool delivery = req.endpoint == "delivery_update_status";
    const std::string id = req.field(delivery ? "orderid" : "order_id");
    const std::string status = req.field(delivery ? "status" : "new_state");
    if (outlet.empty() || id.empty() || !statusTexts().count(status))
        return refusal("The order or its new status is missing");
    const std::optional<Json> orders = loadFor(outlet, "get_delivery_order_details");
    if ((!orders || !orders->is_object() || !orders->contains(id)) && !arrivedOrder(outlet, id))
        return refusal("No order " + id);
    // The pay type's name, read before the lock: reading takes it.
    const std::string payMode = req.field("pay_mode");
    std::string payModeText = payMode == "-6" ? "Wallet" : payMode == "-2" ? "Partial Payment" : std::string();
    for (const Json &type : currentPayTypes(outlet))
        if (payModeText.empty() && demoText(type.value("id", Json())) == payMode)
            payModeText = demoText(type, "type");
    bool walletPaid = false;
    {
        std::lock_guard lock(m_mutex);
        Json &changed = m_orderStatus[outlet][id];
        changed["status"] = status;
        changed["status_text"] = statusTexts().at(status);
        for (const char *number : {"order_no", "token"})
            if (!req.field(number).empty())
                changed[number] = req.field(number);
        keepStatusPayment(req, changed, payModeText);
        // A completion paid from the wallet takes the bill off the card once.
        walletPaid = status == "3" && payMode == "-6" && !req.field("customer_membership_id").empty()
            && !changed.value("_wallet_paid", false);
        if (walletPaid)
            changed["_wallet_paid"] = true;
        save("orderstatus.json", m_orderStatus);
    }
    if (walletPaid) {
        Json paid = {{"customer_membership_id", req.field("customer_membership_id")},
            {"grand_total", req.field("grand_total")}, {"restaurant_id", req.field("restaurant_id")}, {"order_id", id}};
        if (const std::optional<Json> order = arrivedOrder(outlet, id))
            paid["order_no"] = order->value("order_no", Json(""));
        else if (const std::optional<Json> held = loadFor(outlet, "get_delivery_order_details");
                 held && held->is_object() && held->contains(id))
            paid["order_no"] = (*held)[id].value("order_no", Json(""));
        payFromWallet(paid, demoText(paid, "order_no"));
    }
    return answer(req, req.endpoint);
}

// What a status post says of the payment stays with the order, as its detail and lists show it:
// the pay mode and its name, the cash and change, rounding, total, transaction, the part payments
// (for the outlet's app, the entries may stand in the pay mode) and the card; a completed order
// is paid.
void DemoBackOffice::keepStatusPayment(const Request &req, Json &changed, const std::string &payModeText)
{
    const std::string payMode = req.field("pay_mode");
    const Json entries = payMode.rfind('[', 0) == 0 ? Json::parse(payMode, nullptr, false) : Json();
    if (entries.is_array()) {
        changed["part_payment_amt"] = payMode;
    } else if (req.hasField("pay_mode")) {
        changed["pay_mode"] = payMode;
        if (!payModeText.empty())
            changed["payment_mode"] = payModeText;
    }
    static const std::pair<const char *, const char *> fields[] {{"cash", "cash"}, {"return_cash", "change_cash"},
        {"rounding_json", "rounding_json"}, {"grand_total", "grand_total"}, {"txn_id", "txn_id"},
        {"part_payment_amt", "part_payment_amt"}, {"part_pay_last_updated_at", "part_pay_last_updated_at"},
        {"customer_membership_id", "customer_membership_id"}, {"payment_status", "payment_status"}};
    for (const auto &[posted, kept] : fields)
        if (req.hasField(posted))
            changed[kept] = req.field(posted);
    if (req.field(req.endpoint == "delivery_update_status" ? "status" : "new_state") == "3") {
        changed["payment_status"] = "paid";
        changed["part_payment_flag"] = "no";
        // Paid in full by parts: the list names the modes, not "Partial Payment".
        const std::string byParts = partModesText(changed.value("part_payment_amt", Json()));
        if (!byParts.empty() && (payMode == "-2" || entries.is_array()))
            changed["payment_mode"] = byParts;
    }
}

Reply DemoBackOffice::changeDeliveryTime(const Request &req)
{
    const std::string outlet = outletOf(req);
    const std::string id = req.field("orderid");
    const std::string at = req.field("delivery_pickup_datetime");
    if (outlet.empty() || id.empty() || at.empty())
        return refusal("The order or its time is missing");
    const std::optional<Json> orders = loadFor(outlet, "get_delivery_order_details");
    if ((!orders || !orders->is_object() || !orders->contains(id)) && !arrivedOrder(outlet, id))
        return refusal("No order " + id);
    {
        std::lock_guard lock(m_mutex);
        m_orderStatus[outlet][id]["delivery_pickup_datetime"] = at;
        save("orderstatus.json", m_orderStatus);
    }
    return answer(req, req.endpoint);
}

void DemoBackOffice::withStatusChanges(const std::string &outlet, Json &order) const
{
    if (!order.is_object())
        return;
    std::lock_guard lock(m_mutex);
    const auto kept = m_orderStatus.find(outlet);
    if (kept == m_orderStatus.end() || !kept->contains(orderIdText(order)))
        return;
    // A key of the demo's own ("_...") is not the order's.
    for (const auto &[key, value] : (*kept)[orderIdText(order)].items())
        if (key.rfind('_', 0) != 0)
            order[key] = value;
}

// The online order tabs with the statuses posted since: an order completed or cancelled leaves
// the current tab ("0") for the history tab ("3"); any other tab keeps its orders.
DemoBackOffice::Json DemoBackOffice::statusList(
    const std::string &outlet, const Json &stored, const std::string &tab) const
{
    if (!stored.is_object())
        return Json::array();
    if (tab != "0" && tab != "3")
        return stored.contains(tab) ? stored[tab] : Json::array();
    Json out = Json::array();
    // The newest arrival first.
    const Json arrived = arrivedOrders(outlet);
    for (auto it = arrived.rbegin(); it != arrived.rend(); ++it)
        if (finishedStatus(*it) == (tab == "3"))
            out.push_back(*it);
    for (const char *list : {"0", "3"}) {
        for (Json order : stored.value(list, Json::array())) {
            withStatusChanges(outlet, order);
            if (finishedStatus(order) == (tab == "3"))
                out.push_back(order);
        }
    }
    return out;
}

std::string DemoBackOffice::addCustomerAppOrder()
{
    // Lines of the cafe's menu, as the first current order has them.
    Json order = Json::object();
    if (const std::optional<Json> lists = load("get_orders_list_new"); lists && lists->is_object()) {
        const Json current = lists->value("0", Json::array());
        if (current.is_array() && !current.empty())
            order = current.front();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char at[20];
    std::strftime(at, sizeof at, "%Y-%m-%d %H:%M:%S", &local);
    std::lock_guard lock(m_mutex);
    const size_t n = m_arrived.size() + 1;
    const std::string number = "CAFE-APP-" + std::to_string(n);
    order["order_id"] = std::to_string(9900 + n);
    order["order_no"] = number;
    order["token"] = std::to_string(n);
    order["display_token"] = std::to_string(n);
    order["channel_order_id"] = "";
    order["order_type"] = "customer_app";
    order["platform_type"] = "android";
    order["is_advance_order"] = "no";
    order["status"] = "6";
    order["status_text"] = "Pending";
    order["payment_status"] = "paid";
    order["order_time"] = at;
    order["cust_name"] = "Kavya Rao";
    order["cust_phone"] = "9820000042";
    m_arrived.push_back(order);
    save("arrived.json", m_arrived);
    return number;
}

std::string DemoBackOffice::notificationToken() const
{
    const std::optional<Json> reply = load("register_device_socket");
    return reply && reply->is_object() ? textOf(reply->value("user_token", Json())) : std::string();
}

DemoBackOffice::Json DemoBackOffice::arrivedOrders(const std::string &outlet) const
{
    Json arrived;
    {
        std::lock_guard lock(m_mutex);
        arrived = m_arrived;
    }
    for (Json &order : arrived)
        withStatusChanges(outlet, order);
    return arrived;
}

std::optional<DemoBackOffice::Json> DemoBackOffice::arrivedOrder(
    const std::string &outlet, const std::string &orderId) const
{
    for (const Json &order : arrivedOrders(outlet))
        if (orderIdText(order) == orderId)
            return order;
    return std::nullopt;
}

// The orders that wait to be accepted: the arrivals still pending.
Reply DemoBackOffice::pendingCount(const Request &req)
{
    std::optional<Json> reply = load("get_online_order_count");
    if (!reply || !reply->is_object())
        reply = Json {{"pending_order_count", 0}, {"pending_pelmofinedine_items", "false"}};
    long long pending = 0;
    for (const Json &order : arrivedOrders(outletOf(req)))
        if (order.value("status", Json()) == "6")
            ++pending;
    (*reply)["pending_order_count"] = pending + reply->value("pending_order_count", 0LL);
    return Reply::json(*reply);
}

// The orders of a day (date_param), else of a period (duration, counted from the demo's own
// today; today's when none is named), of one pay mode for payment_mode_wise_orders.
Reply DemoBackOffice::ordersOfPeriod(const Request &req)
{
    const std::string outlet = outletOf(req);
    const std::optional<Json> stored = loadShifted(outlet, "get_all_orders");
    if (!stored || !stored->is_object() || !(*stored)["orders"].is_array())
        return answer(req, req.endpoint);
    const std::optional<std::chrono::sys_days> today = dayOf(this->today());
    std::optional<DemoPeriod> period;
    if (!req.field("date_param").empty()) {
        if (const std::optional<std::chrono::sys_days> day = dayOf(req.field("date_param")))
            period = DemoPeriod {*day, *day};
    } else if (today) {
        period = periodDays(req.hasField("duration") ? req.field("duration") : "today", *today);
    }
    // The sample's orders, then those received here in the order they came.
    Json all = ownsSample(outlet, "get_all_orders") ? (*stored)["orders"] : Json::array();
    for (const Json &order : receivedOrders(outlet))
        all.push_back(demoListRow(order));
    const bool byPayMode = req.endpoint == "payment_mode_wise_orders";
    Json rows = Json::array();
    for (const Json &row : all) {
        const std::optional<std::chrono::sys_days> day = dayOf(textOf(row.value("start_time", Json())));
        if (!period || !day || *day < period->first || *day > period->second)
            continue;
        if (byPayMode && textOf(row.value("pay_mode", Json())) != req.field("pay_mode"))
            continue;
        Json shown = row;
        withOrderChanges(outlet, shown);
        rows.push_back(shown);
    }
    return Reply::json(rows);
}

// The cancelled kitchen-ticket lines of the sample day (moved to the demo's today), for a range
// (start_date to end_date) that holds it; an empty list for any other range, one reversed included.
Reply DemoBackOffice::cancelledKots(const Request &req)
{
    const std::optional<Json> stored = loadShifted(outletOf(req), "cancelled_kot_list");
    if (!stored || !stored->is_object() || !(*stored)["entries"].is_array())
        return answer(req, req.endpoint);
    const std::optional<std::chrono::sys_days> day = dayOf(textOf((*stored)["day"]));
    const std::optional<std::chrono::sys_days> start = dayOf(req.field("start_date"));
    const std::optional<std::chrono::sys_days> end = dayOf(req.field("end_date"));
    if (!day || !start || !end || *day < *start || *day > *end)
        return Reply::json(Json::array());
    return Reply::json((*stored)["entries"]);
}

Reply DemoBackOffice::kitchenOrders(const Request &req)
{
    const std::string outlet = outletOf(req);
    std::optional<Json> stored = loadFor(outlet, req.endpoint);
    if (!stored || !stored->is_array())
        return answer(req, req.endpoint);
    std::set<std::string> served;
    {
        std::lock_guard lock(m_mutex);
        served = m_servedLines[outlet];
    }
    const std::time_t now = std::time(nullptr);
    Json out = Json::array();
    int minutes = 5;
    for (Json order : *stored) {
        if (!order.is_object())
            continue;
        // A green, a light blue and a red card, whenever the kitchen looks.
        const std::time_t at = now - std::time_t(minutes) * 60;
        minutes += 10;
        std::tm local {};
        localtime_r(&at, &local);
        char buf[32];
        std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
        order["order_time"] = buf;
        Json lines = Json::array();
        if (order["order_details"].is_array())
            for (const Json &line : order["order_details"])
                if (!served.count(lineIdOf(line["orderdetailid"])))
                    lines.push_back(line);
        if (lines.empty())
            continue;
        order["order_details"] = std::move(lines);
        out.push_back(std::move(order));
    }
    return Reply::json(out);
}

Reply DemoBackOffice::serveKitchenLines(const Request &req)
{
    const std::string ids = req.field("order_detail_ids");
    {
        std::lock_guard lock(m_mutex);
        std::set<std::string> &served = m_servedLines[outletOf(req)];
        size_t from = 0;
        while (from <= ids.size()) {
            const size_t comma = std::min(ids.find(',', from), ids.size());
            if (comma > from)
                served.insert(ids.substr(from, comma - from));
            from = comma + 1;
        }
    }
    return answer(req, req.endpoint);
}

// Guests' lines ("-1") that a terminal accepted since go to the kitchen ("0").
void DemoBackOffice::markAccepted(const std::string &orderId, Json &order) const
{
    char *end = nullptr;
    const long long id = std::strtoll(orderId.c_str(), &end, 10);
    if (orderId.empty() || *end != '\0' || !order.is_object() || !order.contains("order_detail")
        || !order["order_detail"].is_array())
        return;
    std::lock_guard lock(m_mutex);
    for (const Json &o : m_floor.value("orders", Json::array())) {
        if (o.value("order_id", Json()) != Json(id))
            continue;
        const bool all = o.value("acceptedAll", false);
        const Json lines = o.value("acceptedLines", Json::array());
        for (Json &line : order["order_detail"]) {
            if (!line.is_object() || line.value("status", Json()) != Json("-1"))
                continue;
            const Json lineId = line.value("orderdetailid", Json());
            const std::string text = lineId.is_string() ? lineId.get<std::string>() : lineId.dump();
            if (all || std::find(lines.begin(), lines.end(), Json(text)) != lines.end())
                line["status"] = "0";
        }
    }
}

// A table order started on the floor since, with the lines it has on the service: none yet.
std::optional<DemoBackOffice::Json> DemoBackOffice::floorOrder(const Request &req, const std::string &orderId) const
{
    if (req.endpoint != "dizurezi_get_order_by_orderid")
        return std::nullopt;
    char *end = nullptr;
    const long long id = std::strtoll(orderId.c_str(), &end, 10);
    if (orderId.empty() || *end != '\0')
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    for (const Json &o : m_floor.value("orders", Json::array())) {
        if (o.value("order_id", Json()) == Json(id))
            return Json {{"order_id", id}, {"order_detail", Json::array()}, {"discount", ""}, {"offer_id", ""},
                {"offer_name", ""}, {"bill_amt_discount", "0"}, {"service_charge", "0"},
                {"order_timestamp", o.value("order_timestamp", Json(""))}};
    }
    return std::nullopt;
}

// The invoice file names a file of the uploads folder; the link to it goes to the address the
// terminal reached this back-office at.
Reply DemoBackOffice::invoiceLink(const Request &req)
{
    Reply reply = answer(req, req.endpoint);
    Json body = Json::parse(reply.body, nullptr, false);
    if (!body.is_object() || !body.contains("file_url") || !body["file_url"].is_string() || !req.hasHeader("host"))
        return reply;
    const std::string path = body["file_url"].get<std::string>();
    if (path.find("://") == std::string::npos) {
        body["file_url"] = "http://" + req.header("host") + "/tavkuploads/uploads/" + path;
        reply.body = body.dump();
    }
    return reply;
}

// A dish picture names a file of the uploads folder; its address goes to the host the terminal
// reached this back-office at, as the invoice links do.
Reply DemoBackOffice::dishPictureLinks(const Request &req)
{
    // The items as the item master last saved them: the sync hands out what the outlet sells.
    const std::string outlet = outletOf(req);
    bool edited = false;
    {
        std::lock_guard lock(m_mutex);
        edited = !outlet.empty() && m_itemEdits.contains(outlet + "/items");
    }
    if (!edited) {
        const std::string prefix
            = req.hasHeader("host") ? "http://" + req.header("host") + "/tavkuploads/uploads/" : std::string();
        if (std::optional<std::string> text = dishText(dataPath(outlet, req.endpoint), prefix))
            return Reply::raw(std::move(*text), "application/json");
    }
    Reply reply = edited ? Reply::json(currentItems(outlet)) : answer(req, req.endpoint);
    Json body = Json::parse(reply.body, nullptr, false);
    if (!body.is_array() || !req.hasHeader("host"))
        return reply;
    for (Json &dish : body) {
        if (!dish.is_object() || !dish.contains("dishimage_url") || !dish["dishimage_url"].is_string())
            continue;
        const std::string path = dish["dishimage_url"].get<std::string>();
        if (!path.empty() && path.find("://") == std::string::npos)
            dish["dishimage_url"] = "http://" + req.header("host") + "/tavkuploads/uploads/" + path;
    }
    reply.body = body.dump();
    return reply;
}

namespace {

// Marks a picture link in the written list; the writer escapes it as below.
constexpr char linkMark = '\x01';
constexpr std::string_view writtenMark = "\\u0001";

bool relativeLink(const DemoBackOffice::Json &dish)
{
    if (!dish.is_object())
        return false;
    const auto link = dish.find("dishimage_url");
    if (link == dish.end() || !link->is_string())
        return false;
    const std::string &path = link->get_ref<const std::string &>();
    return !path.empty() && path.find("://") == std::string::npos;
}

} // namespace

DemoBackOffice::DishText DemoBackOffice::writeDishText(const std::string &path)
{
    DishText text;
    std::ifstream in(path, std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json list = Json::parse(file, nullptr, false);
    file = {};
    if (!list.is_array())
        return text;
    size_t marked = 0;
    for (Json &dish : list)
        if (relativeLink(dish)) {
            dish["dishimage_url"] = linkMark + dish["dishimage_url"].get<std::string>();
            ++marked;
        }
    const std::string written = list.dump();
    list = {};
    for (size_t from = 0;;) {
        const size_t at = written.find(writtenMark, from);
        text.pieces.push_back(written.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            break;
        from = at + writtenMark.size();
    }
    // A text of the list that held the mark itself would take a link it does not have.
    text.usable = text.pieces.size() == marked + 1;
    if (!text.usable)
        text.pieces.clear();
    return text;
}

std::optional<std::string> DemoBackOffice::dishText(const std::string &path, const std::string &linkPrefix)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    const auto size = error ? 0 : std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    std::lock_guard lock(m_dishMutex);
    auto [kept, fresh] = m_dishTexts.try_emplace(path);
    DishText &text = kept->second;
    if (fresh || text.written != written || text.size != size) {
        text = writeDishText(path);
        text.written = written;
        text.size = size;
    }
    if (!text.usable)
        return std::nullopt;
    size_t length = linkPrefix.size() * (text.pieces.size() - 1);
    for (const std::string &piece : text.pieces)
        length += piece.size();
    std::string reply;
    reply.reserve(length);
    for (size_t i = 0; i < text.pieces.size(); ++i) {
        if (i > 0)
            reply += linkPrefix;
        reply += text.pieces[i];
    }
    return reply;
}

namespace {

// Text of the order put into the page: markup characters become entities.
std::string htmlText(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A value of the order as shown: strings as they stand, numbers in their JSON form.
std::string shownValue(const DemoBackOffice::Json &record, const char *key)
{
    const auto it = record.find(key);
    if (it == record.end() || it->is_null())
        return {};
    return htmlText(it->is_string() ? it->get<std::string>() : it->dump());
}

std::string receiptHtml(const std::string &title, const std::string &body)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
           "content=\"width=device-width\"><title>"
        + title
        + "</title><style>body{font-family:sans-serif;max-width:28em;margin:1em auto;padding:0 1em}"
          "td{padding:.2em .4em}td.n{text-align:right}</style></head><body>"
        + body + "</body></html>";
}

} // namespace

Reply DemoBackOffice::receiptPage(const Request &req)
{
    const std::string prefix = "/receipt/";
    const std::string id = req.endpoint.rfind(prefix, 0) == 0 ? req.endpoint.substr(prefix.size()) : std::string();
    std::optional<Json> order;
    {
        std::lock_guard lock(m_mutex);
        for (const auto &[no, kept] : m_orders)
            if (!id.empty() && kept.is_object() && shownValue(kept, "order_timestamp") == htmlText(id))
                order = kept;
    }
    // The orders of the history: the sample's, in the form of the order detail.
    if (const std::optional<Json> sample = loadShifted(std::string(), "get_order_details");
        !order && !id.empty() && sample && sample->is_object())
        for (const auto &[key, kept] : sample->items())
            if (kept.is_object() && shownValue(kept, "order_timestamp") == htmlText(id))
                order = kept;
    if (!order)
        return Reply::raw(receiptHtml("Receipt", "<p>This receipt has not reached the back office yet.</p>"),
            "text/html; charset=utf-8", 404);
    std::string rows;
    const Json lines = order->contains("order") ? order->value("order", Json::array())
                                                : order->value("order_details", Json::array());
    for (const Json &line : lines.is_array() ? lines : Json::array())
        if (line.is_object())
            rows += "<tr><td>" + shownValue(line, "dishname") + "</td><td class=\"n\">" + shownValue(line, "quantity")
                + "</td><td class=\"n\">" + shownValue(line, "price") + "</td></tr>";
    const std::string no = shownValue(*order, "order_no");
    std::string body = "<h1>Receipt " + no + "</h1><p>" + shownValue(*order, "order_time") + "</p>";
    if (const std::string name = shownValue(*order, "cust_name"); !name.empty())
        body += "<p>" + name + "</p>";
    body += "<table>" + rows + "<tr><th>Total</th><td></td><td class=\"n\">" + shownValue(*order, "grand_total")
        + "</td></tr></table>";
    const char *paidKey = order->contains("pay_mode_text") ? "pay_mode_text" : "payment_mode";
    if (const std::string paid = shownValue(*order, paidKey); !paid.empty())
        body += "<p>Paid by " + paid + "</p>";
    return Reply::raw(receiptHtml("Receipt " + no, body), "text/html; charset=utf-8");
}

namespace {

// Ids arrive as form text; the floor holds them as numbers.
std::optional<long long> idOf(const std::string &text)
{
    if (text.empty() || text.size() > 18
        || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return std::stoll(text);
}

bool holdsId(const DemoBackOffice::Json &record, const char *key, long long id)
{
    const auto it = record.find(key);
    return it != record.end() && it->is_number_integer() && it->get<long long>() == id;
}

DemoBackOffice::Json *tableWith(DemoBackOffice::Json &floor, long long id)
{
    for (auto &t : floor["tables"])
        if (holdsId(t, "id", id))
            return &t;
    return nullptr;
}

DemoBackOffice::Json *orderWith(DemoBackOffice::Json &floor, const char *key, long long id)
{
    for (auto &o : floor["orders"])
        if (holdsId(o, key, id))
            return &o;
    return nullptr;
}

// "yyyy-MM-dd HH:mm:ss" of a time in milliseconds since 1970, as text; now when it is not one.
std::string startTimeOf(const std::string &millis)
{
    const std::optional<long long> ms = idOf(millis);
    if (!ms)
        return stamp("%Y-%m-%d %H:%M:%S");
    const std::time_t t = std::time_t(*ms / 1000);
    std::tm local {};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

} // namespace

// The running tables with their orders, and the free tables with their PINs, in table order.
Reply DemoBackOffice::floorEndpoint(const Request &req)
{
    std::lock_guard lock(m_mutex);
    Json list = Json::array();
    for (const Json &t : m_floor["tables"]) {
        const Json *order = orderWith(m_floor, "table_id", t.value("id", -1LL));
        if (req.endpoint == "get_inactive_tables") {
            if (!order)
                list.push_back({{"id", t.value("id", Json())}, {"index_ordering", t.value("index_ordering", Json())},
                    {"name", t.value("name", Json())}, {"status", "inactive"},
                    {"section_id", t.value("section_id", Json())}, {"pin", t.value("pin", Json())}});
            continue;
        }
        if (!order)
            continue;
        Json e = {{"order_id", order->value("order_id", Json())}, {"order_no", order->value("order_no", Json())},
            {"token", order->value("token", Json())}, {"table_id", t.value("id", Json())}};
        // Only orders that guests added to from their app say how many items wait.
        if (order->contains("pendingCount"))
            e["pendingCount"] = (*order)["pendingCount"];
        e["table_name"] = t.value("name", Json());
        e["pin"] = order->contains("pin") ? (*order)["pin"] : t.value("pin", Json());
        for (const char *key : {"total_dish", "amount", "username", "start_time", "no_of_people", "user_id"})
            e[key] = order->value(key, Json());
        list.push_back(std::move(e));
    }
    return Reply::json(list);
}

// A free table gets a new order (1); the table's running order comes back to the waiter who
// runs it (2) and is refused to anyone else ("3").
Reply DemoBackOffice::startTableOrder(const Request &req)
{
    const std::optional<long long> tableId = idOf(req.field("table_id"));
    const std::string waiter = req.field("user_id");
    std::lock_guard lock(m_mutex);
    Json *table = tableId ? tableWith(m_floor, *tableId) : nullptr;
    if (!table)
        return refusal("Table not found");
    if (Json *running = orderWith(m_floor, "table_id", *tableId)) {
        const Json &owner = (*running)["user_id"];
        if ((owner.is_string() ? owner.get<std::string>() : owner.dump()) != waiter)
            return Reply::json({{"success", "3"}, {"message", "This table is already active"}});
        return Reply::json({{"success", 2}, {"message", "The table has a running order"},
            {"orderid", (*running)["order_id"]}, {"orderno", (*running)["order_no"]}, {"token", (*running)["token"]}});
    }
    long long last = 5000;
    for (const Json &o : m_floor["orders"])
        if (o["order_id"].is_number_integer())
            last = std::max(last, o["order_id"].get<long long>());
    m_floor["lastOrderId"] = std::max(last, m_floor.value("lastOrderId", 0LL)) + 1;
    const long long orderId = m_floor["lastOrderId"].get<long long>();
    const std::string orderNo = req.field("order_no").empty() ? "CL-" + std::to_string(orderId) : req.field("order_no");
    const std::string token = req.field("token");
    const std::optional<long long> waiterId = idOf(waiter);
    Json order = {{"order_id", orderId}, {"order_no", orderNo}, {"token", token.empty() ? Json() : Json(token)},
        {"table_id", *tableId}, {"user_id", waiterId ? Json(*waiterId) : Json(waiter)}, {"username", nullptr},
        {"start_time", startTimeOf(req.field("order_timestamp"))}, {"no_of_people", req.field("no_of_people")},
        {"total_dish", 0}, {"amount", "0.0"}};
    m_floor["orders"].push_back(order);
    save("floor.json", m_floor);
    return Reply::json({{"success", 1}, {"message", "Order started"}, {"orderid", orderId}, {"orderno", orderNo},
        {"token", order["token"]}});
}

Reply DemoBackOffice::changeTable(const Request &req)
{
    const std::optional<long long> orderId = idOf(req.field("orderid"));
    const std::optional<long long> from = idOf(req.field("oldtableid"));
    const std::optional<long long> to = idOf(req.field("newtableid"));
    std::lock_guard lock(m_mutex);
    Json *order = orderId ? orderWith(m_floor, "order_id", *orderId) : nullptr;
    if (!order || !from || !holdsId(*order, "table_id", *from))
        return Reply::json({{"success", 1}, {"message", "The order is not on that table"}});
    if (!to || !tableWith(m_floor, *to))
        return Reply::json({{"success", 1}, {"message", "Table not found"}});
    if (orderWith(m_floor, "table_id", *to))
        return Reply::json({{"success", 1}, {"message", "The new table is not free"}});
    (*order)["table_id"] = *to;
    save("floor.json", m_floor);
    return Reply::json({{"success", 0}, {"message", "Table changed"}});
}

// The guests' items are taken over: all of them, or as many as the listed lines.
Reply DemoBackOffice::acceptGuestOrder(const Request &req)
{
    const std::optional<long long> orderId = idOf(req.field("orderid"));
    std::lock_guard lock(m_mutex);
    Json *order = orderId ? orderWith(m_floor, "order_id", *orderId) : nullptr;
    if (!order)
        return refusal("Order not found");
    if (req.hasField("order_details_id")) {
        const std::string ids = req.field("order_details_id");
        Json &accepted = (*order)["acceptedLines"];
        if (!accepted.is_array())
            accepted = Json::array();
        for (size_t from = 0; from <= ids.size() && !ids.empty();) {
            const size_t comma = std::min(ids.find(',', from), ids.size());
            if (comma > from)
                accepted.push_back(ids.substr(from, comma - from));
            from = comma + 1;
        }
    } else {
        (*order)["acceptedAll"] = true;
    }
    if (order->contains("pendingCount") && (*order)["pendingCount"].is_number_integer()) {
        long long left = 0;
        if (req.hasField("order_details_id")) {
            const std::string ids = req.field("order_details_id");
            const long long listed = ids.empty() ? 0 : 1 + std::count(ids.begin(), ids.end(), ',');
            left = std::max(0LL, (*order)["pendingCount"].get<long long>() - listed);
        }
        (*order)["pendingCount"] = left;
    }
    if ((*order)["token"].is_null() && !req.field("token").empty())
        (*order)["token"] = req.field("token");
    save("floor.json", m_floor);
    return Reply::json({{"success", 1}, {"message", "Order accepted"}});
}

namespace {

// A posted id, sent as text or as a number.
std::optional<long long> postedId(const DemoBackOffice::Json &body, const char *key)
{
    const auto it = body.find(key);
    if (it == body.end())
        return std::nullopt;
    return it->is_number_integer() ? std::optional<long long>(it->get<long long>()) : idOf(textOf(*it));
}

std::string money(double amount)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", amount);
    return buf;
}

// A line the terminal sent to the kitchen, in the form the service gives its order lines back.
DemoBackOffice::Json servedLine(const DemoBackOffice::Json &sent, long long lineId)
{
    const auto text = [&sent](const char *key) { return sent.value(key, DemoBackOffice::Json("")); };
    const DemoBackOffice::Json cuisine = sent.value("cuisineid", DemoBackOffice::Json(""));
    const DemoBackOffice::Json prefs = sent.value("preferences_data", DemoBackOffice::Json::array());
    return {{"orderdetailid", lineId}, {"cusineid", cuisine}, {"dishid", sent.value("dishid", DemoBackOffice::Json())},
        {"dishname", text("dishname")}, {"quantity", text("quantity")}, {"priceperdish", text("price_per_dish")},
        {"price", text("price")}, {"status", "0"}, {"preflag", prefs.empty() ? "false" : "true"},
        {"discount", sent.value("discount", DemoBackOffice::Json("0"))}, {"comment", text("dish_comment")},
        {"offer_id", text("offer_id")}, {"weight", text("weight")}, {"unit_id", text("unit_id")},
        {"unit_name", text("unit_name")}, {"sold_by", "each"}, {"display_name", ""}, {"pref", ""}, {"offers", ""},
        {"discount_amount", "0"}, {"pre", DemoBackOffice::Json::array()}, {"preferences_json", prefs},
        {"taxes_data", sent.value("taxes_data", DemoBackOffice::Json::array())},
        {"price_per_dish_without_tax", text("price_per_dish_without_tax")},
        {"price_without_tax", text("price_without_tax")}};
}

} // namespace

// The lines of a running table as the terminal last sent them, in place of the sample's.
void DemoBackOffice::withKeptLines(const std::string &orderId, Json &order) const
{
    const std::optional<long long> id = idOf(orderId);
    if (!id || !order.is_object())
        return;
    std::lock_guard lock(m_mutex);
    for (const Json &o : m_floor.value("orders", Json::array()))
        if (holdsId(o, "order_id", *id) && o.contains("lines"))
            order["order_detail"] = o["lines"];
}

// New lines join the table's order and changed ones take their new quantity and price; the
// running table's amount and dish count follow.
Reply DemoBackOffice::updateTableOrder(const Request &req)
{
    const Json body = req.json.value_or(Json::object());
    const std::optional<long long> orderId = body.is_object() ? postedId(body, "orderid") : std::nullopt;
    Json lines = Json::array();
    if (orderId) {
        // A sample order's own lines are where its kept lines start.
        const std::optional<Json> sample = loadFor(outletOf(req), "dizurezi_get_order_by_orderid");
        const std::string key = std::to_string(*orderId);
        if (sample && sample->is_object() && sample->contains(key))
            lines = (*sample)[key].value("order_detail", Json::array());
    }
    Reply reply = answer(req, req.endpoint);
    if (reply.status != 404 && !keepTableLines(orderId, body, std::move(lines)))
        return Reply::json({{"status", 404}, {"message", "Order not found"}});
    return reply;
}

bool DemoBackOffice::keepTableLines(std::optional<long long> orderId, const Json &body, Json lines)
{
    std::lock_guard lock(m_mutex);
    Json *order = orderId ? orderWith(m_floor, "order_id", *orderId) : nullptr;
    if (!order)
        return false;
    if (order->contains("lines"))
        lines = (*order)["lines"];
    long long lastLine = m_floor.value("lastLineId", 80000LL);
    for (const Json &sent : body.value("order", Json::array()))
        if (sent.is_object())
            lines.push_back(servedLine(sent, ++lastLine));
    for (const Json &sent : body.value("updateOrder", Json::array())) {
        const std::optional<long long> lineId = sent.is_object() ? postedId(sent, "order_detail_id") : std::nullopt;
        for (Json &line : lines)
            if (lineId && holdsId(line, "orderdetailid", *lineId))
                for (const char *key : {"quantity", "price", "price_without_tax"})
                    if (sent.contains(key))
                        line[key] = sent[key];
    }
    double amount = 0;
    for (const Json &line : lines)
        if (line.value("status", Json()) != Json("-1"))
            amount += amountOf(line.value("price", Json()));
    (*order)["lines"] = lines;
    (*order)["total_dish"] = lines.size();
    (*order)["amount"] = money(amount);
    // Last: a new key of the floor moves its members, and `order` with them.
    m_floor["lastLineId"] = lastLine;
    save("floor.json", m_floor);
    return true;
}

// The finished order is kept under its order number with the lines it was served, and its table
// is free for the next guests.
Reply DemoBackOffice::finishTableOrder(const Request &req)
{
    // Without a sample reply the endpoint is one this back-office does not serve.
    Reply reply = answer(req, req.endpoint);
    if (reply.status == 404)
        return reply;
    Json finished = req.json.value_or(Json::object());
    const std::optional<long long> orderId = finished.is_object() ? postedId(finished, "orderid") : std::nullopt;
    bool first = false;
    {
        std::lock_guard lock(m_mutex);
        Json &orders = m_floor["orders"];
        const auto it = std::find_if(orders.begin(), orders.end(),
            [&orderId](const Json &o) { return orderId && holdsId(o, "order_id", *orderId); });
        if (it == orders.end())
            return refusal("Order not found");
        const Json no = it->value("order_no", Json());
        const std::string orderNo = no.is_string() ? no.get<std::string>() : no.dump();
        finished["order_no"] = orderNo;
        finished["table_id"] = (*it)["table_id"];
        if (it->contains("lines"))
            finished["order_detail"] = (*it)["lines"];
        // An order the terminal also uploaded is charged to its wallet once.
        first = !m_orders.count(orderNo);
        m_orders[orderNo] = finished;
        orders.erase(it);
        // The next sitting gets a number of its own, never the finished one's.
        m_floor["lastOrderId"] = std::max(*orderId, m_floor.value("lastOrderId", 0LL));
        save("floor.json", m_floor);
    }
    saveOrders();
    orderArrived(finished, textOf(finished["order_no"]), first);
    return reply;
}

Reply DemoBackOffice::electronicPayment(const Request &req)
{
    const std::string &e = req.endpoint;
    const bool initiate = e == "init_txn_pine_labs" || e == "initiate_payment_ezetap_razorpay"
        || e == "sale_request_paytm" || e == "nmi_initiate_transaction" || e == "bharatpe_edc_initiate_transaction"
        || e == "bharatpe_dynamicqr_initiate_transaction";
    if (initiate) {
        if (req.field("order_no").empty() || req.field("amount").empty())
            return Reply::json({{"success", 0}, {"message", "order_no or amount is missing"}});
        std::string id;
        {
            std::lock_guard lock(m_mutex);
            id = "DEMO-TXN-" + std::to_string(++m_lastTransaction);
            m_statusChecks[id] = 0;
        }
        if (e == "init_txn_pine_labs")
            return Reply::json({{"ResponseCode", 0}, {"ResponseMessage", "APPROVED"}, {"transactionId", id},
                {"PlutusTransactionReferenceID", "PL-" + id}});
        if (e == "sale_request_paytm")
            return Reply::json(
                {{"body",
                     {{"resultInfo", {{"resultStatus", "ACCEPTED_SUCCESS"}, {"resultMsg", "Sent to the terminal"}}},
                         {"merchantTransactionId", id}}},
                    {"transactionId", id}});
        if (e == "bharatpe_dynamicqr_initiate_transaction")
            return Reply::json({{"responseCode", 100}, {"transactionId", id},
                {"upiString",
                    "upi://pay?pa=demo@bharatpe&pn=Demo%20Cafe&am=" + req.field("amount") + "&tr=" + id + "&cu=INR"}});
        return Reply::json({{"success", 1}, {"message", "Sent to the terminal"}, {"transactionId", id}});
    }
    if (e == "cancel_pine_labs_txn")
        return Reply::json({{"ResponseCode", 0}, {"ResponseMessage", "TXN CANCELLED"}});
    if (e == "cancel_transaction_ezetap_razorpay")
        return Reply::json({{"success", 1}, {"message", "Cancelled"}});

    const std::string id = req.field("transaction_id");
    bool approved = false;
    std::string reference;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_statusChecks.find(id);
        if (it == m_statusChecks.end())
            return Reply::json({{"success", 0}, {"message", "Unknown transaction"}});
        approved = it->second++ > 0;
        reference = std::to_string(700000 + std::distance(m_statusChecks.begin(), it));
    }
    if (e == "check_pine_labs_txn_status")
        return approved ? Reply::json({{"ResponseCode", 0}, {"ResponseMessage", "TXN APPROVED"},
                   {"PlutusTransactionReferenceID", req.field("plutus_transaction_reference_id")}})
                        : Reply::json({{"ResponseCode", 1001}, {"ResponseMessage", "TXN UPLOADED"}});
    if (e == "transaction_status_ezetap_razorpay")
        return Reply::json({{"success", approved ? 1 : 0}, {"message", approved ? "Approved" : "Pending"}});
    if (e == "transaction_status_paytm")
        return approved
            ? Reply::json({{"body",
                {{"resultInfo", {{"resultStatus", "SUCCESS"}, {"resultMsg", "Success"}}}, {"txnId", id},
                    {"retrievalReferenceNo", reference}}}})
            : Reply::json(
                {{"body", {{"resultInfo", {{"resultStatus", "PENDING"}, {"resultMsg", "Waiting for the card"}}}}}});
    if (e == "nmi_check_txn_status")
        // The terminal reads any named condition but a failed or given-up one as paid: not yet is none.
        return Reply::json({{"success", 1},
            {"transaction", {{"id", approved ? reference : id}, {"condition", approved ? "complete" : ""}}}});
    const Json status = approved
        ? Json {{"transactionStatus", "APPROVED"}, {"transactionNum", reference},
            {"gatewayResponseMessage", "Approved"}}
        : Json {{"transactionStatus", "PENDING"}, {"gatewayResponseMessage", "Waiting for the customer"}};
    if (e == "bharatpe_edc_check_txn_status")
        return Reply::json(Json::array({status}));
    return Reply::json(status);
}

// The order's detail shows the new pay mode, under the name the outlet's payment types give it.
Reply DemoBackOffice::changePaymentMode(const Request &req)
{
    const std::string id = req.field("order_id");
    const std::string mode = req.field("pay_mode");
    if (id.empty() || mode.empty())
        return Reply::json({{"success", 0}, {"message", "order_id or pay_mode is missing"}});
    Json fields {{"pay_mode", mode}};
    for (const Json &t : currentList(req, "payment_mode"))
        if (t.is_object() && lineIdOf(t.value("id", Json())) == mode)
            fields["payment_mode"] = textOf(t.value("type", Json()));
    keepOrderChange(outletOf(req), id, fields);
    return Reply::json({{"success", 1}, {"message", "Payment mode updated"}});
}

// The coupon file holds one reply per code; a code it does not name is refused.
Reply DemoBackOffice::checkCoupon(const Request &req)
{
    const std::optional<Json> coupons = load(req.endpoint);
    const std::string code = req.field("coupon_code");
    if (!coupons || !coupons->is_object() || !coupons->contains(code))
        return refusal("Invalid coupon code");
    return Reply::json((*coupons)[code]);
}

Reply DemoBackOffice::reeloMember(const Request &req)
{
    const std::optional<Json> reelo = load("reelo/members");
    const std::string phone = req.field("contact_number");
    if (!reelo || !reelo->is_object() || !(*reelo)["members"].is_object() || !(*reelo)["members"].contains(phone))
        return refusal("Customer not found in Reelo");
    return Reply::json((*reelo)["members"][phone]);
}

// The OTP the demo names is accepted; Reelo answers a wrong one with its message at the top for
// points and inside "response" for a coupon.
Reply DemoBackOffice::reeloCheckOtp(const Request &req)
{
    const std::optional<Json> reelo = load("reelo/members");
    const bool known = reelo && reelo->is_object() && (*reelo)["members"].is_object()
        && (*reelo)["members"].contains(req.field("contact_number"));
    if (known && req.field("otp") == reelo->value("otp", std::string()))
        return Reply::json({{"status_code", 200}, {"message", "Redeemed"}});
    if (req.endpoint == "reelo_redeem_points_check_otp")
        return Reply::json({{"status_code", 400}, {"message", "Invalid OTP"}});
    return Reply::json({{"status_code", 400}, {"response", {{"message", "Invalid OTP"}}}});
}

// A member's record; a number Bingage does not know answers its code 417, a refused one the
// back office's message.
Reply DemoBackOffice::bingageMember(const Request &req)
{
    const std::optional<Json> bingage = load("bingage/members");
    const std::string phone = req.field("contact_number");
    if (bingage && bingage->is_object()) {
        const Json &refused = (*bingage)["refused"];
        if (refused.is_object() && refused.contains(phone))
            return refusal(refused[phone].get<std::string>());
        const Json &members = (*bingage)["members"];
        if (members.is_object() && members.contains(phone))
            return Reply::json(members[phone]);
    }
    return Reply::json({{"code", 417}, {"message", "Customer is not a Bingage member"}});
}

// The OTP the demo names confirms the transaction asked about; any other is refused by Bingage.
Reply DemoBackOffice::bingageVerifyOtp(const Request &req)
{
    const std::optional<Json> bingage = load("bingage/members");
    if (bingage && bingage->is_object() && req.field("otpCode") == bingage->value("otp", std::string()))
        return Reply::json({{"transactionIdOtp", req.field("transactionId")}, {"verified", true}});
    return Reply::json({{"code", 417}, {"message", "Invalid OTP"}});
}

Reply DemoBackOffice::volmReward(const Request &req)
{
    const std::optional<Json> members = load("volm/members");
    const std::string phone = req.field("contact_number");
    if (!members || !members->is_object() || !members->contains(phone))
        return refusal("Not a VOLM member");
    return Reply::json({{"success", 1}, {"reward_information", {{"redeemable_points", (*members)[phone]}}}});
}

DemoBackOffice::Json DemoBackOffice::loyaltyReceived(const std::string &service) const
{
    std::lock_guard lock(m_mutex);
    return m_loyalty.contains(service) ? m_loyalty[service] : Json::object();
}

// The order number a loyalty post names: Reelo's bill id, the others' order_no (a Bingage sale
// from before the terminal sent one: its invoice time).
Reply DemoBackOffice::keepLoyaltyPost(const Request &req)
{
    const std::string service = req.endpoint.substr(0, req.endpoint.find('_'));
    Json body = Json::object();
    std::string orderNo;
    if (req.json && req.json->is_object()) {
        body = *req.json;
        if (body.contains("transaction") && body["transaction"].is_object())
            orderNo = textOf(body["transaction"].value("id", Json()));
        else
            orderNo = textOf(body.value("order_no", Json(body.value("invoiceNo", Json()))));
    } else {
        for (const auto &[name, value] : req.fields)
            body[name] = value;
        orderNo = req.hasField("transaction_id") ? req.field("transaction_id") : req.field("order_no");
    }
    if (orderNo.empty())
        return refusal("The post names no order");
    {
        std::lock_guard lock(m_mutex);
        m_loyalty[service][req.endpoint][orderNo] = body;
        save(("loyalty_" + service + ".json").c_str(), m_loyalty[service]);
    }
    return answer(req, req.endpoint);
}

namespace {

std::string idText(const DemoBackOffice::Json &v)
{
    return v.is_number_integer() ? std::to_string(v.get<long long>()) : textOf(v);
}

std::string walletMoney(double amount)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", amount);
    return buf;
}

// An amount the terminal posted: a plain decimal number above 0, else none.
std::optional<double> postedAmount(const std::string &text)
{
    char *end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !(v > 0) || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

DemoBackOffice::Json *DemoBackOffice::walletCard(const std::string &customerId, const std::string &cardId)
{
    for (Json &c : m_customers) {
        if (idText(c["id"]) != customerId || !c["card_data"].is_array())
            continue;
        for (Json &card : c["card_data"])
            if (idText(card["id"]) == cardId)
                return &card;
    }
    return nullptr;
}

// By phone or card number: the holders with their cards, as the look-up by membership answers.
// The food court's look-up answers the customer map itself.
Reply DemoBackOffice::walletSearch(const Request &req)
{
    std::lock_guard lock(m_mutex);
    const bool foodCourt = req.endpoint == "search_food_court_customer";
    const std::string search = req.field(foodCourt ? "phone_no" : "search_str");
    for (const Json &c : m_customers) {
        bool match = !search.empty() && textOf(c["phone_no"]) == search;
        for (const Json &card : c["card_data"].is_array() && !foodCourt ? c["card_data"] : Json::array())
            match = match || (!search.empty() && textOf(card["card_number"]) == search);
        if (match)
            return Reply::json(foodCourt ? c : Json::array({c}));
    }
    if (!foodCourt)
        return Reply::json(Json::array());
    return refusal("Customer not found");
}

Reply DemoBackOffice::cardBalance(const Request &req)
{
    std::lock_guard lock(m_mutex);
    const Json *card = walletCard(req.field("customer_id"), req.field("customer_membership_id"));
    if (!card)
        return refusal("Card not found");
    return Reply::json({{"success", 1}, {"current_balance", (*card)["current_balance"]}});
}

// A top-up or a refund: the card's balance moves and the ledger gains an entry of no order.
Reply DemoBackOffice::walletMove(const Request &req)
{
    const std::optional<double> amount = postedAmount(req.field("amount"));
    if (!amount)
        return refusal("amount must be a number above 0");
    std::lock_guard lock(m_mutex);
    const std::string customerId = req.field("customer_id");
    Json *card = walletCard(customerId, req.field("customer_membership_id"));
    if (!card)
        return refusal("Card not found");
    const bool topUp = req.endpoint == "add_wallet_balance";
    const double before = amountOf((*card)["current_balance"]);
    if (!topUp && *amount > before + 1e-9)
        return refusal("The refund is more than the wallet balance");
    const double after = topUp ? before + *amount : before - *amount;
    (*card)["current_balance"] = walletMoney(after);
    for (Json &c : m_customers)
        if (idText(c["id"]) == customerId && c["card_data"].is_array() && &c["card_data"][0] == card)
            c["wallet_balance"] = walletMoney(after);
    long long last = 900;
    for (const Json &e : m_ledger)
        if (e["id"].is_number_integer())
            last = std::max(last, e["id"].get<long long>());
    const std::string at = req.field("transaction_date_time");
    const std::string mode = req.field("payment_mode");
    std::string modeText;
    if (const std::optional<Json> types = load("payment_mode"); types && types->is_array())
        for (const Json &t : *types)
            if (idText(t["id"]) == mode)
                modeText = textOf(t["type"]);
    m_ledger.push_back(
        {{"id", last + 1}, {"customer_id", std::atoll(customerId.c_str())}, {"customer_membership_id", (*card)["id"]},
            {"amount", walletMoney(*amount)}, {"transaction_type", topUp ? "credit" : "debit"},
            {"current_balance", walletMoney(before)}, {"added_balance", walletMoney(topUp ? *amount : 0)},
            {"new_balance", walletMoney(after)}, {"minus_balance", walletMoney(topUp ? 0 : *amount)},
            {"transaction_date_time", at}, {"outlet_id", req.field("outlet_id")}, {"user_id", req.field("user_id")},
            {"payment_mode", mode}, {"order_id", 0}, {"comment", nullptr}, {"created_at", at}, {"updated_at", at},
            {"order_no", ""}, {"order_time", nullptr}, {"currency", "Rs"}, {"payment_mode_text", modeText}});
    save("customers.json", m_customers);
    save("wallet_ledger.json", m_ledger);
    return Reply::json({{"success", 1},
        {"message", topUp ? "Wallet balance added successfully" : "Wallet balance refunded successfully"},
        {"current_balance", walletMoney(after)}});
}

// A correction moves the card's balance by the change of the amount, a deletion takes the whole
// entry back; an entry of an order stays as it is.
Reply DemoBackOffice::walletEntryChange(const Request &req)
{
    const bool remove = req.endpoint == "delete_wallet";
    const std::optional<double> amount = remove ? std::optional<double>(0) : postedAmount(req.field("updated_amount"));
    if (!amount)
        return refusal("updated_amount must be a number above 0");
    if (req.field("comment").empty())
        return refusal("comment is required");
    std::lock_guard lock(m_mutex);
    const std::string txn = req.field("txn_id");
    auto entry = std::find_if(m_ledger.begin(), m_ledger.end(), [&](const Json &e) { return idText(e["id"]) == txn; });
    if (entry == m_ledger.end())
        return refusal("Transaction not found");
    if (!textOf((*entry)["order_no"]).empty() || (*entry)["order_no"].is_null())
        return refusal("This entry cannot be changed");
    const double old = amountOf((*entry)["amount"]);
    const double sign = textOf((*entry)["transaction_type"]) == "debit" ? -1 : 1;
    if (Json *card = walletCard(idText((*entry)["customer_id"]), idText((*entry)["customer_membership_id"]))) {
        const double after = amountOf((*card)["current_balance"]) + sign * (*amount - old);
        (*card)["current_balance"] = walletMoney(after);
        for (Json &c : m_customers)
            if (c["card_data"].is_array() && !c["card_data"].empty() && &c["card_data"][0] == card)
                c["wallet_balance"] = walletMoney(after);
    }
    if (remove) {
        m_ledger.erase(entry);
    } else {
        (*entry)["amount"] = walletMoney(*amount);
        (*entry)["comment"] = req.field("comment");
    }
    save("customers.json", m_customers);
    save("wallet_ledger.json", m_ledger);
    return Reply::json(
        {{"success", 1}, {"message", remove ? "Wallet entry deleted successfully" : "Wallet updated successfully"}});
}

Reply DemoBackOffice::walletLedger(const Request &req)
{
    std::lock_guard lock(m_mutex);
    const std::string customerId = req.field("customer_id");
    const std::string from = req.field("start_date");
    const std::string to = req.field("end_date");
    Json list = Json::array();
    for (const Json &e : m_ledger) {
        const std::string day = textOf(e["transaction_date_time"]).substr(0, 10);
        if (idText(e["customer_id"]) == customerId && (from.empty() || day >= from) && (to.empty() || day <= to))
            list.push_back(e);
    }
    return Reply::json(list);
}

// An online change is taken unless its file refuses what the request names.
Reply DemoBackOffice::onlineChange(const Request &req)
{
    const std::optional<Json> replies = load(req.endpoint);
    if (!replies || !replies->is_object())
        return refusal("Not available in the demo");
    const std::string named = req.field(onlineChanges().at(req.endpoint));
    const Json &refused = replies->value("refused", Json::object());
    if (refused.is_object() && refused.contains(named))
        return Reply::json(refused[named]);
    keepOnlineChange(req, named);
    return Reply::json(replies->value("accepted", Json {{"success", 1}}));
}

// An accepted change of the online menu, kept per restaurant id (the aggregator's requests carry
// no rest_unique_id): the items' and variations' prices and switches, the platforms' switches.
void DemoBackOffice::keepOnlineChange(const Request &req, const std::string &named)
{
    const std::string restaurant = req.field("restaurant_id");
    if (restaurant.empty())
        return;
    const std::string &e = req.endpoint;
    const bool price = e.find("_price") != std::string::npos;
    std::lock_guard lock(m_mutex);
    Json &menu = m_onlineMenu[restaurant];
    if (e == "werafoods_update_rest_status") {
        menu["active_platforms"] = named;
    } else if (e == "update_rest_status") {
        menu["platforms"][named] = req.field("status");
    } else if (e.find("_items_") != std::string::npos) {
        if (price)
            menu["items"][named]["online_price"] = req.field("online_price");
        else
            menu["items"][named]["urban_piper_status"] = req.field("status");
    } else if (price) {
        menu["variations"][named]["preprice"] = req.field("online_pref_price");
    } else {
        menu["variations"][named]["status"] = req.field("status");
    }
    save("onlinemenu.json", m_onlineMenu);
}

// The online menu's lists as the terminal changed them.
Reply DemoBackOffice::onlineList(const Request &req)
{
    std::optional<Json> list = loadFor(outletOf(req), req.endpoint);
    if (!list)
        return answer(req, req.endpoint);
    std::lock_guard lock(m_mutex);
    const Json menu = m_onlineMenu.value(req.field("restaurant_id"), Json::object());
    if (!list->is_array() || menu.empty())
        return Reply::json(*list);
    const auto apply = [](Json &row, const Json &changes, const char *idKey) {
        const std::string id = demoText(row.value(idKey, Json()));
        if (changes.is_object() && changes.contains(id))
            for (const auto &[key, value] : changes[id].items())
                row[key] = value;
    };
    for (Json &row : *list) {
        if (!row.is_object())
            continue;
        if (req.endpoint == "get_online_category_wise_items_status") {
            if (row.contains("category_item") && row["category_item"].is_array())
                for (Json &item : row["category_item"])
                    apply(item, menu.value("items", Json::object()), "item_id");
        } else if (req.endpoint == "get_online_variation_list") {
            apply(row, menu.value("variations", Json::object()), "preid");
        } else if (req.endpoint == "get_rest_status") {
            const Json platforms = menu.value("platforms", Json::object());
            if (const std::string kitchen = demoText(row, "kitchen"); platforms.contains(kitchen))
                row["status"] = platforms[kitchen];
        } else if (menu.contains("active_platforms")) {
            std::stringstream ids(demoText(menu["active_platforms"]));
            bool on = false;
            for (std::string id; std::getline(ids, id, ',');)
                on = on || id == demoText(row.value("id", Json()));
            row["status"] = on ? "enable" : "disable";
        }
    }
    return Reply::json(*list);
}

// cancel_order (a form, accepted with success 0) marks the order cancelled; update_order (JSON,
// success 1) keeps its new totals and marks the returned lines cancelled.
Reply DemoBackOffice::changeServerOrder(const Request &req)
{
    const bool cancel = req.endpoint == "cancel_order";
    const Json body = req.json && req.json->is_object() ? *req.json : Json::object();
    const auto member = [&](const char *key) {
        if (cancel)
            return req.field(key);
        return body.contains(key) ? textOf(body[key]) : std::string();
    };
    const std::string outlet = cancel ? outletOf(req) : member("rest_unique_id");
    const std::string id = member(cancel ? "orderid" : "order_id");
    const bool plain = !outlet.empty() && std::all_of(outlet.begin(), outlet.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
    // Without an outlet or an order there is nothing to keep; the sample reply still answers.
    if (!plain || id.empty())
        return answer(req, req.endpoint);
    const double refund = std::max(0.0, amountOf(Json(member("refund_amount"))));
    const std::string refundMode = member("refund_amt_pay_mode");
    bool refunded = refund > 0;
    {
        std::lock_guard lock(m_mutex);
        Json &changed = m_orderChanges[outlet][id];
        if (!changed.is_object())
            changed = Json::object();
        // An order cancelled already pays nothing back again.
        refunded = refunded && !(cancel && changed.value("status", Json()) == "4");
        // What was paid back, over every change of the order: the day's refunds add it up.
        if (refunded) {
            changed["refund_amount"] = money(amountOf(changed.value("refund_amount", Json("0"))) + refund);
            changed["refund_amt_pay_mode"] = refundMode;
        }
        if (cancel) {
            changed["status"] = "4";
            changed["status_text"] = "Cancelled";
        } else {
            for (const char *key : {"grand_total", "total_amt", "discount", "rounding_json"})
                if (body.contains(key))
                    changed[key] = body[key];
            if (body.contains("total_amt"))
                changed["amount"] = body["total_amt"];
            if (body.contains("taxes") && body["taxes"].is_array())
                changed["taxes_data"] = body["taxes"];
            Json returned = changed.value("returned", Json::array());
            std::stringstream ids(member("order_detail_ids"));
            for (std::string line; std::getline(ids, line, ',');)
                if (!line.empty())
                    returned.push_back(line);
            changed["returned"] = returned;
        }
        save("orderchanges.json", m_orderChanges);
    }
    if (refunded && refundMode == "-6")
        refundToWallet(outlet, member("restaurant_id"), id, refund);
    return answer(req, req.endpoint);
}

Reply DemoBackOffice::changeOrderFields(const Request &req)
{
    const std::string outlet = outletOf(req);
    const std::string id = req.field("order_id");
    if (outlet.empty() || id.empty())
        return refusal("rest_unique_id or order_id is missing");
    Json fields = Json::object();
    if (req.endpoint == "part_payment_update") {
        const Json parts = jsonField(req, "part_payment_amt");
        if (!parts.is_array())
            return refusal("part_payment_amt must be a list of payments");
        double paid = 0;
        for (const Json &p : parts)
            paid += p.is_object() ? amountOf(p.value("amount", Json())) : 0.0;
        // The order as shown now, to see whether the payments cover it.
        std::optional<Json> orders = loadFor(outlet, "get_order_details");
        Json order = orders && orders->is_object() ? orders->value(id, Json::object()) : Json::object();
        if (order.empty())
            order = receivedOrder(outlet, id).value_or(Json::object());
        withOrderChanges(outlet, order);
        const bool covered = !order.contains("grand_total") || paid + 0.005 >= amountOf(order["grand_total"]);
        fields["part_payment_amt"] = req.field("part_payment_amt");
        fields["part_payment_flag"] = covered ? "no" : "yes";
        if (covered) {
            fields["status"] = "2";
            fields["status_text"] = statusTexts().at("2");
            // Paid in full: the list names the modes the parts were paid by.
            if (const std::string byParts = partModesText(parts); !byParts.empty())
                fields["payment_mode"] = byParts;
        }
    } else {
        for (const char *key : {"cust_name", "cust_phone", "cust_email", "cust_address", "cust_tax_id"})
            if (req.hasField(key))
                fields[key] = req.field(key);
    }
    keepOrderChange(outlet, id, fields);
    return answer(req, req.endpoint);
}

void DemoBackOffice::keepOrderChange(const std::string &outlet, const std::string &id, const Json &fields)
{
    if (outlet.empty() || id.empty())
        return;
    std::lock_guard lock(m_mutex);
    Json &changed = m_orderChanges[outlet][id];
    for (const auto &[key, value] : fields.items())
        changed[key] = value;
    save("orderchanges.json", m_orderChanges);
}

void DemoBackOffice::withOrderChanges(const std::string &outlet, Json &order) const
{
    if (!order.is_object())
        return;
    std::lock_guard lock(m_mutex);
    const auto kept = m_orderChanges.find(outlet);
    if (kept == m_orderChanges.end() || !kept->contains(orderIdText(order)))
        return;
    for (const auto &[key, value] : (*kept)[orderIdText(order)].items()) {
        if (key != "returned") {
            if (key != "amount" || order.contains("amount"))
                order[key] = value;
            continue;
        }
        if (!order.contains("order_details") || !order["order_details"].is_array())
            continue;
        for (Json &line : order["order_details"]) {
            const Json lineId = line.value("orderdetailid", Json());
            const std::string id = lineId.is_string() ? lineId.get<std::string>() : lineId.dump();
            if (std::find(value.begin(), value.end(), Json(id)) != value.end())
                line["status"] = "3";
        }
    }
}
