/*
 * Shows running table orders as cards and leads user actions through their chains of service
 * calls. The widget owns the view and dialogs, while TableScreenState holds the data and emits
 * changed, upon which redraw rebuilds the whole body. Starting an order and tapping a card both
 * lead to fetchOrderDetail, which reads the order, settles lines awaiting acceptance and closes
 * the screen with the result. The widget can be destroyed during a co_await, so coroutines that go
 * on to use it hold a QPointer and test it first; m_closed marks a screen that is finished but may
 * still exist.
 */
#include "dinein/TableScreen.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "dinein/ActiveTblRow.h"
#include "dinein/ChangeTblDialog.h"
#include "dinein/DineInScreen.h"
#include "dinein/OnlineOrderDetailDialog.h"
#include "dinein/StartDineInDialog.h"
#include "itemmaster/TableFormScreen.h"
#include "itemmaster/TableListDialog.h"
#include "itemmaster/cuisineDishAPI.h"
#include "orders/tableAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "printing/KitchenPrintReceipt.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

TableScreen::TableScreen(AppScope &scope, TableScreenArgs args, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_args(std::move(args))
    , m_state(new TableScreenState(this))
    , m_kot(new KitchenPrintReceipt(this, this))
{
    dineInOnlineGlobalKey = m_state;
    connect(m_state, &TableScreenState::changed, this, &TableScreen::redraw);
    // Has to precede the first load, because redraw() writes into the scroll area that build()
    // creates.
    build();
    firstLoad();
}

TableScreen::~TableScreen()
{
    // The state is a child object and still alive here; Qt deletes children only after this body
    // has run.
    m_closed = true;
    m_state->stopRefresh();
}

// The first build shows before the first request goes out.
QCoro::Task<void> TableScreen::firstLoad()
{
    QPointer<TableScreen> self(this);
    co_await Platform::clock().delay(20);
    if (!self || self->m_closed)
        co_return;
    co_await self->getData();
    // The timer starts only once the first load is over, so periodic requests do not overlap it.
    if (self && !self->m_closed)
        self->m_state->startRefresh(self);
}

QToolButton *TableScreen::action(const char *name) const
{
    return findChild<QToolButton *>(QLatin1String(name));
}

QPushButton *TableScreen::bodyButton(const char *name) const
{
    // Searches just the current body. redraw() replaces that widget, and QScrollArea deletes the
    // old one, so a returned pointer must not be kept across a redraw.
    return m_scroll && m_scroll->widget() ? m_scroll->widget()->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
}

void TableScreen::build()
{
    QHBoxLayout *row = DineInScreen::topBar(this, QStringLiteral("cloudTableBar"), [this](QWidget *bar) {
        QToolButton *back = velkoAppBar::backButton(bar, Qt::white, [this] { close({}); });
        back->setObjectName(QStringLiteral("back"));
        return back;
    });
    QWidget *bar = row->parentWidget();
    QToolButton *quick = DineInScreen::barButton(tr_("quick"), "quick", bar);
    connect(quick, &QToolButton::clicked, this, [this] { close({}); });
    row->addWidget(quick);
    QToolButton *add = DineInScreen::barButton(QStringLiteral("+"), "add", bar);
    connect(add, &QToolButton::clicked, this, &TableScreen::openTableForm);
    row->addWidget(add);
    QToolButton *sync = DineInScreen::barButton(QStringLiteral("\u21BB"), "sync", bar);
    connect(sync, &QToolButton::clicked, this, [this] {
        // An empty list, not a missing one, is set and drawn at once, so the old cards vanish
        // before the request goes out.
        m_state->runningTables = QList<ActiveTablePojo>();
        redraw();
        reload();
    });
    row->addWidget(sync);
    m_scroll = DineInScreen::body(this);
    redraw();
}

void TableScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Zero means the grid is undecided. The first real size settles it, for example 3 cards per
    // row at 1280 by 800 and 1 at 800 by 1280; later resizes and rotations leave it alone.
    if (m_state->cardsPerRow == 0 && width() > 0) {
        m_state->decideGrid(width() > height());
        redraw();
    }
}

