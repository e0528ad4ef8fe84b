/*
 * Shows the settlement page of an order and turns the cashier's taps into changes of m_state,
 * which holds the amounts and choices. The constructor builds the sections once; from then on
 * redraw() copies the state into them and hides what does not apply, so handlers change the state
 * first and redraw second. The changed signals of the state and of the provider lead to the same
 * redraw(). Cash tendered goes from the keypad into the state's tenderedField and from there into
 * a read-only field. The steps that open further dialogs are coroutines, and they check that the
 * page still exists after a wait before they touch it.
 */
#include "checkout/PaymentDialog.h"

#include "catalog/DBDishes.h"
#include "checkout/AppSettlementDialogs.h"
#include "checkout/FreeItemDialog.h"
#include "checkout/PaymentPageParts.h"
#include "checkout/PickupTimeRule.h"
#include "checkout/SettlementDispatch.h"
#include "checkout/SettlementPorts.h"
#include "core/AmountInput.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "itemmaster/TableListDialog.h"
#include "lineedit/LineEditParts.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/DBTable.h"
#include "orders/OrderValues.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/controls/ChipFlowLayout.h"
#include "ui/controls/KeyGrid.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonOrange.h"
#include "ui/controls/VelkoKeyPad.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPayTotalsFont = 20;
constexpr int kPayHeadingFont = 16;
// A chip of one short label ("5") is still a finger wide.
constexpr int kPayChipMinWidth = 48;

// Takes a translation key, not finished text; the translated words are shown in capitals.
QLabel *payHeading(const char *key)
{
    QLabel *l = LineEditParts::label(tr_(key).toUpper(), kPayHeadingFont, true);
    l->setContentsMargins(0, 8, 0, 2);
    return l;
}

// A section: a column that the page shows or hides as a whole.
QWidget *paySection(QVBoxLayout *&column)
{
    // No parent yet: the section gets one when a layout of the page takes it in. The caller fills
    // the section through `column`, which belongs to the returned widget.
    auto *w = new QWidget;
    column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 6);
    column->setSpacing(6);
    return w;
}

QToolButton *payIconButton(VelkoIcons::Kind kind, const QColor &color)
{
    auto *b = new QToolButton;
    b->setIcon(VelkoIcons::icon(kind, color, 28));
    b->setIconSize(QSize(28, 28));
    // The 28-pixel icon sits in a button of at least 48 by 48, so the area to tap is larger than
    // the picture.
    b->setMinimumSize(48, 48);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The field follows its state's text; the cashier's edits go to the state. A refused entry stays
// shown until the state's text moves away from the one the field stands for.
void payKeepText(VelkoTextField *field, const SettlementText &text)
{
    // When both are equal the field is left alone, so a keystroke that changed the state and led
    // to a redraw is not written back over the field being typed in.
    if (field->acceptedText() != text.text())
        field->setText(text.text());
}

// One half of a two-way binding: typed text goes into `text` here, and payKeepText() brings the
// state's text back on a redraw. The callback keeps a reference to `text`, so pass something
// lasting, such as a member of m_state, and not a local.
VelkoTextField *payNumberField(
    QWidget *owner, const QString &label, const QString &hint, const AmountInput &amount, SettlementText &text)
{
    return LineEditParts::amountField(new VelkoTextController(text.text(), owner), label, hint, amount,
        [&text](const QString &typed) { text.setText(typed); });
}

// For values that are entered elsewhere: the tendered cash comes from the keypad, the pick-up time
// from the pickers that `onClick` opens.
VelkoTextField *payReadOnlyField(const QString &label, const QString &hint, std::function<void()> onClick = {})
{
    VelkoTextField::Options o;
    o.hintTxt = hint;
    o.isReadOnly = true;
    o.textInputType = Qt::ImhFormattedNumbersOnly;
    o.onClick = std::move(onClick);
    return new VelkoTextField(label, o);
}

} // namespace

PaymentChipRow::PaymentChipRow(OnTap onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    // The layout is not kept in a member; setChoices() reaches it again through layout().
    new ChipFlowLayout(this, 8);
}

// Marks by text and hands over to the other overload. Entries "5" and "10" with "10" selected give
// the marks false, true; a `selected` that matches no entry marks nothing.
void PaymentChipRow::setChoices(const QStringList &entries, const QString &selected)
{
    QList<bool> marks;
    marks.reserve(entries.size());
    for (const QString &e : entries)
        marks.append(e == selected);
    setChoices(entries, marks);
}

// Builds new chips only when the entries differ from the last call; otherwise just the marks
// change. A redraw after a tap therefore keeps the same chip widgets. Marks belong to entries by
// position.
void PaymentChipRow::setChoices(const QStringList &entries, const QList<bool> &selected)
{
    if (entries != m_entries) {
        // A chip may be the one being tapped: it goes once the tap is over.
        for (QWidget *c : std::as_const(m_chips))
            LineEditParts::retire(c);
        // Old chips leave the list at once, even if the widgets live a little longer, so m_chips
        // and m_entries keep matching index for index.
        m_chips.clear();
        m_entries = entries;
        for (int i = 0; i < entries.size(); ++i) {
            // A copy for the callback to capture by value, because `entries` belongs to the caller
            // and may be gone when the chip is tapped.
            const QString entry = entries.at(i);
            // The index passed on is the position in the list these chips were built from.
            // Handlers that look it up in a list of the state check its range first.
            QWidget *chip = velkoCustom::chipUI1(entry, false, this, [this, i, entry](bool select) {
                if (m_onTap)
                    m_onTap(i, entry, select);
            });
            chip->setMinimumWidth(kPayChipMinWidth);
            layout()->addWidget(chip);
            m_chips.append(chip);
        }
    }
    // Runs on each call, rebuilt or not, so the marks follow the given list. value(i) yields false
    // past the end: one mark of true for three chips gives true, false, false.
    for (int i = 0; i < m_chips.size(); ++i)
        velkoCustom::setChipUI1Selected(m_chips.at(i), selected.value(i));
}

