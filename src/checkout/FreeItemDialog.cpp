/*
 * Shows one tick row for each dish and hands back the single dish chosen. A tap copies the dish
 * into m_selected, and redraw() derives the ticks from that, so the rows hold no choice of their
 * own. Saving finishes the dialog with the dish in a QVariant, which open() unpacks; the bar and
 * the close button pop it without a dish.
 */
#include "checkout/FreeItemDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

FreeItemDialog::FreeItemDialog(QList<DishPojo> dishes, std::optional<DishPojo> chosen, QWidget *parent)
    : QWidget(parent)
    , m_dishes(std::move(dishes))
    , m_selected(std::move(chosen))
{
    setObjectName(QStringLiteral("freeItemDialog"));
    setMinimumWidth(360);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(tr_("choose_item"), this, nullptr, [this] { VelkoDialog::pop(this); }));

    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(16, 8, 16, 8);
    rows->setSpacing(4);
    // Row i belongs to dish i. The tap handler and redraw() both rely on this, so the two lists
    // must keep the same order and length.
    for (int i = 0; i < m_dishes.size(); ++i) {
        auto *row = new VelkoCheckBox(false, true, false, m_dishes.at(i).dishname.value_or(QString()), 18, [this, i] {
            m_selected = m_dishes.at(i);
            redraw();
        });
        row->setMinimumHeight(48);
        m_rows.append(row);
        rows->addWidget(row);
    }
    rows->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    l->addWidget(scroll, 1);

    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(16, 8, 16, 16);
    actions->setSpacing(12);
    m_close = new VelkoButtonRed(tr_("txt_close"), [this] { VelkoDialog::pop(this); });
    m_save = new VelkoButton(tr_("txt_save"), [this] { save(); });
    actions->addWidget(m_close, 1);
    actions->addWidget(m_save, 1);
    l->addLayout(actions);
    // Ticks the dish that was passed in as already chosen.
    redraw();
}

QCoro::Task<std::optional<DishPojo>> FreeItemDialog::open(
    QWidget *context, QList<DishPojo> dishes, std::optional<DishPojo> chosen)
{
    const std::optional<QVariant> v
        = co_await velkoAlert::openAlertDialog(context, new FreeItemDialog(std::move(dishes), std::move(chosen)));
    // canConvert() alone would also accept another type that converts to a dish; the type
    // comparison lets only a real DishPojo through.
    if (!v || !v->canConvert<DishPojo>() || v->metaType() != QMetaType::fromType<DishPojo>())
        co_return std::nullopt;
    co_return v->value<DishPojo>();
}

void FreeItemDialog::redraw()
{
    // Compared by dishid because the choice is a copy, not a pointer into the list. Rows that
    // share an id are ticked together.
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setTicked(m_selected && m_selected->dishid == m_dishes.at(i).dishid);
}

void FreeItemDialog::save()
{
    // Saving without a choice shows the message and keeps the dialog open.
    if (!m_selected) {
        ApiResponse::showMsg(tr_("plz_select_min_item"));
        return;
    }
    VelkoDialog::finish(this, QVariant::fromValue(*m_selected));
}
