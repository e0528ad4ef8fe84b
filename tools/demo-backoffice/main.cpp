// The demo back-office: serves a sample outlet on 127.0.0.1 for the terminal's demo run.
#include "DemoBackOffice.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
} // namespace

int main(int argc, char **argv)
{
    int port = 0;
    std::string dataDir = DemoBackOffice::defaultDataDir();
    std::string stateDir;
    std::string portFile;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--port"))
            port = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--data"))
            dataDir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--state"))
            stateDir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--port-file"))
            portFile = argv[i + 1];
    }
    DemoBackOffice demo(dataDir, stateDir);
    if (!demo.start(port)) {
        std::cerr << "demo-backoffice: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    if (!portFile.empty())
        std::ofstream(portFile) << demo.port() << "\n";
    std::cout << "demo-backoffice: listening on http://127.0.0.1:" << demo.port() << "/" << std::endl;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    demo.stop();
    return 0;
}
