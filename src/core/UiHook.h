#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

// What the core shows to the user: the snackbar, the no-network dialog and the busy spinner.
// The app installs the widget implementation at start-up; tests install a recorder. Without
// either, messages are only logged.
class UiHook
{
public:
    virtual ~UiHook();
    virtual void showMessage(const QString &text) = 0;
    // `text` in the place of `stale`, a message it makes out of date, when that one still shows
    // or waits; else as showMessage.
    virtual void showMessageInstead(const QString &text, const QString &stale);
    // True when the user asked to try again.
    virtual QCoro::Task<bool> showNoInternet() = 0;
    virtual void showProgress() = 0;
    virtual void hideProgress() = 0;
    // The support query form, shown when no chat link can be opened; only logged by default.
    virtual void showContactForm(QWidget *context);

    static UiHook &current();
    // Takes no ownership; nullptr restores the logging hook.
    static void install(UiHook *hook);
};
