/*
 * Lays out the menu panel: category tabs beside or above the dishes of the selected category.
 * MenuUIState holds the categories and the selection, and its changed signal runs rebuild(), which
 * picks the page, the layout, the tabs and the dish area from it. A tab click only tells the
 * state; the widgets follow when it signals. The screen state's own signal covers changes of
 * layout, columns and tile style. menuUI() and rebuildTabs() remember what they last built and
 * return early when nothing differs, so repeated calls cost little.
 */
#include "orderentry/MenuUI.h"

#include "core/PlaceOrderProvider.h"
#include "orderentry/MenuCuisineDish.h"
#include "orderentry/MenuCuisineDishState.h"
#include "orderentry/MenuUIState.h"
#include "orderentry/PlaceOrder.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/theme/ColorHelper.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

namespace {

// Stack indexes, in the order in which the constructor adds the pages; the empty page is a blank
// widget.
enum MenuPanelPage { MenuBusy, MenuEmpty, MenuLayout };
enum MenuDishStackPage { DishAreaBusy, DishAreaShown };

constexpr int MENU_TAB_HEIGHT = 56;

QWidget *menuSpinnerPage()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->addStretch(1);
    l->addWidget(new VelkoSpinner(ColorHelper::theme().secondary), 0, Qt::AlignCenter);
    l->addStretch(1);
    return page;
}

bool horizontalMenu(const PlaceOrder &screen)
{
    return screen.state().provider().menuUI() == u"horizontal";
}

} // namespace

MenuUI::MenuUI(PlaceOrder &screen, QWidget *parent)
    : QWidget(parent)
    , m_screen(screen)
{
    setObjectName(QStringLiteral("menuPanel"));
    // The state calls back through this bare pointer, so the screen must outlive it.
    PlaceOrder *self = &screen;
    m_state = new MenuUIState(
        [self] {
            const PlaceOrderState &s = self->state();
            return s.selGroup ? s.selGroup->catIds.value_or(QString()) : QString();
        },
        this);
    s_globalKey = m_state;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget;
    outer->addWidget(m_pages);
    m_pages->addWidget(menuSpinnerPage());
    m_pages->addWidget(new QWidget);
    m_layoutPage = new QWidget;
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, m_layoutPage);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
    m_tabArea = new QScrollArea;
    m_tabArea->setObjectName(QStringLiteral("menuTabs"));
    m_tabArea->setWidgetResizable(true);
    m_tabArea->setFrameShape(QFrame::NoFrame);
    // The tabs' tint is laid over the page colour, which shows through.
    m_tabArea->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    m_tabArea->viewport()->setAutoFillBackground(false);
    m_dishStack = new QStackedWidget;
    m_dishStack->setObjectName(QStringLiteral("menuDishArea"));
    m_dishBusy = menuSpinnerPage();
    m_dishStack->addWidget(m_dishBusy);
    // The two share the row by their stretch, whatever their content asks.
    for (QWidget *w : {static_cast<QWidget *>(m_tabArea), static_cast<QWidget *>(m_dishStack)})
        w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_layout->addWidget(m_tabArea, 1);
    m_layout->addWidget(m_dishStack, 3);
    m_pages->addWidget(m_layoutPage);

    connect(m_state, &MenuUIState::changed, this, &MenuUI::rebuild);
    // The grid follows the screen's shape and its column count.
    connect(&screen.state(), &PlaceOrderState::changed, this, [this] {
        menuUI();
        // Another tile style chosen from the menu: the category's tiles are made again.
        if (m_dishArea && m_dishArea->listType() != MenuCuisineDish::listTypeOf(&m_screen.state()))
            m_state->cuisineClick();
        else if (m_dishArea)
            m_dishArea->relayout();
    });
    rebuild();
    // Started only once the changed signal is connected, so that what it reports reaches
    // rebuild().
    m_state->start();
}

MenuUI::~MenuUI() = default;

void MenuUI::install()
{
    PlaceOrder::parts().menuPanel = [](PlaceOrder &screen) -> QWidget * {
        auto *panel = new MenuUI(screen);
        // The lookup runs at call time and gives the state of the panel built last, not
        // necessarily this one's.
        screen.state().later.menuPanel = []() -> PlaceOrderState::MenuPanel * { return MenuUI::globalKey(); };
        return panel;
    };
}

MenuUIState *MenuUI::globalKey()
{
    return s_globalKey.data();
}

