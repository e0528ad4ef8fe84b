/*
 * Lays out the bill page and keeps it in step with a ShowOrderDialogState, which holds the figures
 * and does the work. open() runs the page in a VelkoDialog and awaits a BillResult. The state's
 * changed signal leads to refresh(), which rewrites the totals, rebuilds sections and buttons only
 * when their key differs, and then syncs the four amount fields. Those fields are made once and
 * lent to whichever section shows them, so they must be taken back before a section is deleted.
 * Taps go the other way, into the state's methods, and Pay returns as closeRequested, which
 * finishes the dialog.
 */
#include "checkout/ShowOrderDialog.h"

#include "checkout/loyalty/VOLMDialog.h"
#include "core/AmountInput.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "history/ItemsUI.h"
#include "lineedit/LineEditParts.h"
#include "signin/PinLoginDialog.h"
#include "ui/controls/ChipFlowLayout.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoBtn.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Plain text keeps a "<" in a table name or caption from being read as markup, which QLabel would
// otherwise guess from the content. Wrapping is on by default; radioRow() turns it off for its
// heading.
QLabel *billLabel(const QString &text, int size, bool bold, QWidget *parent = nullptr)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(ColorHelper::font(size, bold));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(ColorHelper::theme().text.name()));
    return l;
}

QString billMoneyText(const QString &currency, double value)
{
    return currency + PrintFormat::setFormat(JsonText::number(value));
}

} // namespace

