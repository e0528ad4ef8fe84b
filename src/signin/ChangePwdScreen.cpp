/*
 * Builds the password form with its two PIN switches and drives a ChangePwdState from them. The
 * form's validation and the comparison of the new password with its confirmation come before any
 * password is sent, and success pops the screen. A switch tap sends the wanted pair of values,
 * after which the switches are redrawn from the state. Both requests share m_busy, so only one
 * runs at a time.
 */
#include "signin/ChangePwdScreen.h"

#include "core/AppLocalizations.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoSwitch.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoPwd.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QWidget *switchRow(const QString &title, const QString &sub, QAbstractButton *sw)
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 8, 0, 8);
    auto *texts = new QVBoxLayout;
    auto *t = new QLabel(title);
    t->setFont(ColorHelper::font(16, true));
    texts->addWidget(t);
    auto *s = new QLabel(sub);
    s->setWordWrap(true);
    texts->addWidget(s);
    l->addLayout(texts, 1);
    l->addWidget(sw);
    return row;
}

} // namespace

ChangePwdScreen::ChangePwdScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    // Must come first: the title, the form of the password fields and the admin row depend on
    // cashierMode(), which reads the waiterId loaded here.
    m_state.getInfo();
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(
        tr_(m_state.titleKey().toUtf8().constData()), this, nullptr, [this] { m_scope.navigator()->pop(); }));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_form = new VelkoForm;
    auto *fl = new QVBoxLayout(m_form);
    fl->setContentsMargins(20, 20, 20, 20);
    fl->setSpacing(14);
    const char *labels[3][2] = {{"txt_current_password", "empty_current_pwd"}, {"txt_new_password", "empty_new_pwd"},
        {"txt_confirm_new_password", "empty_new_confirm_pwd"}};
    for (int i = 0; i < 3; ++i) {
        // The PIN form keeps a cashier's password to four digits on the numeric keyboard.
        m_fields[i] = new VelkoPwd(tr_(labels[i][0]), tr_(labels[i][1]), m_state.cashierMode(), false, {});
        fl->addWidget(m_fields[i]);
        // Return walks from field 0 to 1 to 2 and submits from the last one.
        connect(m_fields[i]->lineEdit(), &QLineEdit::returnPressed, this, [this, i] {
            if (i < 2)
                m_fields[i + 1]->lineEdit()->setFocus();
            else
                submit();
        });
    }
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("changePwdError"));
    m_error->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::REDCLR).name()));
    m_error->setWordWrap(true);
    m_error->hide();
    fl->addWidget(m_error);
    m_submit = new VelkoButton(tr_("btn_submit").toUpper(), [this] { submit(); });
    fl->addWidget(m_submit);

    // A switch never flips by itself: it shows what is stored after the service answered.
    auto *admin = new VelkoSwitch(false);
    m_admin = admin;
    connect(admin, &QAbstractButton::clicked, this, [this] {
        // The click has already toggled the button, so it is put back to the stored value and the
        // opposite is requested. With false stored, a tap shows false again and asks for true. If
        // a request is running, the tap is dropped and the switch still shows what is stored.
        m_admin->setChecked(m_state.adminSwitch);
        changePinSetting(!m_state.adminSwitch, m_state.cashierSwitch);
    });
    m_adminRow = switchRow(tr_("ask_admin_password"), tr_("adminpass"), admin);
    fl->addWidget(m_adminRow);
    auto *cashier = new VelkoSwitch(false);
    m_cashier = cashier;
    connect(cashier, &QAbstractButton::clicked, this, [this] {
        m_cashier->setChecked(m_state.cashierSwitch);
        // The request carries both switches, so the one not tapped goes along unchanged.
        changePinSetting(m_state.adminSwitch, !m_state.cashierSwitch);
    });
    fl->addWidget(switchRow(tr_("ask_pin"), u"("_qs + tr_("ask_pin_for_cashier_login") + u")"_qs, cashier));
    fl->addStretch();
    scroll->setWidget(m_form);
    l->addWidget(scroll, 1);
    refresh();
}

QString ChangePwdScreen::errorText() const
{
    // isHidden() looks at the label's own flag, so the text is found even while the screen itself
    // is not shown; isVisible() would be false then.
    return m_error->isHidden() ? QString() : m_error->text();
}

void ChangePwdScreen::refresh()
{
    m_adminRow->setVisible(!m_state.cashierMode());
    m_admin->setChecked(m_state.adminSwitch);
    m_cashier->setChecked(m_state.cashierSwitch);
}

QCoro::Task<void> ChangePwdScreen::submit()
{
    m_error->hide();
    if (m_busy || !m_form->validate())
        co_return;
    const QString current = m_fields[0]->text(), next = m_fields[1]->text(), confirm = m_fields[2]->text();
    if (QWidget *f = focusWidget())
        f->clearFocus();
    if (next != confirm) {
        m_error->setText(tr_("mismatch_new_pwd"));
        m_error->show();
        co_return;
    }
    m_busy = true;
    // The screen may be deleted while the request runs. After the wait, members may be touched
    // only if this pointer is still set.
    QPointer<ChangePwdScreen> self(this);
    const bool done = co_await m_state.changePwd(current, next);
    if (!self)
        co_return;
    // Released after a refusal too; the fields keep their text, so the user can correct it and
    // submit again.
    m_busy = false;
    if (done)
        m_scope.navigator()->pop();
}

QCoro::Task<void> ChangePwdScreen::changePinSetting(bool admin, bool cashier)
{
    if (m_busy)
        co_return;
    m_busy = true;
    QPointer<ChangePwdScreen> self(this);
    // The state's coroutine uses its own object again after its waits, and m_state would die with
    // the screen. This copy lives in the coroutine's frame instead and is written back only when
    // the screen still exists.
    ChangePwdState state = m_state;
    co_await state.changePinSetting(admin, cashier);
    if (!self)
        co_return;
    m_busy = false;
    m_state = state;
    refresh();
}
