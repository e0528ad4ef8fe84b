/*
 * Builds the form for cancelling or updating an order and guides its submit. cancel() and update()
 * each make a state for their mode, open the dialog and convert its result for the caller.
 * submit() checks the entries, asks for the passcode where the state wants it, and lets the state
 * send the request. The dialog finishes only with a value from send(), so a refused request can be
 * corrected and sent again.
 */
#include "history/CancelOrderDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "history/OrderChangeParts.h"
#include "online/CancelFormParts.h"
#include "ui/controls/ChipFlowLayout.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoRadio.h"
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

CancelOrderDialog::CancelOrderDialog(CancelOrderDialogState state, QWidget *context, QWidget *parent)
    : CancelFormDialog(std::move(state), QStringLiteral("cancelOrderDialog"), context, parent)
{
    const CancelFormParts::Frame frame = CancelFormParts::frame(
        this, tr_(m_state.isUpdate() ? "update_order" : "cancel_order"));
    m_scroll = frame.scroll;
    QVBoxLayout *form = frame.form;
    // The radios are created only when the question applies; otherwise m_yes and m_no stay null,
    // so callers of their getters must check.
    if (m_state.asksInventory()) {
        form->addWidget(CancelFormParts::text(tr_("alert_inventory_consume")));
        auto *answers = new QHBoxLayout;
        // The radios hold no answer of their own: both callbacks go through answerInventory(),
        // which sets the state first and then marks exactly one of the two.
        m_yes = new VelkoRadio(true, tr_("txt_yes"), 18, [this] { answerInventory(true); });
        m_no = new VelkoRadio(false, tr_("txt_no"), 18, [this] { answerInventory(false); });
        answers->addWidget(m_yes, 1);
        answers->addWidget(m_no, 1);
        form->addLayout(answers);
    }
    m_refund = CancelFormParts::refundRow(form, m_state.refundText());
    m_refund->setObjectName(QStringLiteral("cancelRefund"));
    if (!m_state.payModes().isEmpty())
        addPayModeChips(form);
    finishForm(frame, [this] { submit(); });
}

QCoro::Task<std::optional<QVariantMap>> CancelOrderDialog::cancel(
    QWidget *context, Order_DetailPojo order, QString orderId)
{
    CancelOrderDialogState state(std::move(order), std::move(orderId), false);
    const std::optional<QVariant> result
        = co_await velkoAlert::openAlertDialog(context, new CancelOrderDialog(std::move(state), context));
    // Closing without a sent cancellation gives no map, and the caller gets none.
    if (!result || result->typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return result->toMap();
}

QCoro::Task<std::optional<QString>> CancelOrderDialog::update(
    QWidget *context, Order_DetailPojo order, QString orderId, double refund, Json body)
{
    CancelOrderDialogState state(std::move(order), std::move(orderId), true, refund, std::move(body));
    co_return velkoAlert::asText(
        co_await velkoAlert::openAlertDialog(context, new CancelOrderDialog(std::move(state), context)));
}

void CancelOrderDialog::answerInventory(bool consume)
{
    m_state.setInventory(consume);
    m_yes->setSelected(consume);
    m_no->setSelected(!consume);
}

QCoro::Task<void> CancelOrderDialog::submit()
{
    if (!maySubmit())
        co_return;
    // The dialog can be destroyed during either wait below, so it is reached through this pointer
    // and checked after each one.
    QPointer<CancelOrderDialog> self(this);
    // Set before the passcode prompt rather than just before the post, so the flag also covers the
    // time the prompt is open. Each way out with the dialog still alive has to clear it again.
    m_posting = true;
    if (m_state.asksPasscode()) {
        const auto &passcode = OrderChangeParts::current().passcode;
        bool passed = false;
        // Without a passcode prompt installed, passed stays false and nothing is sent: an update
        // that needs the PIN cannot go through unasked.
        if (passcode) {
            const auto check = [](const QString &code) {
                // The check runs on the typed code and shows the message itself, returning false
                // for a wrong code.
                if (CancelOrderDialogState::passcodeMatches(code))
                    return true;
                ApiResponse::showMsg(tr_("invalid_pwd"));
                return false;
            };
            passed = co_await passcode(this, tr_("type_outlet_pin"), check);
        }
        if (!self)
            co_return;
        if (!passed) {
            self->m_posting = false;
            co_return;
        }
    }
    const std::optional<QVariant> result = co_await self->m_state.send(self->m_otherReason->text(), self);
    if (!self)
        co_return;
    // Cleared whatever the outcome, so after an empty result the user can submit again with the
    // entries unchanged.
    self->m_posting = false;
    if (result)
        VelkoDialog::finish(self, *result);
}
