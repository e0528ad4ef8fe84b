#include "core/UiHook.h"

#include <QDebug>

UiHook::~UiHook() = default;

void UiHook::showMessageInstead(const QString &text, const QString &)
{
    showMessage(text);
}

void UiHook::showContactForm(QWidget *)
{
    qInfo() << "contact form";
}

namespace {

class LogHook : public UiHook
{
public:
    void showMessage(const QString &text) override { qInfo().noquote() << "message:" << text; }
    QCoro::Task<bool> showNoInternet() override
    {
        qInfo() << "no internet";
        co_return false;
    }
    void showProgress() override { }
    void hideProgress() override { }
};

LogHook &logHook()
{
    static LogHook h;
    return h;
}

UiHook *&installed()
{
    static UiHook *h = nullptr;
    return h;
}

} // namespace

UiHook &UiHook::current()
{
    return installed() ? *installed() : logHook();
}

void UiHook::install(UiHook *hook)
{
    installed() = hook;
}
