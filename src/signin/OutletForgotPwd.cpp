/*
 * Sets up the one-field dialog for an e-mail address and gives it SignInFlow::forgotPassword as
 * its request; no closing value is passed, so success is a plain close.
 */
#include "signin/OutletForgotPwd.h"

#include "core/AppLocalizations.h"
#include "signin/SignInFlow.h"
#include "ui/alerts/AlertParts.h"
#include "ui/fields/VelkoTextField.h"

OutletForgotPwd::OutletForgotPwd(QWidget *context, QWidget *parent)
    : OneFieldDialog(tr_("forgot_password"), context, 20, parent)
{
    AlertParts::fitWidth(this, context);
    VelkoTextField::Options opt;
    opt.hintTxt = tr_("enter_email");
    opt.textInputType = Qt::ImhEmailCharactersOnly;
    opt.maxLine = 1;
    opt.autofocus = true;
    // Refuses empty text only: "abc" passes this check and goes on to the request.
    opt.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return tr_("empty_email");
        return std::nullopt;
    };
    const bool tall = true;
    build(new VelkoTextField(tr_("txt_email"), opt), {tr_("btn_submit").toUpper(), tall}, &SignInFlow::forgotPassword);
}
