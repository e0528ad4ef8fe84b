/*
 * Shows the item's variation groups as tick rows under two kind chips and hands the ticked ids
 * back to the caller. Taps on chips and rows go to the state object, whose changed() signal makes
 * redraw() rebuild both from scratch; the widgets keep no selection of their own. pick() wraps the
 * whole exchange: it opens the dialog, waits, and turns the outcome into a list of ids or nothing.
 */
#include "itemmaster/VariationDialog.h"

#include "core/AppLocalizations.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

VariationDialog::VariationDialog(QStringList assigned, Json groups, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_state(new VariationDialogState(std::move(assigned), std::move(groups), this))
{
    setObjectName(QStringLiteral("variationDialog"));
    const QWidget *window = context ? context->window() : nullptr;
    // Without a context the window counts as 1280 x 800, so the minimum width is at most 1280 - 32
    // = 1248.
    const QSizeF screen = window ? QSizeF(window->size()) : QSizeF(1280, 800);
    setMinimumWidth(int(qMin(DimenHelper::contextBoxWidth(screen, QStringLiteral("min")), screen.width() - 32)));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 12);
    l->setSpacing(8);
    l->addWidget(velkoAppBar::velkoAP1(tr_("assign_variation_to_item"), context));
    m_chipRow = new QHBoxLayout;
    m_chipRow->setContentsMargins(16, 4, 16, 4);
    m_chipRow->setSpacing(12);
    l->addLayout(m_chipRow);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(200);
    auto *content = new QWidget;
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(16, 0, 16, 0);
    m_list->setSpacing(0);
    scroll->setWidget(content);
    l->addWidget(scroll, 1);

    auto *foot = new QHBoxLayout;
    foot->setContentsMargins(16, 0, 16, 0);
    foot->setSpacing(12);
    m_close = new VelkoButtonRed(
        tr_("Close"), [this] { VelkoDialog::pop(this); }, 0, true);
    m_close->setObjectName(QStringLiteral("variationClose"));
    // The selection is read at the tap, not when the button is built. It covers both kinds,
    // including ticks on the kind not shown at that moment.
    m_submit = new VelkoButton(
        tr_("Submit"), [this] { VelkoDialog::finish(this, m_state->selection()); }, 0, nullptr, true, true);
    m_submit->setObjectName(QStringLiteral("variationSubmit"));
    foot->addWidget(m_close, 1);
    foot->addWidget(m_submit, 1);
    l->addLayout(foot);

    // The state emits nothing while it is constructed, so the first fill needs the direct call
    // below.
    connect(m_state, &VariationDialogState::changed, this, &VariationDialog::redraw);
    redraw();
}

void VariationDialog::redraw()
{
    // The chips and rows are built again; one of them may be the part just tapped.
    for (QLayout *box : {static_cast<QLayout *>(m_chipRow), static_cast<QLayout *>(m_list)})
        while (QLayoutItem *item = box->takeAt(0)) {
            // The rebuild can run inside the tap handler of one of these widgets, so deleting it
            // at once would destroy an object still in use. deleteLater() waits for the event
            // loop, and hide() takes the old widget off the screen until then.
            if (QWidget *w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            // takeAt() hands the layout item over, so it is freed here. The closing stretch has no
            // widget and ends with this delete alone.
            delete item;
        }
    // The old pointers are about to dangle. Lists taken from chips() or rows() before a redraw
    // must be fetched again.
    m_chips.clear();
    m_rows.clear();
    const bool single = m_state->showsSingle();
    for (const bool kind : {true, false}) {
        QWidget *chip = velkoCustom::velkoChip1(
            m_context, single == kind, tr_(kind ? "variation" : "add_ons"), [this, kind] { m_state->show(kind); },
            true);
        chip->setObjectName(kind ? QStringLiteral("variationChip") : QStringLiteral("addOnsChip"));
        chip->setMinimumHeight(48);
        m_chipRow->addWidget(chip, 1);
        m_chips.append(chip);
    }
    for (const Json &group : m_state->shownGroups()) {
        // The tap handler outlives this loop and the temporary list it walks, so it holds its own
        // copy of the group.
        const Json copy = group;
        auto *row = new VelkoCheckBox(m_state->isTicked(group), true, false,
            JsonText::get(group, "category_name", QString()), 18, [this, copy] { m_state->toggle(copy); });
        row->setMinimumHeight(48);
        m_list->addWidget(row);
        auto *line = new QWidget;
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
        m_list->addWidget(line);
        m_rows.append(row);
    }
    // Keeps a short list at the top instead of spreading its rows over the height.
    m_list->addStretch(1);
}

QCoro::Task<std::optional<QStringList>> VariationDialog::pick(QWidget *context, QStringList assigned, Json groups)
{
    auto *dialog = new VariationDialog(std::move(assigned), std::move(groups), context);
    const std::optional<QVariant> chosen = co_await velkoAlert::openAlertDialog(context, dialog);
    // An empty list is a valid answer, meaning all groups were unticked. It must stay distinct
    // from nullopt, which means no choice was made.
    if (!chosen || chosen->typeId() != QMetaType::QStringList)
        co_return std::nullopt;
    co_return chosen->toStringList();
}
