/*
 * Runs the dish search either as a screen of its own or embedded in the order screen, told apart
 * by m_mode. Text changes go through filterDish(), which refills the model and shows or hides the
 * list; the list view asks row() for the tile at a position. A tap starts a punch that nothing
 * here waits for, so its options carry what has to happen afterwards.
 */
#include "orderentry/SearchDish.h"

#include "inventory/ShowStockDialog.h"
#include "orderentry/DishSearchModel.h"
#include "orderentry/ItemPunchHelper.h"
#include "orderentry/MenuDish.h"
#include "orderentry/PlaceOrder.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each tap gets its own helper: the search screen closes, and goes, while the punch still runs.
QCoro::Task<void> searchDishPunch(DishPojo dish, QPointer<QWidget> context, ItemPunchHelper::PunchOptions options)
{
    auto helper = std::make_shared<ItemPunchHelper>();
    // The dish and options are by-value parameters, so they outlast the tile and the screen they
    // came from. The helper is held by this coroutine until the punch is over.
    co_await helper->dishClick(std::move(dish), context.data(), std::move(options));
}

} // namespace

SearchDish::SearchDish(const QString &mode, Navigator *nav, QWidget *parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_nav(nav)
{
    setObjectName(mode == SEARCH_SCREEN ? QStringLiteral("SearchDish") : QStringLiteral("dishSearch"));
    m_text = new VelkoTextController(QString(), this);
    m_model = new DishSearchModel(this);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(mode == SEARCH_SCREEN ? 8 : 0, 8, mode == SEARCH_SCREEN ? 8 : 0, 0);
    l->setSpacing(8);

    m_close = new QToolButton;
    m_close->setObjectName(QStringLiteral("searchClose"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setMinimumSize(44, 44);
    m_close->setIcon(VelkoIcons::icon(VelkoIcons::Close, ColorHelper::theme().text, 24));
    m_close->setIconSize(QSize(24, 24));
    connect(m_close, &QToolButton::clicked, this, &SearchDish::clearSearch);
    VelkoSearch::Options options;
    options.suffix = m_close;
    options.searchClick = [this] { filterDish(); };
    m_field = new VelkoSearch(m_text, std::move(options));
    m_field->setObjectName(QStringLiteral("searchField"));

    auto *bar = new QHBoxLayout;
    bar->setSpacing(8);
    if (mode == SEARCH_SCREEN) {
        // The callback holds its own guarded pointer, so a navigator that is already gone is
        // skipped.
        QPointer<Navigator> back = m_nav;
        bar->addWidget(velkoAppBar::backButton(this, ColorHelper::theme().text, [back] {
            if (back)
                back->pop();
        }));
    }
    bar->addWidget(m_field, 1);
    l->addLayout(bar);
    m_list = new DishSearchView(m_model, [this](int position) { return row(position); });
    m_list->setObjectName(QStringLiteral("searchResults"));
    l->addWidget(m_list, 1);
    // Takes the list's room while nothing is found, so the field keeps its height at the top.
    l->addStretch(0);

    // clearSearch() only empties the text and relies on this connection to refresh the list.
    connect(m_text, &VelkoTextController::textChanged, this, &SearchDish::filterDish);
    // Sets the list's first state, as no text change has happened yet.
    filterDish();
}

SearchDish::~SearchDish() = default;

void SearchDish::install()
{
    // No navigator is passed: the back button, its one user, exists only in SEARCH_SCREEN mode.
    PlaceOrder::parts().dishSearch = [](PlaceOrder &) -> QWidget * { return new SearchDish(PLACE_ORDER); };
}

void SearchDish::filterDish()
{
    m_model->filterDish(m_text->text());
    m_list->setVisible(m_model->rowCount() > 0);
}

void SearchDish::clearSearch()
{
    if (m_text->text().isEmpty())
        return;
    m_text->clear();
}

QWidget *SearchDish::row(int position)
{
    // The tile's callbacks hold a guarded pointer and do nothing once the search widget is gone.
    QPointer<SearchDish> self(this);
    auto onTap = [self](const DishPojo &dish) {
        if (self)
            self->tap(dish);
    };
    auto onLongPress = [self](const DishPojo &dish) {
        if (self)
            ShowStockDialog::open(self, dish);
    };
    return new MenuDish(m_model->dish(position), position, onTap, onLongPress, QStringLiteral("list"));
}

void SearchDish::tap(const DishPojo &dish)
{
    // The two modes ask the punch for different endings: the full screen sets isSearch, the
    // embedded search hands over a callback that clears the field. The punch can outlive this
    // widget, so the callback checks its pointer first.
    ItemPunchHelper::PunchOptions options;
    if (m_mode == SEARCH_SCREEN) {
        options.isSearch = true;
    } else {
        QPointer<SearchDish> self(this);
        options.searchCtrl = [self] {
            if (self)
                self->clearSearch();
        };
    }
    QPointer<QWidget> context(this);
    // The returned task is dropped on purpose; a QCoro coroutine starts at once and runs to its
    // end without being awaited.
    searchDishPunch(dish, context, std::move(options));
}
