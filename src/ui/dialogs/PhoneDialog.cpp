#include "ui/dialogs/PhoneDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/DigitsOnlyValidator.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QVBoxLayout>

namespace {
std::function<QString()> &countryCode()
{
    static std::function<QString()> source;
    return source;
}
} // namespace

void PhoneDialog::setCountryCodeSource(std::function<QString()> source)
{
    countryCode() = std::move(source);
}

PhoneDialog::PhoneDialog(const QString &title, QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    AlertParts::fitWidth(this, context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(title.isEmpty() ? tr_("whatsapp_number") : title, context));
    m_form = new VelkoForm;
    auto *body = new QVBoxLayout(m_form);
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(20);
    VelkoTextField::Options opt;
    opt.preTxt = countryCode() ? countryCode()() : QString();
    opt.textInputType = Qt::ImhDialableCharactersOnly;
    opt.inputFormatter = new DigitsOnlyValidator;
    opt.maxLine = 1;
    opt.autofocus = true;
    opt.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return tr_("empty_phone");
        return std::nullopt;
    };
    opt.savelVal = [this](const QString &text) { m_number = text; };
    m_field = new VelkoTextField(tr_("txt_phone"), opt);
    body->addWidget(m_field);
    m_submit = new VelkoButton(
        tr_("btn_submit"), [this] { submit(); }, 0, nullptr, true, true);
    body->addWidget(m_submit);
    l->addWidget(m_form);
}

void PhoneDialog::submit()
{
    if (!m_form->validate())
        return;
    if (QWidget *f = focusWidget())
        f->clearFocus();
    m_form->save();
    VelkoDialog::finish(this, m_number);
}

QCoro::Task<std::optional<QString>> PhoneDialog::open(QWidget *context, const QString &title)
{
    co_return velkoAlert::asText(co_await velkoAlert::openAlertDialog(context, new PhoneDialog(title, context)));
}
