/*
 * Shows the dine-in settlement page over a state object that holds the figures, the payment modes,
 * the amount chips and the tendered text. Taps write into that state or into the chip choice kept
 * here, and then lead to refresh(). That method rewrites the figures in place and calls rebuild()
 * just when the layout key has changed, so typing an amount does not replace the widgets. The
 * tendered field and the keypad are made once and moved between layouts, so they have to be pulled
 * out before old sections are deleted. The page closes with a text when the state asks for it.
 */
#include "checkout/dinein/DineInPaymentDialog.h"

#include "checkout/AppSettlementDialogs.h"
#include "checkout/OrderSuccessDialog.h"
#include "core/AmountInput.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "ui/controls/ChipFlowLayout.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonOrange.h"
#include "ui/controls/VelkoKeyPad.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/Navigator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor kDineInNegative(0xFF, 0x44, 0x44);

// The theme's colour is written into the style sheet when the label is made. These lines are
// created once with the page, so refresh() changes their text and, for the change due, the colour,
// but not the rest of the look.
QLabel *dineInPayLine(const QString &name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(ColorHelper::font(18, true));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText); // the outlet's own captions among them
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(ColorHelper::theme().text.name()));
    return l;
}

QLabel *dineInPayHeading(const QString &text)
{
    auto *l = new QLabel(text);
    l->setFont(ColorHelper::font(16, true));
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(ColorHelper::theme().text.name()));
    return l;
}

} // namespace

DineInPaymentDialog::DineInPaymentDialog(OfflineOrder &detail, DineInPaymentMap map, KdsCallback kdsCallback,
    PlaceOrderProvider *provider, Navigator *navigator, QWidget *parent)
    : QWidget(parent)
    , m_state(detail, std::move(map), std::move(kdsCallback), provider, this)
    , m_provider(provider)
    , m_navigator(navigator)
{
    setObjectName(QStringLiteral("dineInPaymentDialog"));
    m_state.dialogs = appSettlementDialogs(this, provider);
    QPointer<DineInPaymentDialog> self(this);
    // This has to follow the assignment of the whole dialogs set above, which would overwrite it.
    // The page is held as a QPointer because the state may call the port when the page is already
    // gone; the answer is then none, as for a cancelled split.
    m_state.dialogs.splitBill = [self](QVariantMap args) -> QCoro::Task<std::optional<QString>> {
        if (!self)
            co_return std::nullopt;
        co_return co_await self->pushSplitBill(std::move(args));
    };
    // The success page the counter's settlement opens, over this page until it closes.
    m_state.hooks.showOrderSuccess = [self](SendOrderPojo order, QString kind, int receiptCnt,
                                         std::optional<OfflineOrder> record) -> QCoro::Task<void> {
        // The success page needs the provider by reference, so without one this returns at once
        // and no page opens.
        if (!self || !self->m_provider)
            co_return;
        co_await OrderSuccessDialog::open(
            self, std::move(order), std::move(record), std::move(kind), receiptCnt, *self->m_provider);
    };
    connect(&m_state, &DineInPaymentDialogState::changed, this, [this] { refresh(); });
    connect(&m_state, &DineInPaymentDialogState::closeRequested, this,
        [this](const QString &result) { VelkoDialog::finish(this, result); });

    // Only the keypad fills it, and the keypad reads the amount.
    VelkoTextField::Options tendered;
    tendered.hintTxt = tr_("enter_amount_value");
    tendered.isReadOnly = true;
    tendered.maxLine = 1;
    tendered.textInputType = Qt::ImhFormattedNumbersOnly;
    // The field starts hidden with the page as its parent, because it stands in no layout until
    // amountUI() takes it in for a custom amount.
    m_tendered = new VelkoTextField(tr_("txt_amount"), tendered);
    m_tendered->setObjectName(QStringLiteral("dineInTendered"));
    m_tendered->setParent(this);
    m_tendered->hide();

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("dineInPayTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setFont(ColorHelper::font(20, true));
    m_title->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(ColorHelper::theme().text.name()));
    page->addWidget(velkoAppBar::velkoAP1(QString(), this, m_title));

    auto *content = new QVBoxLayout;
    content->setContentsMargins(16, 8, 16, 12);
    content->setSpacing(6);
    m_subTotal = dineInPayLine(QStringLiteral("dineInSubTotal"), this);
    m_discount = dineInPayLine(QStringLiteral("dineInDiscount"), this);
    m_serviceCharge = dineInPayLine(QStringLiteral("dineInServiceCharge"), this);
    m_tip = dineInPayLine(QStringLiteral("dineInTip"), this);
    // Caption and figure are separate labels so that the figure alone can turn red. The caption
    // does not wrap and has no stretch, which leaves the rest of the row to the figure.
    auto *changeRow = new QHBoxLayout;
    changeRow->setSpacing(0);
    m_changeLabel = dineInPayLine(QStringLiteral("dineInChangeLabel"), this);
    m_changeLabel->setWordWrap(false);
    m_change = dineInPayLine(QStringLiteral("dineInChange"), this);
    changeRow->addWidget(m_changeLabel);
    changeRow->addWidget(m_change, 1);
    m_extraCharge = dineInPayLine(QStringLiteral("dineInExtraCharge"), this);
    content->addWidget(m_subTotal);
    content->addWidget(m_discount);
    content->addWidget(m_serviceCharge);
    content->addWidget(m_tip);
    content->addLayout(changeRow);
    content->addWidget(m_extraCharge);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().divider.name()));
    content->addWidget(divider);

    m_body = new QHBoxLayout;
    m_body->setSpacing(12);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("dineInPaySections"));
    // The content follows the width of the viewport, and with no horizontal bar the chips have to
    // wrap within it. Keeping the vertical bar on holds that width steady, so chips do not wrap
    // differently once the content grows past the height.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body->addWidget(m_scroll, 1);
    m_side = new QWidget(this);
    m_side->setObjectName(QStringLiteral("dineInPayKeypadSide"));
    // The stretch comes first, so a keypad added later by rebuild() sits at the bottom of this
    // column. Scroll area and column have equal stretch and share the width in halves; while the
    // column is hidden, the scroll area gets all of it.
    auto *side = new QVBoxLayout(m_side);
    side->setContentsMargins(0, 0, 0, 0);
    side->addStretch(1);
    m_side->hide();
    m_body->addWidget(m_side, 1);
    content->addLayout(m_body, 1);
    m_footerSlot = new QVBoxLayout;
    m_footerSlot->setContentsMargins(0, 6, 0, 0);
    content->addLayout(m_footerSlot);
    page->addLayout(content, 1);

    // This comes last because a changed signal sent from here runs refresh(), which writes to the
    // labels and layouts created above. The explicit refresh() covers the case where no signal was
    // sent.
    m_state.initState();
    refresh();
}

