/*
 * Supplies the shared parts of an order list page: filter button, chips, date field, scrolling
 * list and a holder for the landscape detail pane. Input goes to the list state, whose changed
 * signal runs rebuild and whose selectionChanged runs showPane, so the widgets are drawn from the
 * state. The make methods must have run before the first of these signals or a turn of the window,
 * because rebuild and showPane use the widgets they create without a check.
 */
#include "online/ServerOrderListPage.h"

#include "core/AppLocalizations.h"
#include "online/DeliveryDetailScreen.h"
#include "online/ListPager.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/velkoCustom.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kServerListTouch = 48;

// Reloads the pages of the list in place (after a status action) while its state stands.
std::function<void()> serverListRefresh(OnlineOrderListScreenState *state)
{
    // The state is a child of the page, while the returned function may be kept by a detail screen
    // for longer. The guarded pointer turns a late call into nothing.
    QPointer<OnlineOrderListScreenState> alive(state);
    return [alive] {
        if (alive)
            alive->reloadInPlace();
    };
}

} // namespace

ServerOrderListPage::ServerOrderListPage(AppScope &scope, OnlineOrderListScreenState::Kind kind, WaiterService *server,
    const QString &names, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(new OnlineOrderListScreenState(kind, server, this))
    , m_names(names)
{
    // Without a focus policy the page would not take the keyboard focus by click or tab, which F5
    // in keyPressEvent depends on.
    setFocusPolicy(Qt::StrongFocus);
}

int ServerOrderListPage::bodyIndex() const
{
    return m_body->currentIndex();
}

QToolButton *ServerOrderListPage::barButton(const QString &name, const QString &text)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setText(text);
    b->setMinimumSize(kServerListTouch, kServerListTouch);
    b->setFont(ColorHelper::font(18, true));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QToolButton *ServerOrderListPage::makeFilterButton(const QString &styleSheet)
{
    m_filterButton = barButton(m_names + QStringLiteral("Filter"), QStringLiteral("\u2630"));
    m_filterButton->setStyleSheet(styleSheet);
    connect(m_filterButton, &QToolButton::clicked, this, [this] {
        QMenu menu(this);
        QAction *on = menu.addAction(tr_("date_wise_filter"));
        QAction *off = menu.addAction(tr_("default_text"));
        // exec waits for the choice and gives null when the menu is dismissed; then neither branch
        // runs and the setting stands. The menu opens at the button's lower left corner.
        QAction *chosen = menu.exec(m_filterButton->mapToGlobal(QPoint(0, m_filterButton->height())));
        if (chosen == on)
            m_state->setDateWise(true);
        else if (chosen == off)
            m_state->setDateWise(false);
    });
    return m_filterButton;
}

QWidget *ServerOrderListPage::makeListColumn(const QString &areaName, QWidget *content)
{
    auto *left = new QWidget;
    auto *lv = new QVBoxLayout(left);
    lv->setContentsMargins(8, 8, 8, 0);
    lv->setSpacing(8);
    // Left empty here; rebuild fills the row and replaces its chips at each change.
    m_chips = new QWidget;
    new QHBoxLayout(m_chips);
    m_chips->layout()->setContentsMargins(0, 0, 0, 0);
    lv->addWidget(m_chips);
    m_dateField = new QPushButton;
    m_dateField->setObjectName(m_names + QStringLiteral("Date"));
    m_dateField->setMinimumHeight(kServerListTouch);
    m_dateField->setFont(ColorHelper::font(18));
    m_dateField->setToolTip(tr_("start_datetime"));
    connect(m_dateField, &QPushButton::clicked, this, [this] { pickDate(); });
    lv->addWidget(m_dateField);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(areaName);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(content);
    m_pager = new ListPager(m_scroll, [this] { endReached(); });
    lv->addWidget(m_scroll, 1);
    return left;
}

QWidget *ServerOrderListPage::makePaneHolder()
{
    m_paneHolder = new QWidget;
    m_paneHolder->setObjectName(m_names + QStringLiteral("Pane"));
    new QVBoxLayout(m_paneHolder);
    m_paneHolder->layout()->setContentsMargins(0, 0, 0, 0);
    return m_paneHolder;
}

ReplyPages *ServerOrderListPage::makeBody(QWidget *listPage)
{
    m_body = new ReplyPages([this] { m_state->retry(); });
    // This must be the first page added, as rebuild shows the state's List body under the index
    // FirstOwn.
    m_body->addWidget(listPage);
    connect(m_state, &OnlineOrderListScreenState::changed, this, &ServerOrderListPage::rebuild);
    connect(m_state, &OnlineOrderListScreenState::selectionChanged, this, &ServerOrderListPage::showPane);
    return m_body;
}

void ServerOrderListPage::clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // A tap on it may be what rebuilt the list.
            w->hide();
            // Deleted later rather than at once, because the widget's own click handler may still
            // be running further up the stack.
            w->deleteLater();
        }
        // takeAt gave the item away, so it has to be deleted here; that does not delete its
        // widget.
        delete item;
    }
}

bool ServerOrderListPage::landscape() const
{
    // The whole window is measured, not the page, and a square window counts as portrait.
    const QWidget *w = window();
    return w->width() > w->height();
}

void ServerOrderListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only a change of orientation matters: going from 1280 x 800 to 1000 x 800 does nothing,
    // going to 800 x 1280 rebuilds the pane.
    if (landscape() != m_wasLandscape) {
        // Stored before the calls below, so that a resize they bring about does not enter this
        // branch again.
        m_wasLandscape = landscape();
        turned();
        showPane();
    }
}

