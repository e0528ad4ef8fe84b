// The dish-picture download over a 20,000-dish catalogue from a back-office on loopback, beside
// its natural floor: a bare loop of the same GETs, one at a time, each body written to its file.
#include "BenchRun.h"
#include "LoopbackBackOffice.h"
#include "catalog/DBDishes.h"
#include "core/ItemImgFolder.h"
#include "printsettings/ItemImageDownload.h"

#include <QCoroNetworkReply>
#include <QCoroTask>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <chrono>
#include <memory>

namespace {

const int kDishes = BenchRun::size(20000, 300);
const std::string kPicture(2048, 'p');

void dropLog(QtMsgType, const QMessageLogContext &, const QString &) { }

QString pictureUrl(const LoopbackBackOffice &world, int i)
{
    return world.bo.baseUrl() + QStringLiteral("pics/d%1.png").arg(i);
}

bool fillCatalogue(const LoopbackBackOffice &world)
{
    Json dishes = Json::array();
    for (int i = 1; i <= kDishes; ++i)
        dishes.push_back({{"dishid", std::to_string(i)}, {"cusineid", "1"}, {"dishname", "Dish " + std::to_string(i)},
            {"price", "10.00"}, {"dishimage_url", pictureUrl(world, i).toStdString()}});
    return DBDishes::addDishes(dishes);
}

QCoro::Task<int> bareLoop(const LoopbackBackOffice &world, QString folder)
{
    QNetworkAccessManager network;
    int saved = 0;
    for (int i = 1; i <= kDishes; ++i) {
        std::unique_ptr<QNetworkReply> reply(co_await network.get(QNetworkRequest(QUrl(pictureUrl(world, i)))));
        QSaveFile file(folder + QStringLiteral("/d%1.png").arg(i));
        if (file.open(QIODevice::WriteOnly) && file.write(reply->readAll()) > 0 && file.commit())
            ++saved;
    }
    co_return saved;
}

template <typename F> double secondsOf(F run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ItemImages(benchmark::State &state)
{
    qInstallMessageHandler(dropLog);
    LoopbackBackOffice world;
    world.bo.setPage("pics", [](const FakeBackOffice::Request &) {
        return FakeBackOffice::Reply::raw(kPicture, "image/png");
    });
    world.start();
    if (!fillCatalogue(world)) {
        state.SkipWithError("catalogue not stored");
        return;
    }
    const QString bareFolder = ItemImgFolder::dir() + QStringLiteral(".bare");
    double download = 0, bare = 0;
    for (auto _ : state) {
        ItemImageDownload::Summary summary;
        download = secondsOf([&] { summary = QCoro::waitFor(ItemImageDownload::run()); });
        if (summary.saved != kDishes) {
            state.SkipWithError("not every picture saved");
            return;
        }
        QDir(bareFolder).removeRecursively();
        QDir().mkpath(bareFolder);
        int saved = 0;
        bare = secondsOf([&] { saved = QCoro::waitFor(bareLoop(world, bareFolder)); });
        if (saved != kDishes) {
            state.SkipWithError("bare loop did not save every picture");
            return;
        }
        world.bo.clearRequests();
    }
    state.counters["download_s"] = download;
    state.counters["bare_loop_s"] = bare;
    state.counters["ratio"] = download / bare;
}
BENCHMARK(BM_ItemImages)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runLoopbackBenchmarks(argc, argv);
}
