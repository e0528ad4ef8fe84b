/*
 * Builds the shared one-field text dialog with an e-mail check plugged in: the options carry the
 * starting address and the static check(), which the form runs on submit before the dialog closes
 * with the text.
 */
#include "ui/dialogs/EmailDialog.h"

#include "core/AppLocalizations.h"
#include "core/ContactRules.h"
#include "ui/alerts/AlertParts.h"

namespace {
VelkoTextField::Options emailFieldOptions(const QString &email)
{
    VelkoTextField::Options opt;
    opt.val = email;
    opt.textInputType = Qt::ImhEmailCharactersOnly;
    opt.validatorFun = &EmailDialog::check;
    return opt;
}
} // namespace

EmailDialog::EmailDialog(const QString &email, QWidget *context, QWidget *parent)
    : FieldDialog(tr_("txt_send_email"), tr_("txt_email"), emailFieldOptions(email), context, parent)
{
    AlertParts::fitBoxWidth(this, context);
}

std::optional<QString> EmailDialog::check(const QString &text)
{
    // Emptiness is tested first so that a blank field gets its own message; no value means the
    // text is accepted.
    if (text.isEmpty())
        return tr_("empty_email");
    if (!ContactRules::isEmail(text))
        return tr_("invalid_email");
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> EmailDialog::open(QWidget *context, const QString &email)
{
    return run(context, new EmailDialog(email, context));
}
