/*
 * Asks for a partial amount under the bill's total and gives back the typed text. The constructor
 * builds the title bar, the total and a form with one amount field, and open() shows the dialog
 * and turns its result into an optional text. submit() finishes the dialog only once the form
 * accepts the field, while ScreenWatch calls fitScreen() to keep the width within the screen.
 */
#include "checkout/PartialDialog.h"

#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QLabel>
#include <QVBoxLayout>

PartialDialog::PartialDialog(const QString &payAmt, std::optional<QString> amount, const PlaceOrderProvider &provider,
    QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("partialDialog"));
    auto *l = AlertParts::barColumn(this, tr_("partial_payment"), this);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 16, 20, 20);
    body->setSpacing(8);
    auto *caption = new QLabel(tr_("txt_total"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(ColorHelper::font(18));
    body->addWidget(caption);
    m_total = new QLabel(provider.currency() + PrintFormat::setFormat(payAmt));
    m_total->setObjectName(QStringLiteral("partialTotal"));
    m_total->setAlignment(Qt::AlignCenter);
    m_total->setFont(ColorHelper::font(28, true));
    body->addWidget(m_total);

    m_form = new VelkoForm;
    auto *fl = new QVBoxLayout(m_form);
    fl->setContentsMargins(0, 8, 0, 0);
    VelkoTextField::Options opt;
    opt.val = amount.value_or(QString());
    opt.hintTxt = tr_("enter_amount");
    opt.maxLine = 1;
    opt.autofocus = true;
    opt.textInputType = Qt::ImhFormattedNumbersOnly;
    opt.amount = AmountInput::money();
    opt.txtStyle = ColorHelper::font(22, true);
    // Only an empty reading is refused here. The amount is not compared with the total, so that
    // stays with the caller.
    opt.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (AmountInput::money().read(text).status == AmountInput::Reading::Status::Empty)
            return tr_("empty_amount");
        return std::nullopt;
    };
    m_field = new VelkoTextField(tr_("enter_amount"), opt);
    fl->addWidget(m_field);
    body->addWidget(m_form);
    m_submit = new VelkoButton(
        tr_("btn_submit"), [this] { submit(); }, 0, nullptr, true, true);
    body->addWidget(m_submit);
    l->addLayout(body);
    // Sets the first width from the current screen instead of waiting for the watcher's callback.
    fitScreen(m_watch->screen());
}

QCoro::Task<std::optional<QString>> PartialDialog::open(
    QWidget *context, const QString &payAmt, std::optional<QString> amount, const PlaceOrderProvider &provider)
{
    // The dialog is built before the first wait, so `payAmt` is read while the caller's string
    // still exists.
    co_return velkoAlert::asText(
        co_await velkoAlert::openAlertDialog(context, new PartialDialog(payAmt, std::move(amount), provider, context)));
}

void PartialDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    // Both bounds are capped at the screen width less 32: on a screen 360 wide, neither goes above
    // 328.
    setMinimumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("min")), s.width() - 32)));
    setMaximumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), s.width() - 32)));
}

void PartialDialog::submit()
{
    if (!m_form->submit(this))
        return;
    // Hands over the text as it stands in the field, not a parsed number.
    VelkoDialog::finish(this, m_field->text());
}