// The order matters: hooks and signals first, then the four fields, then the layout, and refresh()
// only when all of these exist, since it reaches every one of them.
ShowOrderDialog::ShowOrderDialog(OfflineOrder &detail, CheckoutMap orderData,
    std::optional<Order_DetailPojo> onlineDetail, bool payNow, PlaceOrderProvider &provider, QWidget *parent)
    : QWidget(parent)
    , m_state(detail, std::move(orderData), std::move(onlineDetail), payNow, &provider, this)
    , m_provider(&provider)
{
    setObjectName(QStringLiteral("showOrderDialog"));
    // Becomes null when the page is destroyed, so a hook then answers false or nullopt instead of
    // opening a dialog over a deleted parent.
    QPointer<ShowOrderDialog> self(this);
    m_state.hooks.askPin = [self](QString pinKey, QString padTitle, QString title) -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        co_return co_await PinLoginDialog::askPin(self, pinKey, padTitle, QString(), title);
    };
    m_state.hooks.openVolm
        = [self](QString payable, const OfflineOrder &order) -> QCoro::Task<std::optional<QVariantMap>> {
        if (!self)
            co_return std::nullopt;
        VOLMDialogState::Inputs inputs {.billTotal = payable, .tableOrder = order};
        const std::optional<QVariant> result = co_await VOLMDialog::open(self, std::move(inputs));
        // Only a map counts as a customer. A closed dialog or a value of another type becomes
        // nullopt, which applyVolm() takes as "leave the bill alone".
        if (!result || result->typeId() != QMetaType::QVariantMap)
            co_return std::nullopt;
        co_return result->toMap();
    };
    connect(&m_state, &SettlementTotals::changed, this, [this] { refresh(); });
    // The result travels as a QVariant through the dialog; open() turns it back into a BillResult
    // at the other end.
    connect(&m_state, &ShowOrderDialogState::closeRequested, this,
        [this](const BillResult &r) { VelkoDialog::finish(this, QVariant::fromValue(r)); });

    // Makes a field that writes typed text straight into the state's SettlementText. The callback
    // holds that text by reference, so it has to be a member of m_state and not a local or a copy.
    const auto field
        = [this](SettlementText &text, const QString &label, const QString &hint, const AmountInput &amount) {
              VelkoTextField *f = LineEditParts::amountField(
                  nullptr, label, hint, amount, [&text](const QString &t) { text.setText(t); });
              f->setParent(this);
              // Hidden explicitly after it gets its parent: otherwise it would appear together
              // with the page, outside any layout. For the same reason a section has to call
              // show() on the field it borrows.
              f->hide();
              return f;
          };
    m_discountAmt = field(m_state.discountAmtField, tr_("txt_amount"), tr_("enter_amount_value"), AmountInput::money());
    m_discountAmt->setObjectName(QStringLiteral("billDiscountAmt"));
    m_discountPer = field(m_state.discountPerField, tr_("txt_per"), tr_("enter_per_value"), AmountInput::percent());
    m_discountPer->setObjectName(QStringLiteral("billDiscountPer"));
    m_scAmt = field(m_state.serviceChargeAmtField, tr_("txt_amount"), tr_("enter_amount_value"), AmountInput::money());
    m_scAmt->setObjectName(QStringLiteral("billServiceChargeAmt"));
    m_scPer = field(m_state.serviceChargePerField, tr_("txt_per"), tr_("enter_service_charge"), AmountInput::percent());
    m_scPer->setObjectName(QStringLiteral("billServiceChargePer"));

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 12, 16, 12);
    page->setSpacing(8);
    m_title = billLabel(m_state.title(), 22, true, this);
    m_title->setObjectName(QStringLiteral("billTitle"));
    page->addWidget(m_title);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("billPanel"));
    panel->setStyleSheet(
        QStringLiteral("#billPanel{border:1px solid %1;border-radius:8px;}").arg(ColorHelper::theme().divider.name()));
    auto *content = new QVBoxLayout(panel);
    content->setContentsMargins(12, 8, 12, 12);
    content->setSpacing(8);
    auto *top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(velkoBtn::velkoCloseBtn2(this));
    content->addLayout(top);
    auto *divider = new QFrame(panel);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().divider.name()));
    content->addWidget(divider);

    auto *scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("billLines"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The lines take what the sections leave, down to a few lines' height.
    scroll->setMinimumHeight(96);
    scroll->setWidget(new ItemsUI(AppConst::dishorederlist, QString(), &provider));
    content->addWidget(scroll, 1);

    auto *totals = new QHBoxLayout;
    m_grandTotal = billLabel(QString(), 22, true, panel);
    m_grandTotal->setObjectName(QStringLiteral("billGrandTotal"));
    m_discount = billLabel(QString(), 22, true, panel);
    m_discount->setObjectName(QStringLiteral("billDiscount"));
    m_discount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    totals->addWidget(m_grandTotal, 1);
    totals->addWidget(m_discount, 1);
    content->addLayout(totals);
    // The sections scroll when the window is short; the buttons below them always show.
    auto *sectionScroll = new QScrollArea(panel);
    m_sectionScroll = sectionScroll;
    sectionScroll->setObjectName(QStringLiteral("billSectionScroll"));
    sectionScroll->setWidgetResizable(true);
    sectionScroll->setFrameShape(QFrame::NoFrame);
    // A scroll area expands by default. Preferred, added without a stretch, asks only for the
    // height of the sections and leaves the spare room to the bill lines above.
    sectionScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    content->addWidget(sectionScroll);
    // A lasting place for the buttons: m_buttons is replaced on each rebuild, while this layout
    // holds its position at the bottom of the panel.
    m_buttonSlot = new QVBoxLayout;
    m_buttonSlot->setContentsMargins(0, 0, 0, 0);
    content->addLayout(m_buttonSlot);
    page->addWidget(panel, 1);
    // Has to follow the layout, as buildSections() uses m_sectionScroll and m_buttonSlot and
    // syncFields() all four fields. initState() then merely starts a timer; the order's figures
    // come later through changed.
    refresh();
    m_state.initState();
}

ShowOrderDialog::~ShowOrderDialog()
{
    // Done before the members and child widgets go, so that the timers stop and a coroutine
    // resuming later finds the state no longer shown.
    m_state.dispose();
}

QCoro::Task<std::optional<BillResult>> ShowOrderDialog::open(QWidget *context, OfflineOrder &detail,
    CheckoutMap orderData, std::optional<Order_DetailPojo> onlineDetail, bool payNow, PlaceOrderProvider &provider)
{
    auto *part = new ShowOrderDialog(detail, std::move(orderData), std::move(onlineDetail), payNow, provider);
    const bool dismissible = false;
    auto *dialog = new VelkoDialog(context, part, VelkoDialog::Page, dismissible);
    const std::optional<QVariant> value = co_await VelkoDialog::run(dialog);
    // Cancel pops the dialog without a BillResult, so a missing value or one of another type is
    // reported as nullopt; a caller can tell it from Pay by that alone.
    if (!value || !value->canConvert<BillResult>())
        co_return std::nullopt;
    co_return value->value<BillResult>();
}

