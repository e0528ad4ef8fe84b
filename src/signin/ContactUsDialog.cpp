/*
 * Sets up the one-field dialog for a support query: a box of 5 to 10 lines that must not be empty,
 * with ContactQuery::sendData as its submit action.
 */
#include "signin/ContactUsDialog.h"

#include "core/AppLocalizations.h"
#include "signin/ContactQuery.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QLabel>

ContactUsDialog::ContactUsDialog(QWidget *context, QWidget *parent)
    : OneFieldDialog(tr_("write_query"), context, 12, parent)
{
    const QSizeF screen = context ? QSizeF(context->window()->size()) : QSizeF(800, 600);
    // Keeps 32 pixels of the window's width free: in a window 360 wide the minimum is at most 328.
    // Without a context, 800 by 600 is assumed.
    setMinimumWidth(int(qMin(DimenHelper::minDialogWidth(screen), screen.width() - 32)));
    auto *hint = new QLabel(tr_("please_enter_query"));
    hint->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().hint.name()));
    VelkoTextField::Options opt;
    opt.minLine = 5;
    opt.maxLine = 10;
    opt.autofocus = true;
    opt.validatorFun = [](const QString &v) -> std::optional<QString> {
        if (v.isEmpty())
            return tr_("write");
        return std::nullopt;
    };
    build(new VelkoTextField(QString(), opt), {tr_("btn_submit")}, &ContactQuery::sendData, {}, hint);
}

QCoro::Task<void> ContactUsDialog::open(QWidget *context)
{
    co_await velkoAlert::openAlertDialog(context, new ContactUsDialog(context));
}
