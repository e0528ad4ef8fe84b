#include "ui/dialogs/EmailDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QVBoxLayout>

EmailDialog::EmailDialog(const QString &email, QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    AlertParts::fitBoxWidth(this, context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(tr_("txt_send_email"), context));
    m_form = new VelkoForm;
    auto *body = new QVBoxLayout(m_form);
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(20);
    VelkoTextField::Options opt;
    opt.val = email;
    opt.textInputType = Qt::ImhEmailCharactersOnly;
    opt.maxLine = 1;
    opt.autofocus = true;
    opt.validatorFun = &EmailDialog::check;
    opt.savelVal = [this](const QString &text) { m_email = text; };
    m_field = new VelkoTextField(tr_("txt_email"), opt);
    body->addWidget(m_field);
    m_submit = new VelkoButton(
        tr_("btn_submit"), [this] { submit(); }, 0, nullptr, true, true);
    body->addWidget(m_submit);
    l->addWidget(m_form);
}

std::optional<QString> EmailDialog::check(const QString &text)
{
    if (text.isEmpty())
        return tr_("empty_email");
    if (!text.contains(u'@') || !text.contains(u'.'))
        return tr_("invalid_email");
    return std::nullopt;
}

void EmailDialog::submit()
{
    if (!m_form->validate())
        return;
    if (QWidget *f = focusWidget())
        f->clearFocus();
    m_form->save();
    VelkoDialog::finish(this, m_email);
}

QCoro::Task<std::optional<QString>> EmailDialog::open(QWidget *context, const QString &email)
{
    co_return velkoAlert::asText(co_await velkoAlert::openAlertDialog(context, new EmailDialog(email, context)));
}
