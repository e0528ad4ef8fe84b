// A captain's handheld sends 20 new lines of a table order over loopback ("updateOrder") and waits
// for the order server's reply, among 100,000 stored lines of 5,000 orders; beside it the bare
// round trip of the same bytes to a server that only sends them back. The lines are the catalog's
// dishes at its prices, each with one of the dish's options, and they reach the kitchen store in
// the same transaction, as in the terminal.
#include "BareRatio.h"
#include "BenchRun.h"
#include "LanPeer.h"
#include "StoredOrderLines.h"
#include "app/AppWiring.h"
#include "catalog/DBDishes.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "lan/LanProtocol.h"
#include "lan/WaiterService.h"
#include "orders/DBOfflineOrder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <benchmark/benchmark.h>

namespace {

const int kStoredLines = BenchRun::size(100000, 5000);
const int kStoredOrders = BenchRun::size(5000, 250);
constexpr int kRequestLines = 20;

// The dishes the lines name: each at 110 with an option "Option" (id 11) at 10, no taxes.
bool storeCatalog()
{
    const Json option = Json::array(
        {{{"preid", "11"}, {"pretype", "2"}, {"prenm", "Option"}, {"preprice", "10"}, {"type", "Multi"}}});
    Json dishes = Json::array();
    for (int i = 1; i <= kRequestLines; ++i)
        dishes.push_back({{"dishid", i}, {"cusineid", "1"}, {"dishname", "Dish " + std::to_string(i)}, {"price", "110"},
            {"preflag", "true"}, {"pre", option}});
    QString error;
    return DBDishes::addDishes(dishes, &error);
}

bool storeHistory()
{
    KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"));
    KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("u15"));
    KeyConst::saveString(SettingKey::CaptainIp, QStringLiteral("127.0.0.1"));
    // A table-service outlet: its table orders reach the kitchen displays.
    KeyConst::saveString(SettingKey::BusinessType, QStringLiteral("3"));
    if (!storeCatalog())
        return false;
    DbTransaction tx;
    QSqlQuery q(tx.database());
    if (!StoredOrderLines::prepare(q))
        return false;
    for (int i = 0; i < kStoredLines; ++i) {
        const StoredOrderLines::Line line {.orderId = QString::number(1 + i % kStoredOrders),
            .dish = 1 + i % 500,
            .withOption = i % 2 == 0,
            .offered = i % 9 == 0,
            .status = QStringLiteral("2"),
            .addTime = 1700000000000LL + i};
        if (!StoredOrderLines::insert(q, line))
            return false;
    }
    return tx.commit();
}

// Runs the event loop until `done` holds; false after 10 s.
template <typename Done> bool spinUntil(Done done)
{
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// One unit of each of the 20 dishes with its option, at the catalog's prices; each line new by its
// handheld time.
QString updateRequest(const QString &orderId, qint64 stamp)
{
    const std::string taxes
        = Json {{"taxdata",
                    Json::array(
                        {{{"id", "1"}, {"txt", "VAT"}, {"val", "5"}, {"tax_amount", "1"}, {"tax_value", "5.71"}}})}}
              .dump();
    Json lines = Json::array();
    for (int i = 0; i < kRequestLines; ++i)
        lines.push_back({{"dish_id", std::to_string(1 + i)}, {"dish_name", "Dish " + std::to_string(1 + i)},
            {"price", "120"}, {"priceperdish", "110"}, {"price_wt", "114.29"}, {"priceper_wt", "104.76"},
            {"tot_tax", "5.71"}, {"tax_amt", "5.71"}, {"soldby", "each"}, {"qty", "1"}, {"pref_flag", "false"},
            {"cuisine_id", "1"}, {"tot_disc", "0"}, {"comment", "less spicy"}, {"tax", taxes}, {"pre_id", "11"},
            {"pre_nm", "1 X Option"},
            {"var_array", Json::array({{{"amount", "10"}, {"amount_wt", "10"}, {"id", "11"}, {"name", "Option"}}})},
            {"oi_time", std::to_string(stamp + i)}});
    return JsonText::dump(Json {
        {"key", "updateOrder"}, {"oid", JsonText::toStd(orderId)}, {"msg", lines.dump()}, {"user_ip", "127.0.0.1"}});
}

// Sends the text and waits for `replies` more messages.
bool roundTrip(LanPeer &peer, const QString &text, qsizetype replies)
{
    const qsizetype expected = peer.messages().size() + replies;
    peer.send(text);
    return spinUntil([&] { return peer.messages().size() >= expected; });
}

// Sends the request and waits for the server's reply to it, whatever the server pushes besides
// (the table lists that follow an order's change).
bool requestAndReply(LanPeer &peer, const QString &request)
{
    const qsizetype from = peer.messages().size();
    peer.send(request);
    return spinUntil([&] {
        for (qsizetype i = from; i < peer.messages().size(); ++i)
            if (peer.messages().at(i).startsWith(QLatin1StringView(R"({"key":"updateOrderResult")")))
                return true;
        return false;
    });
}

void BM_HandheldUpdateOrder(benchmark::State &state)
{
    // The kitchen store the server writes with the lines.
    AppWiring::install();
    WaiterService server(quint16(0));
    server.initState(true);
    const QHostAddress address(server.address());
    // The floor of any server: each chunk sent back as it came.
    QTcpServer echo;
    echo.listen(address);
    QObject::connect(&echo, &QTcpServer::newConnection, [&echo] {
        QTcpSocket *s = echo.nextPendingConnection();
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->write(s->readAll()); });
    });
    LanPeer handheld, bare;
    const LanProtocol::ConnectionRecord record {.rest_id = QStringLiteral("15"),
        .rest_uniq_id = QStringLiteral("u15"),
        .device_model = QStringLiteral("Captain X2"),
        .device_id = QStringLiteral("bench-1"),
        .user_id = QStringLiteral("3"),
        .user_name = QStringLiteral("Asha"),
        .user_role = std::nullopt,
        .user_ip = std::nullopt};
    if (!spinUntil([&] { return server.running(); }) || !handheld.connectTo(server.port(), address)
        || !bare.connectTo(echo.serverPort(), address)
        || !roundTrip(handheld, LanProtocol::joinText(QStringLiteral("Bench")), 2)
        || !roundTrip(handheld, record.write(), 2)) {
        state.SkipWithError("the handheld was not accepted");
        return;
    }
    // The table lists its acceptance pushed, a second apart.
    spinUntil([&] { return handheld.messages().size() >= 6; });

    double bareSeconds = 0, measured = 0;
    qint64 stamp = 1800000000000LL;
    for (auto _ : state) {
        state.PauseTiming();
        const QString orderId
            = QString::number(DBOfflineOrder::startOrder(OfflineOrder {.restaurantid = QStringLiteral("15"),
                .runiqueid = QStringLiteral("u15"),
                .table_id = QStringLiteral("0")}));
        const QString request = updateRequest(orderId, stamp);
        stamp += kRequestLines;
        bareSeconds += BareRatio::secondsOf([&] { roundTrip(bare, request, 1); });
        state.ResumeTiming();
        bool replied = false;
        measured += BareRatio::secondsOf([&] { replied = requestAndReply(handheld, request); });
        if (!replied) {
            state.SkipWithError("no reply");
            break;
        }
    }
    state.counters["bare_us"] = 1e6 * bareSeconds / double(state.iterations());
    state.counters["request_us"] = 1e6 * measured / double(state.iterations());
    if (bareSeconds > 0)
        state.counters["ratio_to_bare"] = measured / bareSeconds;
}
BENCHMARK(BM_HandheldUpdateOrder)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabase(argc, argv, storeHistory);
}