QWidget *PaymentChipRow::chip(const QString &entry) const
{
    // With repeated entries the first one is found; a text that is not among them gives null.
    const qsizetype i = m_entries.indexOf(entry);
    return i < 0 ? nullptr : m_chips.at(i);
}

// `provider` may be null: the page is still built, but it gets no provider signal, no ports and no
// dispatch. `context` serves as the screen watch's fallback and is not the parent.
PaymentDialog::PaymentDialog(CheckoutMap map, std::function<void(const QString &)> kdsCallback,
    PlaceOrderProvider *provider, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(map), std::move(kdsCallback), provider)
    , m_context(context)
    , m_provider(provider)
    , m_watch(new ScreenWatch(this, [this](QSize screen) {
        // The redraw must follow a change of screen, because it moves the amount section and the
        // keypad between the landscape and portrait places.
        fitScreen(screen);
        redraw();
    }))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("paymentDialog"));
    // Set before the widgets are built, since the keypad takes the orientation in its constructor
    // further down.
    m_isPortrait = ScreenWatch::isPortrait(m_watch->screen());

    // Two pages share the dialog's area, the spinner and the settlement page; redraw() decides
    // which one is in front.
    m_pages = new QStackedLayout(this);
    m_busyPage = new QWidget;
    auto *busy = new QVBoxLayout(m_busyPage);
    busy->addStretch(1);
    busy->addWidget(new VelkoSpinner(ColorHelper::color(ColorHelper::BASECLR)), 0, Qt::AlignCenter);
    busy->addStretch(1);
    m_pages->addWidget(m_busyPage);

    m_mainPage = new QWidget;
    QVBoxLayout *page = PaymentPageParts::titledPage(m_mainPage, this, kPayTotalsFont, &m_title);

    auto *totals = new QVBoxLayout;
    totals->setContentsMargins(16, 8, 16, 4);
    totals->setSpacing(2);
    // Goes over the addresses of the members, so each new label is stored in its member and added
    // to the column in the order listed.
    for (QLabel **line : {&m_subTotal, &m_discount, &m_changeDue, &m_deliveryCharge, &m_tip, &m_extraCharge}) {
        *line = LineEditParts::label(QString(), kPayTotalsFont, true);
        totals->addWidget(*line);
    }
    m_changeDue->setObjectName(QStringLiteral("changeDue"));
    page->addLayout(totals);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    page->addWidget(divider);

    const PaymentPageParts::Body parts = PaymentPageParts::body(4);
    QHBoxLayout *body = parts.body;
    QWidget *columnWidget = parts.columnWidget;
    QVBoxLayout *column = parts.column;
    // Kept because placeKeyPad() puts the amount section back into this column when the screen
    // turns to portrait.
    m_column = column;
    column->addWidget(buildOrderType());
    m_packaging = payNumberField(
        this, tr_("txt_packaging_charge"), tr_("txt_packaging_charge"), AmountInput::money(), m_state.packagingField);
    column->addWidget(m_packaging);
    column->addWidget(buildPayment());
    column->addWidget(buildServiceCharge());
    column->addWidget(buildOffers());
    column->addWidget(buildDiscount());
    column->addWidget(buildDelivery());
    column->addWidget(buildAmount());
    // Has to stay the last item: placeKeyPad() inserts the amount section one place before the end
    // of this column and counts on the stretch being there.
    column->addStretch(1);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setWidget(columnWidget);
    body->addWidget(m_scroll, 1);
    // Holds only a stretch for now. In landscape placeKeyPad() moves the amount section in above
    // it.
    m_amountSide = new QWidget;
    auto *amounts = new QVBoxLayout(m_amountSide);
    amounts->setContentsMargins(0, 4, 16, 8);
    amounts->addStretch(1);
    body->addWidget(m_amountSide, 1);
    m_keyPadSide = new QWidget;
    auto *side = new QVBoxLayout(m_keyPadSide);
    side->setContentsMargins(0, 0, 16, 8);
    side->addStretch(1);
    body->addWidget(m_keyPadSide, 1);
    page->addLayout(body, 1);
    page->addWidget(buildFooter());
    m_pages->addWidget(m_mainPage);

    // One keypad for the dialog's life: its entry survives redraws and turns.
    m_keyPad = new VelkoKeyPad(
        !m_isPortrait,
        [this](const QString &entry) {
            // The field's rule redraws through the state's signal; one redraw per key is enough.
            m_keyPressing = true;
            m_state.tenderedField.setText(entry);
            m_keyPressing = false;
            redraw();
        },
        m_state.tenderedField.text());
    m_keyPad->setObjectName(QStringLiteral("paymentKeyPad"));
    m_keyPad->grid()->setAmountInput(AmountInput::money());
    // Lets eventFilter() see the pad's size changes and fit its key rows to them.
    m_keyPad->installEventFilter(this);

    connect(&m_state, &SettlementTotals::changed, this, [this] {
        if (!m_keyPressing)
            redraw();
    });
    connect(&m_state, &PaymentDialogState::closeRequested, this, [this] { VelkoDialog::pop(this); });
    // A settled order closes the dialog with the text "added", which open() hands to its caller;
    // the close request above passes no result.
    connect(
        &m_state, &PaymentDialogState::settled, this, [this] { VelkoDialog::finish(this, QStringLiteral("added")); });
    if (provider)
        connect(provider, &PlaceOrderProvider::changed, this, [this] { redraw(); });

    // The flow's dialogs open over this page, and it ends in the counter's record and dispatch.
    m_state.screen = this;
    m_state.dialogs = appSettlementDialogs(this, provider);
    if (provider) {
        // The ports come first because the dispatch is built on them.
        m_ports = std::make_unique<CounterSettlementPorts>(this, *provider);
        m_dispatch = std::make_unique<SettlementDispatch>(m_state, *m_ports, this);
        // Adds the id of the free dish picked on this page when the inputs name none. An id
        // already in the inputs wins, and without a free dish they go on unchanged.
        m_state.later.buildjson = [this](SettlementInputs in) {
            if (!in.chosenFreeDishId)
                if (const std::optional<DishPojo> free = m_state.freeDish())
                    in.chosenFreeDishId = free->dishid;
            return m_dispatch->buildjson(std::move(in));
        };
    }

    // Kept near the end on purpose: the widgets exist, the signals are connected and the dialogs
    // and ports are in place, so whatever this changes or emits meets a finished page. The redraw
    // after it shows the starting values.
    m_state.initState();
    fitScreen(m_watch->screen());
    redraw();
}

