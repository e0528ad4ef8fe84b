#pragma once

#include <QString>

// The quantity of a cart line as the line dialogs step it: whole pieces, at least one.
namespace LineQty {

// The text as a whole number of at least 1; 1 for anything else.
qint64 whole(const QString &qty);
// One more; one less, but never below 1.
QString plus(const QString &qty);
QString minus(const QString &qty);

} // namespace LineQty
