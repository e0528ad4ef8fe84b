/*
 * Shows a menu of screens that open as a pushed route in portrait and in a pane beside the menu in
 * landscape. m_state supplies the entries, the selected route and whether data is present, and its
 * changed() signal leads to rebuild(), which makes all rows anew. The screen watch calls turn(),
 * which switches the pane and rebuilds the menu when the orientation flips.
 */
#include "itemmaster/ItemMaster.h"

#include "core/AppLocalizations.h"
#include "itemmaster/CategoryList.h"
#include "itemmaster/IECategoryList.h"
#include "itemmaster/ItemList.h"
#include "itemmaster/MemberList.h"
#include "itemmaster/PaymentTypeList.h"
#include "itemmaster/SettingScreen.h"
#include "itemmaster/TableList.h"
#include "itemmaster/TaxListScreen.h"
#include "itemmaster/VarList.h"
#include "online/OnlineMenuScreen.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/controls/MenuPaneSplit.h"
#include "ui/controls/MenuRow.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One menu row: the label in bold, the description under it, a forward arrow in portrait.
MenuRow *itemMasterRow(const ItemMasterState::Entry &entry, bool selected, bool arrow, std::function<void()> tap)
{
    auto *r = new MenuRow(entry.route, std::move(tap));
    if (selected) {
        QPalette p = r->palette();
        p.setColor(QPalette::Window, ColorHelper::color(ColorHelper::BASECLR));
        r->setPalette(p);
        // Without this the palette's window colour would not be painted. The labels have a
        // transparent background so that it shows behind them.
        r->setAutoFillBackground(true);
    }
    const QString textColor = selected ? QStringLiteral("white") : ColorHelper::color(ColorHelper::PRIMARYTEXT).name();
    auto *row = new QHBoxLayout(r);
    row->setContentsMargins(16, 10, 12, 10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *label = new QLabel(entry.label);
    QFont bold = ColorHelper::font(16);
    bold.setWeight(QFont::Bold);
    label->setFont(bold);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(textColor));
    texts->addWidget(label);
    auto *description = new QLabel(entry.description);
    description->setFont(ColorHelper::font(13));
    description->setWordWrap(true);
    description->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;")
            .arg(selected ? QStringLiteral("white") : ColorHelper::color(ColorHelper::SECONDARYTEXT).name()));
    texts->addWidget(description);
    row->addLayout(texts, 1);
    if (arrow)
        row->addWidget(MenuRow::forwardArrow(r));
    r->setMinimumHeight(56);
    return r;
}

} // namespace

ItemMaster::ItemMaster(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeBackBar(tr_("item_master"), this, m_scope));
    auto *menuColumn = new QWidget;
    auto *menuLayout = new QVBoxLayout(menuColumn);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    menuLayout->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *menu = new QWidget;
    m_menu = new QVBoxLayout(menu);
    m_menu->setContentsMargins(0, 0, 0, 0);
    m_menu->setSpacing(0);
    scroll->setWidget(menu);
    menuLayout->addWidget(scroll, 1);
    m_demo = new VelkoButton(tr_("btn_add_demo_data"), [this] { m_state.addDemoData(); }, 0, nullptr, true, true);
    auto *demoRow = new QVBoxLayout;
    demoRow->setContentsMargins(16, 8, 16, 16);
    demoRow->addWidget(m_demo);
    menuLayout->addLayout(demoRow);
    m_split = new MenuPaneSplit(menuColumn);
    l->addLayout(m_split, 1);

    QPointer<ItemMaster> self(this);
    // The state asks through this function before adding demo data. Only the answer "yes" agrees;
    // closing the question any other way, or a screen that is already gone, counts as no.
    m_state.setConfirm([self]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        auto *question = new ConfirmationAlert(tr_("txt_are_sure"), tr_("you_want_add_demo"), {}, {}, self);
        const std::optional<QString> answer = velkoAlert::asText(co_await velkoAlert::openAlertDialog(self, question));
        co_return answer &&*answer == u"yes";
    });
    connect(&m_state, &ItemMasterState::changed, this, &ItemMaster::rebuild);
    // Watched once every part exists: the watch answers the events of building it.
    m_watch = new ScreenWatch(this, [this](QSize screen) { turn(!ScreenWatch::isPortrait(screen)); });
    // Stored before turn() is called, so turn() sees no change and only sets the pane; the menu is
    // then built once by the rebuild() below.
    m_landscape = !ScreenWatch::isPortrait(m_watch->screen());
    turn(m_landscape);
    rebuild();
    // Comes last, when changed() is connected and the first rows are in place.
    m_state.getData();
}

