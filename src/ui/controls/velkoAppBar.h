#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// Title bars of dialogs and pages; none shows a back arrow.
namespace velkoAppBar {

// Main-colour bar: the title on at most two lines (or customAppBar) and a grey close box running onClick.
QWidget *velkoAP(
    const QString &title, QWidget *context, QWidget *customAppBar = nullptr, std::function<void()> onClick = {});
// Bar in the theme's primary colour with a divider line below, the title centred, a light close box.
QWidget *velkoAP1(const QString &title, QWidget *context, QWidget *customAppBar = nullptr);
// Main-colour bar with the given action parts before the close box.
QWidget *velkoAP2(const QString &title, QWidget *context, const QList<QWidget *> &actions);

} // namespace velkoAppBar
