/*
 * Builds the inventory menu page and links it to its state object, which decides the entries and
 * what a tap does. The constructor lays out two empty panels, gives the state hooks for opening
 * routes, choosing a recipient and asking for the PIN, and starts a short delay before setMenu().
 * The state's changed signal then leads to rebuild(), which makes both panels' rows anew. A row's
 * tap goes back to the state, which calls the hooks in turn. Screen size changes only rearrange
 * the panels.
 */
#include "inventory/InvMgmScreen.h"

#include "core/AppLocalizations.h"
#include "core/SettingKeys.h"
#include "inventory/ChoosePOSend.h"
#include "inventory/InventoryParts.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/controls/MenuRow.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

namespace {

// One entry: its title and a forward arrow, finger-sized.
MenuRow *invMenuRow(const QString &key, const QString &title, std::function<void()> tap)
{
    auto *r = new MenuRow(key, std::move(tap));
    auto *row = new QHBoxLayout(r);
    row->setContentsMargins(16, 12, 12, 12);
    auto *label = new QLabel(title);
    label->setFont(ColorHelper::font(16));
    label->setWordWrap(true);
    row->addWidget(label, 1);
    row->addWidget(MenuRow::forwardArrow(r));
    r->setMinimumHeight(56);
    return r;
}

QWidget *invDivider()
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
    return line;
}

// A panel: its heading, then its rows; it is as tall as they are.
QWidget *invPanel(const QString &heading, QVBoxLayout **rows)
{
    // The rows' layout goes back through `rows`, empty, for fill() to use later; the heading is
    // outside it and so survives each refill.
    auto *panel = new QWidget;
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto *title = new QLabel(heading);
    title->setFont(ColorHelper::font(18, true));
    title->setWordWrap(true);
    title->setContentsMargins(16, 16, 16, 8);
    l->addWidget(title);
    *rows = new QVBoxLayout;
    (*rows)->setContentsMargins(0, 0, 0, 0);
    (*rows)->setSpacing(0);
    l->addLayout(*rows);
    return panel;
}

} // namespace

InvMgmScreen::InvMgmScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeBackBar(tr_("inventory"), this, m_scope));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    m_panels = new QBoxLayout(QBoxLayout::TopToBottom, page);
    m_panels->setContentsMargins(0, 0, 0, 16);
    m_panels->setSpacing(0);
    m_itemPanel = invPanel(tr_("item_stock"), &m_itemList);
    m_recipePanel = invPanel(tr_("raw_material_stock"), &m_recipeList);
    // Each panel as tall as its rows; what is left of the page stays below them.
    m_panels->addWidget(m_itemPanel, 0, Qt::AlignTop);
    m_panels->addWidget(m_recipePanel, 0, Qt::AlignTop);
    m_panels->addStretch(1);
    scroll->setWidget(page);
    l->addWidget(scroll, 1);

    // The hooks hold the screen weakly and test it before use, so one called after the screen is
    // gone does nothing or reports a refusal.
    QPointer<InvMgmScreen> self(this);
    InvMgmState::Hooks hooks;
    hooks.open = [self](QString route, QVariant argument) {
        if (self && self->m_scope.navigator())
            self->m_scope.navigator()->pushNamed(route, argument);
    };
    hooks.chooseSendTo = [self]() -> QCoro::Task<std::optional<QString>> {
        if (!self)
            co_return std::nullopt;
        co_return co_await ChoosePOSend::choose(self);
    };
    hooks.outletPin = [self]() -> QCoro::Task<bool> {
        const auto &askPin = InventoryParts::current().askPin;
        if (!self || !askPin)
            co_return false;
        QString key = SettingKey::OutletPin;
        QString padTitle = tr_("type_outlet_pin");
        co_return co_await askPin(self, std::move(key), std::move(padTitle));
    };
    m_state.setHooks(std::move(hooks));
    connect(&m_state, &InvMgmState::changed, this, &InvMgmScreen::rebuild);
    // Watched once every part exists: the watch answers the events of building it.
    m_watch = new ScreenWatch(this, [this](QSize screen) { turn(!ScreenWatch::isPortrait(screen)); });
    // Sets the arrangement for the current size without waiting for the watch to call.
    turn(!ScreenWatch::isPortrait(m_watch->screen()));
    // The screen is a parameter, not a capture: the lambda object is gone at the end of this
    // statement, while parameters live in the coroutine and are still there after the delay.
    [](QPointer<InvMgmScreen> screen) -> QCoro::Task<void> {
        co_await Platform::clock().delay(10);
        if (screen)
            screen->m_state.setMenu();
    }(this);
}

InvMgmScreen::~InvMgmScreen()
{
    // Unhooked first, so that events sent while the base class takes the widget apart do not reach
    // turn().
    removeEventFilter(m_watch);
}

void InvMgmScreen::turn(bool landscape)
{
    m_landscape = landscape;
    m_panels->setDirection(landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Side by side the two share the width; one above the other the page scrolls.
    m_panels->setStretch(0, landscape ? 1 : 0);
    m_panels->setStretch(1, landscape ? 1 : 0);
    // Index 2 is the blank stretch added after the panels, so these numbers depend on the order of
    // the constructor's calls.
    m_panels->setStretch(2, landscape ? 0 : 1);
}

void InvMgmScreen::fill(QVBoxLayout *rows, QList<QWidget *> &made, const QList<InvMgmState::Model> &entries)
{
    // Rows and dividers go later: a row may be the one whose tap is still running.
    made.clear();
    while (QLayoutItem *item = rows->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Deletion waits for the event loop, so the old row is hidden now to keep it from
            // showing beside the new ones.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    bool first = true;
    for (const InvMgmState::Model &entry : entries) {
        if (!first)
            rows->addWidget(invDivider());
        first = false;
        // Copied by value, because `entry` refers into a list that the next setMenu() clears,
        // while the row's tap can come later.
        const InvMgmState::Entry which = entry.entry;
        auto *row = invMenuRow(InvMgmState::titleKey(which), entry.title, [this, which] { m_state.tap(which); });
        rows->addWidget(row);
        made.append(row);
    }
}

void InvMgmScreen::rebuild()
{
    fill(m_itemList, m_itemRows, m_state.itemEntries());
    fill(m_recipeList, m_recipeRows, m_state.recipeEntries());
}
