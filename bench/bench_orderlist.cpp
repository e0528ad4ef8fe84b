// The server order list over a lifetime's reply of 20,000 and 40,000 orders: the reply into the
// list's model, against nlohmann's parse of the same text; and one keystroke of the search, against
// a plain substring scan of the same order numbers.
#include "BareRatio.h"
#include "BenchRun.h"
#include "core/Json.h"
#include "history/OrderListModel.h"

#include <QStringList>
#include <map>

namespace {

const std::string &replyText(int orders)
{
    static std::map<int, std::string> made;
    std::string &text = made[orders];
    if (text.empty()) {
        Json rows = Json::array();
        for (int i = 0; i < orders; ++i) {
            const std::string id = std::to_string(100000 + i);
            rows.push_back({{"order_id", 100000 + i}, {"order_no", "CAFE-" + id},
                {"display_token", std::to_string(i % 100)}, {"user_id", "21"}, {"start_time", "2026-12-15 13:20:00"},
                {"total_amt", "640.00"}, {"grand_total", "672.00"}, {"table_id", i % 3 ? "0" : "7"},
                {"table_name", i % 3 ? "" : "T7"}, {"status", i % 17 ? "3" : "4"}, {"status_text", "Completed"},
                {"order_type", "dinein"}, {"cash", "700.00"}, {"change_cash", "28.00"}, {"username", "asha"},
                {"pay_mode", "1"}, {"payment_mode", "Cash"}, {"cust_name", "Aarav Shah"}, {"cust_phone", "9820000001"},
                {"cust_email", ""}, {"cust_address", ""}, {"cust_tax_id", ""}, {"txn_id", ""}, {"sitting", ""}});
        }
        text = rows.dump();
    }
    return text;
}

void BM_ReplyIntoModel(benchmark::State &state)
{
    const int orders = int(state.range(0));
    const Json reply = Json::parse(replyText(orders));
    OrderListModel model;
    BareRatio::againstBare(
        state, [&] { benchmark::DoNotOptimize(Json::parse(replyText(orders))); },
        [&] {
            model.setReply(reply);
            return model.rowCount() == orders;
        });
}

void BM_SearchKeystroke(benchmark::State &state)
{
    const int orders = int(state.range(0));
    OrderListModel model;
    model.setReply(Json::parse(replyText(orders)));
    QStringList numbers;
    for (int i = 0; i < orders; ++i)
        numbers << QStringLiteral("CAFE-%1").arg(100000 + i);
    // Each keystroke changes the text, so each one filters the whole reply again.
    const QString texts[] = {QStringLiteral("1234"), QStringLiteral("12345")};
    int turn = 0;
    int hits = 0;
    BareRatio::againstBare(
        state,
        [&] {
            hits = 0;
            for (const QString &n : std::as_const(numbers))
                hits += n.contains(texts[turn % 2]) ? 1 : 0;
            benchmark::DoNotOptimize(hits);
        },
        [&] {
            // The same rows as the scan: no token of these orders holds the texts.
            model.setSearch(texts[turn++ % 2]);
            return model.rowCount() == hits && model.total() == orders;
        });
}

BENCHMARK(BM_ReplyIntoModel)->ArgsProduct({BenchRun::args({20000, 40000}, 500)})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke)->ArgsProduct({BenchRun::args({20000, 40000}, 500)})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabase(argc, argv, [] { return true; });
}
