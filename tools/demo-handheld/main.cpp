// The demo handheld: a captain's handheld for the terminal's demo run. It joins the terminal's
// local order server, starts an order on the first free table and sends two dishes of the demo
// cafe's menu, then leaves. The terminal's dine-in screen shows the table running.
#include "LanPeer.h"
#include "core/Json.h"
#include "lan/LanProtocol.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QNetworkInterface>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// The limit holds for each connection attempt and each awaited message separately, not for the
// whole run.
constexpr int kWaitMs = 10000;

// Gives the argument right after the first occurrence of the name. A name that is absent or stands
// last, with no value behind it, gives the fallback.
QString demoHandheldOption(const QStringList &args, const QString &name, const QString &fallback = {})
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}

// Returns the exit code, so that main can report and leave in one statement.
int demoHandheldFail(const QString &why)
{
    std::fprintf(stderr, "demo-handheld: %s\n", qPrintable(why));
    return 1;
}

// The first message from index `from` on that `match` takes; none within kWaitMs.
template <typename Match> std::optional<QString> demoHandheldAwait(const LanPeer &peer, qsizetype from, Match match)
{
    const QDeadlineTimer deadline(kWaitMs);
    // The index lives outside the inner loop, so each message is tested once however many rounds
    // the wait takes. New messages are tested before the deadline is looked at, so one that came
    // in during the last round still counts.
    for (qsizetype i = from;;) {
        for (; i < peer.messages().size(); ++i)
            if (match(peer.messages().at(i)))
                return peer.messages().at(i);
        if (deadline.hasExpired() || !peer.connected())
            return std::nullopt;
        // The program never calls app.exec, so this is what keeps events running during a wait.
        // The short rounds let the deadline and a lost connection be noticed soon.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

// The reply of that key, decoded; the server's echo of the request is passed over.
std::optional<Json> demoHandheldReply(LanPeer &peer, const QString &request, const char *key)
{
    // Counted before sending: an older message with the same key is not mistaken for the reply,
    // and a reply that comes quickly is not skipped.
    const qsizetype from = peer.messages().size();
    peer.send(request);
    const std::optional<QString> reply = demoHandheldAwait(peer, from, [&request, key](const QString &m) {
        if (m == request)
            return false;
        // Plain-text messages, such as the join announcement, do not parse as a JSON object and
        // are passed over, as are objects with another key.
        const std::optional<Json> j = JsonText::parse(m);
        return j && j->is_object() && JsonText::get(*j, "key") == QLatin1StringView(key);
    });
    return reply ? JsonText::parse(*reply) : std::nullopt;
}

// A dish of the demo cafe as a captain's handheld sends it: one unit, its taxes in the price.
Json demoDish(const char *id, const char *name, const char *price, const char *withoutTax, const char *tax,
    const char *halfTax, qint64 stamp)
{
    // The two halves share one figure, while the whole tax is passed separately because rounding
    // can part them: for a price of 140.00 the halves are 3.33 each, together 6.66, but the tax is
    // 6.67, which with 133.33 makes up the price.
    const Json taxes {{"taxdata",
        Json::array({{{"id", "1"}, {"txt", "CGST"}, {"val", "2.5"}, {"tax_amount", "1"}, {"tax_value", halfTax}},
            {{"id", "2"}, {"txt", "SGST"}, {"val", "2.5"}, {"tax_amount", "1"}, {"tax_value", halfTax}}})}};
    // With a quantity of 1 the unit and total fields hold the same text. The taxes go in as a JSON
    // string, not as a nested object, while var_array stays a real array.
    return Json {{"dish_id", id}, {"dish_name", name}, {"price", price}, {"priceperdish", price},
        {"price_wt", withoutTax}, {"priceper_wt", withoutTax}, {"tot_tax", tax}, {"tax_amt", tax}, {"soldby", "each"},
        {"qty", "1"}, {"pre_nm", ""}, {"pre_id", "0"}, {"pref_flag", "false"}, {"cuisine_id", "1"}, {"tot_disc", "0"},
        {"comment", ""}, {"tax", taxes.dump()}, {"var_array", Json::array()}, {"oi_time", std::to_string(stamp)}};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A missing or non-numeric port turns into 0, which the check below refuses.
    const quint16 port = quint16(demoHandheldOption(args, QStringLiteral("--port")).toUInt());
    const QHostAddress host(demoHandheldOption(args, QStringLiteral("--host"), QStringLiteral("127.0.0.1")));
    const QString restId = demoHandheldOption(args, QStringLiteral("--rest-id"), QStringLiteral("4"));
    const QString restUniqId
        = demoHandheldOption(args, QStringLiteral("--rest-uniq-id"), QStringLiteral("DEMO-CAFE-4"));
    const QString name = QStringLiteral("Demo handheld");
    if (port == 0)
        return demoHandheldFail(
            QStringLiteral("give the terminal's order server port: --port N (scripts/run prints it)"));

    // The terminal listens on its Wi-Fi or Ethernet address, not on loopback: on the terminal's
    // own machine those are tried after it.
    QList<QHostAddress> hosts {host};
    // A host given outside loopback is tried alone. Only IPv4 addresses are added.
    if (host.isLoopback())
        for (const QHostAddress &a : QNetworkInterface::allAddresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
                hosts << a;
    LanPeer peer;
    // The search stops at the first address that accepts, which leaves the peer connected to it
    // for the rest of the run.
    const auto reached = std::find_if(
        hosts.cbegin(), hosts.cend(), [&](const QHostAddress &h) { return peer.connectTo(port, h, kWaitMs); });
    if (reached == hosts.cend())
        return demoHandheldFail(
            QStringLiteral("no order server on %1:%2 (is auto_captain on and the home screen open?)")
                .arg(host.toString())
                .arg(port));
    std::printf("demo-handheld: joined the order server on %s:%u\n", qPrintable(reached->toString()), unsigned(port));
    qsizetype from = peer.messages().size();
    peer.send(LanProtocol::joinText(name));
    // The announcement must match the joined name and suffix exactly, so another device's join
    // does not count.
    if (!demoHandheldAwait(peer, from, [&name](const QString &m) { return m == name + LanProtocol::JoinedSuffix; }))
        return demoHandheldFail(QStringLiteral("the server did not announce the join"));

    LanProtocol::ConnectionRecord record {.rest_id = restId,
        .rest_uniq_id = restUniqId,
        .device_model = QStringLiteral("Demo handheld"),
        .device_id = QStringLiteral("demo-handheld-1"),
        .user_id = QStringLiteral("23"),
        .user_name = QStringLiteral("meera"),
        .user_role = QStringLiteral("Captain"),
        .user_ip = std::nullopt};
    const std::optional<Json> joined = demoHandheldReply(peer, record.write(), "connection");
    // Success is compared as the text "1"; on a refusal msg carries the reason that is printed.
    if (!joined || JsonText::get(*joined, "success") != u"1")
        return demoHandheldFail(QStringLiteral("not accepted: %1")
                                    .arg(joined ? JsonText::get(*joined, "msg") : QStringLiteral("no reply")));

    const std::optional<Json> free
        = demoHandheldReply(peer, QStringLiteral("getInactiveTable"), "getInactiveTableResult");
    // The table list is JSON text inside msg, so it is parsed a second time. No reply and
    // unreadable text both end as a null value, which the array check below turns into "no free
    // table".
    const Json tables = free ? JsonText::parse(JsonText::get(*free, "msg")).value_or(Json()) : Json();
    if (!tables.is_array() || tables.empty())
        return demoHandheldFail(QStringLiteral("no free table"));
    const QString tableId = JsonText::get(tables.at(0), "table_id");
    const QString tableName = JsonText::get(tables.at(0), "table_name");

    const QDateTime now = QDateTime::currentDateTime();
    const QString orderNo = QStringLiteral("DH") + now.toString(QStringLiteral("yyMMddHHmmss"));
    // Whole seconds since midnight, brought into 1 to 100: 09:05:07 is second 32707, the remainder
    // is 7 and the token is 8.
    const QString token = QString::number(now.time().msecsSinceStartOfDay() / 1000 % 100 + 1);
    const Json start {{"rest_id", JsonText::toStd(restId)}, {"rest_uniq_id", JsonText::toStd(restUniqId)},
        {"table_id", JsonText::toStd(tableId)}, {"token_number", JsonText::toStd(token)},
        {"order_no", JsonText::toStd(orderNo)}, {"userid", "23"}, {"noppl", "2"}, {"usernm", "meera"}};
    const std::optional<Json> started = demoHandheldReply(
        peer, JsonText::dump(Json {{"key", "startNewOrder"}, {"msg", start.dump()}}), "startNewOrderResult");
    if (!started || JsonText::get(*started, "success") != u"1")
        return demoHandheldFail(QStringLiteral("order not started: %1")
                                    .arg(started ? JsonText::get(*started, "msg") : QStringLiteral("no reply")));
    // The dishes are sent under the id from the server's reply, not under the order number made
    // here, so the order must be started first.
    const QString orderId = JsonText::get(JsonText::parse(JsonText::get(*started, "msg")).value_or(Json()), "order_id");

    const qint64 stamp = now.toMSecsSinceEpoch();
    // The second dish gets a stamp one millisecond later, so the two oi_time values differ.
    const Json dishes = Json::array({demoDish("1", "Tomato Basil Soup", "140.00", "133.33", "6.67", "3.33", stamp),
        demoDish("2", "Sweet Corn Soup", "150.00", "142.86", "7.14", "3.57", stamp + 1)});
    const std::optional<Json> sent = demoHandheldReply(peer,
        JsonText::dump(Json {{"key", "updateOrder"}, {"oid", JsonText::toStd(orderId)}, {"msg", dishes.dump()}}),
        "updateOrderResult");
    if (!sent)
        return demoHandheldFail(QStringLiteral("the dishes were not taken"));
    std::printf("demo-handheld: order %s (id %s) on %s: two dishes sent\n", qPrintable(orderNo), qPrintable(orderId),
        qPrintable(tableName));
    // Pushes the printed lines out before the last wait, which can take up to kWaitMs, even when
    // the output goes to a pipe.
    std::fflush(stdout);

    from = peer.messages().size();
    peer.send(JsonText::dump(Json {{"key", "Disconnect"}, {"device_id", JsonText::toStd(record.device_id)}}));
    // The result is not used, because the order is already sent: without an answer the run still
    // ends with 0. The wait keeps the peer alive and events running after the message is handed
    // over.
    demoHandheldAwait(peer, from, [](const QString &m) { return m.contains(QLatin1StringView("Disconnect")); });
    return 0;
}
