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
    : CancelFormDialog(CancelDeliveryOrderDialogState(std::move(order), std::move(orderId), refundAmount),
        QStringLiteral("cancelDeliveryOrderDialog"), context, parent)
{
    const CancelFormParts::Frame frame = CancelFormParts::frame(this, tr_("cancel_order"));
    m_scroll = frame.scroll;
    if (m_state.showsRefund()) {
        m_refundAmount = CancelFormParts::refundRow(
            frame.form, PrintFormat::money(m_state.refundAmount()), ColorHelper::DARKBLUECLR);
        addPayModeChips(frame.form);
    }
    finishForm(frame, [this] { submit(); });
}

QCoro::Task<bool> CancelDeliveryOrderDialog::open(
    QWidget *context, Order_DetailPojo order, QString orderId, double refundAmount)
{
    const std::optional<QString> result = velkoAlert::asText(co_await velkoAlert::openAlertDialog(
        context, new CancelDeliveryOrderDialog(std::move(order), std::move(orderId), refundAmount, context)));
    co_return result == CANCELLED;
}

QCoro::Task<void> CancelDeliveryOrderDialog::submit()
{
    if (!maySubmit())
        co_return;
    QPointer<CancelDeliveryOrderDialog> self(this);
    m_posting = true;
    const bool taken = co_await m_state.refundOrder(m_otherReason->text(), this);
    if (!self)
        co_return;
    self->m_posting = false;
    if (taken)
        VelkoDialog::finish(self, CANCELLED);
}
