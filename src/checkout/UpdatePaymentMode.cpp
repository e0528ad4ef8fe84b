/*
 * Lets the user pick an offer or a bill discount for an order with returned lines and shows the
 * resulting totals. The constructor has the state read its figures first, because the rows, chips
 * and discount section are built from them. Each control writes its choice into the state's
 * SettlementTotals and then calls refresh(), which copies the figures back into all the widgets;
 * nothing here listens to the state's changed signal, so a new control must call refresh() too.
 * Continue either shows why it is refused or opens the confirmation, whose result closes this
 * dialog.
 */
#include "checkout/UpdatePaymentMode.h"

#include "core/AmountInput.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "history/CancelOrderDialog.h"
#include "lineedit/LineEditParts.h"
#include "ui/controls/ChipFlowLayout.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *updateText(const QString &text, int size, bool bold, QWidget *parent = nullptr)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(ColorHelper::font(size, bold));
    return l;
}

} // namespace

UpdatePaymentMode::UpdatePaymentMode(UpdateHandOver handOver, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(handOver))
{
    setObjectName(QStringLiteral("updatePaymentMode"));
    // Read at once: the figures are all in the hand-over and the settings.
    m_state.getData();
    SettlementTotals &t = m_state.totals();

    auto *bar = new QWidget;
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    auto *title = updateText(tr_("txt_grand_total").toUpper(), 20, true);
    barRow->addWidget(title, 1);
    m_grand = updateText(QString(), 20, true);
    m_grand->setObjectName(QStringLiteral("updateGrandTotal"));
    m_grand->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    barRow->addWidget(m_grand, 1);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 16);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP1(QString(), this, bar));
    auto *rows = new QWidget;
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(20, 12, 20, 4);
    m_rows->setSpacing(6);
    // Appends a label and value pair to m_values, whose order refresh() relies on: 0 is the
    // subtotal, 1 the discount, 2 the change due, and the charges follow from 3. A row added or
    // moved here needs the same change there.
    const auto row = [this](const QString &label) {
        auto *line = new QHBoxLayout;
        line->addWidget(updateText(label.toUpper() + u':', 18, true), 1);
        QLabel *value = updateText(QString(), 18, true);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(value);
        m_rows->addLayout(line);
        m_values << qMakePair(label.toUpper(), value);
    };
    row(tr_("txt_subtotal"));
    row(tr_("txt_discount"));
    row(tr_("txt_change_due"));
    for (const UpdatePaymentModeState::Row &charge : m_state.chargeRows())
        row(charge.label);
    l->addWidget(rows);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().divider.name()));
    l->addWidget(divider);

    auto *scroll = m_scroll = new FitScrollArea;
    scroll->viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    body->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *form = new QVBoxLayout(body);
    form->setContentsMargins(20, 12, 20, 8);
    form->setSpacing(10);
    // The chips are made once, in the order of the offers, and refresh() matches them by index.
    // The offers must therefore be in place before this point and keep their order while the
    // dialog lives.
    if (!t.offers.isEmpty()) {
        form->addWidget(updateText(tr_("txt_offer").toUpper(), 18, true));
        auto *chips = new QWidget;
        auto *flow = new ChipFlowLayout(chips, 8);
        for (int i = 0; i < t.offers.size(); ++i) {
            QWidget *chip
                = velkoCustom::chipUI1(t.offers.at(i).name.value_or(QString()), false, this, [this, i](bool selected) {
                      // Choosing and clearing both go through the totals; the chip's final look
                      // comes from refresh(), which also unselects the chip of an offer that was
                      // replaced.
                      SettlementTotals &s = m_state.totals();
                      if (selected)
                          s.chooseBillOffer(s.offers.at(i));
                      else
                          s.clearBillOffer();
                      refresh();
                  });
            chip->setMinimumHeight(48);
            flow->addWidget(chip);
            m_offerChips << chip;
        }
        form->addWidget(chips);
    }
    // Without this section m_per, m_amount and m_chipRow stay null. refresh() tests m_per alone
    // for all three, so they must be created together.
    if (t.showDiscount) {
        form->addWidget(updateText(tr_("txt_discount").toUpper(), 18, true));
        auto *kinds = new QHBoxLayout;
        m_per = new VelkoRadio(false, tr_("txt_per"), 18, [this] {
            m_state.totals().discountAsPercent();
            refresh();
        });
        m_amount = new VelkoRadio(false, tr_("txt_amount"), 18, [this] {
            m_state.totals().discountAsAmount();
            refresh();
        });
        m_per->setMinimumHeight(48);
        m_amount->setMinimumHeight(48);
        kinds->addWidget(m_per, 1);
        kinds->addWidget(m_amount, 1);
        form->addLayout(kinds);
        m_chipRow = new QWidget;
        auto *flow = new ChipFlowLayout(m_chipRow, 8);
        for (const QString &chip : t.discountChips) {
            QWidget *c = velkoCustom::chipUI1(chip, false, this, [this, chip](bool selected) {
                SettlementTotals &s = m_state.totals();
                if (selected)
                    s.chooseDiscountChip(chip);
                else
                    s.clearDiscountChip();
                refresh();
            });
            c->setMinimumSize(72, 48);
            flow->addWidget(c);
            m_discountChips << c;
        }
        form->addWidget(m_chipRow);
    }
    // The percent is capped by the rule (writing 100 into the field), not refused as typed.
    const AmountInput percent = AmountInput::percent().between(0, AmountInput::MONEY_MAX);
    // Both fields are built even when the discount section is absent, so refresh() can use them
    // without a null test; it merely keeps them hidden then.
    m_perField = LineEditParts::amountField(
        nullptr, tr_("txt_per"), tr_("enter_per_value"), percent, [this](const QString &text) {
            // A callback that comes while refresh() is writing the fields is dropped. Otherwise
            // the written text would go back into the totals and start another refresh() inside
            // the running one.
            if (m_syncing)
                return;
            m_state.totals().discountPerField.setText(text);
            refresh();
        });
    m_perField->setObjectName(QStringLiteral("updateDiscountPer"));
    m_amountField = LineEditParts::amountField(
        nullptr, tr_("txt_amount"), tr_("enter_amount_value"), AmountInput::money(), [this](const QString &text) {
            if (m_syncing)
                return;
            m_state.totals().discountAmtField.setText(text);
            refresh();
        });
    m_amountField->setObjectName(QStringLiteral("updateDiscountAmt"));
    form->addWidget(m_perField);
    form->addWidget(m_amountField);
    form->addStretch(1);
    scroll->setWidget(body);
    l->addWidget(scroll, 1);

    m_continue = new VelkoButton(
        tr_("btn_continue"), [this] { continueClick(); }, 0, nullptr, true, true);
    m_continue->setObjectName(QStringLiteral("updateContinue"));
    auto *actions = new QVBoxLayout;
    actions->setContentsMargins(20, 8, 20, 0);
    actions->addWidget(m_continue);
    l->addLayout(actions);
    setMinimumWidth(420);
    refresh();
}

