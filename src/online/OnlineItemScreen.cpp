/*
 * Builds a screen of three tabs and keeps it in step with its state object. Taps on chips and row
 * switches go to the state; it answers with changed(), and rebuild() then brings the chips, the
 * shown tab and the body of each tab up to date. The platform rows are plain widgets, remade when
 * their list differs, while the item and variation tabs are views over the state's filters.
 */
#include "online/OnlineItemScreen.h"

#include "core/AppLocalizations.h"
#include "online/OnlineListPanel.h"
#include "online/OnlineRowDelegate.h"
#include "ui/controls/VelkoSwitch.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/host/AppScope.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

using ItemTab = OnlineItemScreenState::Tab;

OnlineItemScreen::OnlineItemScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // The product's name, not a translation.
    l->addWidget(velkoAppBar::routeBackBar(QStringLiteral("Tavikorn"), this, m_scope));
    m_chipRow = new QWidget;
    auto *chips = new QHBoxLayout(m_chipRow);
    chips->setContentsMargins(12, 12, 12, 0);
    chips->setSpacing(8);
    l->addWidget(m_chipRow);

    // The pages go in by the order of the Tab enum, Platform, Item, Variation, because rebuild()
    // uses the enum's value as the page index.
    m_tabs = new QStackedWidget;
    m_platformPages = new ReplyPages([this] { m_state.retry(ItemTab::Platform); });
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_platformRows = new QWidget;
    m_platformLayout = new QVBoxLayout(m_platformRows);
    m_platformLayout->setContentsMargins(12, 12, 12, 12);
    m_platformLayout->setSpacing(0);
    scroll->setWidget(m_platformRows);
    m_platformPages->addWidget(scroll);
    m_tabs->addWidget(m_platformPages);

    auto *itemRows = new OnlineRowDelegate(OnlineRowDelegate::Trailing::Switch);
    m_items = new OnlineListPanel(
        OnlineListPanel::Rows::Categories, m_state.itemFilter(), itemRows, [this] { m_state.retry(ItemTab::Item); });
    connect(itemRows, &OnlineRowDelegate::trailingTapped, this, [this](const QModelIndex &at) {
        // The tapped index belongs to the filter, while the state counts rows in the unfiltered
        // model. If the search hides categories 0 and 1, the first category shown maps back to row
        // 2.
        const QModelIndex source = m_state.itemFilter().mapToSource(at);
        m_state.switchItem(source.parent().row(), source.row());
    });
    m_tabs->addWidget(m_items);

    auto *varRows = new OnlineRowDelegate(OnlineRowDelegate::Trailing::Switch);
    m_vars = new OnlineListPanel(OnlineListPanel::Rows::Variations, m_state.variationFilter(), varRows,
        [this] { m_state.retry(ItemTab::Variation); });
    // The variations are addressed by row alone, with no parent, but that row too has to be mapped
    // back through the filter.
    connect(varRows, &OnlineRowDelegate::trailingTapped, this,
        [this](const QModelIndex &at) { m_state.switchVariation(m_state.variationFilter().mapToSource(at).row()); });
    m_tabs->addWidget(m_vars);
    l->addWidget(m_tabs, 1);

    connect(&m_state, &OnlineItemScreenState::changed, this, &OnlineItemScreen::rebuild);
    // Called by hand once: m_chipsFor starts as Item, which is also the state's first tab, so
    // rebuild() would see no change and leave the chip row empty.
    rebuildChips();
    rebuild();
    // Comes last, so the changed() sent as the first fetch starts finds all widgets made and
    // connected.
    m_state.open();
}

void OnlineItemScreen::rebuildChips()
{
    auto *row = static_cast<QHBoxLayout *>(m_chipRow->layout());
    // Deleted later and not at once, because the tapped chip may still be on the call stack: its
    // tap runs setTab(), changed(), rebuild() and then this.
    for (QWidget *chip : std::as_const(m_chips))
        chip->deleteLater();
    m_chips.clear();
    const std::pair<ItemTab, const char *> tabs[]
        = {{ItemTab::Platform, "platform"}, {ItemTab::Item, "item"}, {ItemTab::Variation, "txt_variations"}};
    for (const auto &[tab, key] : tabs) {
        const ItemTab chosen = tab;
        QWidget *chip = velkoCustom::velkoChip1(
            this, tab == m_state.tab(), tr_(key).toUpper(), [this, chosen] { m_state.setTab(chosen); }, true);
        chip->setObjectName(QString::fromLatin1(key));
        row->addWidget(chip, 1);
        m_chips.append(chip);
    }
    m_chipsFor = m_state.tab();
}

void OnlineItemScreen::rebuild()
{
    if (m_chipsFor != m_state.tab())
        rebuildChips();
    m_tabs->setCurrentIndex(int(m_state.tab()));
    m_platformPages->setCurrentIndex(int(m_state.reply(ItemTab::Platform).body()));
    m_items->showBody(m_state.reply(ItemTab::Item).body());
    m_vars->showBody(m_state.reply(ItemTab::Variation).body());
    // Compared by value, so a changed() that concerns another tab leaves the platform rows alone,
    // while a single new status is enough to remake them.
    if (m_shownPlatforms != m_state.platforms())
        rebuildPlatforms();
}

void OnlineItemScreen::rebuildPlatforms()
{
    // A row may be the one whose switch is still handing on its tap.
    while (QLayoutItem *item = m_platformLayout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Hidden and detached right away, since the deletion waits for the event loop; until
            // then platformSwitches() would still find the old switches.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt() hands over the layout item, so it is freed here, apart from its widget. The
        // closing stretch is an item with no widget.
        delete item;
    }
    // The rows are built from this copy, and the next rebuild() compares against it to see if they
    // are out of date.
    m_shownPlatforms = m_state.platforms();
    const VelkoTheme &theme = ColorHelper::theme();
    for (size_t i = 0; i < m_shownPlatforms.size(); ++i) {
        const Json &p = m_shownPlatforms[i];
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("platformRow"));
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(QStringLiteral("#platformRow{border-bottom:1px solid %1;}").arg(theme.divider.name()));
        row->setMinimumHeight(56);
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(12, 4, 12, 4);
        auto *name = new QLabel(JsonText::get(p, "kitchen", QString()));
        // A name that comes from the service is shown letter for letter, even if it looks like
        // markup.
        name->setTextFormat(Qt::PlainText);
        name->setFont(ColorHelper::font(16));
        name->setWordWrap(true);
        rl->addWidget(name, 1);
        const bool on = JsonText::get(p, "status", QString()) == u"enable";
        auto *sw = new VelkoSwitch(on);
        sw->setObjectName(QStringLiteral("platformSwitch"));
        const int at = int(i);
        // The switch shows the stored status until the service takes the change.
        connect(sw, &QAbstractButton::clicked, this, [this, sw, on, at] {
            // A click toggles the button before clicked() is sent, so the mark is put back first.
            // An accepted change comes round through changed(), which remakes the row with its new
            // status; a refused one leaves the row as it was.
            sw->setChecked(on);
            m_state.switchPlatform(at);
        });
        rl->addWidget(sw);
        m_platformLayout->addWidget(row);
    }
    m_platformLayout->addStretch();
}

QList<VelkoSwitch *> OnlineItemScreen::platformSwitches() const
{
    return m_platformRows->findChildren<VelkoSwitch *>(QStringLiteral("platformSwitch"));
}
