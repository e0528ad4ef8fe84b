/*
 * Draws the modifier groups as headings over wrapped chips and passes each accepted tap to the
 * host through m_onSelect. The chips hold no state: refresh() discards the whole body and builds
 * it anew from DishOptions, first in the constructor and later when the host asks. A group laid
 * out with nothing picked may start a short timer, whose choice reaches the host by the same
 * callback as a tap.
 */
#include "lineedit/PreUI.h"

#include "lineedit/DishOptions.h"
#include "lineedit/LineEditParts.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/controls/ChipFlowLayout.h"
#include "ui/controls/velkoCustom.h"

#include <QLabel>
#include <QVBoxLayout>

PreUI::PreUI(const DishOptions &options, const QString &currency, OnSelect onSelect, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_currency(currency)
    , m_onSelect(std::move(onSelect))
    , m_root(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("preUI"));
    m_root->setContentsMargins(0, 0, 0, 0);
    // One timer slot per group, found by the group's position. The size is set only here, so the
    // number of groups must not grow while the panel lives.
    m_pending.resize(size_t(m_options.groups().size()));
    refresh();
}

// Defined here because destroying the timers needs the complete ClockTimer type, which the header
// only declares.
PreUI::~PreUI() = default;

void PreUI::refresh()
{
    // The tapped chip is still handling its click: it goes once that is over.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_chips.clear();
    m_body = new QWidget;
    auto *l = new QVBoxLayout(m_body);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    const QList<ModifierCat> &groups = m_options.groups();
    for (int g = 0; g < groups.size(); ++g) {
        const ModifierCat &group = groups.at(g);
        const QList<int> own = m_options.optionsOf(group);
        // A group without options is passed over entirely: no heading, no gap and no automatic
        // choice.
        if (own.isEmpty())
            continue;
        // Extra room goes between groups only. Asking the layout, not the index, keeps it away
        // from the first visible group even when earlier ones were skipped.
        if (l->count() > 0)
            l->addSpacing(10);
        QLabel *heading = LineEditParts::label(group.catName.value_or(QString()), 14, true);
        heading->setObjectName(QStringLiteral("preGroupHeading"));
        l->addWidget(heading);
        auto *chips = new QWidget;
        auto *flow = new ChipFlowLayout(chips, 3);
        for (int i : own) {
            const Pre &o = m_options.options().at(i);
            // These values are copied into the tap handler, so it does not depend on the option or
            // the group staying where it is.
            const QString preid = o.preid.value_or(QString());
            const bool single = DishOptions::isSingle(o);
            const int maximum = DishOptions::maximumOf(group);
            QWidget *chip = velkoCustom::chipNewUI(
                m_options.chipLabel(o, m_currency), o.selected, this, [this, preid, single, maximum](bool wanted) {
                    if (!wanted && single)
                        return;
                    m_onSelect(preid, maximum);
                });
            flow->addWidget(chip);
            m_chips.insert(preid, chip);
        }
        l->addWidget(chips);
        if (group.picked == 0)
            scheduleAutomaticChoice(g);
    }
    m_root->addWidget(m_body);
    m_body->show();
}

void PreUI::scheduleAutomaticChoice(int group)
{
    if (!m_options.automaticChoice(m_options.groups().at(group)))
        return;
    std::unique_ptr<ClockTimer> &timer = m_pending[size_t(group)];
    // A second refresh within the 5 ms leaves the running timer alone, so the wait is not started
    // over.
    if (timer && timer->isActive())
        return;
    // Timer and connection are made once per group and then reused; connecting at each start would
    // make one timeout choose several times.
    if (!timer) {
        timer = Platform::clock().createTimer();
        connect(timer.get(), &ClockTimer::timeout, this, [this, group] { chooseAutomatically(group); });
    }
    timer->start(AUTOMATIC_CHOICE_MS, false);
}

void PreUI::chooseAutomatically(int group)
{
    // It only ever adds a choice: one made meanwhile, by a tap or an earlier layout, stands.
    const ModifierCat &g = m_options.groups().at(group);
    if (g.picked != 0)
        return;
    // Asked again now and not carried over from the scheduling, since the options may have changed
    // during the wait.
    const std::optional<QString> preid = m_options.automaticChoice(g);
    if (preid)
        m_onSelect(*preid, DishOptions::maximumOf(g));
}
