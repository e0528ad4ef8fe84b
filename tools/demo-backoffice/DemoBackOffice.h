#pragma once

#include "FakeBackOffice.h"

#include <map>
#include <mutex>
#include <string>

// The back-office stand-in with a sample outlet: replies come from <data>/<endpoint>.json,
// a few endpoints have handlers of their own (sign-in checks, order intake).
class DemoBackOffice
{
public:
    using Json = FakeBackOffice::Json;

    // The sample outlet's reply files in this checkout.
    static std::string defaultDataDir();

    DemoBackOffice(std::string dataDir, std::string stateDir);
    bool start(int port);
    void stop() { m_server.stop(); }
    int port() const { return m_server.port(); }
    FakeBackOffice &server() { return m_server; }

    // Orders received, one per order number.
    size_t orderCount() const;

private:
    FakeBackOffice::Reply fromData(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply keepOrder(const FakeBackOffice::Request &req);
    FakeBackOffice::Reply checkAccount(const FakeBackOffice::Request &req);
    std::optional<Json> load(const std::string &name) const;
    void saveOrders() const;

    FakeBackOffice m_server;
    std::string m_dataDir;
    std::string m_stateDir;
    mutable std::mutex m_mutex;
    std::map<std::string, Json> m_orders;
};