ItemMaster::~ItemMaster()
{
    // The watch's callback leads to turn(), which uses members destroyed after this body, so it is
    // taken off first.
    removeEventFilter(m_watch);
}

// Makes a new screen without a parent for the route. A route not named here gets an empty widget
// carrying the route as its object name, so the result is never null.
QWidget *ItemMaster::paneScreen(AppScope &scope, const QString &route)
{
    if (route == u"OnlineMenu")
        return new OnlineMenuScreen(scope);
    if (route == u"CategoryList")
        return new CategoryList(scope);
    if (route == u"TaxList")
        return new TaxListScreen(scope);
    if (route == u"VariationList")
        return new VarList(scope);
    if (route == u"ItemList")
        return new ItemList(scope);
    if (route == u"Settings")
        return new SettingScreen(scope);
    if (route == u"PaymentTypeList")
        return new PaymentTypeList(scope);
    if (route == u"TableList")
        return new TableList(scope);
    if (route == u"MemberList")
        return new MemberList(scope);
    if (route == u"CashFlowCategory")
        return new IECategoryList(scope);
    auto *empty = new QWidget;
    empty->setObjectName(route);
    return empty;
}

void ItemMaster::turn(bool landscape)
{
    // Compared before m_landscape is overwritten. A resize within the same orientation keeps the
    // rows; a flip needs new ones, because both the highlight and the arrows depend on it.
    const bool changed = landscape != m_landscape;
    m_landscape = landscape;
    m_split->showPane(landscape);
    if (changed)
        rebuild();
}

void ItemMaster::rebuild()
{
    for (QWidget *row : std::as_const(m_rows)) {
        row->hide();
        // Deleted later, so that a rebuild reached from a row's own tap handler does not destroy
        // that row while it is still running. Hiding it first keeps the old row out of sight until
        // then.
        row->deleteLater();
    }
    m_rows.clear();
    // takeAt() hands over the layout item, which must be deleted here; this does not delete the
    // row widget and also clears the old stretch.
    while (QLayoutItem *item = m_menu->takeAt(0))
        delete item;
    for (const ItemMasterState::Entry &entry : m_state.entries()) {
        // Copied for the tap handler, which runs long after this loop and must not refer to the
        // entry.
        const QString route = entry.route;
        // Portrait has no pane beside the menu, so no row is marked there, even if the state still
        // holds a selected route.
        const bool selected = m_landscape && route == m_state.selectedRoute();
        auto *row = itemMasterRow(entry, selected, !m_landscape, [this, route] { tapped(route); });
        m_menu->addWidget(row);
        m_rows.append(row);
    }
    m_menu->addStretch(1);
    // The demo data button is offered only while the state reports no data.
    m_demo->setVisible(!m_state.dataPresent());
}

void ItemMaster::tapped(const QString &route)
{
    // Portrait leaves the selection alone and does nothing without a navigator.
    if (!m_landscape) {
        if (Navigator *nav = m_scope.navigator())
            nav->pushNamed(route);
        return;
    }
    // Each tap in landscape makes a fresh screen, even for the route already selected. The pane is
    // filled before the state learns of the new route.
    m_split->showDetail(paneScreen(m_scope, route));
    m_state.select(route);
}
