#pragma once

#include <QString>
#include <QStringList>

// Every route name of the window, so that any area can open a screen of an area above it by name
// through the navigator; the application's route table (app/RouteGenerator) builds the pages.
namespace RouteNames {

// In the order of comparison.
const QStringList &all();
// Exact and case-sensitive: "login" is not a route.
bool isRoute(const QString &name);

} // namespace RouteNames
