// The local-network message splitter over 1 MB of glued and split messages (kitchen list replies
// with braces and quotes in their texts, table-list replies, plain requests, joined notices, join
// texts), fed in chunks of varying size as TCP delivers them, against the floor of any reader of
// those bytes: one scan of the same chunks for "{".
#include "BareRatio.h"
#include "BenchRun.h"
#include "lan/LanProtocol.h"
#include "lan/LanReplies.h"
#include "lan/MessageSplitter.h"

#include <QByteArrayList>
#include <cstring>

namespace {

struct SplitterStream {
    QByteArrayList chunks;
    qsizetype messages = 0; // what a first run cut out of them
};

SplitterStream splitterStream()
{
    Json orders = Json::array();
    for (int i = 0; i < 12; ++i)
        orders.push_back(Json {{"orderid", std::to_string(i)}, {"cust_nm", "Table {" + std::to_string(i) + "} \"VIP\""},
            {"items",
                Json::array({Json {{"dishname", "Masala Dosa"}, {"quantity", "2"}, {"comment", "no {onion}"}}})}});
    const QByteArray kitchen = LanProtocol::listReply(QStringLiteral("k_getOrders"), orders).toUtf8();
    const QByteArray tables = LanProtocol::listReply(QStringLiteral("getActiveTable"),
        Json::array({Json {{"table_id", 4}, {"table_name", "T4"}, {"amount", "420.0"}}}))
                                  .toUtf8();
    const QByteArray join = LanProtocol::joinText(QStringLiteral("Bar 1")).toUtf8();
    SplitterStream s;
    QByteArray all;
    while (all.size() < 1000 * 1000) {
        all += "getActiveTable" + kitchen + "Bar 1 Joined" + tables + "k_getOrders" + kitchen + join
            + R"({"key":"connection","device_id":"d-1"})" + "k_add_item_alert" + "getMergeTbl12";
    }
    // Chunk sizes as a loopback or Wi-Fi link cuts them.
    const qsizetype sizes[] = {1448, 7, 4096, 512, 65536, 1, 2896};
    qsizetype at = 0;
    for (int i = 0; at < all.size(); ++i) {
        const qsizetype n = sizes[i % std::size(sizes)];
        s.chunks << all.mid(at, n);
        at += n;
    }
    MessageSplitter reference(MessageSplitter::ServerBound);
    for (const QByteArray &c : s.chunks)
        s.messages += reference.feed(c).size();
    return s;
}

void BM_LanSplitter(benchmark::State &state)
{
    const SplitterStream stream = splitterStream();
    qsizetype bytes = 0;
    for (const QByteArray &c : stream.chunks)
        bytes += c.size();
    BareRatio::againstBare(
        state,
        [&stream] {
            qsizetype braces = 0;
            for (const QByteArray &c : stream.chunks) {
                const char *p = c.constData();
                const char *end = p + c.size();
                while ((p = static_cast<const char *>(std::memchr(p, '{', size_t(end - p))))) {
                    ++braces;
                    ++p;
                }
            }
            benchmark::DoNotOptimize(braces);
        },
        [&stream] {
            MessageSplitter splitter(MessageSplitter::ServerBound);
            qsizetype messages = 0;
            for (const QByteArray &c : stream.chunks)
                messages += splitter.feed(c).size();
            return messages == stream.messages;
        });
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

BENCHMARK(BM_LanSplitter)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchRun::run(argc, argv);
}
