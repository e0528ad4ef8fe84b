#pragma once

#include "core/UiHook.h"

#include <QPointer>
#include <QWidget>
#include <functional>

// The core's messages, no-network dialog and busy spinner as widgets, over the topmost open dialog
// or else the application's window. Installed by the app at start-up.
class WidgetUiHook : public UiHook
{
public:
    // Opens the support query form over a context; the area that owns the form gives it.
    using ContactForm = std::function<void(QWidget *context)>;

    explicit WidgetUiHook(QWidget *root, ContactForm contactForm = {});
    void showMessage(const QString &text) override;
    void showMessageInstead(const QString &text, const QString &stale) override;
    QCoro::Task<bool> showNoInternet() override;
    void showProgress() override;
    void hideProgress() override;
    void showContactForm(QWidget *context) override;

    // Where the next message or dialog goes: the last opened dialog (the spinner aside), else the root.
    QWidget *context() const;

private:
    QPointer<QWidget> m_root;
    ContactForm m_contactForm;
};
