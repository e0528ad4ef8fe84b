#include "signin/OutletForgotPwd.h"

#include "core/AppLocalizations.h"
#include "signin/SignInFlow.h"
#include "signin/SignInParts.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

OutletForgotPwd::OutletForgotPwd(QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    AlertParts::fitWidth(this, context);
    m_form = new VelkoForm;
    QVBoxLayout *body = SignInParts::dialogShell(this, tr_("forgot_password"), context, 20, m_form);
    VelkoTextField::Options opt;
    opt.hintTxt = tr_("enter_email");
    opt.textInputType = Qt::ImhEmailCharactersOnly;
    opt.maxLine = 1;
    opt.autofocus = true;
    opt.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return tr_("empty_email");
        return std::nullopt;
    };
    opt.savelVal = [this](const QString &text) { m_value = text; };
    m_email = new VelkoTextField(tr_("txt_email"), opt);
    body->addWidget(m_email);
    m_submit = new VelkoButton(
        tr_("btn_submit").toUpper(), [this] { submit(); }, 0, nullptr, true, true);
    body->addWidget(m_submit);
    connect(m_email->lineEdit(), &QLineEdit::returnPressed, this, &OutletForgotPwd::submit);
}

void OutletForgotPwd::submit()
{
    if (!m_busy && m_form->submit(this))
        forgotPwd();
}

void OutletForgotPwd::forgotPwd()
{
    m_busy = true;
    [](QPointer<OutletForgotPwd> self, QString email) -> QCoro::Task<> {
        const bool sent = co_await SignInFlow::forgotPassword(email);
        if (!self)
            co_return;
        self->m_busy = false;
        if (sent)
            VelkoDialog::pop(self);
    }(this, m_value);
}
