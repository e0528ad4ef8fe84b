/*
 * Collects the opening balance, and in change mode a note, and sends them as one request. In
 * change mode the current balance is formatted first and used only if it then reads as a number;
 * otherwise the field starts at "0". A click or Enter reaches submit(), which validates, saves the
 * fields into members and calls updateBal() to send those members.
 */
#include "signin/OpeningBalanceDialog.h"

#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "signin/OpeningBalance.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

OpeningBalanceDialog::OpeningBalanceDialog(bool change, QWidget *parent, const QString &current)
    : QWidget(parent)
    , m_change(change)
{
    // A change starts from the balance it changes, in the outlet's places.
    if (m_change
        && AmountInput::money().read(PrintFormat::setFormat(current)).status == AmountInput::Reading::Status::Number)
        m_balance = PrintFormat::setFormat(current);
    AlertParts::fitWidth(this, parent);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    const QString title = m_change ? tr_("change_opening_bal") : tr_("txt_opening_balance").toUpper();
    l->addWidget(velkoAppBar::velkoAP(title, parent));
    m_form = new VelkoForm;
    auto *body = new QVBoxLayout(m_form);
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(20);
    VelkoTextField::Options opt;
    opt.val = m_balance;
    opt.textInputType = Qt::ImhFormattedNumbersOnly;
    opt.amount = AmountInput::money();
    opt.maxLine = 1;
    opt.autofocus = true;
    // This check refuses an empty field only, so a plain "0" passes it.
    opt.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (AmountInput::money().read(text).status == AmountInput::Reading::Status::Empty)
            return tr_("empty_balance");
        return std::nullopt;
    };
    // After construction this callback is the one writer of m_balance, and updateBal() sends that
    // member, not the field's text.
    opt.savelVal = [this](const QString &text) { m_balance = text; };
    m_field = new VelkoTextField(tr_("txt_opening_balance"), opt);
    body->addWidget(m_field);
    // In normal mode m_note stays null and m_reason stays empty; send() then drops the reason.
    if (m_change) {
        VelkoTextField::Options note;
        note.val = m_reason;
        note.minLine = 1;
        note.maxLine = 5;
        note.savelVal = [this](const QString &text) { m_reason = text; };
        m_note = new VelkoTextField(tr_("add_a_note"), note);
        body->addWidget(m_note);
    }
    m_submit = new VelkoButton(
        tr_("btn_submit").toUpper(), [this] { submit(); }, 0, nullptr, true, true);
    body->addWidget(m_submit);
    l->addWidget(m_form);
    if (m_field->lineEdit())
        connect(m_field->lineEdit(), &QLineEdit::returnPressed, this, &OpeningBalanceDialog::submit);
}

void OpeningBalanceDialog::submit()
{
    // A second Enter while the first request runs would record the balance twice.
    if (m_sending || !m_form->validate())
        return;
    // Has to come before updateBal(), or the request would carry the values from before the edit.
    m_form->save();
    if (QWidget *f = focusWidget())
        f->clearFocus();
    updateBal();
}

void OpeningBalanceDialog::updateBal()
{
    // Set before the coroutine starts, so it already holds when the first wait gives control back
    // to the event loop.
    m_sending = true;
    // The request works on its own copies, so it can finish even if the dialog is destroyed
    // meanwhile; the null check then ends the coroutine.
    [](QPointer<OpeningBalanceDialog> self, bool change, QString balance, QString reason) -> QCoro::Task<> {
        const bool added = co_await OpeningBalance::send(change, balance, reason);
        if (!self)
            co_return;
        // Released on a refusal too, which leaves the dialog open and ready for another try.
        self->m_sending = false;
        if (added)
            VelkoDialog::finish(self, QStringLiteral("added"));
    }(this, m_change, m_balance, m_reason);
}
