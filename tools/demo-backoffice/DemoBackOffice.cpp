#include "DemoBackOffice.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using Reply = FakeBackOffice::Reply;
using Request = FakeBackOffice::Request;

DemoBackOffice::DemoBackOffice(std::string dataDir, std::string stateDir)
    : m_dataDir(std::move(dataDir))
    , m_stateDir(std::move(stateDir))
{
    m_server.setUploadsDir(m_dataDir + "/uploads");
    m_server.setFallback([this](const Request &req) { return fromData(req); });
    for (const char *endpoint : {"take_away_order_add", "dinein_offline_order_add"})
        m_server.setHandler(endpoint, [this](const Request &req) { return keepOrder(req); });
    for (const char *endpoint : {"admin_app_login", "restaurant_login", "device_code_login", "outlet_change_pwd"})
        m_server.setHandler(endpoint, [this](const Request &req) { return checkAccount(req); });
}

bool DemoBackOffice::start(int port)
{
    return m_server.start(port);
}

std::optional<DemoBackOffice::Json> DemoBackOffice::load(const std::string &name) const
{
    std::ifstream in(m_dataDir + "/" + name + ".json");
    if (!in)
        return std::nullopt;
    try {
        return Json::parse(in);
    } catch (...) {
        return std::nullopt;
    }
}

Reply DemoBackOffice::fromData(const Request &req)
{
    // Endpoint names are [A-Za-z0-9_-] by the route pattern, so they are safe file names.
    if (auto data = load(req.endpoint))
        return Reply::json(*data);
    return Reply::json({{"success", 0}, {"message", "The demo back-office does not serve " + req.endpoint}});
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
            if (!reply.empty()) {
                if (auto data = load(reply))
                    return Reply::json(*data);
            }
            return fromData(req);
        }
    }
    const bool byCode = req.endpoint == "device_code_login";
    return Reply::json({{"success", 0}, {"message", byCode ? "Invalid device code" : "Invalid username or password"}});
}

size_t DemoBackOffice::orderCount() const
{
    std::lock_guard lock(m_mutex);
    return m_orders.size();
}

void DemoBackOffice::saveOrders() const
{
    if (m_stateDir.empty())
        return;
    Json all = Json::object();
    {
        std::lock_guard lock(m_mutex);
        for (const auto &[no, order] : m_orders)
            all[no] = order;
    }
    std::filesystem::create_directories(m_stateDir);
    const std::string path = m_stateDir + "/orders.json";
    std::ofstream out(path + ".tmp");
    out << all.dump(2);
    out.close();
    std::filesystem::rename(path + ".tmp", path);
}
