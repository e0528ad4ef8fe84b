/*
 * Asks for a number and passes it to DisplayTokenEntry, which decides whether it is stored. The
 * constructor builds a digits-only field over a close and a save button, and open() shows the
 * widget as an alert dialog. The save button runs save(), which closes the dialog only when the
 * number was stored; the close button pops it without touching the entry.
 */
#include "printsettings/ResetDTDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "printsettings/DisplayTokenEntry.h"
#include "printsettings/SettingDialogParts.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/fields/DigitsOnlyValidator.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ResetDTDialog::ResetDTDialog(QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    QVBoxLayout *body = SettingDialogParts::titled(this, tr_("reset_display_token"), context);
    VelkoTextField::Options opt;
    opt.maxLine = 1;
    opt.autofocus = true;
    opt.inputFormatter = new DigitsOnlyValidator;
    opt.textInputType = Qt::ImhDigitsOnly;
    // A longer number could not be read back; no token goes that high anyway.
    opt.maxLen = DisplayTokenEntry::MAX_DIGITS;
    m_field = new VelkoTextField(tr_("enter_value"), opt);
    body->addWidget(m_field);
    auto *row = new QHBoxLayout;
    row->setSpacing(5);
    m_close = new VelkoButtonRed(tr_("txt_close"), [this] { VelkoDialog::pop(this); });
    m_save = new VelkoButton(tr_("txt_save"), [this] { save(); }, 0, nullptr, true, true);
    row->addWidget(m_close, 1);
    row->addWidget(m_save, 1);
    body->addLayout(row);
    fitScreen(m_watch->screen());
}

QCoro::Task<void> ResetDTDialog::open(QWidget *context)
{
    co_await velkoAlert::openAlertDialog(context, new ResetDTDialog(context));
}

// An empty or refused text gets the same message and leaves the dialog open, so another number can
// be tried.
void ResetDTDialog::save()
{
    switch (DisplayTokenEntry::apply(m_field->text())) {
    case DisplayTokenEntry::Result::Stored:
        VelkoDialog::pop(this);
        return;
    case DisplayTokenEntry::Result::Empty:
    case DisplayTokenEntry::Result::Refused:
        ApiResponse::showMsg(tr_("empty_value"));
        return;
    }
}

void ResetDTDialog::fitScreen(QSize screen)
{
    // Uses the context box's own least width, where the e-mail and service charge dialogs start
    // from the least dialog width.
    SettingDialogParts::fitBox(this, screen);
}
