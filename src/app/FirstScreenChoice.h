#pragma once

#include <QString>
#include <QVariant>
#include <functional>

// What the start-up reads to choose the first screen: stored settings and two catalog counts.
struct StartupKeys {
    std::function<QString(const QString &)> text;
    std::function<bool(const QString &)> flag;
    std::function<int()> cuisineCount;
    std::function<int()> dishCount;

    // The settings table and the catalog tables.
    static StartupKeys stored();
};

struct FirstScreen {
    QString route;
    QVariant argument;
    // An outlet is signed in: its settings are refreshed from the service before the route opens.
    bool refreshFirst = false;

    bool operator==(const FirstScreen &) const = default;
};

// The first screen after the splash, from the sign-in keys alone.
namespace FirstScreenChoice {

// Not a route: the splash opens the kitchen chooser over itself.
inline constexpr const char *CHOOSE_KITCHEN = "ChooseKitchenDialog";

// brand_id, rest_id, selview and device_code decide whether an outlet is signed in; if so,
// redirectToMain picks the screen.
FirstScreen changeScreen(const StartupKeys &keys);
// The signed-in outlet: staff, dashboard, kitchen or sign-in.
FirstScreen redirectToMain(const StartupKeys &keys);

} // namespace FirstScreenChoice