void PaymentDialog::fitScreen(QSize screen)
{
    PaymentPageParts::fitPage(this, screen);
}

PaymentDialog::~PaymentDialog()
{
    // A destructor's body runs before the members are destroyed, so the state winds up while the
    // ports, the dispatch and the widgets still exist.
    m_state.dispose();
}

// Gives "added" once the order is settled. `prepare` runs after the constructor has called
// initState() and before the dialog opens, so what it sets comes on top of the starting values and
// is not overwritten by them.
QCoro::Task<std::optional<QString>> PaymentDialog::open(QWidget *context, CheckoutMap map,
    std::function<void(const QString &)> kdsCallback, PlaceOrderProvider *provider,
    std::function<void(PaymentDialogState &)> prepare)
{
    auto *dialog = new PaymentDialog(std::move(map), std::move(kdsCallback), provider, context);
    if (prepare)
        prepare(dialog->state());
    // A tap beside the page must not throw away a settlement being taken.
    const std::optional<QVariant> v = co_await velkoAlert::openAlertDialog(context, dialog, false);
    co_return velkoAlert::asText(v);
}

QWidget *PaymentDialog::buildOrderType()
{
    QVBoxLayout *col = nullptr;
    m_orderTypeSection = paySection(col);
    col->addWidget(payHeading("txt_dinein_option"));
    m_orderTypeChips = new PaymentChipRow([this](int, const QString &entry, bool select) {
        // The state keeps the chip's own text as the order type; a chip that is switched off
        // leaves it empty, so having no order type is possible.
        m_state.orderType = select ? entry : QString();
        // In a takeaway with packTakeaway on, the order type also decides whether the packaging
        // field shows, so the change goes through the state's setDiscount(). In other cases a
        // redraw is enough.
        if (m_state.packTakeaway && m_state.action == PlaceOrderState::TAKEAWAY)
            m_state.setDiscount();
        else
            redraw();
    });
    col->addWidget(m_orderTypeChips);
    m_tableRow = new QWidget;
    auto *row = new QHBoxLayout(m_tableRow);
    row->setContentsMargins(0, 0, 0, 0);
    m_tableClear = payIconButton(VelkoIcons::Close, ColorHelper::color(ColorHelper::REDCLR));
    m_tableClear->setObjectName(QStringLiteral("tableClear"));
    connect(m_tableClear, &QToolButton::clicked, this, [this] {
        m_state.assignedTable.reset();
        redraw();
    });
    m_tableName = LineEditParts::label(QString(), 18, true);
    m_assignTable = new VelkoButton(tr_("assign_table"), [this] { assignTable(); });
    row->addWidget(m_tableClear);
    row->addWidget(m_tableName, 1);
    row->addWidget(m_assignTable);
    col->addWidget(m_tableRow);
    return m_orderTypeSection;
}

QWidget *PaymentDialog::buildPayment()
{
    QVBoxLayout *col = nullptr;
    m_paymentSection = paySection(col);
    col->addWidget(payHeading("txt_payment_method"));
    m_paymentChips = new PaymentChipRow([this](int i, const QString &, bool select) {
        // The chips may have been built from an earlier list, so an index beyond the present one
        // is ignored: with two modes left, index 2 does nothing. Going by index and not by name
        // keeps modes with the same name apart.
        if (i >= m_state.paymentModes.size())
            return;
        if (select)
            m_state.choosePaymentMode(m_state.paymentModes.at(i));
        else
            m_state.clearPaymentMode();
        redraw();
    });
    col->addWidget(m_paymentChips);
    return m_paymentSection;
}