// The call stands in the destructor's body, while the page's members still exist for whatever the
// state does in it.
DineInPaymentDialog::~DineInPaymentDialog()
{
    m_state.dispose();
}

QCoro::Task<std::optional<QString>> DineInPaymentDialog::open(QWidget *context, OfflineOrder &detail,
    DineInPaymentMap map, KdsCallback kdsCallback, PlaceOrderProvider *provider, Navigator *navigator)
{
    // The page is made without a parent and handed to the dialog that shows it.
    auto *part = new DineInPaymentDialog(detail, std::move(map), std::move(kdsCallback), provider, navigator);
    const bool dismissible = true;
    auto *dialog = new VelkoDialog(context, part, VelkoDialog::Page, dismissible);
    const std::optional<QVariant> value = co_await VelkoDialog::run(dialog);
    // A dismissed page has no value, and one that is not a string is treated alike, so the caller
    // sees a text just when the state closed the page with one.
    if (!value || value->typeId() != QMetaType::QString)
        co_return std::nullopt;
    co_return value->toString();
}

// Hides the payment dialog while the split page is open and shows it again if both the dialog and
// this page are still there. Without a navigator, or when the page has gone during the wait, the
// answer is none, even if the route did return a text.
QCoro::Task<std::optional<QString>> DineInPaymentDialog::pushSplitBill(QVariantMap args)
{
    if (!m_navigator)
        co_return std::nullopt;
    QPointer<DineInPaymentDialog> self(this);
    QPointer<VelkoDialog> dialog(VelkoDialog::of(this));
    QPointer<Navigator> nav(m_navigator);
    if (dialog)
        dialog->hide();
    const QVariant result = co_await nav->pushNamed(QStringLiteral("SplitBill"), args);
    if (dialog && self)
        dialog->show();
    if (!self || result.typeId() != QMetaType::QString)
        co_return std::nullopt;
    co_return result.toString();
}

