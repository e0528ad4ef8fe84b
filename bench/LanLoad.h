#pragma once

// The outlet, the kitchen and the watches of the benchmarks that load the local order server
// (bench_lanserver, bench_soak).
#include "BareRatio.h"
#include "catalog/DBDishes.h"
#include "core/AppPaths.h"
#include "core/DbTransaction.h"
#include "core/InstallationSettings.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/DBMultiKitchenOrder.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "orders/DBTable.h"
#include "orders/TablePojo.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

namespace LanLoad {

// Outlet 15 with its order server on a free port, a table-service outlet (its table orders reach
// the kitchen displays), `dishes` dishes priced 100 + 10 × id and the tables 1 .. `tables`.
inline bool storeOutlet(int dishes, int tables)
{
    QFile ini(AppPaths::filePath(QStringLiteral("installation.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[lan]\nport=0\n") < 0)
        return false;
    ini.close();
    InstallationSettings::reload();
    KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"));
    KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("u15"));
    KeyConst::saveString(SettingKey::CaptainIp, QStringLiteral("127.0.0.1"));
    KeyConst::saveString(SettingKey::BusinessType, QStringLiteral("3"));
    KeyConst::saveString(SettingKey::MultiKitchenView, QStringLiteral("mkstatusview"));
    Json list = Json::array();
    for (int i = 1; i <= dishes; ++i)
        list.push_back({{"dishid", i}, {"cusineid", "4"}, {"dishname", "Dish " + std::to_string(i)},
            {"price", std::to_string(100 + 10 * i)}});
    QString error;
    if (!DBDishes::addDishes(list, &error))
        return false;
    for (int i = 1; i <= tables; ++i) {
        TablePojo t;
        t.id = QString::number(i);
        t.name = QStringLiteral("T%1").arg(i);
        if (!DBTable::Exists(t))
            return false;
    }
    return true;
}

// The kitchen's running orders a board shows: 59 orders of 47 lines (one of 46), new or being
// made, of this outlet and today, their dishes among the first `dishes`.
inline constexpr int KITCHEN_ORDERS = 59;
inline constexpr int KITCHEN_LINES = 2772;

inline bool storeRunningKitchen(int dishes)
{
    const QString now = DBMultiKitchenOrderDetail::storedAt(Platform::clock().now());
    DbTransaction tx;
    QSqlQuery o(tx.database());
    o.prepare(
        QStringLiteral("INSERT INTO %1 (id, table_id, table_nm, user_id, user_name, order_no, token_number, "
                       "order_id, order_time, rest_id, rest_uniq_id, order_type, order_status, status, created_at) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(QLatin1String(DBMultiKitchenOrder::TABLE)));
    QSqlQuery d(tx.database());
    d.prepare(QStringLiteral("INSERT INTO %1 (order_id, dish_id, dnm, qty, status, cuisine_id, detail_id, prenm, "
                             "dishcmt, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(QLatin1String(DBMultiKitchenOrderDetail::TABLE)));
    int line = 0;
    for (int i = 1; i <= KITCHEN_ORDERS; ++i) {
        const int id = 90000 + i;
        if (!BareRatio::execWith(o,
                {id, QString::number(100 + i), QStringLiteral("K%1").arg(i), QStringLiteral("3"),
                    QStringLiteral("Asha"), QStringLiteral("K-%1").arg(i), QString::number(500 + i),
                    QString::number(80000 + i), QStringLiteral("2026-12-15 09:30:00"), QStringLiteral("15"),
                    QStringLiteral("u15"), QStringLiteral("dine_in"), QStringLiteral("1"), QStringLiteral("no"), now}))
            return false;
        const int lines = i < KITCHEN_ORDERS ? KITCHEN_LINES / KITCHEN_ORDERS + 1 : KITCHEN_LINES - line;
        for (int k = 0; k < lines; ++k, ++line) {
            if (!BareRatio::execWith(d,
                    {QString::number(id), QString::number(1 + line % dishes),
                        QStringLiteral("Dish %1").arg(1 + line % dishes), QStringLiteral("1"),
                        k % 3 ? QStringLiteral("0") : QStringLiteral("1"), QStringLiteral("4"),
                        QString::number(700000 + line), k % 2 ? QStringLiteral("Large") : QVariant(),
                        k % 5 ? QString() : QStringLiteral("less spicy"), now}))
                return false;
        }
    }
    return line == KITCHEN_LINES && tx.commit();
}

// Runs the event loop until done() holds, sleeping while nothing happens; false after timeoutMs.
template <typename Done> bool spinUntil(Done done, int timeoutMs = 20000)
{
    const QDeadlineTimer deadline(timeoutMs);
    QTimer tick;
    tick.start(5);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The longest the event loop went without turning: a 5 ms timer's longest gap, less the 5 ms.
class LoopWatch
{
public:
    LoopWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longestMs = std::max(m_longestMs, double(m_since.nsecsElapsed()) / 1e6 - TICK_MS);
            m_since.start();
        });
    }
    void start()
    {
        m_longestMs = 0;
        m_since.start();
        m_timer.start(TICK_MS);
    }
    void stop() { m_timer.stop(); }
    double longestMs() const { return m_longestMs; }

private:
    static constexpr int TICK_MS = 5;
    QTimer m_timer;
    QElapsedTimer m_since;
    double m_longestMs = 0;
};

inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5)));
}

inline double worst(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Runs f in the thread of `object` and waits for it.
template <typename F> void inThread(QObject *object, F f)
{
    QMetaObject::invokeMethod(object, std::move(f), Qt::BlockingQueuedConnection);
}

// Handhelds that read and send in a thread of their own once they joined in the main one. At the
// end each is deleted in the thread it lives in, then the thread stops.
template <typename Handheld> struct PeerThread {
    PeerThread() { thread.start(); }
    ~PeerThread()
    {
        for (Handheld *h : handhelds) {
            if (h->peer.thread() == &thread)
                inThread(&h->peer, [h] { delete h; });
            else
                delete h;
        }
        thread.quit();
        thread.wait();
    }
    PeerThread(const PeerThread &) = delete;
    PeerThread &operator=(const PeerThread &) = delete;

    std::vector<Handheld *> handhelds;
    QThread thread;
};

} // namespace LanLoad
