#include "history/CancelOrderDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "history/OrderChangeParts.h"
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
#include "ui/theme/DimenHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QLabel *orderCancelText(const QString &text, bool bold = false)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setFont(ColorHelper::font(18, bold));
    label->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().text.name()));
    return label;
}

} // namespace

CancelOrderDialog::CancelOrderDialog(CancelOrderDialogState state, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(state))
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
    , m_reason(new VelkoTextController(QString(), this))
    , m_otherReason(new VelkoTextController(QString(), this))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("cancelOrderDialog"));
    m_state.getData();
    m_reason->setText(m_state.reason());

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 16);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(
        tr_(m_state.isUpdate() ? "update_order" : "cancel_order"), this, nullptr, [this] { VelkoDialog::pop(this); }));
    auto *scroll = m_scroll = new FitScrollArea;
    scroll->viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    body->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *form = new QVBoxLayout(body);
    form->setContentsMargins(20, 16, 20, 8);
    form->setSpacing(12);
    if (m_state.asksInventory()) {
        form->addWidget(orderCancelText(tr_("alert_inventory_consume")));
        auto *answers = new QHBoxLayout;
        m_yes = new VelkoRadio(true, tr_("txt_yes"), 18, [this] { answerInventory(true); });
        m_no = new VelkoRadio(false, tr_("txt_no"), 18, [this] { answerInventory(false); });
        answers->addWidget(m_yes, 1);
        answers->addWidget(m_no, 1);
        form->addLayout(answers);
    }
    auto *amount = new QHBoxLayout;
    amount->setSpacing(0);
    amount->addStretch(1);
    amount->addWidget(orderCancelText(tr_("refund_amt") + u": "_qs));
    m_refund = orderCancelText(m_state.refundText(), true);
    m_refund->setObjectName(QStringLiteral("cancelRefund"));
    m_refund->setWordWrap(false);
    amount->addWidget(m_refund);
    amount->addStretch(1);
    form->addLayout(amount);
    const QList<PaymentMode> &modes = m_state.payModes();
    if (!modes.isEmpty()) {
        form->addWidget(orderCancelText(tr_("refund_payment_type"), true));
        auto *chips = new QWidget;
        auto *flow = new ChipFlowLayout(chips, 8);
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

QCoro::Task<std::optional<QVariantMap>> CancelOrderDialog::cancel(
    QWidget *context, Order_DetailPojo order, QString orderId)
{
    CancelOrderDialogState state(std::move(order), std::move(orderId), false);
    const std::optional<QVariant> result
        = co_await velkoAlert::openAlertDialog(context, new CancelOrderDialog(std::move(state), context));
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

QCoro::Task<void> CancelOrderDialog::chooseReason()
{
    QPointer<CancelOrderDialog> self(this);
    const std::optional<QString> picked = co_await ReasonDialog::open(this, m_state.reasons());
    if (!self || !picked)
        co_return;
    self->m_state.setReason(*picked);
    self->m_reason->setText(*picked);
    self->showReason();
}

void CancelOrderDialog::choosePayMode(int index, bool selected)
{
    m_state.selectPayMode(index, selected);
    const std::optional<PaymentMode> &chosen = m_state.payMode();
    for (int i = 0; i < m_chips.size(); ++i)
        velkoCustom::setChipUI1Selected(m_chips.at(i), chosen && m_state.payModes().at(i).id == chosen->id);
}

void CancelOrderDialog::answerInventory(bool consume)
{
    m_state.setInventory(consume);
    m_yes->setSelected(consume);
    m_no->setSelected(!consume);
}

void CancelOrderDialog::showReason()
{
    m_other->setVisible(m_state.asksOtherReason());
    // The dialog grows with the field rather than scrolling it out of sight.
    m_scroll->updateGeometry();
}

QCoro::Task<void> CancelOrderDialog::submit()
{
    if (m_posting)
        co_return;
    if (m_state.asksOtherReason() && !m_other->validate())
        co_return;
    if (const std::optional<QString> refused = m_state.refusal(m_otherReason->text())) {
        ApiResponse::showMsg(AppLocalizations::of().translate(*refused));
        co_return;
    }
    QPointer<CancelOrderDialog> self(this);
    m_posting = true;
    if (m_state.asksPasscode()) {
        const auto &passcode = OrderChangeParts::current().passcode;
        bool passed = false;
        if (passcode) {
            const auto check = [](const QString &code) {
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
    self->m_posting = false;
    if (result)
        VelkoDialog::finish(self, *result);
}

void CancelOrderDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    const int most = int(s.width() - 32);
    const int least = int(qMin<double>(DimenHelper::contextBoxWidth(s, QStringLiteral("min")), most));
    setMinimumWidth(least);
    setMaximumWidth(qMax(least, int(qMin<double>(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), most))));
}