// A new size can turn the window from landscape to portrait, which moves the keypad. As long as
// the orientation stays the same, the layout key does too, and the call merely rewrites texts.
void DineInPaymentDialog::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    refresh();
}

// isVisible() is true by now, unlike in the constructor, so this is where refresh() can first
// create the keypad.
void DineInPaymentDialog::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    refresh();
}

// Joins the values that decide which widgets the sections hold. Modes 1=Cash and 2=Card with 1
// chosen, chips 10 and 20 with 10 tapped, portrait and a keypad give
// "1=Cash,2=Card|1|10,20|10|0|1|1". Totals are left out on purpose, as refresh() updates them in
// place. A section that comes to depend on a further value needs that value in here, or it will
// not be redrawn when it changes.
QString DineInPaymentDialog::layoutKey() const
{
    const DineInPaymentDialogState &s = m_state;
    QStringList modes;
    for (const PaymentMode &m : s.paymentModes)
        modes << m.id.value_or(QString()) + u'=' + m.type.value_or(QString());
    return QStringList {modes.join(u','), s.paymentMode ? s.paymentMode->id.value_or(QString()) : QStringLiteral("-"),
        s.amountChips.join(u','), m_amountChip, QString::number(m_customAmount), QString::number(m_isPortrait),
        QString::number(bool(m_keyPad))}
        .join(u'|');
}

void DineInPaymentDialog::refresh()
{
    // Leaving here touches neither the sections nor the stored key, so the next call that gets
    // through still sees what has to be rebuilt.
    if (!m_state.isShown())
        return;
    const DineInPaymentDialogState &s = m_state;
    m_currency = m_provider ? m_provider->currency() : QString();
    const QSize win = window()->size();
    // A square window counts as portrait: 800 by 800 puts the keypad under the chips, while 1280
    // by 800 puts it at the side.
    m_isPortrait = win.width() <= win.height();
    // The keypad is made once, when the page first has its window's size.
    if (!m_keyPad && isVisible()) {
        // The orientation handed to the keypad is the one at this moment; a later turn of the
        // window moves the keypad but does not make a new one. Its entries go into the state's
        // tendered text, which is copied from there to the read-only field further down. Creating
        // it also changes the layout key, and that brings the rebuild that can place it.
        QPointer<DineInPaymentDialog> self(this);
        m_keyPad = new VelkoKeyPad(
            !m_isPortrait,
            [self](const QString &entry) {
                if (self)
                    self->m_state.tendered.setText(entry);
            },
            s.tendered.text(), this);
        m_keyPad->setObjectName(QStringLiteral("dineInKeyPad"));
        m_keyPad->grid()->setAmountInput(AmountInput::money());
        m_keyPad->hide();
    }

    const auto line
        = [this](const QString &label, double value) { return label + u':' + m_currency + PrintFormat::money(value); };
    m_title->setText(
        tr_("txt_grand_total").toUpper() + QStringLiteral(": ") + m_currency + PrintFormat::money(s.payable));
    m_subTotal->setText(line(tr_("txt_subtotal").toUpper(), s.subTotal));
    m_discount->setText(line(tr_("txt_discount").toUpper(), s.billDiscount));
    // The text is set even while the line is hidden, so it is already right when the line appears.
    m_serviceCharge->setVisible(s.serviceChargeOn);
    m_serviceCharge->setText(line(s.serviceChargeLabel.toUpper(), s.serviceCharge));
    m_tip->setVisible(s.settlementMap().tip.has_value());
    m_tip->setText(line(tr_("txt_tip"), s.tipAmount));
    m_changeLabel->setText(tr_("txt_change_due").toUpper() + u':' + m_currency);
    m_change->setText(PrintFormat::money(s.changeDue));
    // A change due of exactly 0 keeps the theme's colour; red starts below it, when the amount
    // given does not cover the bill.
    const QColor changeColour = s.changeDue < 0 ? kDineInNegative : ColorHelper::theme().text;
    m_change->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(changeColour.name()));
    m_extraCharge->setVisible(s.paymentWiseCharges == u"enable");
    m_extraCharge->setText(line(tr_("extra_charge"), s.modeCharge));
    // Writing just on a difference leaves the field alone in a refresh that came from something
    // else.
    if (m_tendered->text() != s.tendered.text())
        m_tendered->setText(s.tendered.text());

    const QString key = layoutKey();
    // The first call has no sections and builds them whatever the key says. The new key is stored
    // before rebuild(), so a refresh set off by a resize during the rebuild finds it in place and
    // does not start another one.
    if (!m_sections || key != m_layoutKey) {
        m_layoutKey = key;
        rebuild();
    }
}

