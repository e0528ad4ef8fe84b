// A 50-line bill on 80 mm paper laid out by the cash-printer job into the byte buffer of an
// installed printer, against the natural limit of the same job: writing its finished bytes to a
// network printer on loopback and seeing them taken.
#include "BenchRun.h"
#include "BillFixtures.h"
#include "FakePrinter.h"
#include "PrinterFixtures.h"
#include "catalog/DBCuisine.h"
#include "core/AppPaths.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "platform/LegacyPrefs.h"
#include "platform/Platform.h"
#include "platform/PrintSpooler.h"
#include "printing/OtherPrintReceipt.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// Keeps the last job instead of handing it to a real spooler.
class KeepingSpooler : public PrintSpooler
{
public:
    QByteArray last;
    QCoro::Task<QList<Queue>> queues() override { co_return {}; }
    QCoro::Task<bool> printRaw(QString, QByteArray data) override
    {
        last = std::move(data);
        co_return true;
    }
};

class QuietLegacyPrefs : public LegacyPrefs
{
public:
    QStringList keys() const override { return {}; }
    QVariant value(const QString &) const override { return {}; }
    void remove(const QString &) override { }
};

double layOutUs(OtherPrintReceipt &job, const SendOrderPojo &order)
{
    QElapsedTimer t;
    t.start();
    QCoro::waitFor(job.createOtherReceiptData({.orderJson = order, .showProgress = false}));
    return double(t.nsecsElapsed()) / 1e3;
}

// One connection, the bytes, and the printer's record of the whole job.
double writeUs(FakePrinter &printer, const QByteArray &bytes)
{
    QElapsedTimer t;
    t.start();
    QEventLoop loop;
    QObject::connect(&printer, &FakePrinter::jobEnded, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    QTcpSocket socket;
    QObject::connect(&socket, &QTcpSocket::connected, &socket, [&] {
        socket.write(bytes);
        socket.disconnectFromHost();
    });
    socket.connectToHost(printer.host(), printer.port());
    loop.exec();
    return double(t.nsecsElapsed()) / 1e3;
}

void BM_BillLayoutAgainstLoopbackWrite(benchmark::State &state)
{
    QTemporaryDir dir;
    AppPaths::setDataDirOverride(dir.path());
    DBCuisine::resetConnection();
    Platform::setLegacyPrefs(std::make_unique<QuietLegacyPrefs>());
    auto spooler = std::make_unique<KeepingSpooler>();
    KeepingSpooler *kept = spooler.get();
    Platform::setPrintSpooler(std::move(spooler));
    BillFixtures::saveOutlet();
    KeyConst::saveString(QStringLiteral("cash_printer_info"), PrinterFixtures::installedRecord(QStringLiteral("80mm")));
    PlaceOrderProvider provider;
    provider.getConfig();
    OtherPrintReceipt job(nullptr, provider, PrintFormat::p_placeorder);
    const SendOrderPojo order = BillFixtures::longOrder(50);
    FakePrinter printer;
    printer.start();

    layOutUs(job, order);
    const QByteArray bytes = kept->last;
    if (bytes.isEmpty())
        state.SkipWithError("the bill was not laid out");
    double layout = 0, write = 0;
    int round = 0;
    for (auto _ : state) {
        // Alternate the order so neither side always meets a warm cache first.
        double l, w;
        if (++round % 2) {
            l = layOutUs(job, order);
            w = writeUs(printer, bytes);
        } else {
            w = writeUs(printer, bytes);
            l = layOutUs(job, order);
        }
        layout += l;
        write += w;
        if (kept->last != bytes || printer.jobs().isEmpty() || printer.jobs().last() != bytes)
            state.SkipWithError("the bill or its write changed");
        state.SetIterationTime(l / 1e6);
    }
    state.counters["bytes"] = double(bytes.size());
    state.counters["layout_us"] = layout / double(state.iterations());
    state.counters["loopback_write_us"] = write / double(state.iterations());
    if (write > 0)
        state.counters["ratio_to_loopback_write"] = layout / write;
    AppPaths::setDataDirOverride(QString());
    DBCuisine::resetConnection();
}

BENCHMARK(BM_BillLayoutAgainstLoopbackWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Every printed row is logged; the terminal drawing them is no part of the layout.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return BenchRun::run(argc, argv);
}
