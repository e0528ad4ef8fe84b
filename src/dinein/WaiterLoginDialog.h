#pragma once

#include "signin/PinPadPage.h"

#include <functional>

class QToolButton;

// The staff member's passcode page: a title (or "please type your password") over the PIN pad.
// The typed code goes to the caller, which checks it and closes the page; the page never does.
// The back arrow or Escape closes it empty.
class WaiterLoginDialog : public PinPadPage
{
    Q_OBJECT
public:
    using Callback = std::function<void(const QString &code)>;

    explicit WaiterLoginDialog(const QString &title, Callback callback, QWidget *parent = nullptr);

    QToolButton *backButton() const { return m_back; }

private:
    QToolButton *m_back = nullptr;
};
