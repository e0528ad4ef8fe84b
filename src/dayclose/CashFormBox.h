#pragma once

#include <QSize>
#include <QString>
#include <functional>

class AppScope;
class QFrame;
class QWidget;
class VelkoTextController;
class VelkoTextField;

// The bordered box that holds the form of a cash screen, and its width for the window.
namespace CashFormBox {

QFrame *make(QWidget *content);
// Between the least and the most box width of the window, each less 20, within the window.
void fit(QWidget *box, QSize window);
// The same for the box's own window; nothing without a box.
void fitToWindow(QWidget *box);
QFrame *divider();
// A cash form that was sent closes its screen; one that was not stays for another try.
void leaveWhenSent(AppScope &scope, bool sent);
// The amount of a cash move, "txt_amount", after `prefix`: refused empty or a lone point;
// `save` takes its text when the form is saved.
VelkoTextField *amountField(
    VelkoTextController *ctrl, const QString &prefix, std::function<void(const QString &)> save);
// The most characters the note or description of a cash move takes.
inline constexpr int NOTE_MOST = 250;
// The note or description of a cash move, one to five lines, at most NOTE_MOST long: a longer text
// is cut as it is typed or pasted.
VelkoTextField *noteField(VelkoTextController *ctrl, const QString &label, std::function<void(const QString &)> save);

} // namespace CashFormBox
