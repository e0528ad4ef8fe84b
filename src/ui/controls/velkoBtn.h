#pragma once

#include <QString>
#include <functional>

class QWidget;
class QColor;

// Close buttons and the small coloured box button.
namespace velkoBtn {

using Action = std::function<void()>;

// Plain close icon; a tap runs onclick when given, else closes the dialog it sits in.
QWidget *velkoCloseBtn(QWidget *context, Action onclick = {});
// White close icon on a grey box; same tap rule.
QWidget *velkoCloseBtn1(QWidget *context, Action onclick = {});
// Black close icon on a light grey box with 20 units below; closes the dialog it sits in.
QWidget *velkoCloseBtn2(QWidget *context);
// A 45-high filled box whose label shrinks from 18 to 12 to fit one line.
QWidget *btnUI(const QString &label, Action action, const QColor &btnBg);
QWidget *btnUI(const QString &label, Action action);

} // namespace velkoBtn