QWidget *PaymentDialog::buildServiceCharge()
{
    QVBoxLayout *col = nullptr;
    m_scSection = paySection(col);
    m_serviceChargeLine = LineEditParts::label(QString(), 18, true);
    m_serviceChargeLine->setTextFormat(Qt::PlainText); // the outlet's own caption
    col->addWidget(m_serviceChargeLine);
    auto *radios = new QHBoxLayout;
    // Both radios start unmarked; redrawSections() marks the one that matches serviceChargeKind.
    // Their handlers only tell the state and call no redraw() themselves, unlike the chips below.
    m_scPer = new VelkoRadio(false, tr_("txt_per"), 16, [this] { m_state.serviceChargeAsPercent(); });
    m_scAmt = new VelkoRadio(false, tr_("txt_amount"), 16, [this] { m_state.serviceChargeAsAmount(); });
    radios->addWidget(m_scPer, 1);
    radios->addWidget(m_scAmt, 1);
    col->addLayout(radios);
    m_scChips = new PaymentChipRow([this](int, const QString &entry, bool select) {
        if (select)
            m_state.chooseServiceChargeChip(entry);
        else
            m_state.clearServiceChargeChip();
        redraw();
    });
    col->addWidget(m_scChips);
    // Both fields are built and bound from the start, and redrawSections() picks the visible one:
    // the percent field when the kind is "per" and a custom rate is on, the amount field when the
    // kind is "amount".
    m_scPerField = payNumberField(
        this, tr_("txt_per"), tr_("enter_service_charge"), AmountInput::percent(), m_state.serviceChargePerField);
    m_scAmtField = payNumberField(
        this, tr_("txt_amount"), tr_("enter_amount_value"), AmountInput::money(), m_state.serviceChargeAmtField);
    col->addWidget(m_scPerField);
    col->addWidget(m_scAmtField);
    return m_scSection;
}

QWidget *PaymentDialog::buildOffers()
{
    QVBoxLayout *col = nullptr;
    m_offerSection = paySection(col);
    col->addWidget(payHeading("txt_offer"));
    m_offerChips = new PaymentChipRow([this](int i, const QString &, bool select) {
        if (i >= m_state.offers.size())
            return;
        if (select) {
            // Not followed by a redraw, because chooseOffer() does that itself, possibly only
            // after its dish dialog has closed. A QCoro task starts at once and runs on even
            // though the returned task is dropped here.
            chooseOffer(m_state.offers.at(i).id.value_or(QString()));
        } else {
            m_state.clearBillOffer();
            redraw();
        }
    });
    col->addWidget(m_offerChips);
    m_freeDishRow = new QWidget;
    auto *row = new QHBoxLayout(m_freeDishRow);
    row->setContentsMargins(0, 0, 0, 0);
    QToolButton *remove = payIconButton(VelkoIcons::Close, ColorHelper::color(ColorHelper::REDCLR));
    connect(remove, &QToolButton::clicked, this, [this] {
        // The dish is stored under the offer's id, so it must be removed before billOffer is
        // reset; the other way round the key would be lost. With the dish gone, choosing the offer
        // again opens the dish dialog with no earlier pick.
        if (m_state.billOffer && m_state.billOffer->id)
            m_state.freeDishes.remove(*m_state.billOffer->id);
        m_state.billOffer.reset();
        redraw();
    });
    m_freeDishName = LineEditParts::label(QString(), 18, true);
    m_freeDishEdit = new QToolButton;
    m_freeDishEdit->setText(QStringLiteral("✎"));
    m_freeDishEdit->setFont(ColorHelper::font(24));
    m_freeDishEdit->setMinimumSize(48, 48);
    m_freeDishEdit->setAutoRaise(true);
    connect(m_freeDishEdit, &QToolButton::clicked, this, [this] { editFreeDish(); });
    row->addWidget(remove);
    row->addWidget(m_freeDishName, 1);
    row->addWidget(m_freeDishEdit);
    col->addWidget(m_freeDishRow);
    return m_offerSection;
}

// Works like the service charge section, with the radios beside the heading: discountKind decides
// between chips and amount field, and customDiscount adds the percent field under the chips.
QWidget *PaymentDialog::buildDiscount()
{
    QVBoxLayout *col = nullptr;
    m_discountSection = paySection(col);
    auto *head = new QHBoxLayout;
    head->addWidget(payHeading("txt_discount"), 1);
    m_discPer = new VelkoRadio(false, tr_("txt_per"), 16, [this] { m_state.discountAsPercent(); });
    m_discAmt = new VelkoRadio(false, tr_("txt_amount"), 16, [this] { m_state.discountAsAmount(); });
    head->addWidget(m_discPer, 1);
    head->addWidget(m_discAmt, 1);
    col->addLayout(head);
    m_discChips = new PaymentChipRow([this](int, const QString &entry, bool select) {
        if (select)
            m_state.chooseDiscountChip(entry);
        else
            m_state.clearDiscountChip();
        redraw();
    });
    col->addWidget(m_discChips);
    m_discPerField = payNumberField(
        this, tr_("txt_per"), tr_("enter_per_value"), AmountInput::percent(), m_state.discountPerField);
    m_discAmtField = payNumberField(
        this, tr_("txt_amount"), tr_("enter_amount_value"), AmountInput::money(), m_state.discountAmtField);
    col->addWidget(m_discPerField);
    col->addWidget(m_discAmtField);
    return m_discountSection;
}

