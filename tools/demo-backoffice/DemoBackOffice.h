#pragma once

#include "FakeBackOffice.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

// The back-office stand-in with the sample outlets: replies come from <data>/<endpoint>.json, an
// outlet's own reply from <data>/outlets/<rest_unique_id>/<endpoint>.json when it has one. A few
// endpoints have handlers of their own (sign-in checks, order intake, the outlet settings and the
// cash day, the receipt page of a received order, the demo catalog of an outlet that starts empty, the brand's
// customers, the dining floor's running and free tables). An endpoint without a reply answers 404 with a plain-text
// body naming it. The order lists and single orders are picked from their reply file by a request field (see
// pickedOrders); the server order lists by period, day and pay mode (ordersOfPeriod).
class DemoBackOffice
{
public:
    using Json = FakeBackOffice::Json;

    // The sample outlets' reply files in this checkout.
    static std::string defaultDataDir();

    // What it keeps (orders, bookings, changed settings, the cash day) goes into `stateDir` when
    // given, and is read back from there at start.
    DemoBackOffice(std::string dataDir, std::string stateDir);
    ~DemoBackOffice();
    // Also starts writing the shared dish list's reply, so that the first sync does not wait for it.
    bool start(int port);
    void stop() { m_server.stop(); }
    int port() const { return m_server.port(); }
    FakeBackOffice &server() { return m_server; }

