/*
 * Keeps the widgets in step with a DeliveryTimeDialogState: a tapped row or a picked time goes
 * into the state first, and the expected line is then written again from it. open() shows the
 * dialog and waits; submit() posts through the state and finishes the dialog with "updated" only
 * once the service took the time. The time itself reaches open() through the shared string
 * m_accepted, since the dialog's own result does not carry it.
 */
#include "online/DeliveryTimeDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "online/OnlineDialogParts.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/ScreenWatch.h"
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
    QVBoxLayout *l = OnlineDialogParts::column(this, tr_("delivery_time"));
    OnlineDialogParts::MinuteRows rows = OnlineDialogParts::minuteRows();
    m_scroll = rows.scroll;
    m_expected = new QLabel;
    m_expected->setObjectName(QStringLiteral("expectedTime"));
    m_expected->setFont(ColorHelper::font(18, true));
    m_expected->setWordWrap(true);
    rows.rows->addWidget(m_expected);
    auto *in = new QLabel(tr_("delivery_in"));
    in->setFont(ColorHelper::font(16));
    in->setWordWrap(true);
    rows.rows->addWidget(in);
    OnlineDialogParts::addMinutes(rows, OnlineDialogParts::labelledMinutes(DeliveryTimeDialogState::rows()),
        [this](int minutes) { select(minutes); });
    m_rows = rows.radios;
    m_minutes = rows.minutes;
    VelkoTextField::Options custom;
    custom.isReadOnly = true;
    custom.onClick = [this] { openPicker(); };
    m_custom = OnlineDialogParts::addCustomField(
        rows, l, tr_("select_time"), custom, "empty_time", QStringLiteral("deliveryTimeCustom"));
    const int bottomMargin = 0;
    const bool rounded = true;
    m_close = new VelkoGRAYButton(tr_("txt_close").toUpper(), [this] { VelkoDialog::pop(this); }, bottomMargin, rounded);
    m_close->setObjectName(QStringLiteral("deliveryTimeClose"));
    m_submit = OnlineDialogParts::submitButton(QStringLiteral("deliveryTimeSubmit"), [this] { submit(); });
    OnlineDialogParts::addActions(l, m_close, m_submit);
    // No row is chosen yet, so this first call shows the caption without a time.
    showExpected();
    fitScreen(m_watch->screen());
}

QCoro::Task<std::optional<QString>> DeliveryTimeDialog::open(QWidget *context, QString orderId)
{
    auto *dialog = new DeliveryTimeDialog(std::move(orderId), context);
    // Taken before the wait, as `dialog` may be gone once it ends; submit() writes into this same
    // string.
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
    // The state changes first, because isCustom() and expectedLine() below read it.
    m_state.choose(minutes);
    OnlineDialogParts::selectMinutes(m_rows, m_minutes, minutes);
    m_custom->setVisible(m_state.isCustom());
    showExpected();
    // The dialog grows with the field rather than scrolling it out of sight.
    m_scroll->updateGeometry();
}

void DeliveryTimeDialog::pickTime(QTime time)
{
    // A refused time leaves the field and the expected line as they were.
    if (!m_state.pick(time))
        return;
    m_custom->setText(m_state.customText());
    showExpected();
}

QCoro::Task<void> DeliveryTimeDialog::openPicker()
{
    // The dialog can be destroyed while the picker is open; the pointer is null then and the
    // picked time is dropped.
    QPointer<DeliveryTimeDialog> self(this);
    const QDateTime at = m_state.expected();
    const std::optional<QTime> time = co_await velkoCustom::chooseTime(this, at);
    if (self && time)
        self->pickTime(*time);
}

QCoro::Task<void> DeliveryTimeDialog::submit()
{
    // With a preset chosen the field is hidden, so its text must not hold up the submit.
    if (m_state.isCustom() && !m_custom->validate())
        co_return;
    QString why;
    // Catches the case where no row is chosen at all and shows the reason; the state's own
    // submit() would return none without a word.
    if (!m_state.submitText(&why)) {
        ApiResponse::showMsg(why);
        co_return;
    }
    QPointer<DeliveryTimeDialog> self(this);
    const std::optional<QString> result = co_await m_state.submit(this);
    // With no result the dialog stays open, so the user can try again.
    if (!self || !result)
        co_return;
    *self->m_accepted = self->m_state.accepted();
    // Comes after m_accepted is filled, because open() reads that string once the result arrives.
    VelkoDialog::finish(self, *result);
}

void DeliveryTimeDialog::fitScreen(QSize screen)
{
    // At least the screen's width over 2.5, never wider than the screen.
    const int most = screen.width() - 32;
    // On a screen 1280 wide the minimum is 512 and the maximum 1248. The maximum is set second
    // because it reads the new minimum and must not fall below it.
    setMinimumWidth(qMin(int(screen.width() / 2.5), most));
    setMaximumWidth(qMax(minimumWidth(), most));
}