QCoro::Task<std::optional<QString>> UpdatePaymentMode::open(QWidget *context, const UpdateHandOver &handOver)
{
    co_return velkoAlert::asText(co_await velkoAlert::openAlertDialog(context, new UpdatePaymentMode(handOver)));
}

// Labels are stored in capitals, so the caller must pass capitals as well. Two extra charges may
// carry the same name; the first such row is the one returned.
QLabel *UpdatePaymentMode::rowValue(const QString &label) const
{
    for (const auto &[name, value] : m_values)
        if (name == label)
            return value;
    return nullptr;
}

// Brings every widget in line with the state and may be called at any time after construction. It
// changes no figures itself, so calling it twice in a row shows the same thing.
void UpdatePaymentMode::refresh()
{
    const SettlementTotals &t = m_state.totals();
    const QString currency = m_state.handOver().currency;
    const bool readable = m_state.readable();
    // When an amount does not read, the text is a message rather than a figure and gets no
    // currency in front.
    m_grand->setText(readable ? currency + m_state.grandTotalText() : m_state.grandTotalText());
    const auto money = [&currency](double v) { return currency + PrintFormat::money(v); };
    m_values.at(0).second->setText(money(m_state.subtotal()));
    m_values.at(1).second->setText(money(m_state.shownDiscount()));
    // Change due is a fixed 0 in this dialog.
    m_values.at(2).second->setText(money(0));
    const QList<UpdatePaymentModeState::Row> charges = m_state.chargeRows();
    // Charge values are already formatted texts, or the raw text of a charge that does not read,
    // so they skip the money formatting used above. The bound on m_values keeps the index within
    // the rows built by the constructor.
    for (int i = 0; i < charges.size() && 3 + i < m_values.size(); ++i)
        m_values.at(3 + i).second->setText(currency + charges.at(i).value);

    for (int i = 0; i < m_offerChips.size(); ++i)
        velkoCustom::setChipUI1Selected(m_offerChips.at(i), t.billOffer && t.offers.at(i).id == t.billOffer->id);
    if (m_per) {
        m_per->setSelected(t.discountKind == u"per");
        m_amount->setSelected(t.discountKind == u"amount");
        m_chipRow->setVisible(t.discountKind == u"per");
        for (int i = 0; i < m_discountChips.size(); ++i)
            velkoCustom::setChipUI1Selected(
                m_discountChips.at(i), !t.discountChip.isEmpty() && t.discountChips.at(i) == t.discountChip);
    }
    // At most one of the two fields shows, as the kind is either percent or amount. The percent
    // field also needs customDiscount, since a chip with a set percentage leaves nothing to type.
    m_perField->setVisible(m_per && t.discountKind == u"per" && t.customDiscount);
    m_amountField->setVisible(m_per && t.discountKind == u"amount");
    // The rule may have capped what was typed: the field shows what counts.
    m_syncing = true;
    // Written only when the texts differ, so ordinary typing leaves the field alone. If 150 is
    // typed as a percent and the rule turns it into 100, the texts differ and the field is set to
    // 100.
    if (m_perField->acceptedText() != t.discountPerField.text())
        m_perField->setText(t.discountPerField.text());
    if (m_amountField->acceptedText() != t.discountAmtField.text())
        m_amountField->setText(t.discountAmtField.text());
    m_syncing = false;
    // The dialog grows with the section rather than scrolling its controls out of sight.
    m_scroll->updateGeometry();
}

// The refund and the body are both worked out at the click from the same totals, so the
// confirmation gets figures that agree with each other and with the screen.
QCoro::Task<void> UpdatePaymentMode::continueClick()
{
    // A second click while the confirmation is open does nothing.
    if (m_opening)
        co_return;
    // The refusal is a translation key, not a text to show as it is.
    if (const std::optional<QString> refused = m_state.refusal()) {
        ApiResponse::showMsg(AppLocalizations::of().translate(*refused));
        co_return;
    }
    // This dialog may be destroyed while the confirmation is open, so after the wait members are
    // reached through the guarded pointer.
    QPointer<UpdatePaymentMode> self(this);
    m_opening = true;
    const UpdateHandOver &h = m_state.handOver();
    const std::optional<QString> result
        = co_await CancelOrderDialog::update(this, h.order, h.orderId, m_state.refund(), m_state.body());
    if (!self)
        co_return;
    // Cleared before the result is looked at: without a result the dialog stays open with its
    // choices and continue must work again.
    self->m_opening = false;
    if (result)
        VelkoDialog::finish(self, *result);
}
