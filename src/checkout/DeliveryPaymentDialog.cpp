/*
 * Takes the payment for an order on a full page with payment modes, amount chips, a keypad and
 * running totals. Input goes to m_state, which decides what it means and emits changed; redraw()
 * then copies the whole state back into the widgets, so no widget holds a figure of its own. When
 * the state emits settled, the page closes with the result as JSON text, and open() parses it for
 * the caller. The one keypad moves between two places as the screen turns.
 */
#include "checkout/DeliveryPaymentDialog.h"

#include "checkout/AppSettlementDialogs.h"
#include "checkout/PaymentDialog.h"
#include "checkout/PaymentPageParts.h"
#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "lineedit/LineEditParts.h"
#include "ui/controls/KeyGrid.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoKeyPad.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Read at arm's length from the counter.
constexpr int kDeliveryPayTotalsFont = 20;
constexpr int kDeliveryPayHeadingFont = 16;

QLabel *deliveryPayHeading(const char *key)
{
    QLabel *l = LineEditParts::label(tr_(key).toUpper(), kDeliveryPayHeadingFont, true);
    l->setContentsMargins(0, 8, 0, 2);
    return l;
}

} // namespace

DeliveryPaymentDialog::DeliveryPaymentDialog(
    Order_DetailPojo order, double remaining, const PlaceOrderProvider *provider, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(order), remaining, provider, this)
    , m_watch(new ScreenWatch(this, [this](QSize screen) {
        // The size is fitted first; redraw() then reads the new orientation and moves the keypad
        // if the screen was turned.
        fitScreen(screen);
        redraw();
    }))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("deliveryPaymentDialog"));
    setFocusPolicy(Qt::StrongFocus);
    // Read this early because the keypad made further down takes the orientation in its
    // constructor.
    m_isPortrait = ScreenWatch::isPortrait(m_watch->screen());

    QVBoxLayout *page = PaymentPageParts::titledPage(this, this, kDeliveryPayTotalsFont, &m_title);

    const PaymentPageParts::Body parts = PaymentPageParts::body(6);
    QHBoxLayout *body = parts.body;
    QWidget *columnWidget = parts.columnWidget;
    QVBoxLayout *column = parts.column;

    m_modeSection = new QWidget;
    auto *modes = new QVBoxLayout(m_modeSection);
    modes->setContentsMargins(0, 0, 0, 6);
    modes->addWidget(deliveryPayHeading("txt_payment_method"));
    // The index is that of m_state.paymentModes, since redraw() fills the chips in the same order.
    // Tapping a marked chip, or an index outside the list, clears the choice.
    m_modeChips = new PaymentChipRow([this](int i, const QString &, bool select) {
        if (select && i >= 0 && i < m_state.paymentModes.size())
            m_state.choosePaymentMode(m_state.paymentModes.at(i));
        else
            m_state.clearPaymentMode();
    });
    m_modeChips->setObjectName(QStringLiteral("deliveryPayModes"));
    modes->addWidget(m_modeChips);
    column->addWidget(m_modeSection);

    m_amountSection = new QWidget;
    m_amountSection->setObjectName(QStringLiteral("deliveryPayAmount"));
    auto *amounts = new QVBoxLayout(m_amountSection);
    amounts->setContentsMargins(0, 0, 0, 6);
    amounts->addWidget(deliveryPayHeading("txt_amount"));
    // Amounts are passed on by the chip's text and not by index, so the state receives exactly
    // what the chip shows.
    m_amountChips = new PaymentChipRow([this](int, const QString &entry, bool select) {
        if (select)
            m_state.chooseAmountChip(entry);
        else
            m_state.clearAmountChip();
    });
    m_amountChips->setObjectName(QStringLiteral("deliveryPayAmounts"));
    amounts->addWidget(m_amountChips);
    VelkoTextField::Options o;
    o.hintTxt = tr_("enter_amount_value");
    o.isReadOnly = true;
    o.textInputType = Qt::ImhFormattedNumbersOnly;
    m_amountField = new VelkoTextField(tr_("txt_amount"), o);
    // The field is read-only and shows what the keypad holds. Keys typed while it has the focus
    // are caught by the filter and sent to the keypad.
    m_amountField->lineEdit()->installEventFilter(this);
    amounts->addWidget(m_amountField);
    // The keypad's place in portrait, inside the scrolled column; m_keyPadSide below is its place
    // in landscape.
    m_keyPadUnder = new QVBoxLayout;
    m_keyPadUnder->setContentsMargins(0, 0, 0, 0);
    amounts->addLayout(m_keyPadUnder);
    column->addWidget(m_amountSection);
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(columnWidget);
    body->addWidget(scroll, 1);
    m_keyPadSide = new QWidget;
    m_keyPadSide->setObjectName(QStringLiteral("deliveryPayKeyPadSide"));
    auto *side = new QVBoxLayout(m_keyPadSide);
    side->setContentsMargins(0, 4, 16, 8);
    body->addWidget(m_keyPadSide, 1);
    page->addLayout(body, 1);

    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    page->addWidget(divider);
    auto *totals = new QVBoxLayout;
    totals->setContentsMargins(16, 8, 16, 4);
    totals->setSpacing(2);
    for (QLabel **line : {&m_grandTotal, &m_subTotal, &m_change, &m_rounding}) {
        *line = LineEditParts::label(QString(), kDeliveryPayTotalsFont, true);
        totals->addWidget(*line);
    }
    m_change->setObjectName(QStringLiteral("deliveryPayChange"));
    page->addLayout(totals);
    // This does not close the page. The state decides whether the payment is complete, and its
    // settled signal does the closing, so a refused attempt leaves the page open.
    m_done = new VelkoButton(tr_("done").toUpper(), [this] { m_state.done(); });
    m_done->setObjectName(QStringLiteral("deliveryPayDone"));
    m_done->setMinimumHeight(52);
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(16, 6, 16, 12);
    footer->addWidget(m_done);
    page->addLayout(footer);

    // One keypad for the page's life: its entry survives redraws and turns.
    m_keyPad = new VelkoKeyPad(
        !m_isPortrait,
        [this](const QString &entry) {
            // Marks the change as coming from the keypad. If the state emits changed while it
            // takes the entry, the handler below skips its redraw, and the single one after the
            // flag is cleared shows the finished state.
            m_keyPressing = true;
            m_state.keyPadEntry(entry);
            m_keyPressing = false;
            redraw();
        },
        QString());
    m_keyPad->setObjectName(QStringLiteral("deliveryPayKeyPad"));
    m_keyPad->grid()->setAmountInput(AmountInput::money());
    // Resize events of the keypad are watched so that its rows can be fitted to the height it
    // gets.
    m_keyPad->installEventFilter(this);
    m_keyPad->hide();

    connect(&m_state, &DeliveryPaymentDialogState::changed, this, [this] {
        if (!m_keyPressing)
            redraw();
    });
    // A dialog result travels as a QVariant, so the JSON is sent as text and parsed again in
    // open().
    connect(&m_state, &DeliveryPaymentDialogState::settled, this,
        [this](const Json &result) { VelkoDialog::finish(this, JsonText::fromStd(result.dump())); });
    // The provider is optional. With one, a change on the order screen also redraws this page.
    if (provider)
        connect(provider, &PlaceOrderProvider::changed, this, [this] { redraw(); });

    // The wallet and payment dialogs open over this page.
    SettlementDialogs all = appSettlementDialogs(this, provider);
    // Set before getInfo() and before the page can be used, so both are in place when the state
    // first needs them.
    m_state.dialogs.custWallet = all.custWallet;
    m_state.dialogs.payment = all.payment;
    // Called after the widgets and connections exist, because a changed signal it emits leads
    // straight to redraw(), which uses them all.
    m_state.getInfo();
    fitScreen(m_watch->screen());
    redraw();
}

