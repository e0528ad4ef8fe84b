#pragma once

class QScrollArea;
class QSize;
class QVBoxLayout;
class QWidget;

// The page body the printer screens share: a bordered box centred in a scrolling page, at least as
// wide as a dialog box of the window, never wider than the window.
namespace PrinterPage {

// A scroll area holding `box` centred; the box gets the border.
QScrollArea *scrollingBox(QWidget *box);
// Sizes the box for a window of `window`.
void fitBox(QWidget *box, const QSize &window);
// Lays `screen` out as a printer page: `bar` on top, the scrolling `box` under it.
void layOut(QWidget *screen, QWidget *bar, QWidget *box);
// Puts a new, empty `content` in the old one's place in `box` and returns its column. The old one
// is only hidden here, as it may be running the tap that asked for the new one.
QVBoxLayout *renewContent(QWidget *box, QWidget *&content, int spacing);

} // namespace PrinterPage
