/*
 * Puts a total on screen with one row per partial payment and hands the rows to the caller once
 * they add up to it. Text typed into a field goes into m_state by row index, and redraw() carries
 * the state's text back, which is how a clamped amount reaches the field. Adding or removing a row
 * goes through rebuildRows(), which makes the row widgets anew because their callbacks hold a
 * fixed index. m_rowUi therefore runs parallel to the state's rows. Charging asks the state for a
 * verdict, then closes the dialog or shows a message.
 */
#include "checkout/SplitDialog.h"

#include "catalog/PaymentModeDialog.h"
#include "core/AmountInput.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "lineedit/LineEditParts.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoQty.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// White on transparent, for the lines laid in the app bar. Word wrap lets a long text take a
// second line, so the label's height depends on its width.
QLabel *splitBarLine(const QString &text, int size, bool bold)
{
    auto *l = new QLabel(text);
    l->setFont(ColorHelper::font(size, bold));
    l->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    l->setWordWrap(true);
    return l;
}

VelkoTextField *splitField(const QString &label, std::function<void(const QString &)> onChange)
{
    VelkoTextField::Options opt;
    opt.hintTxt = label;
    opt.maxLine = 1;
    opt.onChange = std::move(onChange);
    return new VelkoTextField(label, opt);
}

// Sets a field only when its text differs, so the caret of an untouched field stays.
// A refused amount stays shown until the row's text moves away from the one the field stands for.
void splitSetText(VelkoTextField *field, const QString &text)
{
    if (field->acceptedText() != text)
        field->setText(text);
}

} // namespace

// Builds the parts that stay for the dialog's life. What changes with the number of rows is left
// to rebuildRows(), called here as the last step.
SplitDialog::SplitDialog(const QString &total, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(total)
    , m_context(context)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("splitDialog"));
    // Must run before rebuildRows(), which draws the rows made here. A false result leaves no
    // rows, and showEvent() then closes the dialog.
    m_hasTypes = m_state.start();

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto *head = new QWidget;
    auto *hl = new QVBoxLayout(head);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(2);
    hl->addWidget(splitBarLine(tr_("txt_total") + u' ' + m_state.totalText(), 20, true));
    m_remaining = splitBarLine(QString(), 18, false);
    m_remaining->setObjectName(QStringLiteral("splitRemaining"));
    hl->addWidget(m_remaining);
    l->addWidget(velkoAppBar::velkoAP(QString(), this, head));

    auto *body = new QVBoxLayout;
    m_body = body;
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(8);
    auto *heading = new QHBoxLayout;
    auto *payments = new QLabel(tr_("txt_payments"));
    payments->setFont(ColorHelper::font(18, true));
    heading->addWidget(payments, 1);
    // Keeps the counter's place in the heading, because rebuildRows() replaces the counter itself.
    m_counterSlot = new QWidget;
    auto *cl = new QHBoxLayout(m_counterSlot);
    cl->setContentsMargins(0, 0, 0, 0);
    heading->addWidget(m_counterSlot);
    body->addLayout(heading);

    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows lie on the card itself.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea,#qt_scrollarea_viewport,#splitRows{background:transparent;}"));
    body->addWidget(m_scroll, 1);
    m_charge = new VelkoButton(
        tr_("charge"), [this] { chargeClick(); }, 0, nullptr, true, true);
    body->addWidget(m_charge);
    l->addLayout(body, 1);
    // Needs the counter slot, the scroll area and the remaining line to exist already.
    rebuildRows();
}

// A close without a value, or with one that is no list of rows, gives none. An empty list is still
// a result: charge() returns one for a zero total with blank amounts.
QCoro::Task<std::optional<QList<SplitPojo>>> SplitDialog::open(QWidget *context, const QString &total)
{
    const std::optional<QVariant> v = co_await velkoAlert::openAlertDialog(context, new SplitDialog(total, context));
    if (!v || !v->canConvert<QList<SplitPojo>>())
        co_return std::nullopt;
    co_return v->value<QList<SplitPojo>>();
}

