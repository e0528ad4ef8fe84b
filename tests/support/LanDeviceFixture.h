#pragma once

#include "FakeClock.h"
#include "LanPeer.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "lan/LanConnection.h"
#include "lan/LanProtocol.h"
#include "lan/WaiterService.h"
#include "platform/Platform.h"

#include <QStringList>
#include <QTest>
#include <utility>

// Devices of the outlet the tests' order server serves (outlet 15, as the table-order fixtures),
// and the steps that bring a LanPeer from connected to joined to accepted. The steps wait on the
// messages they expect and say false when one did not come.
namespace LanDeviceFixture {

inline const QString RestId = QStringLiteral("15");
inline const QString RestUniqId = QStringLiteral("u15");

// Signs the terminal in to that outlet, as the server reads it.
inline void storeOutlet()
{
    KeyConst::saveString(QStringLiteral("rest_id"), RestId);
    KeyConst::saveString(QStringLiteral("rest_uniq_id"), RestUniqId);
}

// A connection record; a staff device unless userId is unset.
struct Record {
    QString deviceId = QStringLiteral("dev-1");
    OptText userId = QStringLiteral("3");
    OptText userName = QStringLiteral("Asha");
    OptText role {};
    OptText userIp {};
    QString restId = RestId;
    QString model = QStringLiteral("Captain X2");

    QString text() const
    {
        Json j = Json::object();
        j["key"] = "connection";
        j["rest_id"] = JsonText::toStd(restId);
        j["rest_uniq_id"] = JsonText::toStd(RestUniqId);
        j["device_model"] = JsonText::toStd(model);
        j["device_id"] = JsonText::toStd(deviceId);
        const auto put = [&j](const char *key, const OptText &value) {
            if (value)
                j[key] = JsonText::toStd(*value);
        };
        if (userId) {
            put("user_id", userId);
            put("user_name", userName);
            put("user_role", role);
        }
        put("user_ip", userIp);
        return JsonText::dump(j);
    }
};

// An order server that pushes no table lists, for the tests of connections and the server's
// life: what follows a staff device's acceptance there is the table tests' business.
class QuietOrderServer : public WaiterService
{
public:
    using WaiterService::WaiterService;
    void refreshData() override { }
};

inline const QString CheckConnectionReply = QStringLiteral(R"({"key":"checkConnection","msg":"1"})");

inline bool waitForCount(const LanPeer &peer, qsizetype count)
{
    return QTest::qWaitFor([&] { return peer.messages().size() >= count; }, 5000) && peer.messages().size() == count;
}

// The server takes a join text as whole once its device has sent nothing more for
// LanConnection::JOIN_QUIET_MS of the test's clock: waits until `heard` holds, moving the clock
// on by that much at each look after the first (which comes before the server has read anything).
template <typename Heard> bool pastJoinQuiet(Heard heard)
{
    auto *clock = dynamic_cast<FakeClock *>(&Platform::clock());
    bool looked = false;
    return QTest::qWaitFor(
        [&] {
            if (!heard() && clock && std::exchange(looked, true))
                clock->advance(LanConnection::JOIN_QUIET_MS);
            return heard();
        },
        5000);
}

// Sends the join text and waits for its notice and echo.
inline bool join(LanPeer &peer, const QString &name)
{
    const qsizetype before = peer.messages().size();
    peer.send(LanProtocol::joinText(name));
    return pastJoinQuiet([&] { return peer.messages().size() >= before + 2; }) && waitForCount(peer, before + 2)
        && peer.messages().at(before) == name + LanProtocol::JoinedSuffix;
}

// Joins and sends the record; waits for its echo and the connection reply, and says whether
// that reply accepted it. The table lists pushed to a staff device may follow at once.
inline bool accept(LanPeer &peer, const QString &name, const Record &record)
{
    if (!join(peer, name))
        return false;
    const qsizetype before = peer.messages().size();
    peer.send(record.text());
    if (!QTest::qWaitFor([&] { return peer.messages().size() >= before + 2; }, 5000)
        || peer.messages().at(before) != record.text())
        return false;
    const std::optional<Json> reply = JsonText::parse(peer.messages().at(before + 1));
    return reply && JsonText::get(*reply, "key") == QLatin1StringView("connection")
        && JsonText::get(*reply, "success") == QLatin1StringView("1");
}

// The messages that came after the first `from`.
inline QStringList since(const LanPeer &peer, qsizetype from)
{
    return peer.messages().mid(from);
}

} // namespace LanDeviceFixture