QWidget *PaymentDialog::buildDelivery()
{
    QVBoxLayout *col = nullptr;
    m_deliverySection = paySection(col);
    QVBoxLayout *typeCol = nullptr;
    m_deliveryOrderTypeBox = paySection(typeCol);
    typeCol->addWidget(payHeading("order_type"));
    m_deliveryOrderTypeChips = new PaymentChipRow([this](int, const QString &entry, bool select) {
        // On these orders the delivery choices are fixed here: the tap ends before the state is
        // changed. The delivery type chips below follow the same rule.
        if (isPelmo())
            return;
        m_state.deliveryOrderType = select ? entry : QString();
        redraw();
    });
    typeCol->addWidget(m_deliveryOrderTypeChips);
    col->addWidget(m_deliveryOrderTypeBox);
    col->addWidget(payHeading("delivery_type"));
    m_deliveryTypeChips = new PaymentChipRow([this](int, const QString &entry, bool select) {
        if (isPelmo())
            return;
        m_state.deliveryType = select ? entry : QString();
        redraw();
    });
    col->addWidget(m_deliveryTypeChips);
    // Typing is not possible here; a tap starts selectDate(), which writes the chosen moment into
    // the state's pickupTimeField, and a redraw copies it into this field.
    m_pickupField
        = payReadOnlyField(tr_("pickup_delivery_datetime"), tr_("pickup_delivery_datetime"), [this] { selectDate(); });
    col->addWidget(m_pickupField);
    return m_deliverySection;
}

QWidget *PaymentDialog::buildAmount()
{
    QVBoxLayout *col = nullptr;
    m_amountSection = paySection(col);
    col->addWidget(payHeading("txt_amount"));
    m_amountChips = new PaymentChipRow([this](int, const QString &entry, bool select) {
        if (select)
            m_state.chooseAmountChip(entry);
        else
            m_state.clearAmountChip();
        redraw();
    });
    col->addWidget(m_amountChips);
    m_tendered = payReadOnlyField(tr_("txt_amount"), tr_("enter_amount_value"));
    // Sends key presses on the field through eventFilter(), which passes them to the keypad.
    m_tendered->lineEdit()->installEventFilter(this);
    col->addWidget(m_tendered);
    // An empty slot right under the field, where placeKeyPad() puts the pad in portrait.
    m_keyPadUnder = new QVBoxLayout;
    m_keyPadUnder->setContentsMargins(0, 0, 0, 0);
    col->addLayout(m_keyPadUnder);
    return m_amountSection;
}

QWidget *PaymentDialog::buildFooter()
{
    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(16, 6, 16, 12);
    row->setSpacing(12);
    // The number tells runFooter() which step to run: 0 continues, 1 pays now, 2 takes a part. On
    // a delivery the main button reads as pay later but still passes 0.
    m_partial = new VelkoButtonOrange(tr_("txt_partial_amount"), [this] { runFooter(2); });
    m_main = new VelkoButton(tr_("btn_continue"), [this] { runFooter(0); });
    m_payNow = new VelkoButton(tr_("pay_now"), [this] { runFooter(1); });
    // The buttons are of two different classes, and a braced list needs one element type, hence
    // the casts to QWidget.
    for (QWidget *b :
        {static_cast<QWidget *>(m_partial), static_cast<QWidget *>(m_main), static_cast<QWidget *>(m_payNow)}) {
        b->setMinimumHeight(52);
        row->addWidget(b, 1);
    }
    return footer;
}

// Goes by the start of the order number, with case respected: "PELMO12" matches, "pelmo12" and
// "12PELMO" do not. A match locks the packaging field and the delivery chips and shows the
// delivery charge line.
bool PaymentDialog::isPelmo() const
{
    return m_state.orderNo.startsWith(u"PELMO");
}

// The number is turned into text first because setFormat works on text; the currency goes in
// front.
QString PaymentDialog::money(double amount) const
{
    return m_state.currency() + PrintFormat::setFormat(JsonText::number(amount));
}