// m_hasTypes doubles as the mark that the message was given: it is set before the message, so a
// later show event neither repeats it nor closes twice.
void SplitDialog::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_hasTypes)
        return;
    // Without a payment type there is nothing to split over: say so and close.
    m_hasTypes = true;
    ApiResponse::showMsg(tr_("select_payment_type"));
    // Queued, so the dialog closes from the event loop and not in the middle of its own show
    // event. With the dialog as context object, Qt drops the call if the dialog is destroyed
    // first.
    QMetaObject::invokeMethod(
        this, [this] { VelkoDialog::pop(this); }, Qt::QueuedConnection);
}

// Fixes the width first, since the wrapped labels' heights follow from it, then gives the rows
// their own height up to what the screen has left.
void SplitDialog::fitScreen(QSize screen)
{
    m_screen = screen;
    const QSizeF s(screen);
    setFixedWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), s.width() - 32)));
    // The rows take what the bar, the heading and the button leave of the screen.
    m_scroll->setFixedHeight(0);
    // The layout keeps the heights it measured before: measure afresh.
    m_body->invalidate();
    layout()->invalidate();
    // The scroll area is 0 high at this point, so this measures everything except the rows.
    const int rest = layout()->totalHeightForWidth(width());
    const int rowsHeight = m_rowsBox ? m_rowsBox->sizeHint().height() : 0;
    // On a screen 800 high with 250 for the rest, the limit is 800 - 64 - 250 = 486: rows of 300
    // get 300, rows of 700 get 486 and scroll. On a screen 400 high the sum gives 86, and the
    // limit stays at 120.
    m_scroll->setFixedHeight(qBound(0, rowsHeight, qMax(120, screen.height() - 64 - rest)));
    updateGeometry();
}

// Replaces the counter and the row widgets after the number of rows changed. The call can come
// from a click on one of the widgets being replaced, so they are handed to retire() and not
// deleted on the spot.
void SplitDialog::rebuildRows()
{
    LineEditParts::retire(m_counter);
    m_counter = new VelkoQty(
        QString::number(m_state.rows().size()),
        [this] {
            m_state.plus();
            rebuildRows();
        },
        [this] {
            m_state.minus();
            rebuildRows();
        });
    m_counterSlot->layout()->addWidget(m_counter);

    // Taken out before the new box goes in, because QScrollArea::setWidget() deletes the widget it
    // still holds.
    QWidget *old = m_scroll->takeWidget();
    LineEditParts::retire(old);
    // Cleared before rowWidget() appends again; otherwise index i would point at a retired row's
    // fields.
    m_rowUi.clear();
    m_rowsBox = new QWidget;
    m_rowsBox->setObjectName(QStringLiteral("splitRows"));
    auto *col = new QVBoxLayout(m_rowsBox);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    for (int i = 0; i < m_state.rows().size(); ++i)
        col->addWidget(rowWidget(i));
    col->addStretch(1);
    m_scroll->setWidget(m_rowsBox);
    redraw();
    // No size is known while the constructor runs; the first call of fitScreen() stores one. From
    // then on a changed row count must be measured again.
    if (m_screen.isValid())
        fitScreen(m_screen);
}