void ServerOrderListPage::keyPressEvent(QKeyEvent *event)
{
    // The desktop has no pull-down: F5 reloads page 1.
    if (event->key() == Qt::Key_F5) {
        m_state->onRefresh();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ServerOrderListPage::endReached()
{
    // Reaching the end counts only while the list itself shows; under any other body no further
    // page is asked for.
    if (m_state->body() == OnlineOrderListScreenState::Body::List)
        m_state->loadMore();
}

void ServerOrderListPage::rebuild()
{
    using Filter = OnlineOrderListScreenState::Filter;
    m_filterButton->setVisible(m_state->filter() == Filter::Advance);
    QLayout *row = m_chips->layout();
    // The chips are made anew each time, since the advance chip comes and goes and the marked one
    // changes.
    clearLayout(row);
    QList<std::pair<Filter, QString>> chips {
        {Filter::Current, tr_("txt_current")}, {Filter::History, tr_("txt_history")}};
    if (m_state->advanceShown())
        chips.append({Filter::Advance, tr_("advance_order")});
    for (const auto &[filter, label] : chips) {
        // A copy for the closure, which lives on after the local chip list is gone.
        const Filter f = filter;
        QWidget *chip = velkoCustom::velkoChip1(
            this, m_state->filter() == f, label.toUpper(), [this, f] { m_state->chipClick(f); }, true);
        // The object name ends in the filter's enum number, so reordering the enum renames the
        // chips.
        chip->setObjectName(m_names + QStringLiteral("Chip%1").arg(int(f)));
        chip->setMinimumHeight(kServerListTouch);
        row->addWidget(chip);
    }
    m_dateField->setVisible(m_state->filter() == Filter::Advance && m_state->dateWise());
    m_dateField->setText(m_state->dateText());
    fillList();
    using Body = OnlineOrderListScreenState::Body;
    // The state's body value serves directly as the page index, so the two enums have to keep
    // their numbers in step.
    static_assert(int(Body::Failed) == ReplyPages::Failed && int(Body::List) == ReplyPages::FirstOwn);
    m_body->setCurrentIndex(int(m_state->body()));
    // Told last, when the new rows are in and the right page is showing.
    m_pager->rowsChanged();
}

QCoro::Task<void> ServerOrderListPage::pickDate()
{
    // The page can be closed while the calendar is open. A calendar left without a choice keeps
    // the date as it was.
    QPointer<ServerOrderListPage> self(this);
    const std::optional<QDate> initial = m_state->date();
    const QDate last = OnlineOrderListScreenState::lastSelectableMoment().date();
    const std::optional<QDate> chosen = co_await velkoCustom::chooseDate(this, initial, last);
    if (self && chosen)
        self->m_state->setDate(*chosen);
}

// The order is taken by value because the coroutine can outlive the row that was tapped.
QCoro::Task<void> ServerOrderListPage::openDetail(Order_DetailPojo order)
{
    // In landscape the tap only goes to the state, and the pane follows through selectionChanged;
    // in portrait the detail is pushed as a screen of its own and awaited.
    if (landscape()) {
        m_state->tapOrder(order.order_id.value_or(QString()));
        co_return;
    }
    Navigator *nav = m_scope.navigator();
    if (!nav)
        co_return;
    QPointer<ServerOrderListPage> self(this);
    const DeliveryDetailRefresh refresh {serverListRefresh(m_state)};
    // The server travels as a QObject pointer, so the receiver has to take it out of the variant
    // as that type and cast it back.
    const QVariantMap args {{QStringLiteral("order"), QVariant::fromValue(order)},
        {QStringLiteral("p"), QVariant::fromValue(static_cast<QObject *>(m_state->server()))},
        {QStringLiteral("refresh"), QVariant::fromValue(refresh)}};
    const QVariant answer = co_await nav->pushNamed(QStringLiteral("DeliveryDetail"), args);
    // The wait lasts as long as the detail is open, so the page may be gone by now.
    if (!self)
        co_return;
    if (answer.typeId() == QMetaType::QString && answer.toString() == u"updateDeliveryOrder") {
        // Order entry changes it: the list closes with the same result.
        self->closeWith(answer);
        co_return;
    }
    // A detail left without an answer is reported to the state; an answer other than the one above
    // changes nothing here.
    if (!answer.isValid() || answer.isNull())
        self->m_state->detailClosed();
}

void ServerOrderListPage::closeWith(const QVariant &answer)
{
    // Popping is bound to this page being on top; otherwise the answer would close some other
    // page.
    if (Navigator *nav = m_scope.navigator(); nav && nav->currentPage() == this)
        nav->pop(answer);
}

void ServerOrderListPage::showPane()
{
    // The old pane goes at every call, even when the same order stays selected. It is hidden at
    // once and deleted later, as its own action may have led here.
    if (m_pane) {
        m_pane->hide();
        m_pane->deleteLater();
        m_pane = nullptr;
    }
    // Portrait counts as having no order to show, without touching the selection held by the
    // state.
    const std::optional<Order_DetailPojo> order = landscape() ? m_state->selectedOrder() : std::nullopt;
    if (order) {
        DeliveryDetailArgs args {.order = *order, .server = m_state->server()};
        args.refresh = serverListRefresh(m_state);
        m_pane = new DeliveryDetailScreen(m_scope, std::move(args), true);
        m_paneHolder->layout()->addWidget(m_pane);
    }
    // With the flag off, the holder keeps its visibility even when it is empty.
    if (m_holderFollowsPane)
        m_paneHolder->setVisible(m_pane != nullptr);
}
