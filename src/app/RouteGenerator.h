#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class AppScope;
class QWidget;

// A route request: the name and the argument the opening screen hands over.
struct RouteSettings {
    QString name;
    QVariant arguments;
};

// What the outlet dashboard receives: the staff list to fall back on when the service returns
// none, and a route to open on top once it has loaded.
struct OutletDashboardArgs {
    QVariantList waiters;
    QString openRoute;
};

struct PrinterScreenArgs {
    QString tag;
    QVariant kitchenPrinter;
    QString screen;
};

Q_DECLARE_METATYPE(OutletDashboardArgs)
Q_DECLARE_METATYPE(PrinterScreenArgs)

// The single route table of the window: route name to page.
class RouteGenerator
{
public:
    // Every route name, in the order of comparison.
    static const QStringList &routeNames();
    // Exact and case-sensitive: "login" is not a route.
    static bool isRouteName(const QString &name);

    // The page of the request: its screen, a placeholder page while that screen is not built, or
    // the splash screen for a name that is not a route. nullptr (logged) when the argument has
    // the wrong type for the route.
    static QWidget *generateRoute(const RouteSettings &settings, AppScope &scope);

    // The argument as the route's screen receives it; nullopt when it has the wrong type.
    // Routes whose screens decode their own argument get it unchanged.
    static std::optional<QVariant> decodeArgument(const QString &name, const QVariant &argument);

    // The home screen always starts with an empty cart: the shared cart lists are replaced,
    // so code still holding the old lists keeps their lines.
    static void startFreshCart();
};
