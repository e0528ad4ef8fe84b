#pragma once

#include "signin/PinPadPage.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <functional>

// The full-page PIN pad guarding protected actions. Every complete code goes to the caller's
// check, which either closes the dialog with a value or refuses the code. The close button or
// Escape dismisses it.
class PinLoginDialog : public PinPadPage
{
    Q_OBJECT
public:
    using Check = std::function<void(PinLoginDialog &dialog, const QString &code)>;

    PinLoginDialog(Check check, const QString &subText1, const QString &subText2, const QString &padTitle,
        const QString &appBarTitle = {}, QWidget *parent = nullptr);

    // The check accepted the code: the dialog closes with `value`.
    void closeWith(const QVariant &value);
    // The check refused the code: says so and stays open with the digits as typed.
    void showWrongPin();

    // Shows the pad over `context` and completes true once the code matches the PIN setting
    // `pinKey`; false when the pad is closed. A PIN that is not set never matches.
    static QCoro::Task<bool> askPin(QWidget *context, const QString &pinKey, const QString &padTitle,
        const QString &subText1 = {}, const QString &appBarTitle = {});

    QWidget *closeButton() const { return m_close; }

private:
    Check m_check;
    QWidget *m_close = nullptr;
};