// None covers a dismissed page as well as a result that is not text, does not parse or is not a
// JSON object. prepare runs after the constructor has loaded the state and before the page is
// shown, so what it sets overrides what was loaded.
QCoro::Task<std::optional<Json>> DeliveryPaymentDialog::open(QWidget *context, Order_DetailPojo order, double remaining,
    const PlaceOrderProvider *provider, std::function<void(DeliveryPaymentDialogState &)> prepare)
{
    auto *page = new DeliveryPaymentDialog(std::move(order), remaining, provider, context);
    if (prepare)
        prepare(page->state());
    const std::optional<QVariant> v = co_await velkoAlert::openAlertDialog(context, page);
    if (!v || v->typeId() != QMetaType::QString)
        co_return std::nullopt;
    const std::optional<Json> result = JsonText::parse(v->toString());
    if (!result || !result->is_object())
        co_return std::nullopt;
    co_return result;
}

void DeliveryPaymentDialog::fitScreen(QSize screen)
{
    PaymentPageParts::fitPage(this, screen);
}

QString DeliveryPaymentDialog::money(double amount) const
{
    return m_state.currency() + PrintFormat::money(amount);
}

// Can be called at any time after construction: it only reads the state and may be repeated
// without effect on it. The orientation is read again here because placeKeyPad() at the end
// depends on it.
void DeliveryPaymentDialog::redraw()
{
    const DeliveryPaymentDialogState &s = m_state;
    m_isPortrait = ScreenWatch::isPortrait(m_watch->screen());
    m_title->setText(tr_("txt_payable_amount").toUpper() + QStringLiteral(": ") + money(s.payable));

    m_modeSection->setVisible(!s.paymentModes.isEmpty());
    QStringList names;
    QList<bool> marks;
    // Both lists get one entry per mode and must stay the same length. With Cash and Card offered
    // and Card chosen, the marks are false and true; with nothing chosen they are all false.
    for (const PaymentMode &m : s.paymentModes) {
        names.append(m.type.value_or(QString()));
        marks.append(s.paymentMode && s.paymentMode->id == m.id);
    }
    m_modeChips->setChoices(names, marks);

    // The amount section is for cash only; within it the field shows only while a custom amount is
    // being entered.
    m_amountSection->setVisible(s.isCashMode());
    m_amountChips->setChoices(s.amountChips, s.amountChip);
    m_amountField->setVisible(s.customAmount);
    // Text is written only where it differs. After a key press the keypad already holds the
    // state's amount and is left alone, while an amount set another way is copied into both field
    // and keypad.
    if (m_amountField->acceptedText() != s.amount.text())
        m_amountField->setText(s.amount.text());
    if (m_keyPad->grid()->text() != s.amount.text())
        m_keyPad->grid()->setText(s.amount.text());

    m_grandTotal->setText(tr_("txt_grand_total").toUpper() + QStringLiteral(": ") + money(s.grandTotal));
    // The subtotal comes as text; one that is not a number is shown as 0.
    m_subTotal->setText(tr_("txt_subtotal").toUpper() + QStringLiteral(": ")
        + money(PrintFormat::parseNumber(s.subTotalText()).value_or(0)));
    m_change->setText(tr_("txt_change_due").toUpper() + QStringLiteral(": ") + money(s.changeDue));
    // A negative change means money is still owed: -5 is drawn in red, while 0 and above use the
    // theme's text colour.
    const QColor changeColor = s.changeDue < 0 ? ColorHelper::color(ColorHelper::REDCLR) : ColorHelper::theme().text;
    const QString changeStyle = QStringLiteral("color:%1;").arg(changeColor.name());
    // A style sheet set again polishes the label again, even when unchanged.
    if (m_change->styleSheet() != changeStyle)
        m_change->setStyleSheet(changeStyle);
    m_change->setProperty("negative", s.changeDue < 0);
    m_rounding->setVisible(s.showsRounding());
    m_rounding->setText(tr_("cash_rounding").toUpper() + QStringLiteral(": ") + money(s.cashRounding));
    placeKeyPad();
}

