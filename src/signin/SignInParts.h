#pragma once

#include "signin/SignInFlow.h"

#include <functional>

class AppScope;
class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// Pieces the sign-in screens share: the centred card, headings, link-like buttons and the
// navigation after a sign-in.
namespace SignInParts {

// A bordered card centred in `outer`, at most 480 wide.
QWidget *card(QBoxLayout *outer);
QLabel *heading(const QString &text);
QPushButton *textButton(const QString &text, std::function<void()> action, bool orange = false);
// Opens the outlet dashboard or the outlet list in place of every route.
void follow(AppScope &scope, const SignInFlow::Outcome &outcome);

} // namespace SignInParts
