/*
 * Builds two tabs of online prices, items and variations, over one state object. A tap on a row's
 * trailing edit goes to the state, which asks for the price through the function set here and
 * emits `changed` when there is something new; rebuild() then brings chips, page and both panels
 * in line with it. Nothing is written back into the panels directly, so rebuild() can run at any
 * time after the constructor has made them.
 */
#include "online/OnlineMenuScreen.h"

#include "core/AppLocalizations.h"
#include "online/OnlineListPanel.h"
#include "online/OnlineRowDelegate.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/dialogs/PriceDialog.h"
#include "ui/host/AppScope.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

using MenuTab = OnlineMenuScreenState::Tab;

OnlineMenuScreen::OnlineMenuScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_bar = velkoAppBar::routeBackBar(tr_("online_menu"), this, m_scope);
    l->addWidget(m_bar);
    m_chipRow = new QWidget;
    auto *chips = new QHBoxLayout(m_chipRow);
    chips->setContentsMargins(12, 12, 12, 0);
    chips->setSpacing(8);
    l->addWidget(m_chipRow);

    const auto price = [this](const QVariant &value) { return m_state.priceLabel(value); };
    m_tabs = new QStackedWidget;
    auto *itemRows = new OnlineRowDelegate(OnlineRowDelegate::Trailing::Edit, price);
    m_items = new OnlineListPanel(
        OnlineListPanel::Rows::Categories, m_state.itemFilter(), itemRows, [this] { m_state.retry(MenuTab::Item); });
    connect(itemRows, &OnlineRowDelegate::trailingTapped, this, [this](const QModelIndex &at) {
        // The view counts filtered rows, the state counts the model's own. With a search on, the
        // first row shown may be row 7 of its category, so the index is mapped back before its
        // rows are read.
        const QModelIndex source = m_state.itemFilter().mapToSource(at);
        m_state.editItem(source.parent().row(), source.row());
    });
    m_tabs->addWidget(m_items);
    auto *varRows = new OnlineRowDelegate(OnlineRowDelegate::Trailing::Edit, price);
    m_vars = new OnlineListPanel(OnlineListPanel::Rows::Variations, m_state.variationFilter(), varRows,
        [this] { m_state.retry(MenuTab::Variation); });
    connect(varRows, &OnlineRowDelegate::trailingTapped, this,
        [this](const QModelIndex &at) { m_state.editVariation(m_state.variationFilter().mapToSource(at).row()); });
    m_tabs->addWidget(m_vars);
    l->addWidget(m_tabs, 1);

    QPointer<OnlineMenuScreen> self(this);
    m_state.setAskPrice([self](QString title, QString current) -> QCoro::Task<std::optional<QString>> {
        // With the screen gone there is no parent for the dialog. The empty answer is the same as
        // a closed dialog, and the state then changes nothing.
        if (!self)
            co_return std::nullopt;
        co_return co_await PriceDialog::open(self, title, current);
    });
    connect(&m_state, &OnlineMenuScreenState::changed, this, &OnlineMenuScreen::rebuild);
    rebuildChips();
    rebuild();
    // Last, so the signal is connected and the panels exist. Until a reply is in, the empty
    // holders show as busy.
    m_state.open();
}

void OnlineMenuScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The title bar only in portrait: in landscape the item master's menu stands beside.
    m_bar->setVisible(width() <= height());
}

void OnlineMenuScreen::rebuildChips()
{
    auto *row = static_cast<QHBoxLayout *>(m_chipRow->layout());
    // Deleted later, not now: a tap on a chip runs setTab(), `changed` and this method in one
    // call, so the chip being replaced may still be handling its click.
    for (QWidget *chip : std::as_const(m_chips))
        chip->deleteLater();
    m_chips.clear();
    const std::pair<MenuTab, const char *> tabs[] = {{MenuTab::Item, "item"}, {MenuTab::Variation, "txt_variations"}};
    for (const auto &[tab, key] : tabs) {
        // A plain copy, because older C++ standards do not let a lambda capture a structured
        // binding.
        const MenuTab chosen = tab;
        QWidget *chip = velkoCustom::velkoChip1(
            this, tab == m_state.tab(), tr_(key).toUpper(), [this, chosen] { m_state.setTab(chosen); });
        chip->setObjectName(QString::fromLatin1(key));
        row->addWidget(chip, 1);
        m_chips.append(chip);
    }
    m_chipsFor = m_state.tab();
}

void OnlineMenuScreen::rebuild()
{
    if (m_chipsFor != m_state.tab())
        rebuildChips();
    // The enum value is the page number: Item is 0 and Variation 1, the order in which the panels
    // were added.
    m_tabs->setCurrentIndex(int(m_state.tab()));
    m_items->showBody(m_state.reply(MenuTab::Item).body());
    m_vars->showBody(m_state.reply(MenuTab::Variation).body());
    // A price shown with the currency read at this fetch.
    m_items->view()->viewport()->update();
    m_vars->view()->viewport()->update();
}
