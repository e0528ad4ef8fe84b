#pragma once

class QWidget;

// Screens that take keyboard-wedge scans show a thin strip; a burst of keys counts as a scan only
// while that strip is really on the screen: on the window's current page, not scrolled away or
// covered by a dialog. Shared by order entry and the stock screens.
namespace ScanStrip {
bool isOnScreen(const QWidget *strip);
}