void PaymentDialog::redraw()
{
    // Signals and finished dialogs can still lead here when the state no longer counts as shown;
    // the widgets are then left as they are.
    if (!m_state.isShown())
        return;
    // Read again on each redraw, because placeKeyPad() below relies on it to choose the places of
    // the amount section and the pad.
    m_isPortrait = ScreenWatch::isPortrait(m_watch->screen());
    // A takeaway in quick mode shows only the spinner. The settlement page behind it is not
    // updated until a redraw finds this condition false.
    const bool busy = m_state.quickMode() && m_state.action == PlaceOrderState::TAKEAWAY;
    m_pages->setCurrentWidget(busy ? m_busyPage : m_mainPage);
    if (busy)
        return;

    m_title->setText(tr_("txt_grand_total").toUpper() + QStringLiteral(": ") + money(m_state.payable));
    m_subTotal->setText(tr_("txt_subtotal").toUpper() + QStringLiteral(": ") + money(m_state.subTotal));
    m_discount->setText(tr_("txt_discount").toUpper() + QStringLiteral(": ") + money(m_state.totalDiscount));
    m_changeDue->setText(tr_("txt_change_due").toUpper() + QStringLiteral(": ") + money(m_state.changeDue));
    // Only an amount below zero turns red: -0.5 does, while exactly 0 keeps the theme's text
    // colour.
    const QColor changeColor
        = m_state.changeDue < 0 ? ColorHelper::color(ColorHelper::REDCLR) : ColorHelper::theme().text;
    const QString changeStyle = QStringLiteral("color:%1;").arg(changeColor.name());
    // A style sheet set again polishes the label again, even when unchanged.
    if (m_changeDue->styleSheet() != changeStyle)
        m_changeDue->setStyleSheet(changeStyle);
    m_changeDue->setProperty("negative", m_state.changeDue < 0);
    m_deliveryCharge->setVisible(isPelmo());
    if (isPelmo()) {
        // The charge is text already, so it goes straight to setFormat and not through money(),
        // which takes a number. Having no delivery order and having an order without a charge are
        // treated alike.
        const QString charge
            = m_state.deliveryOrder ? m_state.deliveryOrder->delivery_charge.value_or(QString()) : QString();
        m_deliveryCharge->setText(tr_("delivery_charges").toUpper() + QStringLiteral(": ") + m_state.currency()
            + PrintFormat::setFormat(charge));
    }
    // Depends on whether the checkout carries a tip at all, not on its size, so a tip of zero
    // still has its line.
    m_tip->setVisible(m_state.checkoutMap().tip.has_value());
    m_tip->setText(tr_("txt_tip") + QStringLiteral(": ") + money(m_state.tipAmount));
    m_extraCharge->setVisible(m_state.paymentWiseCharges == u"enable");
    m_extraCharge->setText(tr_("extra_charge") + QStringLiteral(": ") + money(m_state.ptCharge));

    redrawSections();
    placeKeyPad();

    const bool delivery = m_state.action == PlaceOrderState::DELIVERY;
    m_partial->setVisible(m_state.offersPartPayment());
    // A delivery offers two ways on, pay later on this button and pay now on the next; other
    // orders have just the continue button here.
    m_main->setText(tr_(delivery ? "btn_pay_later" : "btn_continue"));
    m_payNow->setVisible(delivery);
}

// Only reads the state, hence the const reference. Texts and chips are updated even in hidden
// sections, so a section that appears later already shows current values.
void PaymentDialog::redrawSections()
{
    const PaymentDialogState &s = m_state;
    const bool delivery = s.action == PlaceOrderState::DELIVERY;

    m_orderTypeSection->setVisible(!s.orderTypes.isEmpty());
    m_orderTypeChips->setChoices(s.orderTypes, s.orderType);
    // The state holds the chip's displayed text, so it is compared with the translated word and
    // not with the key.
    const bool tableShown = s.quickOrderTable && s.orderType == tr_("dinein");
    m_tableRow->setVisible(tableShown);
    m_tableClear->setVisible(s.assignedTable.has_value());
    m_tableName->setVisible(s.assignedTable.has_value());
    m_tableName->setText(s.assignedTable ? s.assignedTable->name.value_or(QString()) : QString());

    // Shown on each delivery; on other orders only if packTakeaway is on and the takeaway chip is
    // the chosen one.
    m_packaging->setVisible(delivery || (s.packTakeaway && s.orderType == tr_("txt_take_away")));
    m_packaging->lineEdit()->setReadOnly(isPelmo());
    payKeepText(m_packaging, s.packagingField);

    m_paymentSection->setVisible(!s.paymentModes.isEmpty());
    // Names and marks are filled in the order of paymentModes, and that order must be kept: the
    // tap handler uses the chip's index to find the mode. The mark goes by id, so a shared name
    // does not mark two chips.
    QStringList modeNames;
    QList<bool> modeMarks;
    for (const PaymentMode &m : s.paymentModes) {
        modeNames.append(m.type.value_or(QString()));
        modeMarks.append(s.paymentMode && s.paymentMode->id == m.id);
    }
    m_paymentChips->setChoices(modeNames, modeMarks);

    m_scSection->setVisible(s.serviceChargeOn);
    m_serviceChargeLine->setText(s.serviceChargeLabel + QStringLiteral(": ") + money(s.serviceCharge));
    m_scPer->setSelected(s.serviceChargeKind == u"per");
    m_scAmt->setSelected(s.serviceChargeKind == u"amount");
    m_scChips->setVisible(s.serviceChargeKind == u"per");
    m_scChips->setChoices(s.serviceChargeChips, s.serviceChargeChip);
    m_scPerField->setVisible(s.serviceChargeKind == u"per" && s.customServiceCharge);
    m_scAmtField->setVisible(s.serviceChargeKind == u"amount");
    payKeepText(m_scPerField, s.serviceChargePerField);
    payKeepText(m_scAmtField, s.serviceChargeAmtField);

    m_offerSection->setVisible(!s.offers.isEmpty());
    QStringList offerNames;
    QList<bool> offerMarks;
    for (const DiscountPojo &o : s.offers) {
        offerNames.append(o.name.value_or(QString()));
        // A missing id counts as empty on both sides, the same reading the tap handler and
        // chooseOffer() use, so an offer without an id can still be marked.
        offerMarks.append(s.billOffer && s.billOffer->id.value_or(QString()) == o.id.value_or(QString()));
    }
    m_offerChips->setChoices(offerNames, offerMarks);
    const std::optional<DishPojo> free = s.freeDish();
    m_freeDishRow->setVisible(free.has_value());
    m_freeDishName->setText(free ? free->dishname.value_or(QString()) : QString());

    m_discountSection->setVisible(s.showDiscount);
    m_discPer->setSelected(s.discountKind == u"per");
    m_discAmt->setSelected(s.discountKind == u"amount");
    m_discChips->setVisible(s.discountKind == u"per");
    m_discChips->setChoices(s.discountChips, s.discountChip);
    m_discPerField->setVisible(s.discountKind == u"per" && s.customDiscount);
    m_discAmtField->setVisible(s.discountKind == u"amount");
    payKeepText(m_discPerField, s.discountPerField);
    payKeepText(m_discAmtField, s.discountAmtField);

    m_deliverySection->setVisible(delivery);
    // The setting is held as text, and only the exact word "true" shows this box.
    m_deliveryOrderTypeBox->setVisible(s.advanceOrder == u"true");
    m_deliveryOrderTypeChips->setChoices(s.deliveryOrderTypes, s.deliveryOrderType);
    m_deliveryTypeChips->setChoices(s.deliveryTypes, s.deliveryType);
    // The second delivery order type is the one that needs a pick-up time. The size check comes
    // first so that at(1) stays in range; with one type or none the field is hidden.
    m_pickupField->setVisible(s.deliveryOrderTypes.size() > 1 && s.deliveryOrderType == s.deliveryOrderTypes.at(1));
    payKeepText(m_pickupField, s.pickupTimeField);

    m_amountSection->setVisible(!delivery && s.isCashMode());
    m_amountChips->setChoices(s.amountChips, s.amountChip);
    m_tendered->setVisible(s.customAmount);
    payKeepText(m_tendered, s.tenderedField);
}

