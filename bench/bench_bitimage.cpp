// An image-mode receipt (550 by 3000 pixels, as the render dialog captures it) turned into
// ESC/POS bit-image bytes, against Qt's own conversion of the same picture to one bit a pixel.
#include "BenchRun.h"
#include "printing/EscPosGenerator.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// Rows of "text" (short dark runs), rules and blank gaps on white, with a grey band and a
// transparent margin, so every branch of the conversion is taken.
const QImage &receiptPicture()
{
    static const QImage picture = [] {
        QImage p(550, 3000, QImage::Format_ARGB32);
        for (int y = 0; y < p.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(p.scanLine(y));
            const int row = y % 40;
            for (int x = 0; x < p.width(); ++x) {
                QRgb c = qRgb(255, 255, 255);
                if (x < 10 || x >= 540)
                    c = qRgba(0, 0, 0, 0);
                else if (row < 24 && ((x / 7 + y / 40) % 5) != 0 && ((x * 13 + y * 7) % 11) < 6)
                    c = qRgb(20, 20, 20);
                else if (row == 30)
                    c = qRgb(0, 0, 0);
                else if (y > 1500 && y < 1560)
                    c = qRgb(120 + x % 20, 120, 120);
                line[x] = c;
            }
        }
        return p;
    }();
    return picture;
}

double s_monoSeconds = 0;

void BM_QtMonoConversion(benchmark::State &state)
{
    const QImage &picture = receiptPicture();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QImage mono = picture.convertToFormat(QImage::Format_Mono);
        benchmark::DoNotOptimize(mono.constBits());
        if (mono.size() != picture.size())
            state.SkipWithError("the conversion changed the size");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    s_monoSeconds = total / double(state.iterations());
}

void BM_EscPosBitImage(benchmark::State &state)
{
    const QImage &picture = receiptPicture();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QByteArray bytes = EscPosGenerator::bitImage(picture, EscPos::paper80Dots);
        benchmark::DoNotOptimize(bytes.constData());
        // Every row of the picture, at one bit a dot at least.
        if (bytes.size() < (picture.width() + 7) / 8 * picture.height())
            state.SkipWithError("the bit image lost rows");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (s_monoSeconds > 0)
        state.counters["ratio_to_qt_mono"] = (total / double(state.iterations())) / s_monoSeconds;
}

BENCHMARK(BM_QtMonoConversion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscPosBitImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchRun::run(argc, argv);
}
