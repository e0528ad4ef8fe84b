#pragma once

#include <QSize>

class QEvent;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLayout;
class QVBoxLayout;
class QWidget;
class VelkoKeyPad;

// What the take-away and the delivery payment pages are both made of.
namespace PaymentPageParts {

// The page fills the window but for a margin that shows it is a dialog.
void fitPage(QWidget *dialog, QSize screen);
// `page`'s column under a bar whose centre is `title`, bold at `fontSize`.
QVBoxLayout *titledPage(QWidget *page, QWidget *dialog, int fontSize, QLabel **title);
struct Body {
    QHBoxLayout *body; // the column and, beside it, the keypad
    QWidget *columnWidget;
    QVBoxLayout *column;
};
Body body(int columnSpacing);
// The keypad beside the body (`side`), under the amount field (`under`) or hidden.
void placeKeyPad(VelkoKeyPad *keyPad, QWidget *sideBox, QLayout *underField, bool side, bool under);
// Beside the body the pad is as high as the body: its rows share that height, so the last row is
// never scrolled out of sight. Under the field its rows keep their own height.
void fitKeyPadRows(VelkoKeyPad *keyPad, const QWidget *sideBox, const QEvent *resize);
// A key typed on the page goes to its keypad while the pad shows, so a keyboard types the custom
// amount (its read-only field would swallow the key); not with Ctrl or Alt held. True when taken.
bool typeIntoKeyPad(VelkoKeyPad *keyPad, const QKeyEvent *event);

} // namespace PaymentPageParts
