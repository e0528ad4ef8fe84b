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

// The single route table of the window: route name (ui/host/RouteNames) to page.
class RouteGenerator
{
public:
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
