/*
 * Asks for a price in a dialog that keeps its width in step with the screen. The constructor
 * builds a coloured head with the title and current value, a form with one money field that starts
 * at the current value, and the submit button. ScreenWatch calls fitScreen() with the screen size,
 * and the constructor calls it once itself for the first layout. submit() closes the dialog only
 * when the field has no refusal and the form validates, and open() awaits the text.
 */
#include "ui/dialogs/PriceDialog.h"

#include "core/AppLocalizations.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "core/AmountInput.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The height is capped at the given number of lines plus 4 pixels, so a long title cannot stretch
// the head: at a line spacing of 24, two lines allow 52 pixels and one allows 28. Plain text
// format keeps markup in a title from being interpreted.
QLabel *priceHeadLabel(const QString &text, const QString &name, int lines)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(name);
    QFont f = ColorHelper::font(18);
    f.setWeight(QFont::DemiBold);
    l->setFont(f);
    l->setWordWrap(lines > 1);
    l->setMaximumHeight(QFontMetrics(f).lineSpacing() * lines + 4);
    l->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    return l;
}

} // namespace

PriceDialog::PriceDialog(const QString &title, const QString &current, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    auto *head = new QWidget;
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(12);
    m_title = priceHeadLabel(title, QStringLiteral("priceTitle"), 2);
    m_current = priceHeadLabel(current, QStringLiteral("priceCurrent"), 1);
    headRow->addWidget(m_title, 1);
    headRow->addWidget(m_current);
    // The bar gets an empty title of its own because the head widget already carries the title and
    // the current value.
    l->addWidget(velkoAppBar::velkoAP(QString(), context, head));

    m_form = new VelkoForm;
    auto *body = new QVBoxLayout(m_form);
    body->setContentsMargins(20, 20, 20, 8);
    VelkoTextField::Options opt;
    opt.val = current;
    opt.hintTxt = QStringLiteral("0.0");
    opt.autofocus = true;
    opt.maxLine = 1;
    // The one reading of typed money: junk (a sign, letters, a second point) is refused with its
    // message instead of being filtered into another price.
    opt.amount = AmountInput::money();
    opt.textInputType = Qt::ImhFormattedNumbersOnly;
    // A price that reads is sent as typed: the service reads the text.
    opt.validatorFun = [](const QString &text) -> std::optional<QString> {
        // Only the empty reading is handled here; a text that is no amount is caught through
        // opt.amount and checked separately in submit().
        if (AmountInput::money().read(text).status == AmountInput::Reading::Status::Empty)
            return tr_("empty_price");
        return std::nullopt;
    };
    m_field = new VelkoTextField(tr_("price"), std::move(opt));
    body->addWidget(m_field);
    l->addWidget(m_form);

    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(20, 0, 20, 20);
    m_submit = new VelkoButton(
        tr_("btn_submit"), [this] { submit(); }, 0, nullptr, true, true);
    buttons->addWidget(m_submit);
    l->addLayout(buttons);
    fitScreen(m_watch->screen());
}

void PriceDialog::submit()
{
    // The refusal check comes first and short-circuits, so a text that is no amount never reaches
    // the form's validate, clear-focus and save sequence.
    if (VelkoTextField::refusedIn(this) || !m_form->submit(this))
        return;
    // The result is read straight from the field, so no savelVal is needed here, unlike in
    // FieldDialog.
    VelkoDialog::finish(this, m_field->text());
}

void PriceDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    // Both limits are capped at the screen width less 32 pixels, so the minimum cannot push the
    // dialog past a narrow screen: at 360 wide neither limit exceeds 328.
    setMinimumWidth(int(qMin(DimenHelper::minDialogWidth(s), s.width() - 32)));
    setMaximumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), s.width() - 32)));
}

QCoro::Task<std::optional<QString>> PriceDialog::open(QWidget *context, const QString &title, const QString &current)
{
    co_return velkoAlert::asText(
        co_await velkoAlert::openAlertDialog(context, new PriceDialog(title, current, context)));
}