void PaymentDialog::placeKeyPad()
{
    // Landscape: the cash amounts stand in a column of their own beside the sections, so a
    // short window shows them without scrolling past the others, and the keypad takes the
    // right-hand column whenever the custom amount is on. Portrait: both in the scrolling
    // column, the keypad under the field.
    auto *amountColumn = static_cast<QVBoxLayout *>(m_amountSide->layout());
    // indexOf() gives -1 when the section is not in that layout, so it moves only after a turn and
    // repeated redraws leave it in place. Inserting it also takes it out of its former layout. In
    // portrait the index is count() - 1: with eight items that is 7, the stretch's place, so the
    // section lands just before the stretch.
    if (!m_isPortrait && amountColumn->indexOf(m_amountSection) < 0)
        amountColumn->insertWidget(0, m_amountSection);
    else if (m_isPortrait && m_column->indexOf(m_amountSection) < 0)
        m_column->insertWidget(m_column->count() - 1, m_amountSection);
    // The same condition redrawSections() uses for the section itself. Without it an empty column
    // would take a share of the width in landscape. Asking the section's isVisible() would not do,
    // as that is also false while a parent is hidden.
    const bool amountShown = m_state.action != PlaceOrderState::DELIVERY && m_state.isCashMode();
    m_amountSide->setVisible(!m_isPortrait && amountShown);
    // At most one of these two is true, and both are false while the custom amount is off.
    const bool side = !m_isPortrait && m_state.customAmount;
    const bool under = m_isPortrait && m_state.customAmount;
    PaymentPageParts::placeKeyPad(m_keyPad, m_keyPadSide, m_keyPadUnder, side, under);
}

bool PaymentDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The read-only field would swallow the typed digits.
    if (watched == m_tendered->lineEdit() && event->type() == QEvent::KeyPress
        && PaymentPageParts::typeIntoKeyPad(m_keyPad, static_cast<QKeyEvent *>(event)))
        return true;
    // Under the field the pad scrolls with the page.
    if (watched == m_keyPad && event->type() == QEvent::Resize)
        PaymentPageParts::fitKeyPadRows(m_keyPad, m_keyPadSide, event);
    // Keys the pad did not take go on to the field, and a resize is only watched here, never held
    // back.
    return QWidget::eventFilter(watched, event);
}