QCoro::Task<void> TableScreen::getData()
{
    QPointer<TableScreen> self(this);
    co_await m_state->getData(this);
    // Needed although changed already triggers a redraw: the state can finish without emitting it,
    // for instance when it has just found the catalog empty.
    if (self)
        self->redraw();
}

QCoro::Task<void> TableScreen::reload()
{
    co_await m_state->fetchActiveTables(this);
}

void TableScreen::close(const QVariant &result)
{
    // A second call does nothing, so the navigator is popped once at most by this screen. The flag
    // is set before the pop to keep late replies from rebuilding the body.
    if (m_closed)
        return;
    m_closed = true;
    m_state->stopRefresh();
    m_scope.navigator()->pop(result);
}

void TableScreen::redraw()
{
    if (m_closed)
        return;
    // The cards belong to the body about to be deleted, so the pointers are dropped first.
    // dataUI() fills m_cards and m_rows again as a side effect; the views without cards leave them
    // empty and zero.
    m_cards.clear();
    m_rows = 0;
    m_scroll->setWidget(m_state->noCatalog ? noDataUI() : dataUI());
}

QWidget *TableScreen::noDataUI()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addStretch(1);
    auto *text = new QLabel(tr_("txt_no_items"), page);
    text->setFont(ColorHelper::font(16));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *demo = new VelkoButton(tr_("btn_add_demo_data").toUpper(), [this] { addDemoClick(); });
    demo->setObjectName(QStringLiteral("addDemoData"));
    row->addWidget(demo);
    auto *logout = new VelkoButton(tr_("logout").toUpper(), [this] {
        if (m_args.logoutClick)
            m_args.logoutClick();
    });
    logout->setObjectName(QStringLiteral("logout"));
    row->addWidget(logout);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    return page;
}

QWidget *TableScreen::dataUI()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Running orders outrank the emptyTable flag: as soon as one is known, the cards are shown
    // instead.
    if (m_state->emptyTable && (!m_state->runningTables || m_state->runningTables->isEmpty())) {
        // The service has no tables yet: say so and offer the table form.
        column->addStretch(1);
        auto *text = new QLabel(tr_("empty_table_list"), page);
        text->setFont(ColorHelper::font(16));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        column->addWidget(text);
        auto *add = new VelkoButton(tr_("add_new_table"), [this] { openTableForm(); });
        add->setObjectName(QStringLiteral("addNewTable"));
        column->addWidget(add, 0, Qt::AlignHCenter);
        column->addStretch(1);
        return page;
    }
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(10, 10, 10, 0);
    rows->setSpacing(10);
    QList<ActiveTblRow *> cards;
    for (const ActiveTablePojo &t : m_state->runningTables.value_or(QList<ActiveTablePojo>())) {
        // The callbacks hold their own copy of the record, because a refresh replaces
        // runningTables as a whole.
        ActiveTblRow::Actions a;
        a.open = [this, t] { fetchOrderDetail(t, true); };
        a.change = [this, t] { changeClick(t); };
        // Only an order with waiting lines gets an accept action. It takes the same path as open,
        // but with false, so the screen stays up afterwards.
        if (t.pendingCount >= 1)
            a.accept = [this, t] { fetchOrderDetail(t, false); };
        auto *card = new ActiveTblRow(m_scope, t, false, a, std::nullopt);
        cards << card;
    }
    m_cards = cards;
    const QList<QList<int>> grid = DineInScreenState::modifyList(int(cards.size()), m_state->cardsPerRow);
    for (const QList<int> &cells : grid) {
        auto *line = new QHBoxLayout;
        line->setSpacing(5);
        // A negative cell stands for a gap. Its empty widget has the same stretch as a card, so
        // one card beside two gaps takes about a third of the row instead of all of it.
        for (int i : cells)
            line->addWidget(i >= 0 ? static_cast<QWidget *>(cards[i]) : new QWidget, 1, Qt::AlignTop);
        rows->addLayout(line);
    }
    m_rows = int(grid.size());
    column->addLayout(rows);
    column->addStretch(1);
    auto *start = new VelkoButton(tr_("new_order"), [this] { chooseTbl(); });
    start->setObjectName(QStringLiteral("newOrder"));
    column->addWidget(start);
    return page;
}

