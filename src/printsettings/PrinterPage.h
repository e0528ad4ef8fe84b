#pragma once

class QScrollArea;
class QSize;
class QWidget;

// The page body the printer screens share: a bordered box centred in a scrolling page, at least as
// wide as a dialog box of the window, never wider than the window.
namespace PrinterPage {

// A scroll area holding `box` centred; the box gets the border.
QScrollArea *scrollingBox(QWidget *box);
// Sizes the box for a window of `window`.
void fitBox(QWidget *box, const QSize &window);

} // namespace PrinterPage
