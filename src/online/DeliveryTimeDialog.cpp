#include "online/DeliveryTimeDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

DeliveryTimeDialog::DeliveryTimeDialog(QString orderId, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(orderId))
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("deliveryTimeDialog"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 16);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(tr_("delivery_time"), this, nullptr, [this] { VelkoDialog::pop(this); }));
    auto *scroll = m_scroll = new FitScrollArea;
    scroll->viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    body->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(20, 12, 20, 8);
    rows->setSpacing(4);
    m_expected = new QLabel;
    m_expected->setObjectName(QStringLiteral("expectedTime"));
    m_expected->setFont(ColorHelper::font(18, true));
    m_expected->setWordWrap(true);
    rows->addWidget(m_expected);
    auto *in = new QLabel(tr_("delivery_in"));
    in->setFont(ColorHelper::font(16));
    in->setWordWrap(true);
    rows->addWidget(in);
    for (const DeliveryTimeDialogState::Row &row : DeliveryTimeDialogState::rows()) {
        const int minutes = row.minutes;
        auto *radio = new VelkoRadio(false, row.label, 18, [this, minutes] { select(minutes); });
        radio->setMinimumHeight(48);
        rows->addWidget(radio);
        m_rows << radio;
        m_minutes << minutes;
    }
    VelkoTextField::Options custom;
    custom.isReadOnly = true;
    custom.onClick = [this] { openPicker(); };
    custom.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return tr_("empty_time");
        return std::nullopt;
    };
    m_custom = new VelkoTextField(tr_("select_time"), custom);
    m_custom->setObjectName(QStringLiteral("deliveryTimeCustom"));
    m_custom->setVisible(false);
    rows->addWidget(m_custom);
    scroll->setWidget(body);
    l->addWidget(scroll, 1);
    const int bottomMargin = 0;
    const bool rounded = true;
    m_close = new VelkoGRAYButton(tr_("txt_close").toUpper(), [this] { VelkoDialog::pop(this); }, bottomMargin, rounded);
    m_close->setObjectName(QStringLiteral("deliveryTimeClose"));
    m_submit = new VelkoButton(tr_("btn_submit").toUpper(), [this] { submit(); }, bottomMargin, nullptr, rounded);
    m_submit->setObjectName(QStringLiteral("deliveryTimeSubmit"));
    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(20, 8, 20, 0);
    actions->setSpacing(12);
    actions->addWidget(m_close, 1);
    actions->addWidget(m_submit, 1);
    l->addLayout(actions);
    showExpected();
    fitScreen(m_watch->screen());
}

QCoro::Task<std::optional<QString>> DeliveryTimeDialog::open(QWidget *context, QString orderId)
{
    auto *dialog = new DeliveryTimeDialog(std::move(orderId), context);
    const std::shared_ptr<const QString> accepted = dialog->m_accepted;
    const std::optional<QString> result = velkoAlert::asText(co_await velkoAlert::openAlertDialog(context, dialog));
    if (result != DeliveryTimeDialogState::UPDATED || accepted->isEmpty())
        co_return std::nullopt;
    co_return *accepted;
}

void DeliveryTimeDialog::showExpected()
{
    m_expected->setText(m_state.expectedLine());
}

void DeliveryTimeDialog::select(int minutes)
{
    m_state.choose(minutes);
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setSelected(m_minutes.at(i) == minutes);
    m_custom->setVisible(m_state.isCustom());
    showExpected();
    // The dialog grows with the field rather than scrolling it out of sight.
    m_scroll->updateGeometry();
}

void DeliveryTimeDialog::pickTime(QTime time)
{
    if (!m_state.pick(time))
        return;
    m_custom->setText(m_state.customText());
    showExpected();
}

QCoro::Task<void> DeliveryTimeDialog::openPicker()
{
    QPointer<DeliveryTimeDialog> self(this);
    const QDateTime at = m_state.expected();
    const std::optional<QTime> time = co_await velkoCustom::chooseTime(this, at);
    if (self && time)
        self->pickTime(*time);
}

QCoro::Task<void> DeliveryTimeDialog::submit()
{
    if (m_state.isCustom() && !m_custom->validate())
        co_return;
    QString why;
    if (!m_state.submitText(&why)) {
        ApiResponse::showMsg(why);
        co_return;
    }
    QPointer<DeliveryTimeDialog> self(this);
    const std::optional<QString> result = co_await m_state.submit(this);
    if (!self || !result)
        co_return;
    *self->m_accepted = self->m_state.accepted();
    VelkoDialog::finish(self, *result);
}

void DeliveryTimeDialog::fitScreen(QSize screen)
{
    // At least the screen's width over 2.5, never wider than the screen.
    const int most = screen.width() - 32;
    setMinimumWidth(qMin(int(screen.width() / 2.5), most));
    setMaximumWidth(qMax(minimumWidth(), most));
}