QCoro::Task<void> TableScreen::addDemoClick()
{
    QPointer<TableScreen> self(this);
    const Json reply = co_await cuisineDishAPI::addDemoData();
    // contains() is false for a reply that is not an object, so such replies end here as well.
    if (!self || !reply.contains("success") || !reply["success"].is_number_integer())
        co_return;
    const int success = reply["success"].get<int>();
    if (success == 0)
        ApiResponse::showMsg(tr_("data_avaliable"));
    // Both 0 and 1 start a sync, 0 after its message; other codes do nothing.
    if ((success == 0 || success == 1) && self->m_args.syncclick)
        self->m_args.syncclick();
}

// The item master's table form for a new table; nothing reloads when it closes.
void TableScreen::openTableForm()
{
    velkoAlert::openAlertDialog(this, new TableFormScreen(std::nullopt, this));
}

QCoro::Task<void> TableScreen::chooseTbl()
{
    if (m_busy)
        co_return;
    // Held from the token request until the dialogs are answered, so a second tap cannot open
    // another picker. The early exits below need no reset, since they happen only when the screen
    // is gone.
    m_busy = true;
    QPointer<TableScreen> self(this);
    // Leaves the order number and token in m_state, where startOrder() picks them up later.
    // Cancelling below therefore means they were never used up here.
    co_await m_state->createToken();
    if (!self)
        co_return;
    const QList<TablePojo> free = co_await tableAPI::getInActiveTables(this);
    if (!self)
        co_return;
    std::optional<TablePojo> table;
    // With no free table the picker is skipped, table stays empty and nothing starts.
    if (!free.isEmpty())
        table = co_await TableListDialog::pick(this, free, true);
    if (!self)
        co_return;
    QString people;
    bool go = bool(table);
    if (go && DineInScreenState::askBeforeStart()) {
        const std::optional<QVariantMap> answer = co_await StartDineInDialog::open(this, m_scope.placeOrderProvider());
        if (!self)
            co_return;
        // Answering No cancels the start even though a table was picked. When the dialog is not
        // asked for, people simply stays empty.
        go = bool(answer);
        if (answer)
            people = answer->value(QStringLiteral("noofppl")).toString();
    }
    self->m_busy = false;
    if (go)
        co_await self->startNewOrder(*table, people);
}

QCoro::Task<void> TableScreen::startNewOrder(TablePojo table, QString people)
{
    QPointer<TableScreen> self(this);
    // Read once, so that the request and the local record carry the same start time.
    const QDateTime now = Platform::clock().now();
    const Json reply = co_await m_state->startOrder(table, people, now, this);
    if (!self)
        co_return;
    if (TableScreenState::alreadyActive(reply)) {
        ApiResponse::showMsg(table.name.value_or(QString()) + QLatin1Char(' ') + tr_("already_active"));
        co_return;
    }
    // An empty record means the start did not succeed and nothing opens. Otherwise the new order
    // takes the same route as a tapped card: it is read back from the service, and the screen
    // closes with it.
    if (const std::optional<ActiveTablePojo> record = m_state->startedRecord(reply, table, people, now))
        co_await fetchOrderDetail(*record, true);
}

QCoro::Task<void> TableScreen::changeClick(ActiveTablePojo record)
{
    QPointer<TableScreen> self(this);
    const std::optional<TablePojo> target = co_await ChangeTblDialog::open(this, record.tableName, true);
    if (!self || !target)
        co_return;
    // An order without a table id sends an empty text for the old table.
    const QString oldTable = record.tableId ? QString::number(*record.tableId) : QString();
    const Json reply = co_await tableAPI::changetable(record.orderId, target->id, oldTable, this);
    if (!self)
        co_return;
    // For this call 0 means the move succeeded, whereas starting and accepting an order use 1.
    if (reply.is_object() && reply.contains("success") && reply["success"] == 0) {
        // The card shows the new table until the reload replaces it.
        if (self->m_state->runningTables) {
            // Looked up again by order id, because a refresh may have replaced the list while the
            // dialog or the request was pending.
            for (ActiveTablePojo &t : *self->m_state->runningTables) {
                if (t.orderId == record.orderId) {
                    t.tableId = target->id.toLongLong();
                    t.tableName = target->name.value_or(QString());
                }
            }
        }
        co_await Platform::clock().delay(100);
        if (!self || self->m_closed)
            co_return;
        self->redraw();
        co_await self->reload();
        co_return;
    }
    // A refused move leaves the card as it was and shows the service's text if there is one.
    if (reply.is_object() && reply.contains("message"))
        ApiResponse::showMsg(JsonText::get(reply, "message", QString(), true));
}