// Gets the keys that the focused child left unhandled, so amounts can be typed without first
// tapping the tendered field. What the pad does not take follows Qt's normal path.
void PaymentDialog::keyPressEvent(QKeyEvent *event)
{
    if (PaymentPageParts::typeIntoKeyPad(m_keyPad, event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

QCoro::Task<void> PaymentDialog::assignTable()
{
    const QList<TablePojo> tables = DBTable::getAllTables();
    if (tables.isEmpty())
        co_return;
    // Turns null if the page is deleted while the table list is open. It must be tested before
    // m_state is used, since the state is part of the page.
    QPointer<PaymentDialog> self(this);
    const std::optional<TablePojo> table = co_await TableListDialog::pick(this, tables, false);
    if (!self || !table)
        co_return;
    // Reached only with a picked table; closing the list without a choice keeps the table assigned
    // earlier.
    m_state.assignedTable = table;
    redraw();
}

// The id is taken by value because the caller passes a temporary: a reference would dangle once
// the coroutine waits for the dish dialog.
QCoro::Task<void> PaymentDialog::chooseOffer(QString offerId)
{
    // A copy, so the offer stays usable after the wait even if m_state.offers has been replaced
    // meanwhile.
    std::optional<DiscountPojo> offer;
    for (const DiscountPojo &o : std::as_const(m_state.offers))
        if (o.id.value_or(QString()) == offerId)
            offer = o;
    if (!offer)
        co_return;
    // An offer with no discount type also differs from "free_items" and is applied at once,
    // without a dialog.
    if (offer->discountType != u"free_items") {
        m_state.chooseBillOffer(*offer);
        redraw();
        co_return;
    }
    // A free-dish offer counts only once its dish is chosen.
    QPointer<PaymentDialog> self(this);
    const QList<DishPojo> dishes = DBDishes::getItemList(offer->itemId.value_or(QString()));
    const std::optional<DishPojo> earlier = m_state.freeDishes.contains(offerId)
        ? std::optional<DishPojo>(m_state.freeDishes.value(offerId))
        : std::nullopt;
    const std::optional<DishPojo> dish = co_await FreeItemDialog::open(this, dishes, earlier);
    if (!self || !m_state.isShown())
        co_return;
    // The dish is stored before the offer is chosen. If the dialog is closed without a pick, a
    // dish from an earlier round still stands and the offer is applied with it; if there was none,
    // the offer is not applied and the redraw sets the chips back to what the state holds.
    if (dish)
        m_state.freeDishes.insert(offerId, *dish);
    if (m_state.freeDishes.contains(offerId))
        m_state.chooseBillOffer(*offer);
    redraw();
}

QCoro::Task<void> PaymentDialog::editFreeDish()
{
    if (!m_state.billOffer || !m_state.billOffer->id)
        co_return;
    // Copied before the wait, because billOffer may be cleared or changed while the dialog is
    // open, and the dish must go under the offer it was picked for.
    const QString offerId = *m_state.billOffer->id;
    QPointer<PaymentDialog> self(this);
    const QList<DishPojo> dishes = DBDishes::getItemList(m_state.billOffer->itemId.value_or(QString()));
    const std::optional<DishPojo> dish = co_await FreeItemDialog::open(this, dishes, m_state.freeDish());
    if (!self || !m_state.isShown() || !dish)
        co_return;
    m_state.freeDishes.insert(offerId, *dish);
    redraw();
}

QCoro::Task<void> PaymentDialog::selectDate()
{
    // One clock reading serves both the limits of the date picker and afterDay(), so they agree on
    // what today is.
    const QDateTime now = Platform::clock().now();
    const QDate first = now.date();
    const QDate last = PickupTimeRule::lastDate(KeyConst::retriveString(SettingKey::AdvanceOrderMaxDate), first);
    QPointer<PaymentDialog> self(this);
    const std::optional<QDate> day = co_await velkoCustom::chooseDate(
        this, PickupTimeRule::initialDate(m_state.pickupTime.date(), first, last), last, first);
    if (!self || !day || !m_state.isShown())
        co_return;
    // The day counts as soon as it is picked. Until a time follows, the field shows that day at
    // 00:00, and closing the time picker keeps the day. The time picker opens at the value stored
    // here.
    m_state.pickupTime = PickupTimeRule::afterDay(*day, now);
    m_state.pickupTimeField.setText(QDateTime(*day, QTime(0, 0)).toString(PaymentDialogState::PICKUP_TIME_FORMAT));
    redraw();
    const std::optional<QTime> time = co_await velkoCustom::chooseTime(this, m_state.pickupTime);
    if (!self || !time || !m_state.isShown())
        co_return;
    // The clock is read again because time has passed in the pickers, and a moment that was still
    // ahead at the start may be over now. A refused time only brings the message; the day chosen
    // before stays.
    const std::optional<QDateTime> when = PickupTimeRule::afterTime(m_state.pickupTime, *time, Platform::clock().now());
    if (!when) {
        ApiResponse::showMsg(tr_("invalid_time"));
        co_return;
    }
    m_state.pickupTime = *when;
    m_state.pickupTimeField.setText(when->toString(PaymentDialogState::PICKUP_TIME_FORMAT));
    redraw();
}

QCoro::Task<void> PaymentDialog::runFooter(int which)
{
    // One settlement step at a time: a second tap while a dialog of the first is open does nothing.
    // Nor does a tap while an amount shows a refused entry: staff must see what stands.
    if (m_footerBusy || VelkoTextField::refusedIn(this))
        co_return;
    // Raised before the first wait, so a tap that arrives while the step is running already finds
    // it set.
    m_footerBusy = true;
    QPointer<PaymentDialog> self(this);
    if (which == 0)
        co_await m_state.continueClick();
    else if (which == 1)
        co_await m_state.payNowClick();
    else
        co_await m_state.btnPartialClick();
    // The step may have closed the page and deleted it. The flag and the widgets are then gone as
    // well, so nothing of this object may be touched.
    if (!self)
        co_return;
    // Reached when the page outlives the step, for example after a dialog was cancelled; the
    // buttons then work again.
    m_footerBusy = false;
    redraw();
}