// Joins what decides which sections, chips and buttons exist. Amounts and field texts are left out
// on purpose, as they change with typing. A new condition in buildSections() or its helpers needs
// its value here too, or the page won't follow it.
QString ShowOrderDialog::sectionsKey() const
{
    const ShowOrderDialogState &s = m_state;
    QStringList offerIds;
    for (const DiscountPojo &o : s.offers)
        offerIds << o.id.value_or(QString());
    // With empty kinds and chips, no offers and only editable set, this gives
    // "||0|||0|-||0|0|1|0|0". The "-" for no bill offer differs from an offer whose id is empty.
    return QStringList {s.discountKind, s.discountChip, QString::number(s.customDiscount), s.serviceChargeKind,
        s.serviceChargeChip, QString::number(s.customServiceCharge),
        s.billOffer ? s.billOffer->id.value_or(QString()) : QStringLiteral("-"), offerIds.join(u','),
        QString::number(s.showDiscount), QString::number(bool(s.volmCust)), QString::number(s.editable),
        QString::number(s.serviceChargeOn), QString::number(s.volmOn)}
        .join(u'|');
}

// Runs on each changed signal and after chip taps, so it must stay cheap and harmless when
// repeated: with an unchanged key it only rewrites texts.
void ShowOrderDialog::refresh()
{
    if (!m_state.isShown())
        return;
    const QString currency = m_state.currency();
    m_title->setText(m_state.title());
    m_grandTotal->setText(tr_("txt_grand_total") + u':' + billMoneyText(currency, m_state.payable));
    m_discount->setText(tr_("txt_discount") + u':' + billMoneyText(currency, m_state.totalDiscount));
    const QString key = sectionsKey();
    // The null check forces the first build; after that the key alone decides.
    if (!m_sections || key != m_sectionsKey) {
        m_sectionsKey = key;
        buildSections();
    }
    // The heading exists only while the service-charge section does. scUI() creates it blank, so
    // its text is set after the build, and again on each refresh because the charge changes
    // without a rebuild.
    if (m_scHeading)
        m_scHeading->setText(m_state.serviceChargeLabel + u':' + billMoneyText(currency, m_state.serviceCharge));
    syncFields();
}

// Moving a field back under the page takes it out of its section's layout and ownership. Left
// inside, it would be deleted with the section and its member pointer would dangle. It is hidden
// first, so it stays hidden under its new parent.
void ShowOrderDialog::keepFields()
{
    for (VelkoTextField *f : {m_discountAmt, m_discountPer, m_scAmt, m_scPer}) {
        f->hide();
        f->setParent(this);
    }
}

// Equal texts are skipped, so a field that is being typed in isn't written to by the refresh its
// own typing sets off.
void ShowOrderDialog::syncFields()
{
    // A refused entry stays shown until the state's text moves away from the one the field stands for.
    const auto sync = [](VelkoTextField *f, const SettlementText &t) {
        if (f->acceptedText() != t.text())
            f->setText(t.text());
    };
    sync(m_discountAmt, m_state.discountAmtField);
    sync(m_discountPer, m_state.discountPerField);
    sync(m_scAmt, m_state.serviceChargeAmtField);
    sync(m_scPer, m_state.serviceChargePerField);
}

void ShowOrderDialog::buildSections()
{
    // Must come first: the old sections are about to be scheduled for deletion together with
    // everything still inside them.
    keepFields();
    // The label dies with its section. Cleared here and set again only by scUI(), so refresh()
    // never writes to a deleted heading when the new sections have none.
    m_scHeading = nullptr;
    // They may hold the control being tapped: gone once that tap is over. The scroll area is
    // given the new sections anew, as it keeps the size its first ones asked for.
    m_sectionScroll->takeWidget();
    for (QWidget *old : {m_sections, m_buttons}) {
        if (old) {
            old->hide();
            old->deleteLater();
        }
    }
    m_sections = new QWidget;
    m_sections->setObjectName(QStringLiteral("billSections"));
    auto *l = new QVBoxLayout(m_sections);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    const ShowOrderDialogState &s = m_state;
    // A VOLM customer hides the discount and offer sections but not the service charge. For
    // example, an editable bill with a VOLM customer and serviceChargeOn shows scUI() alone.
    if (s.showDiscount && !s.volmCust && s.editable)
        l->addWidget(discountUI());
    if (!s.offers.isEmpty() && !s.volmCust && s.editable)
        l->addWidget(offerUI());
    if (s.serviceChargeOn && s.editable)
        l->addWidget(scUI());
    l->addStretch(1);
    // Handed over only once its layout is in place, as QScrollArea requires. The scroll area then
    // owns the widget, which is why it was made without a parent.
    m_sectionScroll->setWidget(m_sections);
    m_sectionScroll->updateGeometry();

    m_buttons = new QWidget(this);
    auto *b = new QVBoxLayout(m_buttons);
    b->setContentsMargins(0, 0, 0, 0);
    b->setSpacing(8);
    if (s.volmOn)
        b->addWidget(volmButton());
    b->addWidget(buttonUI());
    m_buttonSlot->addWidget(m_buttons);
}

