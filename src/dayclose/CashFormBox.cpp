/*
 * Supplies the shared parts of the cash forms: the bordered box and its width, the divider, the
 * amount and note fields, and the step back after sending. A screen wraps its form with make(),
 * sizes it with fit(), and calls fitToWindow() when it is resized.
 */
#include "dayclose/CashFormBox.h"

#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "dayclose/CashAmount.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"

#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QFrame>
#include <QVBoxLayout>

QFrame *CashFormBox::make(QWidget *content)
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("cashFormBox"));
    // The selector names the box itself, so the border is not passed on to the widgets inside it.
    box->setStyleSheet(QStringLiteral("#cashFormBox{border:1px solid %1;border-radius:8px;}")
                           .arg(ColorHelper::theme().divider.name()));
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(16, 16, 16, 16);
    l->addWidget(content);
    return box;
}

// Suppose the helper gives 400 and 600 for a window 500 wide: the limits become 380 and 580, the
// window allows 468, and the box ranges from 380 to 468. The outer qMax calls keep the minimum
// from going negative in a tiny window and the maximum from falling below the minimum.
void CashFormBox::fit(QWidget *box, QSize window)
{
    if (window.width() <= 0)
        return;
    const QSizeF s(window);
    const int most = int(s.width()) - 32;
    const int least = int(DimenHelper::contextBoxWidth(s, QStringLiteral("min"))) - 20;
    const int widest = int(DimenHelper::contextBoxWidth(s, QStringLiteral("max"))) - 20;
    box->setMinimumWidth(qMax(0, qMin(most, least)));
    box->setMaximumWidth(qMax(box->minimumWidth(), qMin(most, widest)));
}

// The box must already sit inside its window, or window() returns the box itself.
void CashFormBox::fitToWindow(QWidget *box)
{
    if (box)
        fit(box, box->window()->size());
}

void CashFormBox::leaveWhenSent(AppScope &scope, bool sent)
{
    if (!sent)
        return;
    if (Navigator *nav = scope.navigator())
        nav->pop();
}

QFrame *CashFormBox::divider()
{
    auto *rule = new QFrame;
    rule->setFixedHeight(1);
    rule->setAttribute(Qt::WA_StyledBackground);
    // The colour is read when the line is made, so an existing divider keeps it if the theme
    // changes.
    rule->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::theme().divider.name()));
    return rule;
}

VelkoTextField *CashFormBox::amountField(
    VelkoTextController *ctrl, const QString &prefix, std::function<void(const QString &)> save)
{
    VelkoTextField::Options amount;
    amount.ctrl = ctrl;
    amount.preTxt = prefix;
    amount.amount = AmountInput::money();
    amount.textInputType = Qt::ImhFormattedNumbersOnly;
    amount.maxLine = 1;
    // The validator refuses just the two cases of refusal() and does not test that the text is a
    // number. The message is translated when the check runs.
    amount.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (const std::optional<QString> key = CashAmount::refusal(text))
            return AppLocalizations::of().translate(*key);
        return std::nullopt;
    };
    amount.savelVal = std::move(save);
    return new VelkoTextField(tr_("txt_amount"), amount);
}

// There is no validator here, so an empty note does not hold up the form.
VelkoTextField *CashFormBox::noteField(
    VelkoTextController *ctrl, const QString &label, std::function<void(const QString &)> save)
{
    VelkoTextField::Options note;
    note.ctrl = ctrl;
    note.minLine = 1;
    note.maxLine = 5;
    note.maxLen = NOTE_MOST;
    note.savelVal = std::move(save);
    return new VelkoTextField(label, note);
}
