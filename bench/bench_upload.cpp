// The upload chain draining an outbox of 1,000 stored 50-line orders to a back-office on loopback
// that keeps one order per order_no. Beside the chain's time it reports the terminal's share of
// it, what its own threads spend (the event-loop thread whenever it is not waiting, plus the CPU
// of Qt's HTTP thread), and the natural limit measured in the same iteration: a bare loop of the
// two state writes of every order (its claim and its sent state), each synced on its own. Beside
// them, the JSON library's own parse and dump of every stored record.
#include "BenchRun.h"
#include "LoopbackBackOffice.h"
#include "OrderFixtures.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "orders/DBOrder.h"
#include "orders/SendOrderPojo.h"
#include "orders/UploadOrderService.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSqlQuery>
#include <mutex>
#include <set>

namespace {

const int kOrders = BenchRun::size(1000, 50);
constexpr int kLines = 50;

void dropLog(QtMsgType, const QMessageLogContext &, const QString &) { }

// A thread's scheduler figures: nanoseconds on a CPU, and ready to run but waiting for one.
struct SchedTimes {
    qint64 onCpu = 0;
    qint64 waiting = 0;
};

SchedTimes schedOf(const QString &taskDir)
{
    QFile schedstat(taskDir + QStringLiteral("/schedstat"));
    if (!schedstat.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> fields = schedstat.readAll().split(' ');
    return {fields.value(0).toLongLong(), fields.value(1).toLongLong()};
}

// Of this process's threads whose name starts with the prefix.
qint64 threadCpuNs(const QByteArray &namePrefix)
{
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith(namePrefix))
            total += schedOf(tasks.filePath(tid)).onCpu;
    }
    return total;
}

// Of the event-loop thread (the process's first).
SchedTimes mainThread()
{
    return schedOf(QStringLiteral("/proc/self/task/%1").arg(QCoreApplication::applicationPid()));
}

// Time the event-loop thread spends waiting for something to happen: from the dispatcher's
// notice that it may block to the first event it then delivers.
class IdleClock : public QObject
{
public:
    IdleClock()
    {
        QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance();
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { m_blocked.start(); });
        connect(d, &QAbstractEventDispatcher::awake, this, [this] { woken(); });
        qApp->installEventFilter(this);
    }
    ~IdleClock() override { qApp->removeEventFilter(this); }
    qint64 idleNs() const { return m_idleNs; }

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        woken();
        return false;
    }

private:
    void woken()
    {
        if (m_blocked.isValid())
            m_idleNs += m_blocked.nsecsElapsed();
        m_blocked.invalidate();
    }
    QElapsedTimer m_blocked;
    qint64 m_idleNs = 0;
};

SendOrderPojo storedOrder(int n)
{
    return OrderFixtures::paidOrder(kLines, QStringLiteral("15"), QStringLiteral("B%1").arg(n));
}

struct World : LoopbackBackOffice {
    std::mutex mutex;
    std::set<std::string> kept;

    World()
    {
        bo.setHandler("take_away_order_add", [this](const FakeBackOffice::Request &req) {
            std::lock_guard lock(mutex);
            kept.insert(req.json ? (*req.json).value("order_no", std::string()) : std::string());
            return FakeBackOffice::Reply::json({{"status", 200}, {"message", "Order added"}});
        });
        start();
        KeyConst::saveString(QStringLiteral("rest_id"), QStringLiteral("15"));
        KeyConst::saveString(QStringLiteral("type"), QStringLiteral("1"));
        SendOrderPojo::setPlatformTag([] { return QStringLiteral("tavikorn"); });
    }

    // A fresh outbox of waiting orders.
    void refill()
    {
        DBOrder::deleteAll();
        DbTransaction tx;
        for (int i = 0; i < kOrders; ++i) {
            LocalOrderPojo row;
            row.orderdata = JsonText::dump(storedOrder(i).toJson(true));
            row.issend = DBOrder::SEND_NO;
            row.ordertime = QStringLiteral("2026-12-15 10:00:00");
            row.user_id = QStringLiteral("3");
            DBOrder::addOrder(row);
        }
        tx.commit();
    }
};