// Makes the page the parent again, which also takes both widgets out of the layout they were in.
// Left inside the old sections they would be deleted along with them. The keypad is null until the
// page has been visible once.
void DineInPaymentDialog::keepParts()
{
    for (QWidget *w : {static_cast<QWidget *>(m_tendered), static_cast<QWidget *>(m_keyPad)}) {
        if (!w)
            continue;
        w->hide();
        w->setParent(this);
    }
}

void DineInPaymentDialog::rebuild()
{
    keepParts();
    // The old sections may hold the chip being tapped: they go once that tap is over.
    m_scroll->takeWidget();
    // takeWidget() has handed the old sections back, so deleting them is up to this loop; had they
    // stayed in place, setWidget() below would delete them at once. Hiding the old footer frees
    // its place in the slot until it is really gone.
    for (QWidget *old : {m_sections, m_footer}) {
        if (old) {
            old->hide();
            old->deleteLater();
        }
    }
    m_sections = new QWidget;
    auto *l = new QVBoxLayout(m_sections);
    l->setContentsMargins(0, 0, 8, 0);
    l->setSpacing(10);
    // Without payment modes the first section is left out, and the amount section appears for a
    // cash mode alone. The stretch after them keeps short content at the top.
    if (!m_state.paymentModes.isEmpty())
        l->addWidget(payModeUI());
    if (m_state.isCashMode())
        l->addWidget(amountUI());
    l->addStretch(1);
    m_scroll->setWidget(m_sections);

    // The side column takes the keypad in landscape and amountUI() takes it in portrait, so the
    // two do not compete for the one widget. Before the page is visible there is no keypad and the
    // column stays hidden.
    const bool side = !m_isPortrait && m_customAmount && m_keyPad;
    m_side->setVisible(side);
    if (side) {
        auto *sl = static_cast<QVBoxLayout *>(m_side->layout());
        sl->addWidget(m_keyPad);
        // keepParts() hid the keypad explicitly, so putting it in a layout is not enough to bring
        // it back.
        m_keyPad->show();
    }

    m_footer = footerUI();
    m_footerSlot->addWidget(m_footer);
}

QWidget *DineInPaymentDialog::payModeUI()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("dineInPayModes"));
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    l->addWidget(dineInPayHeading(tr_("txt_payment_method").toUpper()));
    auto *row = new QWidget;
    auto *flow = new ChipFlowLayout(row, 8);
    const QString chosen = m_state.paymentMode ? m_state.paymentMode->id.value_or(QString()) : QString();
    for (const PaymentMode &m : std::as_const(m_state.paymentModes)) {
        // Asking for a chosen mode first matters for a mode without an id: its empty id would
        // otherwise equal the empty text that stands for no choice.
        const bool selected = m_state.paymentMode && m.id.value_or(QString()) == chosen;
        // The lambda holds its own copy of the mode, because an old chip can outlive the list it
        // was made from until its delayed deletion.
        QWidget *chip = velkoCustom::chipUI1(
            m.type.value_or(QString()), selected, this, [this, m](bool select) { choosePayMode(m, select); });
        chip->setObjectName(u"dineInMode_"_qs + m.id.value_or(QString()));
        flow->addWidget(chip);
    }
    l->addWidget(row);
    return box;
}

