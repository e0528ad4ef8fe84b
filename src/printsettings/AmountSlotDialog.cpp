/*
 * Keeps a grid of tiles in step with an in-memory list of amounts. add() and the cross on each
 * tile change the list and then call showSlots(), which rebuilds the grid from it; fitScreen()
 * does the same when the screen's orientation changes the number of columns. Closing the dialog by
 * any way but a successful submit() leaves the stored amounts as they were.
 */
#include "printsettings/AmountSlotDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "printsettings/SettingDialogParts.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

namespace Parts = SettingDialogParts;

AmountSlotDialog::AmountSlotDialog(QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    QVBoxLayout *body = Parts::titled(this, tr_("amount_slots"), context, 20, 14);
    auto *entry = new QHBoxLayout;
    entry->setSpacing(10);
    VelkoTextField::Options opt;
    opt.amount = AmountInput::money();
    opt.textInputType = Qt::ImhFormattedNumbersOnly;
    opt.maxLine = 1;
    m_field = new VelkoTextField(tr_("enter_value"), opt);
    entry->addWidget(m_field, 1);
    m_add = new VelkoButton(tr_("add").toUpper(), [this] { add(); }, 0, nullptr, true, true);
    entry->addWidget(m_add, 0, Qt::AlignTop);
    body->addLayout(entry);

    m_grid = new QWidget;
    m_grid->setObjectName(QStringLiteral("amountSlots"));
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(8);
    m_scroll = Parts::scroller(m_grid);
    body->addWidget(m_scroll, 1);

    m_submit = new VelkoButton(tr_("btn_submit").toUpper(), [this] { submit(); }, 0, nullptr, true, true);
    body->addWidget(m_submit);
    // Comes last because it fills the grid, which needs m_gridLayout and m_scroll to exist.
    fitScreen(m_watch->screen());
}

QCoro::Task<void> AmountSlotDialog::open(QWidget *context)
{
    co_await velkoAlert::openAlertDialog(context, new AmountSlotDialog(context));
}

void AmountSlotDialog::add()
{
    // A refused amount keeps its message under the field and adds nothing.
    if (VelkoTextField::refusedIn(this))
        return;
    m_field->save();
    switch (m_list.add(m_field->text())) {
    case AmountSlotList::Added::Yes:
        showSlots();
        break;
    case AmountSlotList::Added::NotANumber:
        ApiResponse::showMsg(tr_("invalid_amount"));
        break;
    // A duplicate or an empty field is passed over without a message, and the grid needs no
    // rebuild.
    case AmountSlotList::Added::AlreadyThere:
    case AmountSlotList::Added::Nothing:
        break;
    }
}

void AmountSlotDialog::submit()
{
    if (!m_list.submit()) {
        ApiResponse::showMsg(tr_("add_min_one_value"));
        return;
    }
    VelkoDialog::pop(this);
}

void AmountSlotDialog::fitScreen(QSize screen)
{
    Parts::fitDialog(this, screen);
    // A screen 768 high allows 720; one 250 high would allow 202 and gets the floor of 240.
    setMaximumHeight(qMax(240, screen.height() - 48));
    const int columns = DimenHelper::isLandscape(QSizeF(screen)) ? 4 : 3;
    // m_columns starts at 3, so on a portrait screen the first call sees no change of columns. The
    // test for missing tiles is what makes the slots appear then.
    if (columns != m_columns || m_removes.isEmpty()) {
        m_columns = columns;
        showSlots();
    }
}

void AmountSlotDialog::showSlots()
{
    Parts::clearRows(m_gridLayout);
    // These buttons belonged to the tiles just cleared, so the old pointers must not be handed out
    // by removeButtons().
    m_removes.clear();
    const QStringList &amounts = m_list.amounts();
    for (int i = 0; i < amounts.size(); ++i) {
        auto *tile = new QFrame;
        tile->setObjectName(QStringLiteral("amountSlot"));
        tile->setMinimumHeight(52);
        tile->setStyleSheet(QStringLiteral("#amountSlot{border:1px solid %1;border-radius:8px;}")
                                .arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
        auto *row = new QHBoxLayout(tile);
        row->setContentsMargins(8, 2, 2, 2);
        auto *amount = new QLabel(amounts.at(i));
        amount->setAlignment(Qt::AlignCenter);
        amount->setFont(ColorHelper::font(18, true));
        row->addWidget(amount, 1);
        // The captured index holds only for this build of the grid: once slot 1 is removed, the
        // former slot 2 is slot 1. Rebuilding all tiles after a removal gives each cross its new
        // index.
        QToolButton *remove = Parts::removeButton([this, i] {
            m_list.remove(i);
            showSlots();
        });
        row->addWidget(remove);
        m_removes.append(remove);
        m_gridLayout->addWidget(tile, i / m_columns, i % m_columns);
    }
    // Goes over all four possible columns, not just those in use: after a change from 4 to 3 the
    // last one would otherwise keep its stretch and leave an empty strip.
    for (int c = 0; c < 4; ++c)
        m_gridLayout->setColumnStretch(c, c < m_columns ? 1 : 0);
    Parts::rowsAdded(m_scroll);
}