// The floor: every row's two state writes, each its own durable commit, on bare statements.
double twoCommitsPerOrderNs()
{
    QSqlQuery ids(DBCuisine::database());
    ids.exec(QStringLiteral("SELECT id FROM tblorder ORDER BY id"));
    QVariantList all;
    while (ids.next())
        all << ids.value(0);
    QSqlQuery q(DBCuisine::database());
    q.prepare(QStringLiteral("UPDATE tblorder SET issend = ? WHERE id = ?"));
    QElapsedTimer t;
    t.start();
    for (const QVariant &id : all)
        for (const char *state : {"queue", "no"}) {
            q.bindValue(0, QString::fromLatin1(state));
            q.bindValue(1, id);
            q.exec();
        }
    return double(t.nsecsElapsed());
}

// The JSON library alone reading and writing every stored record once: what any upload that posts
// a record rebuilt from its stored text pays at least.
double jsonFloorNs()
{
    QSqlQuery rows(DBCuisine::database());
    rows.exec(QStringLiteral("SELECT orderdata FROM tblorder ORDER BY id"));
    std::vector<QByteArray> texts;
    while (rows.next())
        texts.push_back(rows.value(0).toString().toUtf8());
    QElapsedTimer t;
    t.start();
    for (const QByteArray &text : texts)
        benchmark::DoNotOptimize(Json::parse(text.constData(), text.constData() + text.size()).dump());
    return double(t.nsecsElapsed());
}

void BM_UploadChain(benchmark::State &state)
{
    World w;
    const QtMessageHandler previous = qInstallMessageHandler(dropLog);
    double shareNs = 0, floorNs = 0, httpNs = 0, mainCpuNs = 0, shutNs = 0, floorCpuNs = 0, jsonNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.refill();
        const SchedTimes floorBefore = mainThread();
        floorNs += twoCommitsPerOrderNs();
        floorCpuNs += double(mainThread().onCpu - floorBefore.onCpu);
        jsonNs += jsonFloorNs();
        IdleClock idle;
        const qint64 httpBefore = threadCpuNs("QNetworkAccess");
        const SchedTimes mainBefore = mainThread();
        state.ResumeTiming();

        QElapsedTimer wall;
        wall.start();
        UploadOrderService svc(nullptr);
        QEventLoop loop;
        QObject::connect(&svc, &UploadOrderService::chainEnded, &loop, &QEventLoop::quit);
        svc.getData();
        loop.exec();
        const qint64 http = threadCpuNs("QNetworkAccess") - httpBefore;
        const SchedTimes mainAfter = mainThread();
        // Ready but kept off a CPU by the machine's other work is not the terminal's doing.
        const qint64 shut = mainAfter.waiting - mainBefore.waiting;
        shareNs += double(wall.nsecsElapsed() - idle.idleNs() - shut + http);
        httpNs += double(http);
        mainCpuNs += double(mainAfter.onCpu - mainBefore.onCpu);
        shutNs += double(shut);
        if (DBOrder::getPendingcount() != 0)
            state.SkipWithError("orders left unsent");
    }
    qInstallMessageHandler(previous);
    const double n = double(state.iterations());
    state.counters["share_ms"] = shareNs / n / 1e6;
    state.counters["http_thread_ms"] = httpNs / n / 1e6;
    state.counters["main_cpu_ms"] = mainCpuNs / n / 1e6;
    state.counters["main_kept_off_cpu_ms"] = shutNs / n / 1e6;
    state.counters["two_commits_ms"] = floorNs / n / 1e6;
    state.counters["two_commits_cpu_ms"] = floorCpuNs / n / 1e6;
    state.counters["json_floor_ms"] = jsonNs / n / 1e6;
    // The least any such upload can cost: the JSON library's read and write of every record, the
    // HTTP thread, and one synced state write per order (half the floor).
    const double leastNs = jsonNs + httpNs + floorNs / 2;
    state.counters["least_share_ms"] = leastNs / n / 1e6;
    state.counters["least_to_floor"] = floorNs > 0 ? leastNs / floorNs : 0;
    state.counters["share_to_floor"] = floorNs > 0 ? shareNs / floorNs : 0;
    state.SetItemsProcessed(state.iterations() * kOrders);
}
BENCHMARK(BM_UploadChain)->Unit(benchmark::kMillisecond)->Iterations(BenchRun::iterations(3));

} // namespace

int main(int argc, char **argv)
{
    return runLoopbackBenchmarks(argc, argv);
}
