/*
 * Collects an outlet's password, plus its user name when the record has none, and hands both to
 * SignInFlow::outletSignIn. The field callbacks copy typed text into members, submit() validates
 * the form, and loginOutlet() runs the request as a coroutine. The outcome either runs the
 * caller's callback or closes the dialog and moves on; with any other outcome the dialog stays
 * open for another try.
 */
#include "signin/OutletLogin.h"

#include "core/AppLocalizations.h"
#include "signin/SignInFlow.h"
#include "signin/SignInParts.h"
#include "ui/alerts/AlertParts.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoPwd.h"
#include "ui/fields/VelkoTextField.h"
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
    m_form = new VelkoForm;
    QVBoxLayout *body = SignInParts::dialogShell(this, m_outlet.name, context, 20, m_form);
    if (m_outlet.username.isEmpty()) {
        m_user = SignInParts::userNameField(body, false, [this](const QString &text) { m_username = text; });
        m_user->setObjectName(QStringLiteral("outletUserName"));
    }
    const SignInParts::PasswordSubmit pwd = SignInParts::passwordSubmit(
        body, tr_("btn_submit"), true, [this](const QString &text) { m_pwd = text; }, [this] { submit(); });
    m_password = pwd.password;
    m_submit = pwd.button;
    if (m_user) {
        connect(m_user->lineEdit(), &QLineEdit::returnPressed, this, [this] { m_password->lineEdit()->setFocus(); });
        setTabOrder(m_user->lineEdit(), m_password->lineEdit());
    }
}

void OutletLogin::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Focus given before the dialog is shown does not stick.
    (m_user ? m_user->lineEdit() : m_password->lineEdit())->setFocus(Qt::OtherFocusReason);
}

void OutletLogin::submit()
{
    // The busy flag is tested first, so a second Enter or click during a request neither validates
    // nor sends again.
    if (!m_busy && m_form->submit(this))
        loginOutlet();
}

void OutletLogin::loginOutlet()
{
    m_busy = true;
    RestaurantPojo outlet = m_outlet;
    if (m_user)
        outlet.username = m_username;
    // The lambda captures nothing: parameters are copied into the coroutine frame, while captures
    // would die with the temporary lambda at the first suspension.
    [](QPointer<OutletLogin> self, RestaurantPojo outlet, QString pwd, bool forCaller) -> QCoro::Task<> {
        const SignInFlow::Outcome out = co_await SignInFlow::outletSignIn(outlet, pwd, forCaller);
        // The dialog can be destroyed during the wait, which leaves the QPointer null.
        if (!self)
            co_return;
        self->m_busy = false;
        if (out.next == SignInFlow::Next::Callback) {
            self->m_callback();
        } else if (out.next == SignInFlow::Next::OutletDashboard) {
            // Read before the pop, so that nothing of the dialog is touched after it closes.
            AppScope *scope = self->m_scope;
            VelkoDialog::pop(self);
            if (scope)
                SignInParts::follow(*scope, out);
        }
    }(this, std::move(outlet), m_pwd, bool(m_callback));
}
