#include "printsettings/AmountSlotDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

AmountSlotDialog::AmountSlotDialog(QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(tr_("amount_slots"), context));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 16, 20, 16);
    body->setSpacing(14);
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
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea,#qt_scrollarea_viewport,#amountSlots{background:transparent;}"));
    scroll->setWidget(m_grid);
    body->addWidget(scroll, 1);

    m_submit = new VelkoButton(tr_("btn_submit").toUpper(), [this] { submit(); }, 0, nullptr, true, true);
    body->addWidget(m_submit);
    l->addLayout(body, 1);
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
    const QSizeF s(screen);
    const int most = int(s.width() - 32);
    setMinimumWidth(qMin(most, int(DimenHelper::minDialogWidth(s))));
    setMaximumWidth(qMax(qMin(most, int(DimenHelper::contextBoxWidth(s, QStringLiteral("max")))), minimumWidth()));
    // The slots scroll once they pass what the screen leaves beside the field and the buttons.
    setMaximumHeight(qMax(240, screen.height() - 48));
    const int columns = DimenHelper::isLandscape(s) ? 4 : 3;
    if (columns != m_columns || m_removes.isEmpty()) {
        m_columns = columns;
        showSlots();
    }
}

void AmountSlotDialog::showSlots()
{
    // A row's own cross may be what asked for the redraw: its row goes once that tap is done.
    while (QLayoutItem *item = m_gridLayout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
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
        auto *remove = new QToolButton;
        remove->setIcon(VelkoIcons::icon(VelkoIcons::Close, ColorHelper::color(ColorHelper::REDCLR), 20));
        remove->setIconSize(QSize(20, 20));
        remove->setMinimumSize(44, 44);
        remove->setAutoRaise(true);
        remove->setCursor(Qt::PointingHandCursor);
        connect(remove, &QToolButton::clicked, this, [this, i] {
            m_list.remove(i);
            showSlots();
        });
        row->addWidget(remove);
        m_removes.append(remove);
        m_gridLayout->addWidget(tile, i / m_columns, i % m_columns);
    }
    for (int c = 0; c < m_columns; ++c)
        m_gridLayout->setColumnStretch(c, 1);
    for (int c = m_columns; c < 4; ++c)
        m_gridLayout->setColumnStretch(c, 0);
}
