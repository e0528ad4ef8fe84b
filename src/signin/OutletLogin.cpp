#include "signin/OutletLogin.h"

#include "core/AppLocalizations.h"
#include "signin/SignInFlow.h"
#include "signin/SignInParts.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoPwd.h"
#include "ui/host/VelkoDialog.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

OutletLogin::OutletLogin(
    RestaurantPojo outlet, std::function<void()> callback, AppScope *scope, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_outlet(std::move(outlet))
    , m_callback(std::move(callback))
    , m_scope(scope)
{
    AlertParts::fitWidth(this, context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(m_outlet.name, context));
    m_form = new VelkoForm;
    auto *body = new QVBoxLayout(m_form);
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(20);
    m_password = new VelkoPwd(
        tr_("outletpassword"), tr_("empty_password"), false, true, [this](const QString &text) { m_pwd = text; });
    body->addWidget(m_password);
    m_submit = new VelkoButton(
        tr_("btn_submit").toUpper(), [this] { submit(); }, 0, nullptr, true, true);
    body->addWidget(m_submit);
    l->addWidget(m_form);
    connect(m_password->lineEdit(), &QLineEdit::returnPressed, this, &OutletLogin::submit);
    m_password->lineEdit()->setFocus();
}

void OutletLogin::submit()
{
    if (m_busy || !m_form->validate())
        return;
    m_form->save();
    if (QWidget *f = focusWidget())
        f->clearFocus();
    loginOutlet();
}

void OutletLogin::loginOutlet()
{
    m_busy = true;
    [](QPointer<OutletLogin> self, RestaurantPojo outlet, QString pwd, bool forCaller) -> QCoro::Task<> {
        const SignInFlow::Outcome out = co_await SignInFlow::outletSignIn(outlet, pwd, forCaller);
        if (!self)
            co_return;
        self->m_busy = false;
        if (out.next == SignInFlow::Next::Callback) {
            self->m_callback();
        } else if (out.next == SignInFlow::Next::OutletDashboard) {
            AppScope *scope = self->m_scope;
            VelkoDialog::pop(self);
            if (scope)
                SignInParts::follow(*scope, out);
        }
    }(this, m_outlet, m_pwd, bool(m_callback));
}
