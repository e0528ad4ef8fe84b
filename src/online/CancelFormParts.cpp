/*
 * Builds the pieces of a cancel form and keeps them fitted to the screen. The column that frame()
 * returns holds the scroll area and, below it, the submit button, so the button stays in place
 * while the form scrolls. The refund row and reason fields add themselves to the inner form,
 * whereas the chip area is returned for the caller to place. Once the widgets exist, fitScreen()
 * passes the dialog's width on to the chips, and showOtherReason() shows or hides the typed
 * reason.
 */
#include "online/CancelFormParts.h"

#include "core/AppLocalizations.h"
#include "online/OnlineDialogParts.h"
#include "ui/controls/ChipFlowLayout.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace CancelFormParts {

namespace {
// Used for the form's margins and again in fitScreen(), so the chips' wrap width follows any
// change made here.
constexpr int kFormSide = 20;
} // namespace

Frame frame(QWidget *dialog, const QString &title)
{
    QVBoxLayout *l = OnlineDialogParts::column(dialog, title);
    auto *scroll = new FitScrollArea;
    scroll->viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    body->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *form = new QVBoxLayout(body);
    form->setContentsMargins(kFormSide, 16, kFormSide, 8);
    form->setSpacing(12);
    scroll->setWidget(body);
    l->addWidget(scroll, 1);
    return {l, form, scroll};
}

QLabel *text(const QString &text, bool bold, QRgb color)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setFont(ColorHelper::font(18, bold));
    // A colour of 0 stands for the theme's text colour, so a fully transparent black cannot be
    // asked for.
    label->setStyleSheet(
        QStringLiteral("color:%1;").arg((color ? ColorHelper::color(color) : ColorHelper::theme().text).name()));
    return label;
}

QLabel *refundRow(QVBoxLayout *form, const QString &amount, QRgb color)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(text(tr_("refund_amt") + u": "_qs));
    // text() turns word wrap on; it is turned off here so the amount stays on one line between the
    // two stretches.
    QLabel *value = text(amount, true, color);
    value->setWordWrap(false);
    row->addWidget(value);
    row->addStretch(1);
    form->addLayout(row);
    return value;
}

void ChipRows::setWrapWidth(int width)
{
    if (width == m_wrap)
        return;
    m_wrap = width;
    // The parent layout caches size hints, so it has to be told that sizeHint() now answers
    // differently.
    updateGeometry();
}

QSize ChipRows::sizeHint() const
{
    const QSize oneRow = QWidget::sizeHint();
    // With a wrap width of 400, a single row of 620 gives 400 by the height its rows need, while
    // one of 300 keeps its own size. A width of 0 or less counts as not set.
    if (m_wrap <= 0 || oneRow.width() <= m_wrap || !layout())
        return oneRow;
    return QSize(m_wrap, layout()->heightForWidth(m_wrap));
}

ChipRows *payModeChips(
    QWidget *owner, const QList<PaymentMode> &modes, std::function<void(int, bool)> choose, QList<QWidget *> &chips)
{
    auto *area = new ChipRows;
    auto *flow = new ChipFlowLayout(area, 8);
    for (int i = 0; i < modes.size(); ++i) {
        // Each chip hands on its position in modes, and chips is filled in the same order, so the
        // caller can match a chip to its mode by index. The list is appended to and not cleared
        // first.
        QWidget *chip = velkoCustom::chipUI1(
            modes.at(i).type.value_or(QString()), false, owner, [choose, i](bool selected) { choose(i, selected); });
        flow->addWidget(chip);
        chips << chip;
    }
    return area;
}

ReasonFields reasonFields(
    QVBoxLayout *form, VelkoTextController *reason, VelkoTextController *other, std::function<void()> choose)
{
    auto *picker = new velkoDropDown(tr_("reason"), reason, std::move(choose), nullptr);
    picker->setObjectName(QStringLiteral("cancelReason"));
    form->addWidget(picker);
    VelkoTextField::Options typed;
    typed.ctrl = other;
    // The text is trimmed first, so a reason made of spaces alone is refused like an empty one.
    typed.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return tr_("empty_reason");
        return std::nullopt;
    };
    auto *field = new VelkoTextField(tr_("enter_reason"), typed);
    field->setObjectName(QStringLiteral("cancelOtherReason"));
    form->addWidget(field);
    return {picker, field};
}

void fitScreen(QWidget *dialog, QSize screen, const FitScrollArea *scroll, ChipRows *chips)
{
    const int widest = OnlineDialogParts::fitContextBox(dialog, screen);
    if (chips) {
        // The form's side margins and the room its scroll area keeps for a bar.
        const int margins = kFormSide * 2 + scroll->verticalScrollBar()->sizeHint().width();
        chips->setWrapWidth(widest - margins);
    }
}

void showOtherReason(FitScrollArea *scroll, QWidget *other, bool shown)
{
    // isVisibleTo() tells whether the field would show if the scroll area did, so the test also
    // works before the dialog is on screen. It needs the field to sit inside the scroll area.
    if (other->isVisibleTo(scroll) == shown)
        return;
    other->setVisible(shown);
    // The dialog grows with the field where the window leaves room.
    scroll->updateGeometry();
    if (!shown)
        return;
    // The form's new height is laid out before the field is looked for in it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    scroll->ensureWidgetVisible(other);
}

VelkoButton *submitButton(QVBoxLayout *column, std::function<void()> onTap)
{
    auto *submit = new VelkoButton(tr_("btn_submit"), std::move(onTap), 0, nullptr, true, true);
    submit->setObjectName(QStringLiteral("cancelSubmit"));
    auto *actions = new QVBoxLayout;
    actions->setContentsMargins(20, 8, 20, 0);
    actions->addWidget(submit);
    column->addLayout(actions);
    return submit;
}

} // namespace CancelFormParts
