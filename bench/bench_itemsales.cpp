// The item-wise sales report of a busy day: a reply of 20,000 sold lines, from the body text to
// the filled list model the report shows, against nlohmann's parse of the same text.
#include "BareRatio.h"
#include "BenchRun.h"
#include "core/Json.h"
#include "reports/ItemSalesReportState.h"

#include <string>

namespace {

const int kSoldLines = BenchRun::size(20000, 2000);

std::string soldLinesText()
{
    Json lines = Json::array();
    for (int i = 0; i < kSoldLines; ++i) {
        Json line {{"order_no", std::to_string(100000 + i / 3)},
            {"dish_name", "Paneer Butter Masala " + std::to_string(i % 250)}, {"pay_mode", i % 4 ? "Cash" : "Card"},
            {"quantity", std::to_string(1 + i % 5)}, {"price", std::to_string(120 + i % 900) + ".50"}};
        if (i % 2)
            line["prodct_no"] = "P" + std::to_string(i % 250);
        lines.push_back(std::move(line));
    }
    return lines.dump();
}

void BM_ItemSalesReply(benchmark::State &state)
{
    const std::string text = soldLinesText();
    const QByteArray body = QByteArray::fromStdString(text);
    ItemSalesReportState report;
    BareRatio::againstBare(
        state,
        [&] {
            const Json parsed = Json::parse(text);
            benchmark::DoNotOptimize(parsed.size());
        },
        [&] {
            const std::optional<Json> reply = JsonText::parse(body);
            return reply && report.adopt(*reply) && report.model().rowCount() == kSoldLines;
        });
}

BENCHMARK(BM_ItemSalesReply)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabase(argc, argv, [] { return true; });
}
