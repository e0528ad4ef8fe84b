#include "kitchen/JoinServerDialog.h"

#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/KitchenService.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonOrange.h"
#include "ui/fields/IpAddressField.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/theme/DimenHelper.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

JoinServerDialog::JoinServerDialog(KitchenService &client, std::function<void()> logout, QWidget *parent)
    : QWidget(parent)
    , m_client(client)
    , m_logoutAction(std::move(logout))
{
    setObjectName(QStringLiteral("JoinServerDialog"));
    m_client.initState();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->setSpacing(20);
    outer->addStretch(1);
    QLabel *title = AlertParts::title(tr_("join_tavikorn_server"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    outer->addWidget(title);

    m_form = new VelkoForm;
    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(16);
    QLabel *message = AlertParts::message(tr_("join_tavikorn_server_msg"));
    message->setWordWrap(true);
    form->addWidget(message);
    VelkoTextField::Options opt = IpAddressField::options();
    opt.val = KeyConst::retriveString(SettingKey::KitchenServerIp);
    opt.savelVal = [this](const QString &text) { m_client.setServerIp(text); };
    m_address = new VelkoTextField(tr_("enter_server_ip_address"), opt);
    form->addWidget(m_address);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_logout = new VelkoButtonOrange(
        tr_("logout"),
        [this] {
            if (m_logoutAction)
                m_logoutAction();
        },
        true);
    m_join = new VelkoButton(
        tr_("txt_join"), [this] { join(); }, 0, nullptr, true, true);
    buttons->addWidget(m_logout, 1);
    buttons->addWidget(m_join, 1);
    form->addLayout(buttons);
    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(m_form, 3);
    centred->addStretch(1);
    outer->addLayout(centred);
    outer->addStretch(1);
    connect(m_address->lineEdit(), &QLineEdit::returnPressed, this, &JoinServerDialog::join);
    setTabOrder(m_address->lineEdit(), m_logout);
    setTabOrder(m_logout, m_join);
}

void JoinServerDialog::join()
{
    if (!m_form->submit(this))
        return;
    m_client.connectToServer();
}

// The form is at least a dialog's least width, within the window's edges; both from the window.
void JoinServerDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize screen = window()->size();
    const int least = int(DimenHelper::contextBoxWidth(QSizeF(screen), QStringLiteral("min")));
    m_form->setMinimumWidth(qMin(least, qMax(0, screen.width() - 80)));
}
