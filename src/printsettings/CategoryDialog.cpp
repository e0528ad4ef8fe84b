/*
 * Shows one chip per category and stores either all of them or only the chosen ones. The
 * constructor lays out the chip area and the two buttons, fills the chips through getData, then
 * fits the size to the screen. The selection lives in m_choice alone: a tap is passed to it, and
 * the chips and buttons are then updated from what it reports. The two buttons call its saving
 * methods and close the dialog.
 */
#include "printsettings/CategoryDialog.h"

#include "core/AppLocalizations.h"
#include "printsettings/SettingDialogParts.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/controls/ChipFlowLayout.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoCustom.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Used for the body layout and again in fitScreen, where it is taken off twice: a maximum width of
// 600 leaves 560 for a row of chips.
constexpr int kCategoryBodyMargin = 20;
}

CategoryDialog::CategoryDialog(QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    QVBoxLayout *body = SettingDialogParts::titled(this, tr_("select_category"), context, kCategoryBodyMargin, 12);
    m_chipArea = new QWidget;
    m_chipArea->setObjectName(QStringLiteral("shownCategories"));
    m_rows = SettingDialogParts::wrappingScroller(m_chipArea);
    body->addWidget(m_rows, 1);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(10);
    m_all = new VelkoButton(tr_("btn_all_accept"), [this] {
        m_choice.saveAll();
        VelkoDialog::pop(this);
    }, 0, nullptr, true, true);
    m_submit = new VelkoButton(tr_("btn_submit"), [this] {
        m_choice.saveSelected();
        VelkoDialog::pop(this);
    }, 0, nullptr, true, true);
    actions->addWidget(m_all, 1);
    actions->addWidget(m_submit, 1);
    body->addLayout(actions);
    // Has to follow the creation of m_chipArea and both buttons, because rowsUI and showButtons
    // use them without a null check.
    getData();
    fitScreen(m_watch->screen());
}

QCoro::Task<void> CategoryDialog::open(QWidget *context)
{
    co_await velkoAlert::openAlertDialog(context, new CategoryDialog(context));
}

void CategoryDialog::getData()
{
    rowsUI();
    showButtons();
}

void CategoryDialog::rowsUI()
{
    // Meant to run once per dialog: a widget accepts only one layout, and a second run would
    // append the chips to m_chips again.
    auto *outer = new QVBoxLayout(m_chipArea);
    outer->setContentsMargins(0, 0, 0, 0);
    // The catalog is read once, synchronously: with no categories there is nothing to wait for
    // but the next sync, so the spinner says so and only the close button remains.
    if (m_choice.categories().isEmpty()) {
        outer->addWidget(new VelkoSpinner(ColorHelper::color(ColorHelper::BASECLR)), 0, Qt::AlignCenter);
        return;
    }
    auto *flowHost = new QWidget;
    auto *flow = new ChipFlowLayout(flowHost, 5);
    for (const CuisinePojo &c : m_choice.categories()) {
        const QString id = c.cuisineId.value_or(QString());
        QWidget *chip = velkoCustom::chipUI1(
            c.cuisineName.value_or(QString()), m_choice.isSelected(id), this, [this, id](bool selected) {
                m_choice.choose(id, selected);
                // All chips are updated, not just the tapped one, so the display follows m_choice
                // whatever choose() made of the tap.
                for (int i = 0; i < m_chips.size(); ++i)
                    velkoCustom::setChipUI1Selected(
                        m_chips.at(i), m_choice.isSelected(m_choice.categories().at(i).cuisineId.value_or(QString())));
                showButtons();
            });
        flow->addWidget(chip);
        // Chips are appended in the order of categories(), which the tap handler relies on to
        // match chip i with category i.
        m_chips.append(chip);
    }
    outer->addWidget(flowHost);
    outer->addStretch(1);
}

void CategoryDialog::showButtons()
{
    m_all->setVisible(m_choice.offersAll());
    m_submit->setVisible(m_choice.offersSubmit());
}

void CategoryDialog::fitScreen(QSize screen)
{
    // Comes first because it settles maximumWidth(), from which the row width below is worked out.
    SettingDialogParts::fitBox(this, screen);
    // Leaves 48 pixels of the screen height free but never goes below 200: a height of 768 gives
    // 720, a height of 220 gives 200 rather than 172.
    setMaximumHeight(qMax(200, screen.height() - 48));
    // The chips wrap at the widest the dialog may be, inside the body's margins.
    if (m_rows)
        m_rows->setRowWidth(maximumWidth() - 2 * kCategoryBodyMargin);
}
