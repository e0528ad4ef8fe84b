#include "online/CancelDeliveryOrderDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "online/CancelFormParts.h"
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

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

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

    const CancelFormParts::Frame frame = CancelFormParts::frame(this, tr_("cancel_order"));
    m_scroll = frame.scroll;
    QVBoxLayout *form = frame.form;
    if (m_state.showsRefund()) {
        m_refundAmount
            = CancelFormParts::refundRow(form, PrintFormat::money(m_state.refundAmount()), ColorHelper::DARKBLUECLR);
        form->addWidget(CancelFormParts::text(tr_("refund_payment_type"), true));
        m_chipRows = CancelFormParts::payModeChips(
            this, m_state.payModes(), [this](int i, bool selected) { choosePayMode(i, selected); }, m_chips);
        form->addWidget(m_chipRows);
    }
    const CancelFormParts::ReasonFields reasons
        = CancelFormParts::reasonFields(form, m_reason, m_otherReason, [this] { chooseReason(); });
    m_reasonField = reasons.reason;
    m_other = reasons.other;
    form->addStretch(1);
    m_submit = CancelFormParts::submitButton(frame.column, [this] { submit(); });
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
    CancelFormParts::showOtherReason(m_scroll, m_other, m_state.asksOtherReason());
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
    CancelFormParts::fitScreen(this, screen, m_scroll, m_chipRows);
}
