/*
 * Builds the shared frame of the add and modify forms and carries a save or a delete from the
 * click to the closing of the dialog. The title bar icons and the foot buttons lead to the same
 * two handlers, which run their checks and then meet in runSend. One flag, m_sending, keeps both
 * handlers from starting another request while one is running. A reply that is taken closes the
 * dialog with true; any other leaves it open with its fields, ready for another try.
 */
#include "itemmaster/MasterFormDialog.h"

#include "core/AppLocalizations.h"
#include "itemmaster/MasterListState.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

MasterFormDialog::MasterFormDialog(Setup setup, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_setup(std::move(setup))
{
    // A new record has nothing to delete. Clearing the flag here lets the icon and the foot button
    // below test deletable alone.
    if (!m_setup.modifying)
        m_setup.deletable = false;
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    QList<QWidget *> actions;
    if (m_setup.deletable) {
        m_deleteIcon = velkoAppBar::barAction(VelkoIcons::Delete, QStringLiteral("deleteIcon"));
        connect(m_deleteIcon, &QToolButton::clicked, this, [this] { deleteClicked(); });
        actions.append(m_deleteIcon);
    }
    m_done = velkoAppBar::barAction(VelkoIcons::Check, QStringLiteral("doneIcon"));
    connect(m_done, &QToolButton::clicked, this, [this] { saveClicked(); });
    actions.append(m_done);
    const QString title = tr_(qPrintable(m_setup.modifying ? m_setup.modifyTitleKey : m_setup.addTitleKey));
    l->addWidget(velkoAppBar::velkoAP2(title, context, actions));

    auto *scroll = new FitScrollArea;
    m_scroll = scroll;
    m_form = new VelkoForm;
    m_body = new QVBoxLayout(m_form);
    m_body->setContentsMargins(20, 16, 20, 8);
    m_body->setSpacing(8);
    scroll->setWidget(m_form);
    l->addWidget(scroll, 1);

    auto *foot = new QHBoxLayout;
    foot->setContentsMargins(20, 8, 20, 20);
    foot->setSpacing(12);
    m_save = new VelkoButton(
        m_setup.modifying ? tr_("txt_update") : tr_(qPrintable(m_setup.addButtonKey)), [this] { saveClicked(); }, 0,
        nullptr, true, true);
    foot->addWidget(m_save, 1);
    if (m_setup.deletable) {
        m_delete = new VelkoButtonRed(tr_("txt_delete"), [this] { deleteClicked(); }, 0, true);
        foot->addWidget(m_delete, 1);
    }
    l->addLayout(foot);
    // Watched once every part exists: the watch answers the events of building it.
    m_watch = new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); });
    m_watch->setFallback(context);
    fitScreen(m_watch->screen());
}

MasterFormDialog::~MasterFormDialog()
{
    // The form's own parts are gone by now: nothing may turn them.
    removeEventFilter(m_watch);
    m_onTurn = nullptr;
}

void MasterFormDialog::contentChanged()
{
    // The layout is activated first so that adjustSize measures the rows as they are now. The
    // scroll area and then the dialog announce their new size hints afterwards.
    m_form->layout()->activate();
    m_form->adjustSize();
    m_scroll->updateGeometry();
    updateGeometry();
}

bool MasterFormDialog::isPortrait() const
{
    return ScreenWatch::isPortrait(m_watch->screen());
}

void MasterFormDialog::setOnTurn(std::function<void(bool)> onTurn)
{
    m_onTurn = std::move(onTurn);
    // The constructor's fitScreen ran before any callback could be set, so the present orientation
    // is passed on here.
    if (m_onTurn)
        m_onTurn(isPortrait());
}

void MasterFormDialog::saveClicked()
{
    // The order counts: submit comes last, so the fields are not saved again while a request is
    // running.
    if (m_sending || VelkoTextField::refusedIn(this) || !m_form->submit(this))
        return;
    if (m_setup.checkBeforeSend && !m_setup.checkBeforeSend())
        return;
    runSend(false);
}

QCoro::Task<void> MasterFormDialog::deleteClicked()
{
    QPointer<MasterFormDialog> self(this);
    if (m_sending)
        co_return;
    // Asked before the question, so a record that may not be deleted never brings up the dialog.
    if (m_setup.checkBeforeDelete && !m_setup.checkBeforeDelete())
        co_return;
    const VelkoAlert::Action yes = [](QWidget *part) { VelkoDialog::finish(part, QStringLiteral("yes")); };
    const VelkoAlert::Action no = [](QWidget *part) { VelkoDialog::pop(part); };
    const std::optional<QVariant> answer = co_await VelkoAlert::customAlertDialog(
        tr_("txt_are_sure"), MasterFormStep::deleteQuestion(m_setup.recordName), yes, no, this);
    // Only the explicit "yes" goes on; a dialog closed without an answer counts as no.
    if (!self || !answer || answer->toString() != u"yes")
        co_return;
    co_await runSend(true);
}

QCoro::Task<void> MasterFormDialog::runSend(bool isDel)
{
    QPointer<MasterFormDialog> self(this);
    // Set before the first suspension, so a second click finds it already true. The send function
    // must be set by now: unlike the reply step it has no fallback, and calling an empty
    // std::function throws.
    m_sending = true;
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    const Json reply = co_await m_setup.send(isDel);
    if (!self)
        co_return;
    // Cleared before the reply is judged, so that a refused save can be sent again.
    m_sending = false;
    const bool taken = m_setup.replied ? m_setup.replied(reply) : MasterFormStep::replied(reply);
    if (taken)
        VelkoDialog::finish(this, true);
}

void MasterFormDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    // Both bounds leave 32 pixels of the screen's width free: on a screen 360 wide neither goes
    // above 328, whatever DimenHelper returns.
    setMinimumWidth(int(qMin(DimenHelper::minDialogWidth(s), s.width() - 32)));
    setMaximumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), s.width() - 32)));
    if (m_onTurn)
        m_onTurn(ScreenWatch::isPortrait(screen));
}

QLabel *MasterFormDialog::heading(const QString &text)
{
    auto *l = new QLabel(text);
    QFont f = ColorHelper::font(16);
    f.setWeight(QFont::DemiBold);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

VelkoTextField *MasterFormDialog::requiredLine(
    const QString &label, const QString &value, const char *emptyKey, std::function<void(const QString &)> save)
{
    VelkoTextField::Options opt;
    opt.val = value;
    opt.maxLine = 1;
    opt.maxLen = NAME_MAX_LENGTH;
    // The lambda keeps the bare pointer and translates only when validating, so emptyKey has to
    // outlive the field, as a string literal does.
    opt.validatorFun = [emptyKey](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return tr_(emptyKey);
        return std::nullopt;
    };
    opt.savelVal = std::move(save);
    return new VelkoTextField(label, std::move(opt));
}