// The radios show the state's kind and don't keep a choice of their own: "per" marks the first,
// "amount" the second, and any other value, such as an empty one, marks neither.
QWidget *ShowOrderDialog::radioRow(
    const QString &heading, const QString &kind, std::function<void()> perTap, std::function<void()> amountTap)
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    if (!heading.isEmpty()) {
        QLabel *title = billLabel(heading, 16, true, row);
        title->setWordWrap(false);
        l->addWidget(title);
    }
    auto *per = new VelkoRadio(kind == u"per", tr_("txt_per"), 16, std::move(perTap), row);
    per->setObjectName(QStringLiteral("radioPer"));
    auto *amount = new VelkoRadio(kind == u"amount", tr_("txt_amount"), 16, std::move(amountTap), row);
    amount->setObjectName(QStringLiteral("radioAmount"));
    // A label never wraps inside its row: the sections scroll sideways instead.
    for (VelkoRadio *r : {per, amount}) {
        // A Minimum width can't be squeezed below the size hint, which is what pushes the row into
        // sideways scrolling. A new QSizePolicy has height-for-width off, so it is switched on
        // here.
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        r->setSizePolicy(policy);
        l->addWidget(r);
    }
    l->addStretch(1);
    return row;
}

// Each chip's callback gets its own copies of choose, clear and the chip text, since it runs long
// after this call has returned. Deselecting the chosen chip calls clear.
QWidget *ShowOrderDialog::chipRow(const QStringList &chips, const QString &chosen,
    std::function<void(const QString &)> choose, std::function<void()> clear)
{
    auto *row = new QWidget;
    auto *flow = new ChipFlowLayout(row, 8);
    for (const QString &chip : chips) {
        flow->addWidget(velkoCustom::chipUI1(chip, chip == chosen, this, [choose, clear, chip](bool selected) {
            if (selected)
                choose(chip);
            else
                clear();
        }));
    }
    return row;
}

// Shared by the discount and service-charge sections. Kind "per" adds the chips, plus perField if
// custom is set; "amount" adds amountField; any other kind leaves just the radios, so neither
// field is borrowed.
QWidget *ShowOrderDialog::kindSection(const KindSection &k)
{
    auto *box = new QWidget;
    box->setObjectName(k.name);
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    if (k.heading)
        l->addWidget(k.heading);
    l->addWidget(radioRow(k.radioHeading, k.kind, k.perTap, k.amountTap));
    if (k.kind == u"per") {
        l->addWidget(chipRow(
            k.chips, k.chip,
            [this, choose = k.choose](const QString &chip) {
                // The function was copied out of k, which is a temporary of the caller. If the
                // state has already signalled changed, the refresh that follows finds the same key
                // and doesn't build twice.
                choose(chip);
                refresh();
            },
            [this, clear = k.clear] {
                clear();
                refresh();
            }));
        if (k.custom) {
            l->addWidget(k.perField);
            // Fields are parked explicitly hidden, so being put into a visible layout isn't enough
            // to show them.
            k.perField->show();
        }
    } else if (k.kind == u"amount") {
        l->addWidget(k.amountField);
        k.amountField->show();
    }
    return box;
}

