#pragma once

#include <QSize>

class QFrame;
class QWidget;

// The bordered box that holds the form of a cash screen, and its width for the window.
namespace CashFormBox {

QFrame *make(QWidget *content);
// Between the least and the most box width of the window, each less 20, within the window.
void fit(QWidget *box, QSize window);
QFrame *divider();

} // namespace CashFormBox
