#pragma once

#include "core/UiHook.h"

#include <QStringList>

// Records what the core would have shown; the no-network dialog answers with `retry` a
// limited number of times.
class RecordingUiHook : public UiHook
{
public:
    RecordingUiHook() { UiHook::install(this); }
    ~RecordingUiHook() override { UiHook::install(nullptr); }

    QStringList messages;
    int noInternetShown = 0;
    int retriesLeft = 0;
    int progressDepth = 0;
    int progressShown = 0;
    int contactFormShown = 0;

    QStringList replaced; // the stale messages showMessageInstead named
    void showMessage(const QString &text) override { messages.append(text); }
    void showMessageInstead(const QString &text, const QString &stale) override
    {
        messages.append(text);
        replaced.append(stale);
    }
    QCoro::Task<bool> showNoInternet() override
    {
        ++noInternetShown;
        if (retriesLeft > 0) {
            --retriesLeft;
            co_return true;
        }
        co_return false;
    }
    void showProgress() override
    {
        ++progressDepth;
        ++progressShown;
    }
    void showContactForm(QWidget *) override { ++contactFormShown; }
    void hideProgress() override
    {
        if (progressDepth > 0)
            --progressDepth;
    }
};
