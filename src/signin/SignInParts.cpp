/*
 * Builds the widgets the sign-in screens and small dialogs have in common, and opens the next
 * route. The builders fall into two kinds: some add their result to a layout the caller passes in,
 * while heading and textButton return a loose widget the caller must place. Input leaves through
 * callbacks given at creation, so nothing here keeps state between calls. follow then turns a
 * finished SignInFlow outcome into a route change.
 */
#include "signin/SignInParts.h"

#include "core/AppLocalizations.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoPwd.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace SignInParts {

// The frame comes back without a layout, so the caller sets one on it. The stretches before and
// after share the spare space equally, which keeps the card in the middle as the window grows.
QWidget *card(QBoxLayout *outer)
{
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("signInCard"));
    frame->setMaximumWidth(480);
    // The rule is tied to the object name because a bare one would pass on to the child widgets
    // and draw the border around each of them too.
    frame->setStyleSheet(QStringLiteral("#signInCard { border: 1px solid %1; border-radius: 8px; background: white; }")
                             .arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
    // Centred by stretches rather than by alignment: an aligned item is asked its height at the
    // full row width, so wrapped text inside would take its height from the fields above it.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(frame);
    row->addStretch(1);
    outer->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    return frame;
}

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    QFont f = label->font();
    f.setBold(true);
    f.setPixelSize(20);
    label->setFont(f);
    label->setWordWrap(true);
    return label;
}

QPushButton *textButton(const QString &text, std::function<void()> action, bool orange)
{
    auto *b = new QPushButton(text);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    const QRgb colour = orange ? ColorHelper::ORANGE : ColorHelper::BASECLR;
    // With the border gone, the underline is what shows keyboard focus.
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px; font-weight: bold; }"
                                    "QPushButton:focus { text-decoration: underline; }")
                         .arg(ColorHelper::color(colour).name()));
    // The action is called on each click without a check, so it must not be an empty function.
    QObject::connect(b, &QPushButton::clicked, b, [action = std::move(action)] { action(); });
    return b;
}

VelkoTextField *userNameField(QBoxLayout *into, bool autofocus, std::function<void(const QString &)> onSave)
{
    VelkoTextField::Options opt;
    // The hints only steer an on-screen keyboard; they don't check what is typed, and the
    // validator below refuses nothing but an empty text.
    opt.textInputType = Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
    opt.maxLine = 1;
    opt.autofocus = autofocus;
    opt.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return tr_("empty_usernameemail");
        return std::nullopt;
    };
    opt.savelVal = std::move(onSave);
    auto *field = new VelkoTextField(tr_("outletusernameemail"), opt);
    into->addWidget(field);
    return field;
}

PasswordSubmit passwordSubmit(QBoxLayout *into, const QString &buttonText, bool lock,
    std::function<void(const QString &)> onSave, std::function<void()> submit)
{
    auto *password = new VelkoPwd(tr_("outletpassword"), tr_("empty_password"), false, lock, std::move(onSave));
    into->addWidget(password);
    // The button takes a copy of submit here, and only the later connect moves it away; in the
    // reverse order the button would be left with an empty action.
    auto *button = new VelkoButton(buttonText.toUpper(), submit, 0, nullptr, true, true);
    into->addWidget(button);
    // Enter runs the same action directly. The button is the context object, so the connection
    // ends with it.
    QObject::connect(password->lineEdit(), &QLineEdit::returnPressed, button, std::move(submit));
    return {password, button};
}

QVBoxLayout *dialogShell(QWidget *part, const QString &title, QWidget *context, int spacing, QWidget *bodyHost)
{
    auto *l = new QVBoxLayout(part);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(title, context));
    // A body host must arrive without a layout, since Qt refuses a second one on the same widget.
    auto *body = bodyHost ? new QVBoxLayout(bodyHost) : new QVBoxLayout;
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(spacing);
    if (bodyHost)
        l->addWidget(bodyHost);
    else
        l->addLayout(body);
    return body;
}

// Only two outcomes move the user here; for every other one the current route stays and the caller
// acts on it.
void follow(AppScope &scope, const SignInFlow::Outcome &outcome)
{
    Navigator *nav = scope.navigator();
    if (!nav)
        return;
    if (outcome.next == SignInFlow::Next::OutletDashboard)
        nav->pushNamedAndRemoveAll(QStringLiteral("OutletDashboard"), outcome.waiters);
    else if (outcome.next == SignInFlow::Next::OutletList)
        nav->pushNamedAndRemoveAll(QStringLiteral("OutletList"));
}

} // namespace SignInParts
