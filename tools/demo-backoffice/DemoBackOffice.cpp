#include "DemoBackOffice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <vector>

using Reply = FakeBackOffice::Reply;
using Request = FakeBackOffice::Request;

namespace {

// A request's outlet (its rest_unique_id) names a folder, so only plain names are taken.
std::string outletOf(const Request &req)
{
    const std::string id = req.field("rest_unique_id");
    const bool plain = !id.empty()
        && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
    return plain ? id : std::string();
}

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
            m_lastBalanceId = (*kept)["last_balance_id"].get<int>();
        }
    }
    m_server.setUploadsDir(m_dataDir + "/uploads");
    m_server.setFallback([this](const Request &req) { return fromData(req); });
    for (const char *endpoint : {"take_away_order_add", "dinein_offline_order_add"})
        m_server.setHandler(endpoint, [this](const Request &req) { return keepOrder(req); });
    for (const char *endpoint :
        {"admin_app_login", "restaurant_login", "device_code_login", "outlet_change_pwd", "cashier_change_pwd"})
        m_server.setHandler(endpoint, [this](const Request &req) { return checkAccount(req); });
    for (const auto &[endpoint, fields] : settingFields())
        m_server.setHandler(endpoint, [this](const Request &req) { return changeSettings(req); });
    m_server.setHandler("balance_entry", [this](const Request &req) { return balanceEntry(req); });
}

bool DemoBackOffice::start(int port)
{
    return m_server.start(port);
}

std::optional<DemoBackOffice::Json> DemoBackOffice::load(const std::string &name) const
{
    return readJson(m_dataDir + "/" + name + ".json");
}

std::optional<DemoBackOffice::Json> DemoBackOffice::loadFor(const std::string &outlet, const std::string &name) const
{
    if (!outlet.empty()) {
        if (auto own = load("outlets/" + outlet + "/" + name))
            return own;
    }
    return load(name);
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
Reply DemoBackOffice::balanceEntry(const Request &req)
{
    const std::string outlet = outletOf(req);
    const std::string type = req.field("type");
    if (outlet.empty() || (type != "opening" && type != "closing"))
        return Reply::json({{"success", 0}, {"message", "rest_unique_id or type is missing"}});
    int id = 0;
    {
        std::lock_guard lock(m_mutex);
        if (type == "opening") {
            id = ++m_lastBalanceId;
            m_cashDays[outlet] = id;
        } else {
            id = m_cashDays.value(outlet, 0);
            m_cashDays.erase(outlet);
        }
        save("cashday.json", Json {{"last_balance_id", m_lastBalanceId}, {"open", m_cashDays}});
    }
    Reply reply = answer(req, req.endpoint);
    if (auto body = Json::parse(reply.body, nullptr, false); body.is_object()) {
        body["daily_balance_id"] = std::to_string(id);
        reply.body = body.dump();
    }
    return reply;
}

Reply DemoBackOffice::keepOrder(const Request &req)
{
    Json order = req.json.value_or(Json::object());
    std::string orderNo;
    if (order.is_object() && order.contains("order_no")) {
        const Json &no = order["order_no"];
        orderNo = no.is_string() ? no.get<std::string>() : (no.is_number() ? no.dump() : std::string());
    }
    if (orderNo.empty())
        orderNo = req.field("order_no");
    if (orderNo.empty())
        return Reply::json({{"status", 400}, {"message", "order_no is missing"}});
    {
        std::lock_guard lock(m_mutex);
        m_orders[orderNo] = order;
    }
    saveOrders();
    // No "success" key: the terminal reads "success" as a failed post and would send it again.
    return Reply::json({{"status", 200}, {"message", "Order added"}, {"order_no", orderNo}});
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
