// A sign-in or sync stores up to 140 settings. Measures them written through KeyConst (one batch)
// against the natural limit: one bare transaction of the same 140 upserts on one prepared statement.
#include "BenchRun.h"
#include "catalog/DBCuisine.h"
#include "core/AppPaths.h"
#include "core/InstallationSettings.h"
#include "core/KeyConst.h"
#include "platform/LegacyPrefs.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Each iteration makes one list of settings and stores it twice, through a plain prepared upsert
// and through a KeyConst batch, timing each side on its own. The function run first points the
// data directory at a temporary one and swaps in preferences held in memory, and puts the
// directory back at the end. The KeyConst time is the one the benchmark reports; the bare time
// appears only in the counters.
constexpr int KEYS = 140;

// Keeps the benchmark away from the user's real preferences.
class MemoryLegacyPrefs : public LegacyPrefs
{
public:
    QMap<QString, QVariant> values;
    QStringList keys() const override { return values.keys(); }
    QVariant value(const QString &key) const override { return values.value(key); }
    void remove(const QString &key) override { values.remove(key); }
};

struct Setting {
    QString key;
    QString value;
};

// The values depend on the round, so an iteration does not store again what the last one left: a
// switch flips, as (round + i) % 2 changes, and the texts carry the round number. PINs keep four
// digits, from 1000 in round 0 to 9999 in round 8999, and then start over.
QList<Setting> settings(int round, bool withPins)
{
    static const char *pins[]
        = {"pin_cancel_order", "pin_cancel_item_dinein", "pin_manual_discount", "pin_duplicate_print",
            "pin_change_paymode", "pin_printer_settings", "pin_end_day", "pin_report", "outlet_pin", "waiterpin"};
    QList<Setting> out;
    for (int i = 0; i < KEYS; ++i) {
        if (withPins && i < 10)
            out.append({QString::fromLatin1(pins[i]), QString::number(1000 + round % 9000)});
        else if (i % 3 == 0)
            out.append({QStringLiteral("switch_%1").arg(i),
                (round + i) % 2 ? QStringLiteral("true") : QStringLiteral("false")});
        else
            out.append({QStringLiteral("setting_%1").arg(i),
                QStringLiteral("value %1 of round %2 for the outlet record").arg(i).arg(round)});
    }
    return out;
}

double bareUpsertsUs(const QList<Setting> &list)
{
    QElapsedTimer t;
    t.start();
    QSqlDatabase db = DBCuisine::database();
    db.transaction();
    QSqlQuery q(db);
    // The conflict clause needs a unique index on sp_key. From the second store on, the keys exist
    // already and the statement updates their rows.
    q.prepare(QStringLiteral("INSERT INTO tblsavepref(sp_key, sp_val) VALUES(?, ?) ON CONFLICT(sp_key) DO UPDATE "
                             "SET sp_val = excluded.sp_val"));
    for (const Setting &s : list) {
        q.bindValue(0, s.key);
        q.bindValue(1, s.value);
        q.exec();
    }
    db.commit();
    return t.nsecsElapsed() / 1000.0;
}

double keyConstUs(const QList<Setting> &list)
{
    QElapsedTimer t;
    t.start();
    // The batch is opened before the first save and committed before the clock is read, so the
    // cost of the commit is counted, as it is on the bare side.
    KeyConst::Batch batch;
    for (const Setting &s : list)
        KeyConst::saveString(s.key, s.value);
    batch.commit();
    return t.nsecsElapsed() / 1000.0;
}

void run(benchmark::State &state, bool withPins)
{
    QTemporaryDir dir;
    AppPaths::setDataDirOverride(dir.path());
    InstallationSettings::reload();
    Platform::setLegacyPrefs(std::make_unique<MemoryLegacyPrefs>());
    DBCuisine::resetConnection();
    int round = 0;
    double bare = 0, facade = 0;
    for (auto _ : state) {
        const QList<Setting> list = settings(round++, withPins);
        // Alternate the order so neither side always meets a warm cache first.
        double b, k;
        // The round was already raised when the list was made, so the first iteration sees 1 here
        // and runs the bare side first.
        if (round % 2) {
            b = bareUpsertsUs(list);
            k = keyConstUs(list);
        } else {
            k = keyConstUs(list);
            b = bareUpsertsUs(list);
        }
        bare += b;
        facade += k;
        // The last entry is setting_139 in both variants, never a PIN, so it can be compared as
        // plain text. Both sides stored the same value, so the check holds whichever ran last.
        if (KeyConst::retriveString(list.last().key) != list.last().value)
            state.SkipWithError("a stored setting did not read back");
        // Manual time is given in seconds, hence microseconds divided by a million.
        state.SetIterationTime(k / 1e6);
    }
    state.counters["bare_us"] = benchmark::Counter(bare / double(state.iterations()));
    state.counters["keyconst_us"] = benchmark::Counter(facade / double(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(bare > 0 ? facade / bare : 0);
    // The connection is reset while the temporary directory still exists; dir removes it when the
    // function returns.
    DBCuisine::resetConnection();
    AppPaths::setDataDirOverride(QString());
}

void BM_Store140Settings(benchmark::State &state)
{
    run(state, false);
}
// Ten of them PINs, which are hashed on purpose slowly.
void BM_Store140SettingsWithTenPins(benchmark::State &state)
{
    run(state, true);
}

} // namespace

BENCHMARK(BM_Store140Settings)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store140SettingsWithTenPins)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchRun::iterations(5));

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    AppPaths::applyIdentity();
    return BenchRun::run(argc, argv);
}
