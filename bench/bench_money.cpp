#include "BenchRun.h"
#include "core/PrintFormat.h"

#include <QRegularExpression>
#include <QStringList>
#include <benchmark/benchmark.h>

// A 200-line bill: each line shows its unit price, its amount and its tax as money texts.
namespace {

QStringList billTexts()
{
    QStringList texts;
    for (int i = 0; i < 200; ++i) {
        const double price = 35.5 + i * 7.25;
        const double qty = 1 + i % 4;
        const auto cal = PrintFormat::priceCal(QStringLiteral("0"), 5, price * qty);
        texts << QString::number(price, 'g', 17) << QString::number(price * qty, 'g', 17)
              << QString::number(cal.value(QStringLiteral("cal_tax")), 'g', 17);
    }
    return texts;
}

void setCounters(benchmark::State &state, qsizetype textsPerBill)
{
    const double texts = double(state.iterations()) * double(textsPerBill);
    state.SetItemsProcessed(int64_t(texts));
    state.counters["time_per_text"]
        = benchmark::Counter(texts, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BillMoneyTexts(benchmark::State &state)
{
    PrintFormat::setDecimalSource([] { return QStringLiteral("2"); });
    const QStringList texts = billTexts();
    // Each text in the outlet's two places.
    const QRegularExpression twoPlaces(QStringLiteral("^\\d+\\.\\d\\d$"));
    for (const QString &t : texts)
        if (!twoPlaces.match(PrintFormat::setFormat(t)).hasMatch())
            state.SkipWithError("a money text is not in two places");
    for (auto _ : state) {
        for (const QString &t : texts)
            benchmark::DoNotOptimize(PrintFormat::setFormat(t));
    }
    setCounters(state, texts.size());
}
BENCHMARK(BM_BillMoneyTexts);

// The natural limit: Qt's own fixed-point formatting of the already parsed numbers (which rounds
// differently on ties and so cannot stand in for setFormat).
void BM_BillQtNumberBaseline(benchmark::State &state)
{
    const QStringList texts = billTexts();
    std::vector<double> values;
    for (const QString &t : texts)
        values.push_back(t.toDouble());
    for (auto _ : state) {
        for (double v : values)
            benchmark::DoNotOptimize(QString::number(v, 'f', 2));
    }
    setCounters(state, texts.size());
}
BENCHMARK(BM_BillQtNumberBaseline);

} // namespace

int main(int argc, char **argv)
{
    return BenchRun::run(argc, argv);
}