// A mode that is not cash empties the tendered text, since that amount belongs to cash. Choosing a
// cash mode, or taking the choice back, leaves the text as it is.
void DineInPaymentDialog::choosePayMode(const PaymentMode &mode, bool selected)
{
    if (selected) {
        m_state.paymentMode = mode;
        if (!mode.isCash())
            m_state.tendered.setText(QString());
    } else {
        m_state.paymentMode.reset();
    }
    // Rebuilds the amount chips for a cash mode and redraws.
    m_state.reCalculate();
}

QWidget *DineInPaymentDialog::amountUI()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("dineInAmount"));
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    l->addWidget(dineInPayHeading(tr_("txt_amount").toUpper()));
    auto *row = new QWidget;
    auto *flow = new ChipFlowLayout(row, 8);
    for (const QString &chip : std::as_const(m_state.amountChips)) {
        // Chips are recognised by their text, here and in the tap handler, and the lambda keeps a
        // copy of it so that it does not depend on the state's list.
        QWidget *w = velkoCustom::chipUI1(
            chip, chip == m_amountChip, this, [this, chip](bool select) { chooseAmountChip(chip, select); });
        w->setObjectName(QStringLiteral("dineInAmountChip"));
        w->setProperty("chip", chip);
        flow->addWidget(w);
    }
    l->addWidget(row);
    // The field joins this section just for a custom amount; with a fixed chip it stays hidden on
    // the page. It needs show() because keepParts() hid it.
    if (m_customAmount) {
        l->addWidget(m_tendered);
        m_tendered->show();
        if (m_isPortrait && m_keyPad) {
            l->addWidget(m_keyPad);
            m_keyPad->show();
        }
    }
    return box;
}

void DineInPaymentDialog::chooseAmountChip(const QString &chip, bool selected)
{
    if (selected) {
        // The last chip stands for a custom amount. With chips 50, 100 and Other, tapping 50
        // tenders "50", while tapping Other empties the text and brings up the field for the
        // keypad. The check for an empty list has to come first, as last() needs an element.
        m_customAmount = !m_state.amountChips.isEmpty() && chip == m_state.amountChips.last();
        // The chip choice is stored before the tendered text is set, so a refresh set off by that
        // text already sees the new choice.
        m_amountChip = chip;
        m_state.tendered.setText(m_customAmount ? QString() : chip);
        // The scroll is merely queued here; it runs after the refresh() below has put the field
        // and the keypad in place.
        if (m_customAmount && m_isPortrait)
            scrollToKeyPad();
    } else {
        // The tendered text and the change stay as they were.
        m_amountChip.clear();
        m_customAmount = false;
    }
    refresh();
}

void DineInPaymentDialog::scrollToKeyPad()
{
    // The keypad stands under the chips in portrait: bring the field to the top once it is laid out.
    QPointer<DineInPaymentDialog> self(this);
    QTimer::singleShot(0, this, [self] {
        // Another tap may have rebuilt the sections before the timer fires, so the field has to be
        // found visible inside the current ones, not just exist.
        if (!self || !self->m_sections || !self->m_tendered->isVisibleTo(self->m_sections))
            return;
        // Forces the pending layout now, because the field's position is not final until then. The
        // scroll bar limits the value to its range: a field at 240 with a maximum of 180 scrolls
        // to 180.
        self->m_sections->layout()->activate();
        self->m_scroll->verticalScrollBar()->setValue(self->m_tendered->mapTo(self->m_sections, QPoint()).y());
    });
}

// Both buttons have the same stretch and split the row evenly; without the part payment, the
// continue button fills it. A click does not close the page by itself: the state decides and asks
// for it through closeRequested.
QWidget *DineInPaymentDialog::footerUI()
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    if (m_state.offersPartPayment()) {
        auto *part = new VelkoButtonOrange(tr_("txt_partial_amount"), [this] { m_state.btnPartialClick(); });
        part->setObjectName(QStringLiteral("dineInPartPayment"));
        l->addWidget(part, 1);
    }
    auto *done = new VelkoButton(tr_("btn_continue"), [this] { m_state.continueClick(); });
    done->setObjectName(QStringLiteral("dineInContinue"));
    l->addWidget(done, 1);
    return row;
}
