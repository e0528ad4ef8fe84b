#include "TestEnv.h"

#include "FakeClock.h"
#include "PlatformFakes.h"
#include "catalog/DBCuisine.h"
#include "core/AppPaths.h"
#include "core/InstallationSettings.h"
#include "platform/Platform.h"
#include "ui/controls/NetworkPicture.h"

#include <QDateTime>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

// The worlds alive, oldest first: only the newest one's are the process-wide folder, database
// and fakes.
std::vector<const TestEnv *> &liveTestEnvs()
{
    static std::vector<const TestEnv *> envs;
    return envs;
}

} // namespace

void TestEnv::initProgram()
{
    QStandardPaths::setTestModeEnabled(true);
    AppPaths::applyIdentity();
}

TestEnv::TestEnv()
{
    // The connection a world still alive opened is on that world's file.
    DBCuisine::resetConnection();
    liveTestEnvs().push_back(this);
    AppPaths::setDataDirOverride(m_dir.path());
    InstallationSettings::reload();
    // No test reaches the web: dish pictures stay blank.
    NetworkPicture::setEnabled(false);

    auto c = std::make_unique<FakeClock>();
    clock = c.get();
    Platform::setClock(std::move(c));
    auto r = std::make_unique<FakeReachability>();
    reachability = r.get();
    Platform::setReachability(std::move(r));
    auto d = std::make_unique<FakeDeviceInfo>();
    device = d.get();
    Platform::setDeviceInfo(std::move(d));
    auto l = std::make_unique<FakeLegacyPrefs>();
    legacy = l.get();
    Platform::setLegacyPrefs(std::move(l));
    auto n = std::make_unique<FakeNotifier>();
    notifier = n.get();
    Platform::setNotifier(std::move(n));
    auto s = std::make_unique<FakeSoundPlayer>();
    sound = s.get();
    Platform::setSound(std::move(s));
    auto u = std::make_unique<FakeUrlOpener>();
    urls = u.get();
    Platform::setUrlOpener(std::move(u));
    auto ni = std::make_unique<FakeNetworkInfo>();
    network = ni.get();
    Platform::setNetworkInfo(std::move(ni));
    auto ps = std::make_unique<FakePlaceSearch>();
    places = ps.get();
    Platform::setPlaceSearch(std::move(ps));
    auto sp = std::make_unique<FakePrintSpooler>();
    spooler = sp.get();
    Platform::setPrintSpooler(std::move(sp));
    auto ut = std::make_unique<FakeUsbTransport>();
    usb = ut.get();
    Platform::setUsbTransport(std::move(ut));
    auto bt = std::make_unique<FakeBluetoothPrinter>();
    bluetooth = bt.get();
    Platform::setBluetoothPrinter(std::move(bt));
}

TestEnv::~TestEnv()
{
    std::vector<const TestEnv *> &live = liveTestEnvs();
    const bool newest = !live.empty() && live.back() == this;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // A world replaced by a newer one (a test starting its terminal again) leaves the newer one
    // standing: undone, it would put the real support folder and platform under it.
    if (!newest)
        return;
    // The next test gets a fresh file in its own folder.
    DBCuisine::resetConnection();
    Platform::reset();
    AppPaths::setDataDirOverride(QString());
}

void TestEnv::writeInstallation(const QStringList &lines)
{
    QFile f(AppPaths::filePath(QStringLiteral("installation.ini")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream out(&f);
        QString section;
        for (const QString &line : lines) {
            const int slash = line.indexOf(u'/');
            const int eq = line.indexOf(u'=');
            if (slash < 0 || eq < slash)
                continue;
            const QString sec = line.left(slash);
            if (sec != section) {
                out << "[" << sec << "]\n";
                section = sec;
            }
            out << line.mid(slash + 1) << "\n";
        }
    }
    f.close();
    // QSettings keeps a parsed copy of each file until its size or modification time changes: a
    // second write of the same size within the file system's time step would read the first. Each
    // write gets a modification time of its own.
    static int writes = 0;
    if (f.open(QIODevice::ReadWrite)) {
        f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(++writes), QFileDevice::FileModificationTime);
        f.close();
    }
    InstallationSettings::reload();
}
