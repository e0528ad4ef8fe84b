#pragma once

#include "core/AmountInput.h"

#include <QString>

// The quantity of a cart line as the line dialogs step it: whole pieces, at least one, and never
// more than a line takes, however the quantity grows (a keypad, a + button, the same dish again).
namespace LineQty {

// The most a line holds: the nine digits its keypad takes.
inline constexpr qint64 MOST = 999999999;
// The reading of a typed quantity: whole numbers up to MOST.
inline AmountInput input()
{
    return AmountInput::quantity().between(0, double(MOST));
}
// True, with the message shown, when a line may not grow to `qty`.
bool refusedShown(qint64 qty);

// The text as a whole number of at least 1; 1 for anything else.
qint64 whole(const QString &qty);
// One more (refused with its message at MOST); one less, but never below 1.
QString plus(const QString &qty);
QString minus(const QString &qty);

} // namespace LineQty
