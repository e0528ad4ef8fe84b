/*
 * Lays out a title bar, one text field and a submit button, and turns a valid entry into the
 * dialog's result. The text travels through the form: saving it fills m_value, and submit() closes
 * with that value. Subclasses supply the options and await the result through run().
 */
#include "ui/dialogs/FieldDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoForm.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QVBoxLayout>

FieldDialog::FieldDialog(
    const QString &title, const QString &label, VelkoTextField::Options options, QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    auto *l = AlertParts::barColumn(this, title, context);
    m_form = new VelkoForm;
    auto *body = new QVBoxLayout(m_form);
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(20);
    // These settings overwrite whatever the subclass passed, so they must be made before the
    // options are moved into the field.
    options.maxLine = 1;
    options.autofocus = true;
    options.savelVal = [this](const QString &text) { m_value = text; };
    m_field = new VelkoTextField(label, std::move(options));
    body->addWidget(m_field);
    m_submit = new VelkoButton(
        tr_("btn_submit"), [this] { submit(); }, 0, nullptr, true, true);
    body->addWidget(m_submit);
    l->addWidget(m_form);
}

void FieldDialog::submit()
{
    if (!m_form->validate())
        return;
    if (QWidget *f = focusWidget())
        f->clearFocus();
    // Saving must come before finish(), since m_value stays empty until the field has been saved.
    m_form->save();
    VelkoDialog::finish(this, m_value);
}

QCoro::Task<std::optional<QString>> FieldDialog::run(QWidget *context, FieldDialog *dialog)
{
    co_return velkoAlert::asText(co_await velkoAlert::openAlertDialog(context, dialog));
}
