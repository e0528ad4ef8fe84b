#pragma once

#include "ui/theme/VelkoIcons.h"

#include <QList>
#include <QString>
#include <functional>

class AppScope;
class QWidget;

class QColor;
class QKeyEvent;
class QToolButton;

// Title bars of dialogs and pages, and the back control of the pages that have one.
namespace velkoAppBar {

// Main-colour bar: the title on at most two lines (or customAppBar) and a grey close box running onClick.
QWidget *velkoAP(
    const QString &title, QWidget *context, QWidget *customAppBar = nullptr, std::function<void()> onClick = {});
// Main-colour bar of a full page: the close box first, on the leading side, then the title and
// the given action parts.
QWidget *closingBar(
    const QString &title, QWidget *context, std::function<void()> onClick, const QList<QWidget *> &actions = {});
// Main-colour bar of a page with a way back: the back arrow ("velkoBack") first, on the leading
// side, then the title and the given action parts.
QWidget *backBar(
    const QString &title, QWidget *context, std::function<void()> onBack, const QList<QWidget *> &actions = {});
// The back bar of a page opened as a route: its arrow pops the top page of `scope`'s navigator.
QWidget *routeBackBar(const QString &title, QWidget *context, AppScope &scope, const QList<QWidget *> &actions = {});
// The closing bar of a page opened as a route: its close box pops the top page of `scope`'s navigator.
QWidget *routeClosingBar(
    const QString &title, QWidget *context, AppScope &scope, const QList<QWidget *> &actions = {});
// Bar in the theme's primary colour with a divider line below, the title centred, a light close box.
QWidget *velkoAP1(const QString &title, QWidget *context, QWidget *customAppBar = nullptr);
// Main-colour bar with the given action parts before the close box.
QWidget *velkoAP2(const QString &title, QWidget *context, const QList<QWidget *> &actions);

// A finger-sized action for a main-colour bar: a white icon, named for tests; runs onTap.
QToolButton *barAction(VelkoIcons::Kind kind, const QString &name, std::function<void()> onTap = {});
// A touch-size action of a main-colour bar that lights up under the pointer, on focus and when
// pressed (the style's own raised panel is light: white on it would vanish); `tip` is its tooltip
// and accessible name. `padded` keeps a label off its edges.
QToolButton *tintedAction(const QString &name, const QString &tip, bool padded);
// A tinted action showing `label` in white.
QToolButton *textAction(const QString &name, const QString &label);
// A tinted action showing `icon` in white, `size` pixels square.
QToolButton *iconAction(
    const QString &name, VelkoIcons::Kind icon, const QString &tip, int size = 28, bool padded = false);
// A finger-sized back arrow in `color`, pointing to the reading start; runs onTap.
QToolButton *backButton(QWidget *context, const QColor &color, std::function<void()> onTap);
// Escape, the system back key or the platform's back shortcut: what a page with a back arrow takes
// for a tap on it.
bool isBackKey(const QKeyEvent *e);
// The same on a page opened as a route: a back key pops the top page of `scope`'s navigator.
// True where it was one.
bool popOnBackKey(const QKeyEvent *e, AppScope &scope);

} // namespace velkoAppBar
