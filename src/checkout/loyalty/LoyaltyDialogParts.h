#pragma once

#include "orderentry/CheckoutDialogs.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

class FitScrollArea;
class QVBoxLayout;
class VelkoButtonRed;
class VelkoSearch;

// The frame the loyalty dialogs (VOLM, Bingage, Reelo) share: a context box under its title bar
// whose body scrolls, a phone search at its top and a skip button at its end.
namespace LoyaltyDialogParts {

// Named and sized as a context box; `dropFocus` is set to take the focus off the field that has it.
void setUp(QWidget *dialog, const QString &objectName, QWidget *context, std::function<void()> &dropFocus);

struct Frame {
    QVBoxLayout *column; // the dialog's own: the bar and the scroll area
    FitScrollArea *scroll;
    QWidget *content; // the scroll area's widget, set by addSkip
    QVBoxLayout *body;
};
Frame frame(QWidget *dialog, const QString &title);
// The skip button at the body's end; then the body goes into the scroll area under the bar.
VelkoButtonRed *addSkip(const Frame &frame, std::function<void()> skip);

// The customer's phone search; a search runs `search`.
VelkoSearch *phoneSearch(VelkoTextController *phone, std::function<void()> search);
// Keeps `kept` (the state's phone text) as typed.
void keepText(VelkoTextController *text, QObject *owner, QString &kept);

// The points to redeem over `text`: a number with one point at most; `error` (the state's
// message, read at each check) shows under it unless empty.
VelkoTextField::Options redeemOptions(VelkoTextController *text, const QString &error);

// A map closes with its discount; any other value as its text.
CheckoutAnswer mapOrText(const std::optional<QVariant> &value);

// The OTP field takes the focus when its form shows; the dialog grows with what it shows rather
// than scrolling it out of sight.
void afterRedraw(FitScrollArea *scroll, VelkoTextField *otp, bool otpShown);

// The state redraws the dialog and closes it with its value; the state starts, the phone field
// shows its text and takes the focus.
template <class State>
void start(QWidget *dialog, State *state, VelkoTextController *phone, std::function<void()> redraw, QWidget *focus);

// A code in the OTP field is sent for the state to verify; a refused one stays with its message.
template <class State>
QCoro::Task<void> verifyOtp(VelkoTextField *otp, State *state);

} // namespace LoyaltyDialogParts

template <class State>
QCoro::Task<void> LoyaltyDialogParts::verifyOtp(VelkoTextField *otp, State *state)
{
    if (!otp->validate())
        co_return;
    co_await state->verifyOTP();
}

template <class State>
void LoyaltyDialogParts::start(
    QWidget *dialog, State *state, VelkoTextController *phone, std::function<void()> redraw, QWidget *focus)
{
    QObject::connect(state, &State::changed, dialog, redraw);
    QObject::connect(
        state, &State::closeWith, dialog, [dialog](const QVariant &v) { VelkoDialog::finish(dialog, v); });
    state->initState();
    phone->setText(state->phoneText);
    redraw();
    focus->setFocus();
}
