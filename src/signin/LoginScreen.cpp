#include "signin/LoginScreen.h"

#include "core/AppLocalizations.h"
#include "signin/MerchantAppDialog.h"
#include "signin/OutletForgotPwd.h"
#include "signin/SignInFlow.h"
#include "signin/SignInParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonOrange.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoPwd.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

LoginScreen::LoginScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    SignInFlow::initView();
    auto *outer = new QVBoxLayout(this);
    QWidget *card = SignInParts::card(outer);
    auto *l = new QVBoxLayout(card);
    l->setContentsMargins(24, 24, 24, 24);
    l->setSpacing(16);

    auto *header = new QHBoxLayout;
    header->addWidget(SignInParts::heading(tr_("outletlogin")), 1);
    QPushButton *deviceCode = SignInParts::textButton(tr_("btn_device_code_login"), [this] {
        if (Navigator *nav = m_scope.navigator())
            nav->pushNamed(QStringLiteral("DeviceCodeLogin"));
    });
    header->addWidget(deviceCode);
    l->addLayout(header);

    m_form = new VelkoForm;
    auto *fields = new QVBoxLayout(m_form);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(16);
    m_user = SignInParts::userNameField(fields, true, [this](const QString &text) { m_username = text; });
    const SignInParts::PasswordSubmit pwd = SignInParts::passwordSubmit(
        fields, tr_("btn_sign_in"), false, [this](const QString &text) { m_pwd = text; }, [this] { submit(); });
    m_password = pwd.password;
    m_signIn = pwd.button;
    l->addWidget(m_form);
    QPushButton *forgot = SignInParts::textButton(
        tr_("admin_forgot_password"), [this] { velkoAlert::openAlertDialog(this, new OutletForgotPwd(this)); });
    l->addWidget(forgot, 0, Qt::AlignRight);
    auto *signUp = new VelkoButtonOrange(
        tr_("btn_sign_up").toUpper(),
        [this] {
            if (Navigator *nav = m_scope.navigator())
                nav->pushNamed(QStringLiteral("SignUp"));
        },
        true);
    l->addWidget(signUp);
    QPushButton *merchant = SignInParts::textButton(
        tr_("getmerchantapp"), [this] { velkoAlert::openAlertDialog(this, new MerchantAppDialog(this)); }, true);
    l->addWidget(merchant, 0, Qt::AlignHCenter);

    connect(m_user->lineEdit(), &QLineEdit::returnPressed, this, [this] { m_password->lineEdit()->setFocus(); });
    setTabOrder(m_user->lineEdit(), m_password->lineEdit());
    setTabOrder(m_password->lineEdit(), m_signIn);
    setTabOrder(m_signIn, forgot);
    setTabOrder(forgot, signUp);
    setTabOrder(signUp, merchant);
    setTabOrder(merchant, deviceCode);
}

void LoginScreen::submit()
{
    if (!m_busy && m_form->submit(this))
        loginOutlet();
}

void LoginScreen::loginOutlet()
{
    m_busy = true;
    [](QPointer<LoginScreen> self, AppScope &scope, QString user, QString pwd) -> QCoro::Task<> {
        const SignInFlow::Outcome out = co_await SignInFlow::adminSignIn(user, pwd, &scope.placeOrderProvider());
        if (self)
            self->m_busy = false;
        SignInParts::follow(scope, out);
    }(this, m_scope, m_username, m_pwd);
}
