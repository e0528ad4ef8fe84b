/*
 * Builds a one-field password dialog whose entry goes to OutletPasswordCheck::loginOutlet, and
 * lets callers wait on it through guard().
 */
#include "signin/OutletLoginDialog.h"

#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "signin/OutletPasswordCheck.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/DimenHelper.h"

OutletLoginDialog::OutletLoginDialog(QWidget *parent)
    : OneFieldDialog(tr_("outletpassword"), parent, 20, parent)
{
    const QSizeF screen = parent ? QSizeF(parent->window()->size()) : QSizeF(800, 600);
    // Both limits leave 32 px of the window free: with the 800 px fallback neither can exceed 768.
    setMinimumWidth(int(qMin(DimenHelper::contextBoxWidth(screen, QStringLiteral("min")), screen.width() - 32)));
    setMaximumWidth(int(qMin(DimenHelper::contextBoxWidth(screen, QStringLiteral("max")), screen.width() - 32)));
    VelkoTextField::Options opt;
    opt.isPwd = true;
    opt.maxLine = 1;
    opt.autofocus = true;
    opt.validatorFun = [](const QString &v) -> std::optional<QString> {
        if (v.isEmpty())
            return tr_("empty_password");
        return std::nullopt;
    };
    build(new VelkoTextField(tr_("outletpassword"), opt), {tr_("btn_submit")}, &OutletPasswordCheck::loginOutlet,
        QVariant(true));
}

QCoro::Task<bool> OutletLoginDialog::guard(QWidget *context)
{
    if (!KeyConst::retriveVal(SettingKey::AskPin))
        co_return true;
    const auto result = co_await velkoAlert::openAlertDialog(context, new OutletLoginDialog(context));
    // An empty result counts as a refusal. The type is compared first because toBool() would also
    // turn a non-zero number into true.
    co_return result && result->typeId() == QMetaType::Bool && result->toBool();
}
