/*
 * Sets up the one-field dialog for phone numbers: a digits-only field behind a prefix taken from a
 * replaceable source. The source is shared by all phone dialogs and is called while a new dialog's
 * options are built. It must therefore be set before the dialog is created; one already open keeps
 * its prefix.
 */
#include "ui/dialogs/PhoneDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/fields/DigitsOnlyValidator.h"

namespace {
std::function<QString()> &countryCode()
{
    static std::function<QString()> source;
    return source;
}

VelkoTextField::Options phoneFieldOptions()
{
    VelkoTextField::Options opt;
    // Calling an empty std::function throws, so the prefix is left blank until a source has been
    // set.
    opt.preTxt = countryCode() ? countryCode()() : QString();
    opt.textInputType = Qt::ImhDialableCharactersOnly;
    opt.inputFormatter = new DigitsOnlyValidator;
    opt.validatorFun = [](const QString &text) -> std::optional<QString> {
        // DigitsOnlyValidator accepts an empty text, so emptiness has to be refused here.
        if (text.isEmpty())
            return tr_("empty_phone");
        return std::nullopt;
    };
    return opt;
}
} // namespace

void PhoneDialog::setCountryCodeSource(std::function<QString()> source)
{
    countryCode() = std::move(source);
}

PhoneDialog::PhoneDialog(const QString &title, QWidget *context, QWidget *parent)
    : FieldDialog(title.isEmpty() ? tr_("whatsapp_number") : title, tr_("txt_phone"), phoneFieldOptions(), context,
        parent)
{
    AlertParts::fitWidth(this, context);
}

QCoro::Task<std::optional<QString>> PhoneDialog::open(QWidget *context, const QString &title)
{
    return run(context, new PhoneDialog(title, context));
}
