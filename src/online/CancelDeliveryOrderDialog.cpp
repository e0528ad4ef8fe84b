#include "online/CancelDeliveryOrderDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "ui/controls/ChipFlowLayout.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/dialogs/ReasonDialog.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QLabel *cancelText(const QString &text, bool bold = false, QRgb color = 0)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setFont(ColorHelper::font(18, bold));
    label->setStyleSheet(
        QStringLiteral("color:%1;").arg((color ? ColorHelper::color(color) : ColorHelper::theme().text).name()));
    return label;
}

} // namespace

CancelDeliveryOrderDialog::CancelDeliveryOrderDialog(
    Order_DetailPojo order, QString orderId, double refundAmount, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(order), std::move(orderId), refundAmount)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
    , m_reason(new VelkoTextController(QString(), this))
    , m_otherReason(new VelkoTextController(QString(), this))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("cancelDeliveryOrderDialog"));
    m_state.getData();
    m_reason->setText(m_state.reason());

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 16);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(tr_("cancel_order"), this, nullptr, [this] { VelkoDialog::pop(this); }));
    auto *scroll = m_scroll = new FitScrollArea;
    scroll->viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    body->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *form = new QVBoxLayout(body);
    form->setContentsMargins(20, 16, 20, 8);
    form->setSpacing(12);
    if (m_state.showsRefund()) {
        auto *amount = new QHBoxLayout;
        amount->setSpacing(0);
        amount->addStretch(1);
        amount->addWidget(cancelText(tr_("refund_amt") + u": "_qs));
        m_refundAmount = cancelText(PrintFormat::money(m_state.refundAmount()), true, ColorHelper::DARKBLUECLR);
        m_refundAmount->setWordWrap(false);
        amount->addWidget(m_refundAmount);
        amount->addStretch(1);
        form->addLayout(amount);
        form->addWidget(cancelText(tr_("refund_payment_type"), true));
        auto *chips = new QWidget;
        auto *flow = new ChipFlowLayout(chips, 8);
        const QList<PaymentMode> &modes = m_state.payModes();
        for (int i = 0; i < modes.size(); ++i) {
            QWidget *chip = velkoCustom::chipUI1(modes.at(i).type.value_or(QString()), false, this,
                [this, i](bool selected) { choosePayMode(i, selected); });
            flow->addWidget(chip);
            m_chips << chip;
        }
        form->addWidget(chips);
    }
    m_reasonField = new velkoDropDown(
        tr_("reason"), m_reason, [this] { chooseReason(); }, nullptr);
    m_reasonField->setObjectName(QStringLiteral("cancelReason"));
    form->addWidget(m_reasonField);
    VelkoTextField::Options other;
    other.ctrl = m_otherReason;
    other.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return tr_("empty_reason");
        return std::nullopt;
    };
    m_other = new VelkoTextField(tr_("enter_reason"), other);
    m_other->setObjectName(QStringLiteral("cancelOtherReason"));
    form->addWidget(m_other);
    form->addStretch(1);
    scroll->setWidget(body);
    l->addWidget(scroll, 1);
    m_submit = new VelkoButton(
        tr_("btn_submit"), [this] { submit(); }, 0, nullptr, true, true);
    m_submit->setObjectName(QStringLiteral("cancelSubmit"));
    auto *actions = new QVBoxLayout;
    actions->setContentsMargins(20, 8, 20, 0);
    actions->addWidget(m_submit);
    l->addLayout(actions);
    showReason();
    fitScreen(m_watch->screen());
}

QCoro::Task<bool> CancelDeliveryOrderDialog::open(
    QWidget *context, Order_DetailPojo order, QString orderId, double refundAmount)
{
    const std::optional<QString> result = velkoAlert::asText(co_await velkoAlert::openAlertDialog(
        context, new CancelDeliveryOrderDialog(std::move(order), std::move(orderId), refundAmount, context)));
    co_return result == CANCELLED;
}

QCoro::Task<void> CancelDeliveryOrderDialog::chooseReason()
{
    QPointer<CancelDeliveryOrderDialog> self(this);
    const std::optional<QString> picked = co_await ReasonDialog::open(this, m_state.reasons());
    if (!self || !picked)
        co_return;
    self->m_state.setReason(*picked);
    self->m_reason->setText(*picked);
    self->showReason();
}

void CancelDeliveryOrderDialog::choosePayMode(int index, bool selected)
{
    m_state.selectPayMode(index, selected);
    const std::optional<PaymentMode> &chosen = m_state.payMode();
    for (int i = 0; i < m_chips.size(); ++i)
        velkoCustom::setChipUI1Selected(m_chips.at(i), chosen && m_state.payModes().at(i).id == chosen->id);
}

void CancelDeliveryOrderDialog::showReason()
{
    m_other->setVisible(m_state.asksOtherReason());
    // The dialog grows with the field rather than scrolling it out of sight.
    m_scroll->updateGeometry();
}

QCoro::Task<void> CancelDeliveryOrderDialog::submit()
{
    if (m_posting)
        co_return;
    if (m_state.asksOtherReason() && !m_other->validate())
        co_return;
    if (const std::optional<QString> refused = m_state.refusal(m_otherReason->text())) {
        ApiResponse::showMsg(AppLocalizations::of().translate(*refused));
        co_return;
    }
    QPointer<CancelDeliveryOrderDialog> self(this);
    m_posting = true;
    const bool taken = co_await m_state.refundOrder(m_otherReason->text(), this);
    if (!self)
        co_return;
    self->m_posting = false;
    if (taken)
        VelkoDialog::finish(self, CANCELLED);
}

void CancelDeliveryOrderDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    const int most = int(s.width() - 32);
    const int least = int(qMin<double>(DimenHelper::contextBoxWidth(s, QStringLiteral("min")), most));
    setMinimumWidth(least);
    setMaximumWidth(qMax(least, int(qMin<double>(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), most))));
}