// Cash with a custom amount shows the keypad: in landscape both shown and side are true, in
// portrait only shown is. For another mode or a chip amount both are false and it is hidden.
void DeliveryPaymentDialog::placeKeyPad()
{
    // Portrait: the keypad under the field, scrolling with the page. Landscape: the right half.
    const bool shown = m_state.isCashMode() && m_state.customAmount;
    const bool side = shown && !m_isPortrait;
    PaymentPageParts::placeKeyPad(m_keyPad, m_keyPadSide, m_keyPadUnder, side, shown);
}

// Keys the keypad does not take go to the base class, so they keep their usual handling.
void DeliveryPaymentDialog::keyPressEvent(QKeyEvent *event)
{
    if (PaymentPageParts::typeIntoKeyPad(m_keyPad, event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Returning true for a key the keypad took stops it from reaching the field as well. A resize is
// only observed and still goes on, so the keypad lays itself out as usual.
bool DeliveryPaymentDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The read-only field would swallow the typed digits.
    if (watched == m_amountField->lineEdit() && event->type() == QEvent::KeyPress
        && PaymentPageParts::typeIntoKeyPad(m_keyPad, static_cast<QKeyEvent *>(event)))
        return true;
    if (watched == m_keyPad && event->type() == QEvent::Resize)
        PaymentPageParts::fitKeyPadRows(m_keyPad, m_keyPadSide, event);
    return QWidget::eventFilter(watched, event);
}