    // Orders received, one per order number.
    size_t orderCount() const;
    // Package and appointment bookings received, one per order number.
    size_t bookingCount() const;
    // The brand's customers as they stand, changes through the terminal included.
    Json customers() const;
    // A customer-app order arrives: pending, at the head of every outlet's current online orders,
    // and counted by get_online_order_count until the terminal takes it. Gives its order number.
    std::string addCustomerAppOrder();
    // The token register_device_socket hands out, which the notification server asks for.
    std::string notificationToken() const;
    // The loyalty posts received from the terminal for one service ("bingage", "reelo", "volm"):
    // by endpoint, then by order number, one each (a post sent again replaces the first).
    Json loyaltyReceived(const std::string &service) const;
    // The demo's today, "yyyy-mm-dd": the local date unless a day is pinned (tests pin the day
    // their clock starts on). The sample orders, cash days, cash moves and stock are written
    // against the sample's own day and answered moved to this one.
    void setToday(const std::string &day);
    std::string today() const;

private:
    FakeBackOffice::Reply fromData(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply keepOrder(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply keepDeliveryOrder(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply keepBooking(const FakeBackOffice::Request &req);
    // The order number of the request's order, "" when it has none.
    static std::string orderNoOf(const FakeBackOffice::Request &req);
    std::string storeOrder(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply checkAccount(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply changeSettings(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply balanceEntry(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply changeOpening(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply sendReport(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply dayFigures(const FakeBackOffice::Request &req);
    void saveCashDays();
    // The figures of a day closed through the terminal, kept by outlet and balance id at its close
    // and answered by get_summary_by_end_day_id.
    void keepClosedDay(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply closedDay(const FakeBackOffice::Request &req);
    // The month and weekday report and its full dish list, for any year, month and weekday.
    FakeBackOffice::Reply weekdayReport(const FakeBackOffice::Request &req);
    // The cash days of a range: the sample days (dated back from today) and those opened here.
    FakeBackOffice::Reply balanceReport(const FakeBackOffice::Request &req);
    std::string staffName(const std::string &outlet, const std::string &userId) const;
    FakeBackOffice::Reply customerEndpoint(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply addCustomer(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply updateCustomer(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply addCustomerCard(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply customerAnalytics(const FakeBackOffice::Request &req);
    // The wallets: the card holders by phone or card, the food court's customer by phone, a card's
    // balance, top-ups and refunds (kept on the card in customers.json and as ledger entries),
    // and the correction and deletion of an entry that belongs to no order.
    FakeBackOffice::Reply walletSearch(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply cardBalance(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply walletMove(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply walletEntryChange(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply walletLedger(const FakeBackOffice::Request &req);
    // The card of that id held by that customer; nullptr when there is none.
    Json *walletCard(const std::string &customerId, const std::string &cardId);
    FakeBackOffice::Reply floorEndpoint(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply startTableOrder(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply changeTable(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply acceptGuestOrder(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply updateTableOrder(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply finishTableOrder(const FakeBackOffice::Request &req);
    bool keepTableLines(std::optional<long long> orderId, const Json &body, Json lines);
    void withKeptLines(const std::string &orderId, Json &order) const;
    FakeBackOffice::Reply pickedOrders(const FakeBackOffice::Request &req);
    // The status posts of server-held orders: the new status and the posted numbers are kept
    // for the order, and its lists and detail show them.
    FakeBackOffice::Reply changeOrderStatus(const FakeBackOffice::Request &req);
    void keepStatusPayment(const FakeBackOffice::Request &req, Json &changed, const std::string &payModeText);
    // A delivery time set is kept with the order's status changes.
    FakeBackOffice::Reply changeDeliveryTime(const FakeBackOffice::Request &req);
    void withStatusChanges(const std::string &outlet, Json &order) const;
    Json statusList(const std::string &outlet, const Json &stored, const std::string &tab) const;
    // The customer-app orders added since the start, with the statuses the terminal posted.
    Json arrivedOrders(const std::string &outlet) const;
    std::optional<Json> arrivedOrder(const std::string &outlet, const std::string &orderId) const;
    FakeBackOffice::Reply pendingCount(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply ordersOfPeriod(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply cancelledKots(const FakeBackOffice::Request &req);
    // The cloud kitchen: the orders still cooking, dated 5, 15 and 25 minutes before the request,
    // without the lines served since.
    FakeBackOffice::Reply kitchenOrders(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply serveKitchenLines(const FakeBackOffice::Request &req);
    void markAccepted(const std::string &orderId, Json &order) const;
    std::optional<Json> floorOrder(const FakeBackOffice::Request &req, const std::string &orderId) const;
    FakeBackOffice::Reply invoiceLink(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply dishPictureLinks(const FakeBackOffice::Request &req);
    // The receipt site: /receipt/<order_timestamp> shows that order as received.
    FakeBackOffice::Reply receiptPage(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply addDemoData(const FakeBackOffice::Request &req);
    // The item master's edits: the categories of an outlet and the taxes of a brand, kept over
    // the stored replies so the lists and the next sync show them.
    FakeBackOffice::Reply editedList(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply categoryChange(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply taxChange(const FakeBackOffice::Request &req);
    // Payment types, tables and sections of an outlet (sections by its restaurant id: their
    // writes carry no rest_unique_id), and the staff accounts added through the terminal.
    FakeBackOffice::Reply masterChange(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply addMember(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply ieCategoryChange(const FakeBackOffice::Request &req);
    std::string editsKey(const FakeBackOffice::Request &req, const std::string &list) const;
    // The variation groups of an outlet (by its restaurant_id), its items by category or by a
    // search text, and the item writes, kept per outlet (DemoItems.cpp).
    void serveItems();
    Json currentVariations(const std::string &key) const;
    FakeBackOffice::Reply variationList(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply variationChange(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply itemsFound(const FakeBackOffice::Request &req);
    Json currentItems(const std::string &outlet) const;
    FakeBackOffice::Reply itemChange(const FakeBackOffice::Request &req);
    Json currentList(const FakeBackOffice::Request &req, const std::string &list) const;
    // The card terminals and QR providers: an initiate starts a transaction, its first status
    // check answers pending and every later one approved.
    FakeBackOffice::Reply electronicPayment(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply changePaymentMode(const FakeBackOffice::Request &req);
    // A cancel or update of an order the list and detail show: kept for the order, and its
    // detail and list rows show it.
    FakeBackOffice::Reply changeServerOrder(const FakeBackOffice::Request &req);
    void withOrderChanges(const std::string &outlet, Json &order) const;
    // A part payment, a new customer of an order: kept with its other changes.
    FakeBackOffice::Reply changeOrderFields(const FakeBackOffice::Request &req);
    // Kept with the order's other changes (the caller holds no lock).
    void keepOrderChange(const std::string &outlet, const std::string &id, const Json &fields);
    FakeBackOffice::Reply checkCoupon(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply reeloMember(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply reeloCheckOtp(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply bingageMember(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply bingageVerifyOtp(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply volmReward(const FakeBackOffice::Request &req);
    // The Bingage billing, the Reelo award and reversal and the VOLM transaction: kept by order
    // number in <state>/loyalty_<service>.json, and answered with the endpoint's sample reply.
    FakeBackOffice::Reply keepLoyaltyPost(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply onlineChange(const FakeBackOffice::Request &req);
    void keepOnlineChange(const FakeBackOffice::Request &req, const std::string &named);
    FakeBackOffice::Reply onlineList(const FakeBackOffice::Request &req);
    // The cafe's stock (DemoStock.cpp): the inventory reads and the stock reports answer from the
    // stock world of inventory/stock.json as the writes left it; the writes check every line, then
    // change it.
    FakeBackOffice::Reply stockRead(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply stockWrite(const FakeBackOffice::Request &req);
    Json &stockWorld();
    // The cash moves and bank deposits of each outlet (DemoCash.cpp).
    void serveCash();
    Json &cashOf(const std::string &restaurantId, const std::string &today);
    FakeBackOffice::Reply cashEndpoint(const FakeBackOffice::Request &req);
    // The cash in and out report: the sample entries (dated back from today) and the moves kept
    // here, within the dates, of the direction and category asked ("" for all).
    FakeBackOffice::Reply cashReport(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply answer(const FakeBackOffice::Request &req, const std::string &name);
    std::optional<Json> load(const std::string &name) const;
    std::optional<Json> loadFor(const std::string &outlet, const std::string &name) const;
    bool demoAdded(const std::string &outlet, const std::string &name) const;
    // The file loadFor reads.
    std::string dataPath(const std::string &outlet, const std::string &name) const;

    // The dish list as the sync downloads it, kept as its text around the picture links' host and
    // written again only when its file changes: reading and writing a catalog of tens of thousands
    // of dishes for each request took longer than the terminal takes to store it.
    struct DishText {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        bool usable = false; // a list whose links could be marked
        std::vector<std::string> pieces; // "http://<host>/tavkuploads/uploads/" goes between them
    };
    static DishText writeDishText(const std::string &path);
    // The reply's text for that host prefix; none when the file is no list (answered as read).
    std::optional<std::string> dishText(const std::string &path, const std::string &linkPrefix);
    std::mutex m_dishMutex; // held while a text is written, so a request waits for it
    std::map<std::string, DishText> m_dishTexts; // by file
    std::thread m_dishWriter;
    Json withState(const std::string &outlet, Json reply) const;
    void save(const char *file, const Json &value) const;
    void saveOrders() const;
    void saveBookings() const;

    FakeBackOffice m_server;
    std::string m_dataDir;
    std::string m_stateDir;
    mutable std::mutex m_mutex;
    std::map<std::string, Json> m_orders;
    std::map<std::string, Json> m_bookings; // package and appointment bookings, by order number
    Json m_settings = Json::object(); // per outlet: the settings changed through the terminal
    Json m_cashDays = Json::object(); // per outlet: the open day's balance id, absent when none is open
    Json m_cashOpenings = Json::object(); // per outlet: the open day's opening balance as sent
    int m_lastBalanceId = 903; // the balance report's sample days are 901 to 903
    // Per outlet: the cash days opened since the start, as the balance report lists them
    // (with "date", the day it was opened).
    Json m_cashDayLog = Json::object();
    Json m_closedDays = Json::object(); // per outlet and balance id: the closed day's figures
    // Outlets that start without a catalog (accounts/demo_catalog.json names them with the
    // endpoints they answer empty) and have since had the demo catalog added.
    Json m_demoAdded = Json::array();
    // Per outlet ("<outlet>/get_cuisine_by_restaurant", payment types, tables, staff), restaurant
    // id ("restaurant/<id>/get_all_section") and brand ("<brand>/get_rest_pref"): the list as the
    // item master left it.
    Json m_itemEdits = Json::object();
    Json m_customers = Json::array(); // the brand's customers, by id
    Json m_ledger = Json::array(); // the wallet entries of every card, oldest first
    // The dining floor: "tables" with their PINs and the running "orders", one per table at most.
    Json m_floor = Json::object();
    int m_lastTransaction = 0;
    std::map<std::string, int> m_statusChecks; // per transaction id: the status checks answered
    // Per outlet and order id: the status and numbers the terminal posted for a server-held order.
    Json m_orderStatus = Json::object();
    // Per outlet and order id: what a cancel or update changed of an order of the history.
    Json m_orderChanges = Json::object();
    // Per outlet: the kitchen line ids served through the cloud kitchen.
    std::map<std::string, std::set<std::string>> m_servedLines;
    Json m_stock; // the stock world; null until first asked
    Json m_arrived = Json::array(); // the customer-app orders added while running, oldest first
    // Per restaurant id: the cash moves ("flows", "last_id") and the bank deposits ("deposits").
    Json m_cash = Json::object();
    Json m_loyalty = Json::object(); // per service: what keepLoyaltyPost kept
    // Per restaurant id: the online prices and switches the terminal changed (onlinemenu.json).
    Json m_onlineMenu = Json::object();

    // Dates (DemoDates.cpp): the local time of day on the demo's today; the days the sample is
    // moved by; a value with every date in it moved by them.
    std::string nowStamp() const;
    int sampleShift() const;
    Json shifted(Json value) const;
    std::optional<Json> loadShifted(const std::string &outlet, const std::string &name) const;
    // The pinned day, "" for the local date; its own lock, so that code under m_mutex may ask it.
    std::string m_today;
    mutable std::mutex m_todayMutex;

    // The orders the outlet holds (DemoOrderBook.cpp): the sample's and those received here, in
    // the form of the order detail, with what cancels and updates changed.
    Json orderBook(const std::string &outlet) const;
    // A received order in the form of the order detail, by its service id; none for another.
    std::optional<Json> receivedOrder(const std::string &outlet, const std::string &orderId) const;
    Json receivedOrders(const std::string &outlet) const;
    // A received order: its service id (one per order number), and, while the outlet's cash day
    // is open, its place among that day's orders; a wallet payment is taken off the card.
    void orderArrived(const Json &order, const std::string &orderNo, bool first);

    // The wallets (DemoWallet.cpp). A move of a card (or of a customer's wallet without one) and
    // its ledger entry; the caller holds the lock.
    struct WalletMove {
        double amount = 0;
        bool credit = false;
        std::string at, orderTime, outletId, userId, payMode, payModeText, orderNo;
        Json orderId = 0;
    };
    void moveWallet(Json &customer, Json *card, const WalletMove &move);
    WalletMove orderMove(const Json &order, const std::string &orderNo, double amount, bool credit,
        const std::string &payMode, const std::string &payModeText) const;
    void payFromWallet(const Json &order, const std::string &orderNo);
    // The name of the outlet's payment type of that id when it is a food-court wallet.
    std::optional<std::string> foodCourtMode(const std::string &outlet, const std::string &payMode) const;
    Json *foodCourtCustomer(const std::string &phone);
    void payFromFoodCourt(const Json &order, const std::string &orderNo, const std::string &modeName);
    FakeBackOffice::Reply keepFoodCourtOrder(const FakeBackOffice::Request &req);
    // The card an order was paid from (the caller holds the lock); nullptr when none is known.
    Json *orderCard(const std::string &outlet, const std::string &orderId, const Json &order);
    // A refund paid out to the wallet goes back on the order's card, in the ledger of the asking outlet.
    void refundToWallet(
        const std::string &outlet, const std::string &outletId, const std::string &orderId, double amount);
    FakeBackOffice::Reply focList(const FakeBackOffice::Request &req);
    // Whether the sample's file of that name is the outlet's own: the shared one is the cafe's.
    bool ownsSample(const std::string &outlet, const std::string &name) const;
    FakeBackOffice::Reply customerHistory(const FakeBackOffice::Request &req);
    void serveOrderBook();
    // Per order number: "id" and "received"; per outlet and balance id: the orders of that day.
    Json m_book = Json {{"last_id", 10000}, {"orders", Json::object()}, {"days", Json::object()}};

    // The cash day (DemoDay.cpp): the open day's figures worked out from its orders, cash moves
    // and deposits; per cashier; a sample day of the balance report.
    Json openDayFigures(const std::string &outlet, const std::string &restaurantId, int balanceId) const;
    Json sampleDayFigures(const std::string &outlet) const;
    FakeBackOffice::Reply cashierFigures(const FakeBackOffice::Request &req);
    // The dishes a cash day sold, from its orders as its other figures count them.
    FakeBackOffice::Reply dayItems(const FakeBackOffice::Request &req);
    // A sample day's figures from the orders, cash moves and deposits between its times.
    std::optional<Json> sampleClosedDay(
        const std::string &outlet, const std::string &restaurantId, const std::string &id) const;
    Json dayFiguresOf(const std::string &outlet, const Json &orders, const Json &flows, const Json &deposits,
        const std::string &opening) const;
    // The sample days of the balance report, dated back from today ("date": the day opened).
    Json sampleBalanceDays(const std::string &outlet) const;
    void serveCashDay();
    // The balance id of the day open at the outlet of that restaurant id, 0 for none (the caller
    // holds the lock).
    int openDayOf(const std::string &restaurantId) const;
    // The outlet (rest_unique_id) of a restaurant id, "" when none is known.
    std::string outletOfRestaurant(const std::string &restaurantId) const;
    // The cash moves of a restaurant's report (sample ones dated back from today), oldest first.
    Json cashEntries(const std::string &restaurantId) const;
    // The bank deposits of a restaurant, as its history lists them.
    Json bankDeposits(const std::string &restaurantId) const;

    // The sales reports (DemoReports.cpp), each over the orders of the range asked.
    // The sales figures of the orders and cash moves of the days `on` takes.
    FakeBackOffice::Reply salesOver(const FakeBackOffice::Request &req, const std::string &outlet,
        const std::function<bool(std::chrono::sys_days)> &on);
    FakeBackOffice::Reply purchaseReport(const FakeBackOffice::Request &req);
    Json purchasesOn(const std::string &outlet, const std::string &report,
        const std::function<bool(std::chrono::sys_days)> &on) const;
    FakeBackOffice::Reply salesReport(const FakeBackOffice::Request &req);
    Json currentPayTypes(const std::string &outlet) const;
    void serveReports();
};
