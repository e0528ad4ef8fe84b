/*
 * Offers fixed times and a typed one, and closes with the minutes as text. A tap on a row goes
 * through select, which moves the state, the radios and the custom field's visibility together.
 * Submit asks the state for the result and finishes the dialog only when there is one, while open
 * awaits the closing and hands the answer to its caller.
 */
#include "online/PreparationTimeDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "online/OnlineDialogParts.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/DimenHelper.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

PreparationTimeDialog::PreparationTimeDialog(QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("preparationTimeDialog"));
    QVBoxLayout *l = OnlineDialogParts::column(this, tr_("choose_preparation_time"));
    OnlineDialogParts::MinuteRows rows = OnlineDialogParts::minuteRows();
    m_scroll = rows.scroll;
    OnlineDialogParts::addMinutes(rows, OnlineDialogParts::labelledMinutes(PreparationTimeDialogState::rows()),
        [this](int minutes) { select(minutes); });
    m_rows = rows.radios;
    m_minutes = rows.minutes;
    VelkoTextField::Options custom;
    // The hint only addresses the input method; the limits of 1 to 1440 come from the amount rule
    // in the next line.
    custom.textInputType = Qt::ImhDigitsOnly;
    custom.amount = PreparationTimeDialogState::customMinutes();
    m_custom = OnlineDialogParts::addCustomField(
        rows, l, tr_("enter_time_in_min"), custom, "empty_value", QStringLiteral("preparationTimeCustom"));
    const int bottomMargin = 0;
    const bool rounded = true;
    // Close pops without a value, whereas submit finishes with one; that is how the caller of open
    // tells them apart.
    m_close = new VelkoButtonRed(
        tr_("txt_close").toUpper(), [this] { VelkoDialog::pop(this); }, bottomMargin, rounded);
    m_close->setObjectName(QStringLiteral("preparationTimeClose"));
    m_submit = OnlineDialogParts::submitButton(QStringLiteral("preparationTimeSubmit"), [this] { submit(); });
    OnlineDialogParts::addActions(l, m_close, m_submit);
    // The first fit is made here by hand; later ones come through the watch's callback.
    fitScreen(m_watch->screen());
}

QCoro::Task<std::optional<QString>> PreparationTimeDialog::open(QWidget *context)
{
    co_return velkoAlert::asText(co_await velkoAlert::openAlertDialog(context, new PreparationTimeDialog(context)));
}

void PreparationTimeDialog::select(int minutes)
{
    m_state.select(minutes);
    OnlineDialogParts::selectMinutes(m_rows, m_minutes, minutes);
    m_custom->setVisible(m_state.isCustom());
    // The dialog grows with the field rather than scrolling it out of sight.
    m_scroll->updateGeometry();
}

void PreparationTimeDialog::submit()
{
    // A custom text the field refuses ends the submit with the dialog still open. For the fixed
    // rows the field is not asked, so text left in it does no harm.
    if (m_state.isCustom() && !m_custom->validate())
        return;
    const std::optional<QString> minutes = m_state.result(m_custom->text());
    // A submit before any row was chosen ends here, since the state still holds NONE.
    if (!minutes) {
        ApiResponse::showMsg(tr_("empty_value"));
        return;
    }
    VelkoDialog::finish(this, *minutes);
}

void PreparationTimeDialog::fitScreen(QSize screen)
{
    OnlineDialogParts::fitContextBox(this, screen);
}
