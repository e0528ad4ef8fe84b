/*
 * Offers one chip per payment mode, with a single selected index held by m_choice. A tap changes
 * that index and pmUI repaints the chips from it. The save button asks m_choice to store the mode,
 * and the dialog closes with the name it returns, which open() hands to its caller.
 */
#include "printsettings/ChoosePMDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "printsettings/SettingDialogParts.h"
#include "ui/controls/ChipFlowLayout.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoCustom.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace Parts = SettingDialogParts;

namespace {
constexpr int kChipBodyMargin = 20;
}

ChoosePMDialog::ChoosePMDialog(QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    QVBoxLayout *body = Parts::titled(this, tr_("select_payment_type"), context, kChipBodyMargin, 12);

    auto *chips = new QWidget;
    chips->setObjectName(QStringLiteral("upiModes"));
    auto *flow = new ChipFlowLayout(chips, 8);
    const QList<PaymentMode> &modes = m_choice.modes();
    for (int i = 0; i < modes.size(); ++i) {
        QWidget *chip = velkoCustom::chipUI1(modes.at(i).type.value_or(QString()), i == m_choice.selected(), this,
            [this, i](bool) {
                // The chip's own on/off report is ignored: m_choice gets only the index and
                // decides what is selected, and pmUI then overrides what the chip shows.
                m_choice.tap(i);
                pmUI();
            });
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    m_rows = Parts::wrappingScroller(chips);
    body->addWidget(m_rows, 1);
    m_save = new VelkoButton(tr_("btn_save"), [this] { save(); }, 0, nullptr, true, true);
    body->addWidget(m_save);
    fitScreen(m_watch->screen());
}

QCoro::Task<std::optional<QString>> ChoosePMDialog::open(QWidget *context)
{
    co_return velkoAlert::asText(co_await velkoAlert::openAlertDialog(context, new ChoosePMDialog(context)));
}

void ChoosePMDialog::pmUI()
{
    // Comparing each index with the one selected index keeps at most one chip on; chip i stands
    // for mode i because the constructor appends them in that order.
    for (int i = 0; i < m_chips.size(); ++i)
        velkoCustom::setChipUI1Selected(m_chips.at(i), i == m_choice.selected());
}

void ChoosePMDialog::save()
{
    // No name means there was nothing to store, so a message is shown and the dialog stays open
    // for another try.
    const std::optional<QString> name = m_choice.save();
    if (!name) {
        ApiResponse::showMsg(tr_("empty_payment_mode"));
        return;
    }
    VelkoDialog::finish(this, *name);
}

void ChoosePMDialog::fitScreen(QSize screen)
{
    Parts::fitDialog(this, screen);
    // Keeps 48 pixels of the height free with a floor of 200, so a height of 800 gives 752. The
    // null check below covers a call made before the constructor has set m_rows.
    setMaximumHeight(qMax(200, screen.height() - 48));
    // The chips wrap at the widest the dialog may be, inside the body's margins.
    if (m_rows)
        m_rows->setRowWidth(maximumWidth() - 2 * kChipBodyMargin);
}
