/*
 * Asks for one line of text in a titled card with close and submit buttons. The constructor with
 * the two flags only prepares the field's options and delegates to the other, which builds the
 * card. ScreenWatch passes screen sizes to fitScreen, which limits the card's width. open shows
 * the dialog and turns its answer into an optional text.
 */
#include "ui/dialogs/CustomTextDialog.h"

#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/fields/DigitsOnlyValidator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/DimenHelper.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

VelkoTextField::Options oneValueField(const QString &initial, bool isDecimal, bool digitsOnly)
{
    VelkoTextField::Options opt;
    opt.val = initial;
    opt.hintTxt = tr_("enter_value");
    opt.autofocus = true;
    opt.maxLine = 1;
    // digitsOnly wins when both flags are set; with neither, the field takes free text.
    if (digitsOnly) {
        opt.inputFormatter = new DigitsOnlyValidator;
        opt.textInputType = Qt::ImhDigitsOnly;
    } else if (isDecimal) {
        opt.amount = AmountInput::money();
        opt.textInputType = Qt::ImhFormattedNumbersOnly;
    }
    return opt;
}

} // namespace

CustomTextDialog::CustomTextDialog(
    const QString &initial, const QString &title, bool isDecimal, bool digitsOnly, QWidget *context, QWidget *parent)
    : CustomTextDialog(title, oneValueField(initial, isDecimal, digitsOnly), context, parent)
{ }

CustomTextDialog::CustomTextDialog(
    const QString &title, VelkoTextField::Options field, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    // Set before the watch is asked for the screen at the end of this constructor.
    m_watch->setFallback(context);
    auto *l = AlertParts::barColumn(this, title, context);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(20);
    // The options are moved into the field, so they must not be read after this line.
    m_field = new VelkoTextField(QString(), std::move(field));
    body->addWidget(m_field);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    m_close = new VelkoGRAYButton(
        tr_("txt_close"), [this] { VelkoDialog::pop(this); }, 0, true);
    m_submit = new VelkoButton(
        tr_("btn_submit"),
        [this] {
            // A refused amount is no answer: its message stays under the field.
            if (!VelkoTextField::refusedIn(this))
                VelkoDialog::finish(this, m_field->text());
        },
        0, nullptr, true, true);
    row->addWidget(m_close, 1);
    row->addWidget(m_submit, 1);
    body->addLayout(row);
    l->addLayout(body);
    // Sets the widths for the present screen, without waiting for the watch's callback.
    fitScreen(m_watch->screen());
}

void CustomTextDialog::fitScreen(QSize screen)
{
    // The card's width follows a turn of the terminal, within the screen's margins.
    const QSizeF s(screen);
    // Both limits are capped, so the minimum cannot push the card past the screen either: on a
    // screen 320 wide neither exceeds 288.
    setMinimumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("min")), s.width() - 32)));
    setMaximumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), s.width() - 32)));
}

QCoro::Task<std::optional<QString>> CustomTextDialog::open(
    QWidget *context, const QString &initial, const QString &title, bool isDecimal, bool digitsOnly)
{
    co_return velkoAlert::asText(co_await velkoAlert::openAlertDialog(
        context, new CustomTextDialog(initial, title, isDecimal, digitsOnly, context)));
}
