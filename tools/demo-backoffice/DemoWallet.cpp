// The wallets an order moves on the demo back-office: a bill paid from a customer's card or from
// the food court's wallet comes off it, a refund to the wallet goes back on it, and each move is
// an entry of the card's ledger against its order.
#include "DemoBackOffice.h"
#include "DemoCommon.h"

#include <cmath>

using Reply = FakeBackOffice::Reply;
using Request = FakeBackOffice::Request;
using Json = DemoBackOffice::Json;

namespace {

// Whole paise, so that a balance equal to the bill covers it.
long long walletCents(double amount)
{
    return std::llround(amount * 100);
}

std::string walletIdText(const Json &v)
{
    return v.is_number_integer() ? std::to_string(v.get<long long>()) : demoText(v);
}

} // namespace

void DemoBackOffice::moveWallet(Json &customer, Json *card, const WalletMove &m)
{
    const double sign = m.credit ? 1 : -1;
    const double before = card ? demoAmount(*card, "current_balance") : demoAmount(customer, "wallet_balance");
    const double after = before + sign * m.amount;
    if (card)
        (*card)["current_balance"] = demoMoney(after);
    // The customer's wallet balance is the first card's, or the wallet's own without a card.
    const Json &cards = customer.value("card_data", Json::array());
    if (!card || (cards.is_array() && !cards.empty() && card == &customer["card_data"][0]))
        customer["wallet_balance"] = demoMoney(after);
    long long last = 900;
    for (const Json &e : m_ledger)
        if (e.value("id", Json()).is_number_integer())
            last = std::max(last, e["id"].get<long long>());
    m_ledger.push_back({{"id", last + 1}, {"customer_id", customer.value("id", Json())},
        {"customer_membership_id", card ? card->value("id", Json()) : Json()}, {"amount", demoMoney(m.amount)},
        {"transaction_type", m.credit ? "credit" : "debit"}, {"current_balance", demoMoney(before)},
        {"added_balance", demoMoney(m.credit ? m.amount : 0)}, {"new_balance", demoMoney(after)},
        {"minus_balance", demoMoney(m.credit ? 0 : m.amount)}, {"transaction_date_time", m.at},
        {"outlet_id", m.outletId}, {"user_id", m.userId}, {"payment_mode", m.payMode}, {"order_id", m.orderId},
        {"comment", nullptr}, {"created_at", m.at}, {"updated_at", m.at}, {"order_no", m.orderNo},
        {"order_time", m.orderTime.empty() ? Json() : Json(m.orderTime)}, {"currency", "Rs"},
        {"payment_mode_text", m.payModeText}});
    save("customers.json", m_customers);
    save("wallet_ledger.json", m_ledger);
}

// The bill comes off the card the order names, and the card's ledger shows it against the order.
void DemoBackOffice::payFromWallet(const Json &order, const std::string &orderNo)
{
    const std::string cardId = demoText(order, "customer_membership_id");
    const double amount = demoAmount(order, "grand_total");
    if (cardId.empty() || amount <= 0)
        return;
    std::lock_guard lock(m_mutex);
    for (Json &customer : m_customers) {
        if (!customer.value("card_data", Json()).is_array())
            continue;
        for (Json &card : customer["card_data"]) {
            if (demoText(card, "id") != cardId)
                continue;
            moveWallet(customer, &card, orderMove(order, orderNo, amount, false, "-6", "Wallet"));
            return;
        }
    }
}

DemoBackOffice::WalletMove DemoBackOffice::orderMove(const Json &order, const std::string &orderNo, double amount,
    bool credit, const std::string &payMode, const std::string &payModeText) const
{
    WalletMove m;
    m.amount = amount;
    m.credit = credit;
    m.orderTime = demoText(order, "order_time");
    m.at = credit || m.orderTime.empty() ? nowStamp() : m.orderTime;
    m.outletId = demoText(order, "restaurant_id");
    m.userId = demoText(order, "user_id");
    m.payMode = payMode;
    m.payModeText = payModeText;
    m.orderNo = orderNo;
    const Json kept = m_book["orders"].value(orderNo, Json::object());
    m.orderId = kept.value("id", order.value("order_id", Json(0)));
    return m;
}

// The food court's wallet is the customer's own balance, found by the order's phone.
Json *DemoBackOffice::foodCourtCustomer(const std::string &phone)
{
    if (phone.empty())
        return nullptr;
    for (Json &c : m_customers)
        if (demoText(c, "phone_no") == phone)
            return &c;
    return nullptr;
}

