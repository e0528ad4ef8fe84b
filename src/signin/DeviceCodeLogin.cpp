/*
 * Lays out the code field and the sign-in button and carries a valid code through the sign-in. The
 * button and the Return key both end in submit(), which lets the form validate the text and store
 * it in m_value; loginDeviceCode() then sends it through SignInFlow and follows the returned step
 * to the opening balance, the sync or the kitchen choice. m_busy holds off a second request while
 * one is running.
 */
#include "signin/DeviceCodeLogin.h"

#include "core/AppLocalizations.h"
#include "kitchen/ChooseKitchenDialog.h"
#include "signin/OpeningBalanceDialog.h"
#include "signin/SignInFlow.h"
#include "signin/SignInParts.h"
#include "signin/SyncDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

DeviceCodeLogin::DeviceCodeLogin(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    auto *outer = new QVBoxLayout(this);
    QToolButton *backButton = velkoAppBar::backButton(this, ColorHelper::theme().icon, [this] { back(); });
    backButton->setObjectName(QStringLiteral("deviceCodeBack"));
    outer->addWidget(backButton, 0, Qt::AlignLeading);
    auto *logo = new QLabel;
    const QPixmap pic(QStringLiteral(":/assets/images/ui/logo_horizontal.png"));
    if (!pic.isNull())
        logo->setPixmap(pic.scaledToHeight(100, Qt::SmoothTransformation));
    outer->addWidget(logo, 0, Qt::AlignHCenter);

    QWidget *card = SignInParts::card(outer);
    auto *l = new QVBoxLayout(card);
    l->setContentsMargins(24, 24, 24, 24);
    l->setSpacing(16);
    l->addWidget(SignInParts::heading(tr_("activity_title_login")));
    m_form = new VelkoForm;
    auto *fields = new QVBoxLayout(m_form);
    fields->setContentsMargins(0, 0, 0, 0);
    VelkoTextField::Options opt;
    opt.maxLen = SignInFlow::DEVICE_CODE_LENGTH;
    opt.maxLine = 1;
    opt.textInputType = Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText;
    opt.txtCap = true;
    opt.autofocus = true;
    // A key from validateDeviceCode() becomes the translated message; nullopt accepts the text.
    opt.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (auto key = SignInFlow::validateDeviceCode(text))
            return AppLocalizations::of().translate(*key);
        return std::nullopt;
    };
    opt.savelVal = [this](const QString &text) { m_value = text; };
    m_code = new VelkoTextField(tr_("device_code"), opt);
    fields->addWidget(m_code);
    l->addWidget(m_form);
    m_signIn = new VelkoButton(
        tr_("btn_sign_in").toUpper(), [this] { submit(); }, 0, nullptr, true, true);
    l->addWidget(m_signIn);
    auto *guide = new QLabel(tr_("login_device_code_guide"));
    guide->setWordWrap(true);
    guide->setAlignment(Qt::AlignCenter);
    l->addWidget(guide);
    connect(m_code->lineEdit(), &QLineEdit::returnPressed, this, &DeviceCodeLogin::submit);
    // Tabbing would otherwise follow the order of creation, with the back button ahead of the code
    // field.
    setTabOrder(m_code->lineEdit(), m_signIn);
    setTabOrder(m_signIn, backButton);
}

void DeviceCodeLogin::submit()
{
    // m_busy is tested first, so a press during a running request neither validates again nor
    // overwrites m_value.
    if (!m_busy && m_form->submit(this))
        loginDeviceCode();
}

void DeviceCodeLogin::loginDeviceCode()
{
    m_busy = true;
    // The page and the code travel as parameters, not captures: a coroutine keeps its parameters
    // in its own frame, while the captures of this temporary lambda would be gone once the
    // statement ends.
    [](QPointer<DeviceCodeLogin> self, QString code) -> QCoro::Task<> {
        const SignInFlow::Outcome out = co_await SignInFlow::deviceCodeSignIn(code);
        if (!self)
            co_return;
        // Cleared before the dialogs open, so a step the user cancels leaves the form ready for
        // another try.
        self->m_busy = false;
        switch (out.next) {
        case SignInFlow::Next::OpeningBalance: {
            const auto result = co_await velkoAlert::openAlertDialog(self, new OpeningBalanceDialog(false, self));
            // The page can go away while the dialog is open, hence the second test; leaving the
            // dialog with anything but "added" starts no sync.
            if (self && velkoAlert::asText(result) == QLatin1String("added"))
                self->openSyncDialog();
            break;
        }
        case SignInFlow::Next::Sync:
            self->openSyncDialog();
            break;
        case SignInFlow::Next::Kitchen:
            co_await velkoAlert::openAlertDialog(self, new ChooseKitchenDialog(self->m_scope, self));
            break;
        default:
            break;
        }
    }(this, m_value);
}

void DeviceCodeLogin::openSyncDialog()
{
    SyncDialog::open(this, m_scope, false);
}

void DeviceCodeLogin::back()
{
    if (Navigator *nav = m_scope.navigator(); nav && nav->canPop())
        nav->pop();
}

void DeviceCodeLogin::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        back();
        return;
    }
    QWidget::keyPressEvent(e);
}
