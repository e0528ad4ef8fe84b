// The demo back-office program's order notifications: a terminal that connects with the token
// register_device_socket handed it is kept, another token is refused, and the customer-app order
// the demo takes in shows in the pending count the terminal's poll asks for.
#include "TestEnv.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "online/WebSocketService.h"
#include "orders/orderAPI.h"
#include "signin/waiterAPI.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Reads a port file the demo program writes once it listens. A file that is not there yet gives an
// empty string, which the wait below takes as not ready.
QString demoPortIn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll()).trimmed();
}

} // namespace

class TestDemoNotifications : public QObject
{
    Q_OBJECT

private slots:
    void theTerminalIsKeptAndTheOrderCounted()
    {
        const QString program = qEnvironmentVariable("TAVIKORN_DEMO_BACKOFFICE");
        if (program.isEmpty())
            QSKIP("TAVIKORN_DEMO_BACKOFFICE names no demo back-office");
        // Declared ahead of the process, so if a check returns early the process is killed before
        // its folder is removed.
        QTemporaryDir dir;
        QProcess demo;
        // Both output streams go into one, since hasSaid reads from a single channel.
        demo.setProcessChannelMode(QProcess::MergedChannels);
        // The customer-app order arrives at once.
        demo.start(program,
            {"--port", "0", "--port-file", dir.filePath("port"), "--notify-port", "0", "--notify-port-file",
                dir.filePath("notify-port"), "--new-order-after", "0"});
        // Output read from a process is gone from it, so the text is gathered here; a line that
        // arrived during an earlier wait is still found by a later one.
        QString said;
        const auto hasSaid = [&](const char *line) {
            said += QString::fromUtf8(demo.readAll());
            return said.contains(QLatin1String(line));
        };
        QTRY_VERIFY_WITH_TIMEOUT(
            !demoPortIn(dir.filePath("port")).isEmpty() && !demoPortIn(dir.filePath("notify-port")).isEmpty(), 30000);
        // Comes after the wait because the installation needs both ports, and those were left to
        // the system by passing 0.
        TestEnv env;
        env.writeInstallation({"backoffice/base_url=http://127.0.0.1:" + demoPortIn(dir.filePath("port")) + "/",
            "backoffice/notification_host=127.0.0.1:" + demoPortIn(dir.filePath("notify-port"))});
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("brand_id", "7");
        KeyConst::saveString("rest_uniq_id", "DEMO-CAFE-4");
        KeyConst::saveString("waiterid", "21");

        const QString token = JsonText::get(runTask(waiterAPI::registerDeviceSocket(nullptr)), "user_token", QString());
        QVERIFY(!token.isEmpty());
        WebSocketService terminal;
        terminal.channelconnect(token);
        QTRY_VERIFY_WITH_TIMEOUT(hasSaid("a terminal listens for new orders"), 30000);
        WebSocketService stranger;
        stranger.channelconnect(token + u'x');
        QTRY_VERIFY_WITH_TIMEOUT(hasSaid("without the demo token is refused"), 30000);
        // Checked after the refusal, to show that turning the stranger away did not drop the first
        // connection.
        QVERIFY(terminal.isOpen());

        // The order may have been announced during the waits above; the gathered text still has
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(hasSaid("customer-app order"), 30000);
        const Json count = runTask(orderAPI::getOnlineCnt());
        QCOMPARE(JsonText::get(count, "pending_order_count", QString()), u"1"_qs);

        demo.terminate();
        QVERIFY(demo.waitForFinished(30000));
    }
};

TAVIKORN_TEST_MAIN(TestDemoNotifications)
#include "tst_demonotifications.moc"
