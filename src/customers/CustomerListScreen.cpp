/*
 * Builds the customer list screen and wires it to its state object, which holds the data and
 * decides what is shown. Taps, typed text and reaching the list's end are passed to the state; its
 * changed() signal leads back to rebuild(), which picks the page and sets what is visible. Row
 * taps and the add button go through the navigator instead, and a member added there makes the
 * state load again. The constructor creates the widgets first, then connects the state, then opens
 * it.
 */
#include "customers/CustomerListScreen.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "customers/CustomerRowDelegate.h"
#include "customers/SyncCustomerDialog.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/ListEndPager.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"
#include "ui/theme/VelkoTheme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

} // namespace

CustomerListScreen::CustomerListScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    m_refresh = velkoAppBar::textAction(QStringLiteral("refresh"), tr_("txt_refresh"));
    connect(m_refresh, &QToolButton::clicked, this, [this] { m_state.refresh(); });
    m_sync = velkoAppBar::textAction(QStringLiteral("sync"), tr_("sync_customer"));
    connect(m_sync, &QToolButton::clicked, this, [this] { SyncCustomerDialog::open(this); });
    m_filter = velkoAppBar::textAction(QStringLiteral("filter"), tr_("txt_filter"));
    m_filter->setPopupMode(QToolButton::InstantPopup);
    m_menu = new QMenu(m_filter);
    m_menu->setFont(ColorHelper::font(18));
    const std::pair<const char *, QString> entries[] = {{"wallet_customer", CustomerListState::typeWallet},
        {"due_partial_payment", CustomerListState::typeDue}, {"default_text", CustomerListState::typeAll}};
    // Each label is a translation key, while the type is what the state filters by. The type is
    // also stored as the action's object name, which rebuild() compares with the current list type
    // to place the check mark.
    for (const auto &[label, type] : entries) {
        QAction *a = m_menu->addAction(tr_(label));
        a->setObjectName(type);
        connect(a, &QAction::triggered, this, [this, type] { m_state.chooseType(type); });
    }
    m_filter->setMenu(m_menu);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeBackBar(tr_("title_customer_list"), this, m_scope,
        {m_refresh, m_sync, m_filter}));

    // The retry callback goes through reload(), so trying again drops any load under way and shows
    // the loading page.
    m_body = new ReplyPages([this] { m_state.reload(); });

    m_panel = new QFrame;
    m_panel->setObjectName(QStringLiteral("customerPanel"));
    m_panel->setStyleSheet(QStringLiteral("#customerPanel{border:1px solid %1;border-radius:8px;}")
                               .arg(ColorHelper::theme().divider.name()));
    auto *panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(8, 8, 8, 8);
    m_searchText = new VelkoTextController({}, this);
    // Each edit is only stored in the state; no request is sent until the search button is
    // pressed.
    connect(m_searchText, &VelkoTextController::textChanged, this,
        [this](const QString &text) { m_state.setSearchText(text); });
    VelkoSearch::Options options;
    options.searchClick = [this] { m_state.search(); };
    m_search = new VelkoSearch(m_searchText, options);
    m_search->setObjectName(QStringLiteral("customerSearch"));
    // The search field sits in a widget of its own so that rebuild() can hide the whole row at
    // once.
    m_searchRow = new QWidget;
    auto *searchRow = new QHBoxLayout(m_searchRow);
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->addStretch();
    searchRow->addWidget(m_search, 1);
    panel->addWidget(m_searchRow);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("customerRows"));
    m_list->setModel(&m_state.model());
    // The currency is handed over as a function, so the delegate can read the provider's present
    // value rather than one fixed when the screen was built.
    m_list->setItemDelegate(new CustomerRowDelegate(
        m_state, [this] { return m_scope.placeOrderProvider().currency(); }, m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setMouseTracking(true);
    connect(m_list, &QListView::clicked, this, &CustomerListScreen::open);
    // Reaching the end may be reported at any time: loadMore() itself ignores it while a page is
    // loading, after the last page or during a search.
    new ListEndPager(m_list, [this] { m_state.loadMore(); });
    panel->addWidget(m_list, 1);
    // The add button floats over the bottom of the panel (which ends 12 + 8 above the screen's
    // bottom): the list ends above it, so its last row can be read and tapped.
    panel->addSpacing(ADD_SIZE + ADD_MARGIN - 12);
    auto *panelHost = new QWidget;
    auto *hostLayout = new QVBoxLayout(panelHost);
    // The bottom margin of 12 is the one subtracted in the spacing above. The list ends at least
    // 12 + 8 + 76 = 96 above the screen's bottom, and the button's top edge lies at 24 + 64 = 88,
    // so the two don't overlap.
    hostLayout->setContentsMargins(12, 12, 12, 12);
    hostLayout->addWidget(m_panel);
    m_body->addWidget(panelHost);
    l->addWidget(m_body, 1);

    // A direct child of the screen that belongs to no layout, so placeAddButton() has to position
    // it after every resize.
    m_add = new QToolButton(this);
    m_add->setObjectName(QStringLiteral("addMember"));
    m_add->setIcon(VelkoIcons::icon(VelkoIcons::AddCircle, Qt::white, 32));
    m_add->setIconSize(QSize(32, 32));
    m_add->setFixedSize(ADD_SIZE, ADD_SIZE);
    m_add->setToolTip(tr_("item_add_new_membership_card"));
    m_add->setAccessibleName(tr_("item_add_new_membership_card"));
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(QStringLiteral("QToolButton{background:%1;border-radius:32px;border:none;}")
                             .arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    connect(m_add, &QToolButton::clicked, this, [this] { addMember(); });

    // Connected before open() below, which emits changed() at once.
    connect(&m_state, &CustomerListState::changed, this, &CustomerListScreen::rebuild);
    // Clearing the field sends an empty text back through setSearchText(), which is harmless
    // because the state has emptied its own copy before it signals.
    connect(&m_state, &CustomerListState::searchCleared, this, [this] { m_searchText->clear(); });
    // A provider change, such as another currency, only needs the visible rows painted again; the
    // customers stay as they are.
    connect(
        &m_scope.placeOrderProvider(), &PlaceOrderProvider::changed, m_list->viewport(), qOverload<>(&QWidget::update));
    // Sets the page and the visible actions from the initial state; every widget it touches must
    // exist by now.
    rebuild();
    m_state.open();
}

int CustomerListScreen::bodyIndex() const
{
    return m_body->currentIndex();
}

void CustomerListScreen::rebuild()
{
    // Body values are used directly as page indexes, so both enums must keep the same order. List
    // is 3, the panel added after the pages that ReplyPages brings.
    static_assert(int(CustomerListState::Body::Failed) == ReplyPages::Failed);
    m_body->setCurrentIndex(int(m_state.body()));
    m_searchRow->setVisible(m_state.searchShown());
    m_list->setVisible(m_state.model().rowCount() > 0);
    // Refresh is offered only for the full list, the one type that pages; for the other types
    // refresh() would do nothing.
    m_refresh->setVisible(m_state.pagingOn());
    m_sync->setVisible(m_state.canteen());
    for (QAction *a : m_menu->actions()) {
        a->setCheckable(true);
        a->setChecked(a->objectName() == m_state.listType());
    }
    // A row's height follows its due and points line, which the list type decides.
    m_list->doItemsLayout();
}

void CustomerListScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool portrait = height() > width();
    // In portrait the search field may take the full width, in landscape half of it: at 1280 by
    // 800 it stops at 640.
    m_search->setMaximumWidth(portrait ? width() : width() / 2);
    placeAddButton();
}

void CustomerListScreen::placeAddButton()
{
    // The button keeps to the trailing corner, which is the left one in right-to-left layouts. At
    // 1280 by 800, left to right, it lands at x = 1280 - 64 - 24 = 1192 and y = 800 - 64 - 24 =
    // 712.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int x = rtl ? ADD_MARGIN : width() - m_add->width() - ADD_MARGIN;
    m_add->move(x, height() - m_add->height() - ADD_MARGIN);
    m_add->raise();
}

void CustomerListScreen::open(const QModelIndex &index)
{
    // The pointer refers to the model's own row and holds only until the model changes; routeFor()
    // copies what the next screen needs before navigation starts.
    const CustomerPojo *c = m_state.model().customer(index.row());
    Navigator *nav = m_scope.navigator();
    if (!c || !nav)
        return;
    const CustomerListState::Route route = CustomerListState::routeFor(*c);
    nav->pushNamed(route.name, route.argument);
}

QCoro::Task<void> CustomerListScreen::addMember()
{
    Navigator *nav = m_scope.navigator();
    if (!nav)
        co_return;
    // The screen may be destroyed while the coroutine waits for the pushed route, so it is reached
    // only through this guarded pointer afterwards.
    QPointer<CustomerListScreen> self(this);
    const QVariant result = co_await nav->pushNamed(QStringLiteral("AddCardMembership"), true);
    // The card screen answers with the new member's phone; any answer means the list changed.
    if (self && result.isValid() && !result.isNull())
        self->m_state.reload();
}
