/*
 * Runs the master-data sync behind a full-page wait and decides what follows it. The first show
 * event calls start, which creates a MasterDataSync and a DialogHost for that one run, passes its
 * progress on to the page and waits for the ending. A failure swaps the wait for the message with
 * its two buttons, and the retry button goes through start again with fresh objects. Any other
 * ending closes the page, and HomeScreen also replaces the routes.
 */
#include "signin/SyncDialog.h"

#include "core/AppLocalizations.h"
#include "inventory/LowStockDialog.h"
#include "kitchen/ChooseKitchenDialog.h"
#include "signin/MasterDataSync.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The dialogs the sync shows, over the sync page while it is still there.
class DialogHost : public MasterDataSync::Host
{
public:
    DialogHost(QWidget *page, AppScope &scope)
        : m_page(page)
        , m_scope(scope)
    { }
    QCoro::Task<void> showLowStock(Json lowStock, Json expiryStock) override
    {
        // When the page is gone no dialog is created and the task finishes at once, so the sync
        // isn't held up waiting for an answer nobody can give.
        if (m_page)
            co_await velkoAlert::openAlertDialog(m_page, new LowStockDialog(lowStock, expiryStock));
    }
    QCoro::Task<void> showKitchenChoice() override
    {
        if (m_page)
            co_await velkoAlert::openAlertDialog(m_page, new ChooseKitchenDialog(m_scope));
    }

private:
    // A guarded pointer, because the page can be destroyed while the sync is suspended; it then
    // reads as null.
    QPointer<QWidget> m_page;
    AppScope &m_scope;
};

} // namespace

SyncDialog::SyncDialog(AppScope &scope, bool fromHome, QWidget *parent)
    : SyncPage(parent)
    , m_scope(scope)
    , m_fromHome(fromHome)
{
    m_failure = new QWidget;
    auto *f = new QVBoxLayout(m_failure);
    f->setContentsMargins(0, 0, 0, 0);
    f->setSpacing(20);
    QLabel *why = text(tr_("sync_not_finished"), 18, false);
    why->setObjectName(QStringLiteral("syncFailed"));
    f->addWidget(why);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    auto *close = new VelkoGRAYButton(tr_("txt_close"), [this] { VelkoDialog::pop(this); });
    close->setObjectName(QStringLiteral("syncClose"));
    const bool tall = true; // as high as the grey button beside it
    auto *retry = new VelkoButton(
        tr_("try_again"),
        [this] {
            // The failure block goes away before the new run starts, so that run's progress shows
            // on a waiting page.
            showFailure(false);
            start();
        },
        0, nullptr, false, tall);
    retry->setObjectName(QStringLiteral("syncRetry"));
    buttons->addWidget(close, 1);
    buttons->addWidget(retry, 1);
    buttons->addStretch(1);
    f->addLayout(buttons);
    addBlock(m_failure);
    m_failure->hide();
}

// The failure block and the wait are opposites: exactly one is switched on. Going back to waiting
// also resets the progress text, which would otherwise still name the step the last run reached.
void SyncDialog::showFailure(bool failed)
{
    m_failure->setVisible(failed);
    setWaiting(!failed);
    if (!failed)
        setProgress(tr_("progress_dialog_txt1") + QStringLiteral("..."));
}

void SyncDialog::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A widget gets a show event each time it is shown again, and a second one must not start
    // another sync beside the first.
    if (m_started)
        return;
    m_started = true;
    start();
}

QCoro::Task<void> SyncDialog::open(QWidget *context, AppScope &scope, bool fromHome)
{
    co_await VelkoDialog::run(new VelkoDialog(context, new SyncDialog(scope, fromHome), VelkoDialog::Page, false));
}

QCoro::Task<void> SyncDialog::start()
{
    // After the co_await this object may be deleted, so the code below it uses only these locals:
    // self tells whether the page still exists, and scope is reached without going through
    // m_scope.
    QPointer<SyncDialog> self(this);
    AppScope &scope = m_scope;
    DialogHost host(this, scope);
    MasterDataSync sync(m_fromHome, scope.placeOrderProvider(), host);
    connect(&sync, &MasterDataSync::progressChanged, this, &SyncPage::setProgress);
    const MasterDataSync::Ending ending = co_await sync.run();
    if (ending == MasterDataSync::Ending::Failed) {
        // Earlier steps may already have replaced their tables: the user must know the catalog is
        // not the service's whole one.
        if (self)
            self->showFailure(true);
        co_return;
    }
    // The page closes before the routes are replaced. The route change doesn't depend on self, so
    // it happens even when the page has already gone.
    if (self)
        VelkoDialog::pop(self);
    if (ending == MasterDataSync::Ending::HomeScreen)
        if (Navigator *nav = scope.navigator())
            nav->pushNamedAndRemoveAll(QStringLiteral("HomeScreen"));
}