QWidget *ShowOrderDialog::discountUI()
{
    ShowOrderDialogState &s = m_state;
    // Filled by position, so the order must match KindSection's members. The heading is null here
    // because the title sits in the radio row; scUI() does the reverse.
    return kindSection({QStringLiteral("billDiscountSection"), nullptr, tr_("txt_discount").toUpper(), s.discountKind,
        [this] { m_state.discountAsPercent(); }, [this] { m_state.discountAsAmount(); }, s.discountChips,
        s.discountChip, [this](const QString &chip) { m_state.chooseDiscountChip(chip); },
        [this] { m_state.clearDiscountChip(); }, s.customDiscount, m_discountPer, m_discountAmt});
}

QWidget *ShowOrderDialog::offerUI()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("billOfferSection"));
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    l->addWidget(billLabel(tr_("txt_offer").toUpper(), 16, true, box));
    auto *row = new QWidget(box);
    auto *flow = new ChipFlowLayout(row, 8);
    const QString chosen = m_state.billOffer ? m_state.billOffer->id.value_or(QString()) : QString();
    for (const DiscountPojo &offer : std::as_const(m_state.offers)) {
        // Comparing ids alone isn't enough: without a bill offer, chosen is empty and would match
        // an offer that has no id. The offer itself is copied into the callback, so a later change
        // of the list can't affect it.
        const bool selected = m_state.billOffer && offer.id.value_or(QString()) == chosen;
        flow->addWidget(velkoCustom::chipUI1(offer.name.value_or(QString()), selected, this, [this, offer](bool on) {
            if (on)
                m_state.chooseBillOffer(offer);
            else
                m_state.clearBillOffer();
            refresh();
        }));
    }
    l->addWidget(row);
    return box;
}

QWidget *ShowOrderDialog::scUI()
{
    ShowOrderDialogState &s = m_state;
    // Left blank for refresh() to fill with caption and amount right after the build. The
    // section's layout takes ownership of the label.
    m_scHeading = billLabel(QString(), 16, true);
    m_scHeading->setTextFormat(Qt::PlainText); // the outlet's own caption
    return kindSection({QStringLiteral("billServiceChargeSection"), m_scHeading, QString(), s.serviceChargeKind,
        [this] { m_state.serviceChargeAsPercent(); }, [this] { m_state.serviceChargeAsAmount(); }, s.serviceChargeChips,
        s.serviceChargeChip, [this](const QString &chip) { m_state.chooseServiceChargeChip(chip); },
        [this] { m_state.clearServiceChargeChip(); }, s.customServiceCharge, m_scPer, m_scAmt});
}

// Which button appears follows volmCust, which is part of sectionsKey(), so applying or removing
// the customer swaps it on the next refresh.
QWidget *ShowOrderDialog::volmButton()
{
    if (m_state.volmCust) {
        auto *b = new VelkoGRAYButton(tr_("remove_discount"), [this] { m_state.removeVolm(); });
        b->setObjectName(QStringLiteral("billRemoveVolm"));
        return b;
    }
    // The returned task isn't awaited: a QCoro task starts at once and runs on after its handle is
    // dropped. Print and Pay below rely on this too.
    auto *b = new VelkoButton(tr_("apply_volm_discount"), [this] { m_state.applyVolm(); });
    b->setObjectName(QStringLiteral("billApplyVolm"));
    return b;
}

QWidget *ShowOrderDialog::buttonUI()
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    auto *cancel = new VelkoGRAYButton(tr_("cancel"), [this] { VelkoDialog::pop(this); });
    cancel->setObjectName(QStringLiteral("billCancel"));
    auto *print = new VelkoButton(tr_("btn_print_bill"), [this] {
        // A refused entry is still on screen while the state holds another text, so going on would
        // print a bill that differs from what the cashier sees. Pay checks the same; Cancel
        // needn't, as it hands back no figures.
        if (!VelkoTextField::refusedIn(this))
            m_state.printBtnClick();
    });
    print->setObjectName(QStringLiteral("billPrint"));
    auto *pay = new VelkoButton(tr_("btn_pay"), [this] {
        if (!VelkoTextField::refusedIn(this))
            m_state.payBtnClick();
    });
    pay->setObjectName(QStringLiteral("billPay"));
    // The casts give the list one element type, since the buttons are of two classes. Equal
    // stretches make them equally wide.
    for (QWidget *b : {static_cast<QWidget *>(cancel), static_cast<QWidget *>(print), static_cast<QWidget *>(pay)})
        l->addWidget(b, 1);
    return row;
}