std::optional<std::string> DemoBackOffice::foodCourtMode(const std::string &outlet, const std::string &payMode) const
{
    for (const Json &type : currentPayTypes(outlet))
        if (walletIdText(type.value("id", Json())) == payMode && demoText(type, "fc_wallet_type") == "yes")
            return demoText(type, "type");
    return std::nullopt;
}

void DemoBackOffice::payFromFoodCourt(const Json &order, const std::string &orderNo, const std::string &modeName)
{
    const double amount = demoAmount(order, "grand_total");
    if (amount <= 0)
        return;
    std::lock_guard lock(m_mutex);
    Json *customer = foodCourtCustomer(demoText(order, "cust_phone"));
    if (!customer)
        return;
    Json *card = nullptr;
    if ((*customer)["card_data"].is_array() && !(*customer)["card_data"].empty())
        card = &(*customer)["card_data"][0];
    moveWallet(*customer, card, orderMove(order, orderNo, amount, false, demoText(order, "pay_mode"), modeName));
}

// A food court's bill is taken only when the customer's wallet covers it; the order is then kept
// as the others are, and its bill comes off the wallet once (a second post of the number is the
// same order).
Reply DemoBackOffice::keepFoodCourtOrder(const Request &req)
{
    const Json order = req.json.value_or(Json::object());
    const std::string orderNo = orderNoOf(req);
    if (orderNo.empty())
        return Reply::json({{"status", 400}, {"message", "order_no is missing"}});
    {
        std::lock_guard lock(m_mutex);
        if (!m_orders.count(orderNo)) {
            const Json *customer = foodCourtCustomer(demoText(order, "cust_phone"));
            if (!customer)
                return Reply::json({{"status", 400}, {"message", "No food court customer with this phone"}});
            if (walletCents(demoAmount(*customer, "wallet_balance")) < walletCents(demoAmount(order, "grand_total")))
                return Reply::json({{"status", 400}, {"message", "Insufficient wallet balance"}});
        }
    }
    storeOrder(req);
    return Reply::json({{"status", 200}, {"message", "Order added"}, {"order_no", orderNo}});
}

// What an order was paid from the wallet with: the card it names, else its customer's first card.
Json *DemoBackOffice::orderCard(const std::string &outlet, const std::string &orderId, const Json &order)
{
    std::string cardId;
    if (const auto kept = m_orderStatus.find(outlet); kept != m_orderStatus.end() && kept->contains(orderId))
        cardId = demoText((*kept)[orderId], "customer_membership_id");
    for (const auto &[no, entry] : m_book["orders"].items()) {
        if (!cardId.empty())
            break;
        if (walletIdText(entry.value("id", Json())) == orderId && m_orders.count(no))
            cardId = demoText(m_orders.at(no), "customer_membership_id");
    }
    if (cardId.empty())
        cardId = demoText(order, "customer_membership_id");
    const std::string customerId = walletIdText(order.value("cust_id", Json()));
    const std::string phone = demoText(order, "cust_phone");
    for (Json &c : m_customers) {
        if (!c.value("card_data", Json()).is_array() || c["card_data"].empty())
            continue;
        for (Json &card : c["card_data"])
            if (!cardId.empty() && walletIdText(card.value("id", Json())) == cardId)
                return &card;
        if (cardId.empty()
            && ((!customerId.empty() && walletIdText(c.value("id", Json())) == customerId)
                || (!phone.empty() && demoText(c, "phone_no") == phone)))
            return &c["card_data"][0];
    }
    return nullptr;
}

void DemoBackOffice::refundToWallet(
    const std::string &outlet, const std::string &outletId, const std::string &orderId, double amount)
{
    if (amount <= 0)
        return;
    // The order as the history shows it, read before the lock: reading takes it.
    Json order = receivedOrder(outlet, orderId).value_or(Json::object());
    if (order.empty())
        if (const std::optional<Json> sample = loadFor(outlet, "get_order_details"); sample && sample->is_object())
            order = sample->value(orderId, Json::object());
    if (order.empty())
        if (const std::optional<Json> held = loadFor(outlet, "get_delivery_order_details"); held && held->is_object())
            order = held->value(orderId, Json::object());
    std::lock_guard lock(m_mutex);
    Json *card = orderCard(outlet, orderId, order);
    if (!card)
        return;
    for (Json &c : m_customers) {
        if (!c.value("card_data", Json()).is_array())
            continue;
        for (Json &held : c["card_data"])
            if (&held == card) {
                WalletMove m = orderMove(order, demoText(order, "order_no"), amount, true, "-6", "Wallet");
                // The history's shape of the order names no outlet: the refund is the asking outlet's.
                if (m.outletId.empty())
                    m.outletId = outletId;
                moveWallet(c, card, m);
                return;
            }
    }
}