QCoro::Task<void> TableScreen::fetchOrderDetail(ActiveTablePojo record, bool open)
{
    // A second tap while an order is being read or accepted would ask and print twice.
    if (m_opening)
        co_return;
    m_opening = true;
    // Clears the flag on whichever co_return ends the coroutine. It goes through a QPointer
    // because the screen may be gone by the time the frame is destroyed.
    struct OpeningDone {
        QPointer<TableScreen> screen;
        ~OpeningDone()
        {
            if (screen)
                screen->m_opening = false;
        }
    } done {this};
    QPointer<TableScreen> self(this);
    std::optional<TableScreenState::Fetched> fetched = co_await TableScreenState::fetchOrderDetail(record, this);
    if (!self || !fetched)
        co_return;
    // A filled token means a terminal already holds the order, so only the lines added since need
    // accepting. With none pending, control falls straight through to the close at the end.
    if (JsonText::filled(record.token)) {
        if (!fetched->pending.isEmpty()) {
            TableScreenState *state = m_state;
            const QString lineIds = fetched->lineIds;
            // The dialog calls this back when the lines are accepted. It works on copies and
            // guarded pointers, and it is mutable because acceptPelmoOrder() takes the record by
            // reference.
            OnlineOrderDetailDialog::Accept accept = [state = QPointer<TableScreenState>(state), record, lineIds,
                                                         ctx = QPointer<QObject>(this)]() mutable -> QCoro::Task<bool> {
                if (!state)
                    co_return false;
                co_return co_await state->acceptPelmoOrder(record, lineIds, ctx);
            };
            const bool accepted = co_await OnlineOrderDetailDialog::open(this, fetched->pending, accept);
            if (!self)
                co_return;
            if (accepted) {
                // Printing waits for the service's consent, so lines that were refused or failed
                // do not reach the kitchen.
                co_await self->printPending(*fetched);
                if (!self)
                    co_return;
                // Staying on this screen calls for fresh cards, as the accepted lines should no
                // longer count as pending; when the order opens, the screen is about to close
                // anyway.
                if (!open)
                    co_await self->reload();
                if (!self)
                    co_return;
            } else {
                // Without acceptance the order is not opened, even if the card was tapped to open
                // it.
                open = false;
            }
        }
    } else {
        // Guests began this order; it opens only once this terminal has taken it over.
        const bool taken = co_await m_state->acceptPelmoOrder(record, std::nullopt, this);
        if (!self)
            co_return;
        if (taken) {
            // The detail was filled before the takeover, so it still lacks the token and number
            // just assigned.
            fetched->detail.token_number = record.token;
            fetched->detail.order_no = record.orderNo;
        } else {
            open = false;
        }
    }
    // The user may have left during one of the waits, in which case there is nothing to close.
    if (open && !self->m_closed)
        self->close(QVariant::fromValue(TableScreenState::result(*fetched)));
}

QCoro::Task<void> TableScreen::printPending(const TableScreenState::Fetched &fetched)
{
    // The order's header comes from the full server copy, but the items are just the pending
    // lines, and catIds was gathered from those same lines.
    SendOrderPojo order;
    order.fromOrderJson(fetched.server);
    KitchenPrintReceipt::KotRequest request;
    request.items = KotLine::listOf(fetched.pending);
    co_await m_kot->createKitchenReceipt(order, fetched.catIds, request);
}
