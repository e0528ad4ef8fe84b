#pragma once

#include "signin/SignInFlow.h"

#include <functional>

class AppScope;
class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class VelkoButton;
class VelkoPwd;
class VelkoTextField;

// Pieces the sign-in screens share: the centred card, headings, link-like buttons, the password
// block, the small dialogs' frame and the navigation after a sign-in.
namespace SignInParts {

// A bordered card centred in `outer`, at most 480 wide.
QWidget *card(QBoxLayout *outer);
QLabel *heading(const QString &text);
QPushButton *textButton(const QString &text, std::function<void()> action, bool orange = false);
// The outlet's user name or e-mail field (required), added to `into`.
VelkoTextField *userNameField(QBoxLayout *into, bool autofocus, std::function<void(const QString &)> onSave);
// The outlet password field with the main button (upper-cased) below it, both added to `into`;
// Enter in the field presses the button.
struct PasswordSubmit {
    VelkoPwd *password;
    VelkoButton *button;
};
PasswordSubmit passwordSubmit(QBoxLayout *into, const QString &buttonText, bool lock,
    std::function<void(const QString &)> onSave, std::function<void()> submit);

// The frame of a small dialog: the title bar with its close box over a padded body, laid out on
// `bodyHost` (a form, say) when one is given. Returns the body's layout.
QVBoxLayout *dialogShell(
    QWidget *part, const QString &title, QWidget *context, int spacing = 20, QWidget *bodyHost = nullptr);

// Opens the outlet dashboard or the outlet list in place of every route.
void follow(AppScope &scope, const SignInFlow::Outcome &outcome);

} // namespace SignInParts