// Appends the new widgets to m_rowUi, so it has to be called in row order from 0. The fields are
// left empty here and filled by redraw().
QWidget *SplitDialog::rowWidget(int index)
{
    auto *w = new QWidget;
    auto *outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(6);
    auto *line = new QHBoxLayout;
    line->setSpacing(10);
    RowUi ui;
    ui.remove = new QToolButton;
    ui.remove->setObjectName(QStringLiteral("splitRowDelete"));
    ui.remove->setIcon(VelkoIcons::icon(VelkoIcons::Close, ColorHelper::color(ColorHelper::DARKREDCLR), 28));
    ui.remove->setIconSize(QSize(28, 28));
    ui.remove->setFixedSize(52, 52);
    ui.remove->setCursor(Qt::PointingHandCursor);
    ui.remove->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    // The captured index stays right because a change in the number of rows is followed by a
    // rebuild, which captures new ones.
    connect(ui.remove, &QToolButton::clicked, this, [this, index] {
        m_state.remove(index);
        rebuildRows();
    });
    line->addWidget(ui.remove, 0, Qt::AlignTop);

    VelkoTextField::Options typeOpt;
    typeOpt.isReadOnly = true;
    typeOpt.maxLine = 1;
    typeOpt.suffixIcon = VelkoIcons::ArrowDown;
    // The type cannot be typed: the field is read-only and a click opens the chooser.
    typeOpt.onClick = [this, index] { chooseType(index); };
    ui.type = new VelkoTextField(tr_("payment_mode"), typeOpt);
    ui.name = splitField(tr_("txt_name"), [this, index](const QString &t) { m_state.setName(index, t); });

    VelkoTextField::Options amountOpt;
    amountOpt.hintTxt = tr_("txt_amount");
    amountOpt.maxLine = 1;
    amountOpt.textInputType = Qt::ImhFormattedNumbersOnly;
    amountOpt.amount = AmountInput::money();
    amountOpt.txtStyle = ColorHelper::font(20, true);
    amountOpt.onChange = [this, index](const QString &t) { amountEdited(index, t); };
    ui.amount = new VelkoTextField(tr_("txt_amount"), amountOpt);
    ui.phone = splitField(tr_("txt_phone"), [this, index](const QString &t) { m_state.setPhone(index, t); });
    // An input method hint shapes the on-screen keyboard; it does not check the text.
    ui.phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(ui.type);
    left->addWidget(ui.name);
    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(ui.amount);
    right->addWidget(ui.phone);
    line->addLayout(left, 1);
    line->addLayout(right, 1);
    outer->addLayout(line);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
    outer->addWidget(divider);
    m_rowUi.append(ui);
    return w;
}

void SplitDialog::redraw()
{
    const QList<SplitPojo> &rows = m_state.rows();
    for (int i = 0; i < rows.size() && i < m_rowUi.size(); ++i) {
        const RowUi &ui = m_rowUi.at(i);
        splitSetText(ui.type, rows.at(i).paymentModeName.value_or(QString()));
        splitSetText(ui.phone, rows.at(i).custPhone.value_or(QString()));
        splitSetText(ui.amount, rows.at(i).splitAmount.value_or(QString()));
        splitSetText(ui.name, rows.at(i).custName.value_or(QString()));
        // Comes after the amount is set, because setting a text moves the caret. An offset of -1
        // means no caret is saved.
        if (i == m_state.lastEdited() && m_state.caretOffset() >= 0)
            ui.amount->lineEdit()->setCursorPosition(m_state.caretOffset());
    }
    m_remaining->setText(tr_("remaining") + QStringLiteral(": ") + m_state.remainingText());
}

// Suspends while the payment type dialog is open, so the state and even this object may have
// changed when it continues.
QCoro::Task<void> SplitDialog::chooseType(int index)
{
    if (m_choosing || index < 0 || index >= m_state.rows().size())
        co_return;
    // Keeps a second click from opening another chooser over the first.
    m_choosing = true;
    QPointer<SplitDialog> self(this);
    PaymentMode current;
    // Hands the chooser the type the row has now.
    current.id = m_state.rows().at(index).paymentModeId;
    current.type = m_state.rows().at(index).paymentModeName;
    const std::optional<PaymentMode> chosen = co_await PaymentModeDialog::open(this, m_state.paymentTypes(), current);
    if (!self)
        co_return;
    // Reset before the check for a choice, so the row can be clicked again after a cancelled one.
    self->m_choosing = false;
    if (!chosen)
        co_return;
    self->m_state.setType(index, *chosen);
    self->redraw();
}

// Passes the typed text on with its caret, which has to be read first because a redraw may replace
// the text.
void SplitDialog::amountEdited(int index, const QString &text)
{
    if (index >= m_rowUi.size())
        return;
    const int caret = m_rowUi.at(index).amount->lineEdit()->cursorPosition();
    // Typing 55 where 40 is left makes the state hold "40.0", and the redraw writes that over the
    // typed text and updates the remaining line. Text that is no number yet, such as ".", stays as
    // typed.
    if (m_state.setAmount(index, text, caret))
        redraw();
}

// Stops while a field still shows a refused text, before the rows are counted.
void SplitDialog::chargeClick()
{
    if (VelkoTextField::refusedIn(this))
        return;
    const SplitDialogState::ChargeResult result = m_state.charge();
    if (result.rows) {
        // The list travels as a QVariant, which open() turns back into rows.
        VelkoDialog::finish(this, QVariant::fromValue(*result.rows));
        return;
    }
    ApiResponse::showMsg(result.message);
}
