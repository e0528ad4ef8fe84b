/*
 * Shows one category's dishes as tiles and turns gestures on them into actions. The constructor
 * makes the state and the tile view over it, connects them and then starts the first read. From
 * there the state's changed signal chooses between the message and the tiles, while scrolling asks
 * the state for more rows. The tile view gets its widgets from dishUI(), whose callbacks reach
 * back through guarded pointers.
 */
#include "orderentry/MenuCuisineDish.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "inventory/ShowStockDialog.h"
#include "orderentry/DishTileView.h"
#include "orderentry/ItemPunchHelper.h"
#include "orderentry/MenuCuisineDishState.h"
#include "orderentry/MenuDish.h"
#include "orderentry/PlaceOrderState.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The values are stack indexes, so they must follow the order of the addWidget() calls in the
// constructor.
enum MenuDishAreaPage { DishMessage, DishTiles };

// The helper is shared, so it outlives a dish area that goes while its punch runs.
QCoro::Task<void> menuDishPunch(std::shared_ptr<ItemPunchHelper> helper, DishPojo dish, QPointer<QWidget> context)
{
    co_await helper->dishClick(std::move(dish), context.data());
}

} // namespace

MenuCuisineDish::MenuCuisineDish(const QString &cuisineId, PlaceOrderState *screen, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_screen(screen)
    , m_context(context)
    , m_punch(std::make_shared<ItemPunchHelper>())
{
    setObjectName(QStringLiteral("menuCuisineDish"));
    // Read once and then kept: a change of the setting needs a new dish area, which MenuUI asks
    // for when the two differ.
    m_listType = listTypeOf(screen);
    m_state = new MenuCuisineDishState(cuisineId, this);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget;
    l->addWidget(m_pages);
    m_message = new QLabel;
    m_message->setObjectName(QStringLiteral("menuDishMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setFont(ColorHelper::font(18));
    m_pages->addWidget(m_message);
    m_view = new DishTileView(m_state, [this](int position) { return dishUI(position); });
    m_view->setObjectName(QStringLiteral("menuDishes"));
    m_pages->addWidget(m_view);
    relayout();
    connect(m_state, &MenuCuisineDishState::changed, this, &MenuCuisineDish::rebuild);
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, &MenuCuisineDish::onScroll);
    // This runs last because it emits changed twice before it returns: the first rebuild() puts up
    // the progress text, the second the tiles or the no-data text.
    m_state->fetchDishData();
}

MenuCuisineDish::~MenuCuisineDish() = default;

QString MenuCuisineDish::listTypeOf(const PlaceOrderState *screen)
{
    const QString type = screen ? screen->provider().listType() : QString();
    return type.isEmpty() ? QStringLiteral("grid") : type;
}

void MenuCuisineDish::relayout()
{
    if (!m_listType.startsWith(u"grid"))
        return;
    const bool portrait = !m_screen || m_screen->isPortrait;
    const int columns = m_screen ? m_screen->menuItemRow : 3;
    if (m_view->isGrid() && m_view->columns() == columns && m_portrait == portrait)
        return;
    m_portrait = portrait;
    m_view->setGrid(columns, portrait ? 0.75 : 0.875);
}

void MenuCuisineDish::rebuild()
{
    const auto &dishes = m_state->dishes();
    const bool tiles = dishes && !dishes->isEmpty() && (m_listType == MenuDish::LIST || m_listType.startsWith(u"grid"));
    if (!dishes)
        m_message->setText(tr_("progress_dialog_txt") + u'\n' + tr_("progress_dialog_txt1"));
    else
        m_message->setText(tr_("txt_no_data"));
    m_pages->setCurrentIndex(tiles ? DishTiles : DishMessage);
}

void MenuCuisineDish::onScroll()
{
    const QScrollBar *bar = m_view->verticalScrollBar();
    // The distance to the end of the scroll range: with a maximum of 2000 and a value of 1750 it
    // is 250, under LOAD_MORE_PX, so the next page may be read.
    m_state->loadMore(bar->maximum() - bar->value());
}

QWidget *MenuCuisineDish::dishUI(int position)
{
    QPointer<MenuCuisineDish> self(this);
    // A weak pointer, so the tiles do not keep the helper alive; a tap locks it and hands the
    // shared pointer to the coroutine, which holds it until the punch ends.
    std::weak_ptr<ItemPunchHelper> punch = m_punch;
    auto onTap = [self, punch](const DishPojo &dish) {
        if (auto helper = punch.lock(); self && helper)
            menuDishPunch(helper, dish, self->m_context ? self->m_context : QPointer<QWidget>(self));
    };
    auto onLongPress = [self](const DishPojo &dish) {
        if (self && dish.compositeItemTrackStock.value_or(QString()) == u"true")
            ShowStockDialog::open(self, dish);
    };
    return new MenuDish(m_state->dish(position), position, onTap, onLongPress, m_listType);
}
