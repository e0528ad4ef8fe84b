#include "signin/OutletLoginDialog.h"

#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "signin/OutletPasswordCheck.h"
#include "signin/SignInParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/DimenHelper.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

OutletLoginDialog::OutletLoginDialog(QWidget *parent)
    : QWidget(parent)
{
    const QSizeF screen = parent ? QSizeF(parent->window()->size()) : QSizeF(800, 600);
    setMinimumWidth(int(qMin(DimenHelper::contextBoxWidth(screen, QStringLiteral("min")), screen.width() - 32)));
    setMaximumWidth(int(qMin(DimenHelper::contextBoxWidth(screen, QStringLiteral("max")), screen.width() - 32)));
    QVBoxLayout *body = SignInParts::dialogShell(this, tr_("outletpassword"), this);
    VelkoTextField::Options opt;
    opt.isPwd = true;
    opt.maxLine = 1;
    opt.autofocus = true;
    opt.validatorFun = [](const QString &v) -> std::optional<QString> {
        if (v.isEmpty())
            return tr_("empty_password");
        return std::nullopt;
    };
    m_field = new VelkoTextField(tr_("outletpassword"), opt);
    body->addWidget(m_field);
    m_submit = new VelkoButton(tr_("btn_submit"), [this] { submit(); });
    body->addWidget(m_submit);
    connect(m_field->lineEdit(), &QLineEdit::returnPressed, this, &OutletLoginDialog::submit);
}

void OutletLoginDialog::submit()
{
    if (m_busy || !m_field->validate())
        return;
    m_busy = true;
    QPointer<OutletLoginDialog> self(this);
    [](QPointer<OutletLoginDialog> self, QString password) -> QCoro::Task<void> {
        const bool accepted = co_await OutletPasswordCheck::loginOutlet(password);
        if (!self)
            co_return;
        self->m_busy = false;
        if (accepted)
            VelkoDialog::finish(self, true);
    }(self, m_field->text());
}

QCoro::Task<bool> OutletLoginDialog::guard(QWidget *context)
{
    if (!KeyConst::retriveVal(QStringLiteral("askpin")))
        co_return true;
    const auto result = co_await velkoAlert::openAlertDialog(context, new OutletLoginDialog(context));
    co_return result && result->typeId() == QMetaType::Bool && result->toBool();
}
