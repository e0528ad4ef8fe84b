#pragma once

class AppScope;

// Everything the terminal installs at start-up, before anything signs out, syncs or opens a
// screen: AppWiring::install, the order screen's parts and dialogs, checkout's, the device orders'
// ports, the money texts' decimal places of the scope's order screen. MyApp calls install() and, at
// its end, uninstall(), which drops what holds the scope; tests/app/tst_appwiring builds MyApp, so its
// roads run through exactly this wiring.
namespace StartupWiring {
void install(AppScope &scope);
void uninstall();
} // namespace StartupWiring
