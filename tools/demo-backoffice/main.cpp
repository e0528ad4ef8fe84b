// The demo back-office: serves a sample outlet on 127.0.0.1 for the terminal's demo run, with its
// order-notification server beside it. A while after the start a customer-app order arrives:
// the lists and the pending count show it, and every connected terminal is told.
#include "DemoBackOffice.h"
#include "FakeNotificationSocket.h"

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

namespace {
// The handler may run between any two instructions, so it only sets a flag of the one integer type
// the standard lets a handler write. The quit itself is left to the timer in main, since Qt calls
// are not allowed inside a signal handler.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int port = 0;
    // Below zero means no notification server, and so does leaving the option out; zero or more
    // starts one. A negative newOrderAfter likewise leaves out the customer-app order.
    int notifyPort = -1;
    int newOrderAfter = 60;
    std::string dataDir = DemoBackOffice::defaultDataDir();
    std::string stateDir;
    std::string portFile;
    std::string notifyPortFile;
    // Options are read in name and value pairs. An unknown name is skipped with its value, and a
    // last name without a value is ignored: with "--port 8080 --state", argc is 4, so the loop
    // ends at i = 3.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--port"))
            port = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--data"))
            dataDir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--state"))
            stateDir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--port-file"))
            portFile = argv[i + 1];
        else if (!std::strcmp(argv[i], "--notify-port"))
            notifyPort = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--notify-port-file"))
            notifyPortFile = argv[i + 1];
        else if (!std::strcmp(argv[i], "--new-order-after"))
            newOrderAfter = std::atoi(argv[i + 1]);
    }
    DemoBackOffice demo(dataDir, stateDir);
    if (!demo.start(port)) {
        std::cerr << "demo-backoffice: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    // Written only once the server listens, with the port it reports and not the one asked for.
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program goes on.
    if (!portFile.empty())
        std::ofstream(portFile) << demo.port() << "\n";
    std::cout << "demo-backoffice: listening on http://127.0.0.1:" << demo.port() << "/" << std::endl;

    // The notification server takes only the token register_device_socket hands out.
    std::unique_ptr<FakeNotificationSocket> notifications;
    if (notifyPort >= 0) {
        notifications = std::make_unique<FakeNotificationSocket>(
            QString::fromStdString(demo.notificationToken()), quint16(notifyPort));
        if (!notifications->listening()) {
            std::cerr << "demo-backoffice: cannot listen for notifications on 127.0.0.1:" << notifyPort << "\n";
            return 1;
        }
        notifications->onConnection = [](bool taken) {
            std::cout << (taken ? "demo-backoffice: a terminal listens for new orders"
                                : "demo-backoffice: a notification client without the demo token is refused")
                      << std::endl;
        };
        if (!notifyPortFile.empty())
            std::ofstream(notifyPortFile) << notifications->port() << "\n";
        std::cout << "demo-backoffice: order notifications on ws://127.0.0.1:" << notifications->port() << std::endl;
    }
    if (newOrderAfter >= 0) {
        // Fires once, from the event loop that app.exec runs, so the captured locals of main are
        // still alive. The default of 60 becomes 60000 ms.
        QTimer::singleShot(newOrderAfter * 1000, &app, [&] {
            // The order is added before the push, so a terminal that asks for the lists on the
            // message can find it.
            const std::string number = demo.addCustomerAppOrder();
            int told = 0;
            if (notifications) {
                told = notifications->openConnections();
                notifications->push(QStringLiteral("{\"message\":\"New order\",\"order_no\":\"%1\"}")
                                        .arg(QString::fromStdString(number)));
            }
            std::cout << "demo-backoffice: customer-app order " << number << " arrived; " << told << " terminal(s) told"
                      << std::endl;
        });
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    QTimer stopCheck;
    // Looks at the flag every 100 ms inside the event loop, where quitting is allowed; app.exec
    // then returns and demo.stop runs.
    QObject::connect(&stopCheck, &QTimer::timeout, &app, [&app] {
        if (g_stop)
            app.quit();
    });
    stopCheck.start(100);
    app.exec();
    demo.stop();
    return 0;
}
