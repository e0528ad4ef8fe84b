/*
 * Builds the common parts of the loyalty dialogs and turns their closing value into a checkout
 * answer. frame() creates the pieces, the caller fills the body, and addSkip() must come last
 * because it joins them to the dialog. Several helpers capture references, so the strings passed
 * in must outlive the widgets using them.
 */
#include "checkout/loyalty/LoyaltyDialogParts.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextField.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace LoyaltyDialogParts {

void setUp(QWidget *dialog, const QString &objectName, QWidget *context, std::function<void()> &dropFocus)
{
    dialog->setObjectName(objectName);
    AlertParts::fitBoxWidth(dialog, context);
    // Captures the bare dialog pointer, so it must not be called once the dialog is destroyed.
    dropFocus = [dialog] {
        if (QWidget *f = dialog->focusWidget())
            f->clearFocus();
    };
}

Frame frame(QWidget *dialog, const QString &title)
{
    auto *l = new QVBoxLayout(dialog);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(title, dialog));
    // The scroll area and its content have no parent yet; addSkip() puts them into the dialog's
    // layout.
    auto *scroll = new FitScrollArea;
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(12);
    return {l, scroll, content, body};
}

VelkoButtonRed *addSkip(const Frame &frame, std::function<void()> skip)
{
    auto *button = new VelkoButtonRed(tr_("btn_skip"), std::move(skip));
    frame.body->addWidget(button);
    // The stretch takes the spare height below the button, so anything added to the body later
    // would land under that gap.
    frame.body->addStretch(1);
    frame.scroll->setWidget(frame.content);
    frame.column->addWidget(frame.scroll, 1);
    return button;
}

VelkoSearch *phoneSearch(VelkoTextController *phone, std::function<void()> search)
{
    VelkoSearch::Options options;
    options.hintTxt = tr_("search_customer");
    options.txtInputType = Qt::ImhDialableCharactersOnly;
    options.searchClick = std::move(search);
    return new VelkoSearch(phone, options);
}

void keepText(VelkoTextController *text, QObject *owner, QString &kept)
{
    // `owner` is the connection's context: the writes to `kept` stop when it is destroyed.
    QObject::connect(text, &VelkoTextController::textChanged, owner, [&kept](const QString &t) { kept = t; });
}

VelkoTextField::Options redeemOptions(VelkoTextController *text, const QString &error)
{
    VelkoTextField::Options redeem;
    redeem.ctrl = text;
    redeem.hintTxt = tr_("redeem_point");
    redeem.textInputType = Qt::ImhFormattedNumbersOnly;
    // Lets through "12.5", "." and empty text, but not "1.2.3".
    redeem.inputFormatter
        = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), nullptr);
    // `error` is held by reference, so each check sees the current message, not the one from when
    // the field was built.
    redeem.validatorFun = [&error](const QString &) -> std::optional<QString> {
        if (error.isEmpty())
            return std::nullopt;
        return error;
    };
    return redeem;
}

CheckoutAnswer mapOrText(const std::optional<QVariant> &value)
{
    if (!value)
        return CheckoutAnswer {};
    if (value->typeId() == QMetaType::QVariantMap)
        return CheckoutAnswer::ofMap(value->toMap());
    // A plain false also ends up here, as the text "false"; only a missing value gives the empty
    // answer.
    return CheckoutAnswer::ofText(value->toString());
}

void afterRedraw(FitScrollArea *scroll, VelkoTextField *otp, bool otpShown)
{
    // Skipped when the field already has the focus, so a redraw during typing does not set it
    // again.
    if (otpShown && !otp->lineEdit()->hasFocus())
        otp->lineEdit()->setFocus();
    scroll->updateGeometry();
}

} // namespace LoyaltyDialogParts