void MenuUI::rebuild()
{
    const auto &categories = m_state->categories();
    m_pages->setCurrentIndex(!categories ? MenuBusy : categories->isEmpty() ? MenuEmpty : MenuLayout);
    if (!categories || categories->isEmpty())
        return;
    menuUI();
    // When menuUI() has just switched the layout it has already made the tabs, and the matching
    // key lets this call return at once.
    rebuildTabs();
    // A standing dish area is not swapped directly. Another category shows only after one
    // rebuild() finds dishAreaOn() false and removes the old area, and a later one finds it true
    // and builds the next.
    if (!m_state->dishAreaOn()) {
        // The old dish area goes with its state; a page it still reads is not shown.
        if (m_dishArea) {
            // removeWidget() leaves the area a child of the stack, so it is hidden until the
            // deferred delete. The pointer is cleared now so that the screen's handler does not
            // touch an area on its way out.
            m_dishStack->removeWidget(m_dishArea);
            m_dishArea->hide();
            m_dishArea->deleteLater();
            m_dishArea = nullptr;
        }
        m_dishStack->setCurrentIndex(DishAreaBusy);
    } else if (!m_dishArea) {
        // The first page is read inside this constructor, so the stack turns to the area only when
        // that read is done.
        m_dishArea = new MenuCuisineDish(m_state->selectedCuisineId(), &m_screen.state(), &m_screen);
        m_dishStack->addWidget(m_dishArea);
        m_dishStack->setCurrentWidget(m_dishArea);
    }
}

void MenuUI::menuUI()
{
    const bool horizontal = horizontalMenu(m_screen);
    const QString layout = horizontal ? QStringLiteral("horizontal") : QStringLiteral("column");
    if (layout == m_builtFor)
        return;
    m_builtFor = layout;
    m_tabsFor.clear();
    m_layout->setDirection(horizontal ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_tabArea->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_tabArea->setVerticalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    if (horizontal) {
        m_tabArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Besides the tab's 56 pixels, the 8 cover the strip's margins of 2 above and below with 4
        // to spare; a scroll bar 16 high gives 80.
        m_tabArea->setFixedHeight(MENU_TAB_HEIGHT + 8 + m_tabArea->horizontalScrollBar()->sizeHint().height());
        m_layout->setStretch(0, 0);
        m_layout->setStretch(1, 1);
    } else {
        // Undoes the setFixedHeight() of the horizontal branch, which would otherwise hold the
        // column of tabs to one row's height.
        m_tabArea->setMinimumHeight(0);
        m_tabArea->setMaximumHeight(QWIDGETSIZE_MAX);
        m_tabArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        m_layout->setStretch(0, 1);
        m_layout->setStretch(1, 3);
    }
    rebuildTabs();
}

void MenuUI::rebuildTabs()
{
    const auto &categories = m_state->categories();
    if (!categories)
        return;
    // The key names what the tabs show, for example "column|0|7=Soups|9=Drinks" for two categories
    // with the first selected. A change of name, order or selection gives another key and so new
    // tabs.
    QString key = m_builtFor + u'|' + QString::number(m_state->selectedTab());
    for (const CuisinePojo &c : *categories)
        key += u'|' + c.cuisineId.value_or(QString()) + u'=' + c.cuisineName.value_or(QString());
    // Compared apart from the key because the colours are written into the style sheets, so a
    // switch between light and dark needs new tabs too.
    const int dark = int(ColorHelper::theme().dark);
    if (key == m_tabsFor && dark == m_styledFor)
        return;
    m_tabsFor = key;
    m_styledFor = dark;
    const bool horizontal = m_builtFor == u"horizontal";
    // The old tabs go once their own click has been handled.
    if (QWidget *old = m_tabArea->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_tabs.clear();
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("menuTabStrip"));
    auto *l = new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, strip);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(6);
    const VelkoTheme &t = ColorHelper::theme();
    const QColor main = ColorHelper::color(ColorHelper::BASECLR);
    for (int i = 0; i < categories->size(); ++i) {
        const bool selected = i == m_state->selectedTab();
        auto *tab = new QPushButton;
        tab->setObjectName(QStringLiteral("menuTab"));
        tab->setCursor(Qt::PointingHandCursor);
        tab->setCheckable(true);
        tab->setChecked(selected);
        tab->setMinimumHeight(MENU_TAB_HEIGHT);
        auto *tl = new QHBoxLayout(tab);
        tl->setContentsMargins(10, 4, 10, 4);
        auto *name = new QLabel(categories->at(i).cuisineName.value_or(QString()));
        name->setObjectName(QStringLiteral("menuTabName"));
        name->setTextFormat(Qt::PlainText);
        name->setFont(ColorHelper::font(17, true));
        name->setAlignment(Qt::AlignCenter);
        name->setWordWrap(!horizontal);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        tl->addWidget(name);
        // A button does not size itself by a layout inside it, so the width is set by hand: a name
        // 80 wide gives 104, which holds the margins of 10 on both sides and 4 to spare.
        if (horizontal)
            tab->setMinimumWidth(name->sizeHint().width() + 24);
        const QColor bg = selected ? main : t.card;
        const QColor ink = selected ? QColor(Qt::white) : t.text;
        tab->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;border:1px solid %2;border-radius:6px;}"
                           "QLabel{color:%3;background:transparent;}")
                .arg(bg.name(QColor::HexArgb), (selected ? main : t.divider).name(QColor::HexArgb), ink.name()));
        // The index stays right because a changed or reordered list gives another key and with it
        // new tabs.
        connect(tab, &QPushButton::clicked, this, [this, i] { m_state->tabClick(i); });
        l->addWidget(tab);
        m_tabs.append(tab);
    }
    l->addStretch(1);
    m_tabArea->setWidget(strip);
    // setWidget turns the fill on; the page colour shows through instead.
    strip->setAutoFillBackground(false);
}
