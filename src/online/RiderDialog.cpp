/*
 * Collects the mask switch and the temperature, posts both through RiderDialogState and closes
 * once the temperature was taken. The switch writes to the state at each change, while the
 * temperature stays in its field until updateData reads it. Since updateData waits for replies,
 * the dialog may be gone when it resumes, and it checks for that before closing.
 */
#include "online/RiderDialog.h"

#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "online/OnlineDialogParts.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

RiderDialog::RiderDialog(QString orderNo, QString phone, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(orderNo), std::move(phone))
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("riderDialog"));
    QVBoxLayout *l = OnlineDialogParts::column(this, tr_("update_rider_info").toUpper());
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 12, 20, 8);
    body->setSpacing(8);
    auto *maskRow = new QHBoxLayout;
    auto *mask = new QLabel(tr_("wear_mask"));
    mask->setFont(ColorHelper::font(18));
    mask->setWordWrap(true);
    maskRow->addWidget(mask, 1);
    // The switch starts off, as does the state's mask flag. The two must start alike, because the
    // state hears of changes only.
    QWidget *toggle = velkoCustom::velkoSwitch(false, [this](bool on) { m_state.setMask(on); });
    // The cast leaves m_switch null if the widget is no button, so the set-up below goes on
    // through toggle.
    m_switch = qobject_cast<QAbstractButton *>(toggle);
    toggle->setObjectName(QStringLiteral("riderMask"));
    toggle->setAccessibleName(tr_("wear_mask"));
    maskRow->addWidget(toggle);
    body->addLayout(maskRow);
    VelkoTextField::Options temp;
    temp.textInputType = Qt::ImhFormattedNumbersOnly;
    // Digits with one point at most, as a temperature is typed.
    temp.amount = AmountInput(AmountInput::Kind::Quantity, 0, AmountInput::COUNT_MAX, 2);
    m_temp = new VelkoTextField(tr_("rider_body_temperature"), temp);
    m_temp->setObjectName(QStringLiteral("riderTemperature"));
    body->addWidget(m_temp);
    l->addLayout(body);
    const int bottomMargin = 0;
    const bool rounded = true;
    m_close = new VelkoGRAYButton(tr_("txt_close").toUpper(), [this] { VelkoDialog::pop(this); }, bottomMargin, rounded);
    m_close->setObjectName(QStringLiteral("riderClose"));
    // Nobody awaits the task here; it runs on by itself after the tap has returned.
    m_submit = OnlineDialogParts::submitButton(QStringLiteral("riderSubmit"), [this] { updateData(); });
    OnlineDialogParts::addActions(l, m_close, m_submit);
    fitScreen(m_watch->screen());
}

QCoro::Task<void> RiderDialog::open(QWidget *context, QString orderNo, QString phone)
{
    co_await velkoAlert::openAlertDialog(context, new RiderDialog(std::move(orderNo), std::move(phone), context));
}

QCoro::Task<void> RiderDialog::updateData()
{
    // A refused text stays shown with its message; nothing is sent while it stands.
    if (VelkoTextField::refusedIn(this))
        co_return;
    // The dialog can be closed while the posts are under way, so the guard is taken before the
    // wait and tested after it.
    QPointer<RiderDialog> self(this);
    const QString temperature = m_temp->text();
    const bool taken = co_await m_state.updateData(temperature, this);
    // When the temperature was not taken the dialog stays open for another try, and a new submit
    // posts the mask again too.
    if (self && taken)
        VelkoDialog::pop(self);
}

void RiderDialog::fitScreen(QSize screen)
{
    OnlineDialogParts::fitContextBox(this, screen);
}
