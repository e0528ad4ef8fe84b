#include "signin/ContactUsDialog.h"

#include "core/AppLocalizations.h"
#include "signin/ContactQuery.h"
#include "signin/SignInParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

ContactUsDialog::ContactUsDialog(QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    const QSizeF screen = context ? QSizeF(context->window()->size()) : QSizeF(800, 600);
    setMinimumWidth(int(qMin(DimenHelper::minDialogWidth(screen), screen.width() - 32)));
    QVBoxLayout *body = SignInParts::dialogShell(this, tr_("write_query"), context, 12);
    auto *hint = new QLabel(tr_("please_enter_query"));
    hint->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::MEDIUMGREY).name()));
    body->addWidget(hint);
    VelkoTextField::Options opt;
    opt.minLine = 5;
    opt.maxLine = 10;
    opt.autofocus = true;
    opt.validatorFun = [](const QString &v) -> std::optional<QString> {
        if (v.isEmpty())
            return tr_("write");
        return std::nullopt;
    };
    m_field = new VelkoTextField(QString(), opt);
    body->addWidget(m_field);
    m_submit = new VelkoButton(tr_("btn_submit"), [this] { submit(); });
    body->addWidget(m_submit);
}

void ContactUsDialog::submit()
{
    if (m_busy || !m_field->validate())
        return;
    m_busy = true;
    m_field->editor()->clearFocus();
    [](QPointer<ContactUsDialog> self, QString message) -> QCoro::Task<void> {
        const bool sent = co_await ContactQuery::sendData(message);
        if (!self)
            co_return;
        self->m_busy = false;
        if (sent)
            VelkoDialog::pop(self);
    }(QPointer<ContactUsDialog>(this), m_field->text());
}

QCoro::Task<void> ContactUsDialog::open(QWidget *context)
{
    co_await velkoAlert::openAlertDialog(context, new ContactUsDialog(context));
}
