/*
 * Turns requests for messages, progress and dialogs into widgets, placing each on the widget
 * context() picks at the time of the call.
 */
#include "ui/host/WidgetUiHook.h"

#include "ui/alerts/NoInternetDialog.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/alerts/VelkoProgress.h"
#include "ui/host/SnackbarHost.h"
#include "ui/host/VelkoDialog.h"

#include <QVBoxLayout>

WidgetUiHook::WidgetUiHook(QWidget *root, ContactForm contactForm)
    : m_root(root)
    , m_contactForm(std::move(contactForm))
{ }

QWidget *WidgetUiHook::context() const
{
    // Spinners are left out of this list, so a message or page never attaches to a progress
    // overlay.
    const QList<VelkoDialog *> open = VelkoDialog::openDialogs();
    if (!open.isEmpty())
        return open.last();
    return m_root;
}

void WidgetUiHook::showMessage(const QString &text)
{
    if (SnackbarHost *host = SnackbarHost::of(context()))
        host->showSnackBar(VelkoAlert::showToast(text));
}

void WidgetUiHook::showMessageInstead(const QString &text, const QString &stale)
{
    if (SnackbarHost *host = SnackbarHost::of(context())) {
        SnackBar bar = VelkoAlert::showToast(text);
        // If the stale text is showing, the new one replaces it at once; if it is queued, it is
        // dropped.
        bar.replaces = stale;
        host->showSnackBar(bar);
    }
}

QCoro::Task<bool> WidgetUiHook::showNoInternet()
{
    QWidget *ctx = context();
    if (!ctx)
        co_return false;
    auto *page = new QWidget;
    // finish() climbs from the page to the dialog holding it, which exists by the time the
    // callback can run.
    auto *panel = new NoInternetDialog([page] { VelkoDialog::finish(page, true); }, page);
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(panel);
    const auto result = co_await VelkoDialog::run(new VelkoDialog(ctx, page, VelkoDialog::Page, true));
    // A dismissed dialog carries no value, which counts as false.
    co_return result && result->toBool();
}

void WidgetUiHook::showProgress()
{
    VelkoProgress::showProgress(context());
}

void WidgetUiHook::hideProgress()
{
    VelkoProgress::hideProgress(context());
}

void WidgetUiHook::showContactForm(QWidget *ctx)
{
    if (!ctx)
        ctx = context();
    if (ctx && m_contactForm)
        m_contactForm(ctx);
    else
        UiHook::showContactForm(ctx);
}
