/*
 * Shows the dining room, with running orders as cards and free tables as buttons, and closes with
 * the order that is opened or started. m_state holds the data; after a change redraw() builds a
 * whole new page from it, so pointers to page widgets do not outlast a redraw. Taps start
 * coroutines that await a dialog, watch the screen through a QPointer meanwhile, and then reload
 * or call close(), which pops the screen with a result. redraw() also attaches the order server
 * once it runs.
 */
#include "dinein/DineInScreen.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/DbTransaction.h"
#include "core/OutletHelper.h"
#include "core/PlaceOrderProvider.h"
#include "dinein/ActiveTblRow.h"
#include "dinein/ChangeTblDialog.h"
#include "dinein/MergeTblDialog.h"
#include "dinein/SittingDialog.h"
#include "dinein/SplitTblDialog.h"
#include "dinein/StartDineInDialog.h"
#include "kitchen/KitchenHelper.h"
#include "lan/WaiterService.h"
#include "orders/DBTable.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/HomeDrawer.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/velkoStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

DineInScreen::DineInScreen(AppScope &scope, std::function<void()> delivery, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_delivery(std::move(delivery))
{
    dineInGlobalKey = this;
    build();
    // Not awaited: it runs up to its delay, the constructor returns, and the reload follows from
    // the event loop.
    firstLoad();
}

// The first build shows the busy indicator before the first reload.
QCoro::Task<void> DineInScreen::firstLoad()
{
    QPointer<DineInScreen> self(this);
    co_await Platform::clock().delay(20);
    // Within the delay the screen may have been destroyed, which self shows, or popped but not yet
    // destroyed, which m_closed shows.
    if (self && !self->m_closed)
        self->getData();
}

DineInScreen::~DineInScreen()
{
    // Signals can still arrive while members and children are torn down; with the flag set,
    // redraw() and close() return at once.
    m_closed = true;
}

QToolButton *DineInScreen::barButton(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setFont(ColorHelper::font(15, true));
    b->setMinimumSize(48, 48);
    b->setAutoRaise(true);
    b->setStyleSheet(QStringLiteral("color: white;"));
    return b;
}

QToolButton *DineInScreen::action(const char *name) const
{
    return findChild<QToolButton *>(QLatin1String(name));
}

QToolButton *DineInScreen::groupToggle(const char *name) const
{
    // Searches the current page only, and gives null before the first redraw has made one.
    return m_page ? m_page->findChild<QToolButton *>(QLatin1String(name)) : nullptr;
}

// Gives the screen its column layout with the coloured bar on top and returns the bar's row, so
// the caller can append buttons after the title. The lead callback makes the first button.
QHBoxLayout *DineInScreen::topBar(
    QWidget *screen, const QString &name, const std::function<QToolButton *(QWidget *bar)> &lead)
{
    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(screen);
    bar->setObjectName(name);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#%1 { background: #009688; }").arg(name));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(lead(bar));
    auto *title = new QLabel(tr_("appName"), bar);
    title->setFont(ColorHelper::font(20, true));
    title->setStyleSheet(QStringLiteral("color: white;"));
    row->addWidget(title, 1);
    column->addWidget(bar);
    return row;
}

QScrollArea *DineInScreen::body(QWidget *screen)
{
    auto *scroll = new QScrollArea(screen);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The cast relies on the QVBoxLayout that topBar() installs, so topBar() must have run on the
    // same screen first.
    static_cast<QVBoxLayout *>(screen->layout())->addWidget(scroll, 1);
    return scroll;
}

void DineInScreen::build()
{
    QHBoxLayout *row = topBar(this, QStringLiteral("dineBar"), [this](QWidget *bar) {
        // Both variants close with an empty result; they differ in look and object name.
        if (m_scope.placeOrderProvider().defaultDinein()) {
            QToolButton *home = barButton(QStringLiteral("\u2302"), "home", bar);
            connect(home, &QToolButton::clicked, this, [this] { close({}); });
            return home;
        }
        QToolButton *back = velkoAppBar::backButton(bar, Qt::white, [this] { close({}); });
        back->setObjectName(QStringLiteral("back"));
        return back;
    });
    // The row was installed on the bar, so its parent widget is the bar itself.
    QWidget *bar = row->parentWidget();
    OutletHelper outlet;
    outlet.loadIds();
    if (!outlet.checkdorven()) {
        QToolButton *delivery = barButton(tr_("delivery"), "delivery", bar);
        connect(delivery, &QToolButton::clicked, this, [this] {
            // Copied before close(), so the call does not depend on the screen, or its m_delivery,
            // still being there after the pop.
            const std::function<void()> run = m_delivery;
            close({});
            if (run)
                run();
        });
        row->addWidget(delivery);
    }
    QToolButton *quick = barButton(tr_("quick"), "quick", bar);
    connect(quick, &QToolButton::clicked, this, [this] { close({}); });
    row->addWidget(quick);
    row->addSpacing(5);
    // Drawn: the bar's font has no document glyph.
    m_devices = velkoAppBar::barAction(VelkoIcons::Document, QStringLiteral("devices"), [this] { openConnectedUser(); });
    m_devices->setParent(bar);
    // Hidden until redraw() finds the server running.
    m_devices->setVisible(false);
    row->addWidget(m_devices);
    QToolButton *refresh = barButton(QStringLiteral("\u21BB"), "refresh", bar);
    connect(refresh, &QToolButton::clicked, this, &DineInScreen::getData);
    row->addWidget(refresh);
    QToolButton *more = barButton(QStringLiteral("\u22EE"), "more", bar);
    connect(more, &QToolButton::clicked, this, [this] { moreClick(); });
    row->addWidget(more);
    m_scroll = body(this);
    // Comes last because redraw() uses m_devices and m_scroll.
    redraw();
}

void DineInScreen::attachServer()
{
    // redraw() calls this each time; once a server is attached there is nothing more to do.
    if (m_state.orderServer)
        return;
    WaiterService &server = m_scope.waiterService();
    // While no server runs this point is reached again on later redraws, and the flag keeps the
    // connection from being made twice.
    if (!m_serverWatched) {
        // A start that fails while the screen is open is shown too.
        m_serverWatched = true;
        // Acts only until a server is attached: the redraw it triggers attaches a server that has
        // started, and from then on the second connection decides.
        connect(&server, &WaiterService::changed, this, [this] {
            if (!m_state.orderServer)
                redraw();
        });
    }
    if (!server.running())
        return;
    // Not cleared here when the server stops, so a set pointer does not mean that it runs; ask
    // running() for that.
    m_state.orderServer = &server;
    // The server tells of every message it handles; the screen shows only whether it runs and
    // why it could not listen.
    connect(&server, &WaiterService::changed, this, [this] {
        if (m_state.orderServer->running() != m_drawnRunning
            || m_scope.waiterService().listenError() != m_drawnListenError)
            redraw();
    });
}

void DineInScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A cardsPerRow of 0 means the grid is undecided. The first resize with a real width settles
    // it by landscape or portrait, and once it is set later resizes leave it alone.
    if (m_state.cardsPerRow == 0 && width() > 0) {
        m_state.decideGrid(width() > height());
        redraw();
    }
}

void DineInScreen::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    m_state.decideGrid(width() > height());
}

void DineInScreen::getData()
{
    m_state.getData();
    redraw();
}

void DineInScreen::fetchTbl()
{
    m_state.fetchTbl();
    redraw();
}

// Starts an order on a free table. The table is taken by value so that the coroutine frame owns
// it: a redraw during a wait deletes the button and the lambda that passed it in.
QCoro::Task<void> DineInScreen::inactiveClick(TablePojo table)
{
    // Shared with addSittingClick(), so a double tap, or a tap on the other kind, cannot start a
    // second order while one is under way.
    if (m_starting)
        co_return;
    m_starting = true;
    QPointer<DineInScreen> self(this);
    // Awaited here because the start may follow at once, with no dialog in between to give it
    // time.
    co_await m_state.createToken();
    // Checked after each wait, before a member is touched; m_starting needs no reset when the
    // screen is gone.
    if (!self)
        co_return;
    DineInScreenState::StartFields fields {.table = table};
    if (DineInScreenState::askBeforeStart()) {
        const std::optional<QVariantMap> answer = co_await StartDineInDialog::open(this, m_scope.placeOrderProvider());
        if (!self)
            co_return;
        // A cancelled dialog must release the flag, or no order could be started on this screen
        // again.
        if (!answer) {
            m_starting = false;
            co_return;
        }
        fields.name = answer->value(QStringLiteral("name")).toString();
        fields.phone = answer->value(QStringLiteral("phone")).toString();
        fields.people = answer->value(QStringLiteral("noofppl")).toString();
        // The cashier stays unset unless the answer really holds a Waiter.
        const QVariant cashier = answer->value(QStringLiteral("cashier"));
        if (cashier.isValid() && cashier.canConvert<Waiter>())
            fields.cashier = cashier.value<Waiter>();
    }
    m_starting = false;
    startneworder(fields);
}

// Starts an order that has a sitting label in place of a table, so the table field stays unset. It
// takes the same guard as inactiveClick().
QCoro::Task<void> DineInScreen::addSittingClick()
{
    if (m_starting)
        co_return;
    m_starting = true;
    QPointer<DineInScreen> self(this);
    // The numbers are ready long before a label can be typed.
    m_state.createToken();
    const std::optional<QVariantMap> answer = co_await SittingDialog::open(this);
    if (!self)
        co_return;
    m_starting = false;
    if (!answer)
        co_return;
    startneworder({.name = answer->value(QStringLiteral("name")).toString(),
        .phone = answer->value(QStringLiteral("phone")).toString(),
        .sitting = answer->value(QStringLiteral("sitting")).toString()});
}

void DineInScreen::startneworder(const DineInScreenState::StartFields &fields)
{
    const DineInScreenState::Started started = m_state.startneworder(fields);
    // A row id means the order stands, and it becomes the screen's result. Otherwise the screen
    // stays open, tells why and reloads, so a table that was taken meanwhile no longer shows as
    // free.
    if (!started.rowId.isEmpty()) {
        close(started.rowId);
        return;
    }
    // Refused because the table was taken meanwhile, or the write did not stand.
    ApiResponse::showMsg(started.refused.isEmpty() ? tr_("api_catch_error_msg") : started.refused);
    getData();
}

void DineInScreen::close(const QVariant &result)
{
    // Set before the pop, so a second tap or a late server signal can neither pop another screen
    // nor redraw this one.
    if (m_closed)
        return;
    m_closed = true;
    m_scope.navigator()->pop(result);
}

// Makes a titled box that folds its content away. The open state is kept in m_groupOpen under the
// name, because the box itself is replaced at each redraw.
QWidget *DineInScreen::group(const char *name, const QString &title, QWidget *content)
{
    auto *box = new QFrame(m_page);
    box->setObjectName(QStringLiteral("dineGroup"));
    box->setStyleSheet(QStringLiteral("#dineGroup { border: 1px solid %1; border-radius: 5px; }")
                           .arg(ColorHelper::theme().divider.name(QColor::HexArgb)));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    auto *toggle = new QToolButton(box);
    toggle->setObjectName(QLatin1String(name));
    toggle->setText(title);
    toggle->setFont(ColorHelper::font(18, true));
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toggle->setMinimumHeight(48);
    toggle->setAutoRaise(true);
    toggle->setCheckable(true);
    toggle->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;padding:0 8px;}"));
    // A group that was not toggled yet starts open.
    const bool open = m_groupOpen.value(QLatin1String(name), true);
    // Set before the signal is connected, so restoring the state does not run the handler.
    toggle->setChecked(open);
    toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    content->setVisible(open);
    connect(toggle, &QToolButton::toggled, this, [this, toggle, content, key = QString::fromLatin1(name)](bool on) {
        m_groupOpen[key] = on;
        toggle->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        content->setVisible(on);
    });
    column->addWidget(toggle);
    column->addWidget(content);
    return box;
}

// Lays the parts out in rows of equal cells. modifyList() supplies the part indexes for each row.
QWidget *DineInScreen::grid(const QList<QWidget *> &parts)
{
    auto *box = new QWidget;
    auto *rows = new QVBoxLayout(box);
    rows->setContentsMargins(8, 8, 8, 8);
    rows->setSpacing(10);
    for (const QList<int> &cells : DineInScreenState::modifyList(int(parts.size()), m_state.cardsPerRow)) {
        auto *line = new QHBoxLayout;
        line->setSpacing(5);
        for (int i : cells) {
            // A negative index becomes a blank widget with the same stretch, so a row of {3, 4,
            // -1} shows two cards at a third of the width each instead of two wide ones.
            QWidget *cell = i >= 0 ? parts[i] : new QWidget;
            line->addWidget(cell, 1, Qt::AlignTop);
        }
        rows->addLayout(line);
    }
    return box;
}

// Builds the page from m_state. It reads no data itself, so callers that need fresh tables go
// through getData() or fetchTbl().
void DineInScreen::redraw()
{
    if (m_closed)
        return;
    // First, so that a server that has just started is already counted in the values below.
    attachServer();
    // What is drawn is remembered, and the server's signal handler compares against it to skip
    // redraws that would change nothing.
    m_drawnRunning = m_state.orderServer && m_state.orderServer->running();
    m_drawnListenError = m_scope.waiterService().listenError();
    m_devices->setVisible(m_drawnRunning);
    // These lists point into the old page, which the scroll area deletes when it gets the new one,
    // so they are emptied and filled again.
    m_cards.clear();
    m_free.clear();
    m_sectionCells.clear();
    m_sittings.clear();
    m_addSitting = nullptr;
    m_page = new QWidget;
    m_body = new QVBoxLayout(m_page);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    // Before the first load the page is only a spinner. The code further down dereferences the
    // running and free tables and relies on this early return.
    if (!m_state.loaded()) {
        m_body->addStretch(1);
        m_body->addWidget(new VelkoSpinner(ColorHelper::theme().secondary, m_page), 0, Qt::AlignCenter);
        m_body->addStretch(1);
        m_scroll->setWidget(m_page);
        return;
    }
    const QColor divider = ColorHelper::theme().divider;
    const QString frame = QStringLiteral("border: 1px solid %1;").arg(divider.name(QColor::HexArgb));
    if (const QString listenError = m_scope.waiterService().listenError(); !listenError.isEmpty()) {
        auto *notice = new QLabel(listenError, m_page);
        notice->setObjectName(QStringLiteral("serverListenError"));
        // Shown as plain text, so that characters in the message are not taken for markup.
        notice->setTextFormat(Qt::PlainText);
        notice->setWordWrap(true);
        notice->setFont(ColorHelper::font(16));
        notice->setStyleSheet(QStringLiteral("color: #D32F2F; padding: 8px;"));
        m_body->addWidget(notice);
    }

    // With sections unset or empty there is no strip at all.
    if (m_state.sections && !m_state.sections->isEmpty()) {
        auto *strip = new QScrollArea(m_page);
        strip->setObjectName(QStringLiteral("sectionStrip"));
        strip->setStyleSheet(QStringLiteral("#sectionStrip { %1 }").arg(frame));
        strip->setFixedHeight(60);
        strip->setWidgetResizable(true);
        strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *cells = new QWidget;
        auto *line = new QHBoxLayout(cells);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        for (const SectionPojo &section : *m_state.sections) {
            auto *cell = new QPushButton(section.name.value_or(QString()), cells);
            cell->setFont(ColorHelper::font(18));
            cell->setMinimumHeight(56);
            const bool selected = m_state.isSelected(section);
            cell->setStyleSheet(selected
                    ? QStringLiteral("background: #009688; color: white; border: none; padding: 0 16px;")
                    : QStringLiteral("background: transparent; color: %1; border: none; padding: 0 16px;")
                          .arg(ColorHelper::theme().text.name()));
            // The section is captured by value, so the tap does not depend on the list in m_state
            // staying as it was.
            connect(cell, &QPushButton::clicked, this, [this, section] {
                m_state.selectSection(section);
                redraw();
            });
            line->addWidget(cell);
            m_sectionCells << cell;
        }
        line->addStretch();
        strip->setWidget(cells);
        m_body->addWidget(strip);
    }

    auto *groups = new QVBoxLayout;
    // Without sittings the running tables come first and get their 13 pixels from this margin;
    // with sittings the top margin is 10 and the gap is made up after that group.
    groups->setContentsMargins(10, m_state.showOtherSittings ? 10 : 13, 10, 10);
    groups->setSpacing(10);
    if (m_state.showOtherSittings) {
        auto *content = new QWidget;
        auto *inside = new QVBoxLayout(content);
        inside->setContentsMargins(8, 0, 8, 0);
        m_addSitting = new VelkoButton(tr_("add_other_sitting").toUpper(), [this] { addSittingClick(); });
        m_addSitting->setObjectName(QStringLiteral("addOtherSitting"));
        inside->addWidget(m_addSitting);
        QList<QWidget *> parts;
        for (const ActiveTablePojo &t : *m_state.otherSittings) {
            ActiveTblRow::Actions a;
            a.open = [this, id = t.orderId] { close(id); };
            // Set but without effect, whereas merge, pay and split stay unset on a sitting's card.
            a.change = [] {};
            auto *card = new ActiveTblRow(m_scope, t, true, a, divider);
            m_sittings << card;
            parts << card;
        }
        inside->addWidget(grid(parts));
        groups->addWidget(group(
            "sittings", tr_("other_sitting") + QStringLiteral(" (%1)").arg(m_state.otherSittings->size()), content));
        groups->addSpacing(3); // 13 in all after the sittings
    }

    QList<QWidget *> cards;
    // Each action captures its own copy of the order or its id, since a reload may replace the
    // list while a dialog is open.
    for (const ActiveTablePojo &t : *m_state.runningTables) {
        ActiveTblRow::Actions a;
        a.open = [this, id = t.orderId] { close(id); };
        a.change = [this, t] { changeClick(t); };
        a.merge = [this, t] { mergeClick(t); };
        // An order without lines gets neither pay nor split; both stay unset.
        if (DineInScreenState::hasLines(t)) {
            // Opening closes the screen with the bare order id, paying with a map of the id and
            // the act, so the receiver of the result has to tell the two forms apart.
            a.pay = [this, id = t.orderId] {
                close(QVariantMap {{QStringLiteral("orderId"), id}, {QStringLiteral("act"), QStringLiteral("paynow")}});
            };
            a.split = [this, t] { splitClick(t); };
        }
        auto *card = new ActiveTblRow(m_scope, t, false, a, divider);
        m_cards << card;
        cards << card;
    }
    groups->addWidget(group(
        "running", tr_("active_tables") + QStringLiteral(" (%1)").arg(m_state.runningTables->size()), grid(cards)));

    QList<QWidget *> buttons;
    for (const TablePojo &t : *m_state.freeTables) {
        // Created without a parent; the layout in grid() gives it one.
        auto *b = new QPushButton(t.name.value_or(QString()));
        b->setFont(ColorHelper::font(18));
        b->setMinimumHeight(56);
        b->setStyleSheet(velkoStyle::btnBoxBorder1());
        connect(b, &QPushButton::clicked, this, [this, t] { inactiveClick(t); });
        m_free << b;
        buttons << b;
    }
    groups->addWidget(
        group("free", tr_("inactive_tables") + QStringLiteral(" (%1)").arg(m_state.freeTables->size()), grid(buttons)));
    groups->addStretch();
    m_body->addLayout(groups, 1);
    // The swap comes last, when the page is complete, and deletes the page shown until now.
    m_scroll->setWidget(m_page);
}

// Moves an order to another table. The dialog only picks the target; the write happens here, after
// it has closed.
QCoro::Task<void> DineInScreen::changeClick(ActiveTablePojo table)
{
    QPointer<DineInScreen> self(this);
    const std::optional<TablePojo> target
        = co_await ChangeTblDialog::open(this, table.tableName, m_scope.placeOrderProvider().dineinView());
    if (!self || !target)
        co_return;
    QString text;
    // Unset while nothing has been moved for certain, and reset when the commit fails; only true
    // leads to the kitchen boards being told.
    std::optional<bool> cards;
    {
        // The kitchen's cards move with the order, or nothing moves.
        DbTransaction tx;
        // An order without a table id is passed on as table 0. Any text other than CHANGE_DONE
        // skips both the kitchen move and the commit.
        text = DBTable::changeTable(QString::number(table.tableId.value_or(0)), target->id, table.orderId);
        if (text == DBTable::CHANGE_DONE) {
            cards = KitchenHelper::moveTable(table.orderId);
            if (!cards || !tx.commit()) {
                text = tr_("api_catch_error_msg");
                cards.reset();
            }
        }
    }
    // From here on the transaction's scope has ended, so the message and the refreshes do not hold
    // it open.
    if (!text.isEmpty())
        ApiResponse::showMsg(text);
    if (cards == true) {
        KitchenHelper(&m_scope.waiterService()).refreshKDS();
        m_scope.waiterService().updateData(true);
    }
    // Runs after a failed move as well, so the page shows what is stored now.
    getData();
}

QCoro::Task<void> DineInScreen::mergeClick(ActiveTablePojo table)
{
    QPointer<DineInScreen> self(this);
    const std::optional<QString> answer = co_await MergeTblDialog::open(
        this, QString::number(table.tableId.value_or(0)), table.tableName, table.orderId);
    // An unset answer does not equal the text, so a cancelled merge ends here without a refresh.
    if (self && answer == QStringLiteral("merged")) {
        // The merged orders' kitchen cards joined this one's: the boards show it.
        KitchenHelper(&m_scope.waiterService()).refreshKDS();
        m_scope.waiterService().updateData(true);
        getData();
    }
}

QCoro::Task<void> DineInScreen::splitClick(ActiveTablePojo table)
{
    QPointer<DineInScreen> self(this);
    // The dialog does the split itself and only reports whether it happened; on false the page is
    // left as it is.
    const bool split = co_await SplitTblDialog::open(this, QString::number(table.tableId.value_or(0)), table.orderId);
    if (self && split) {
        // The moved lines' kitchen lines followed them: the boards show it.
        KitchenHelper(&m_scope.waiterService()).refreshKDS();
        m_scope.waiterService().updateData(true);
        getData();
    }
}

// Opens the drawer inside a dialog, with a close button below it.
QCoro::Task<void> DineInScreen::moreClick()
{
    QPointer<DineInScreen> self(this);
    auto *part = new QWidget;
    auto *column = new QVBoxLayout(part);
    HomeDrawer::Host host;
    host.frame = this;
    host.dialogMode = true;
    // Gives the drawer a way to end the dialog that holds it; it captures only the part, not the
    // screen.
    host.close = [part] { VelkoDialog::finish(part, QVariant()); };
    column->addWidget(new HomeDrawer(m_scope, host, part), 1);
    column->addWidget(new VelkoButton(tr_("txt_close"), [part] { VelkoDialog::finish(part, QVariant()); }));
    co_await velkoAlert::openAlertDialog(this, part);
    // However the dialog was closed, the tables are read again, provided the screen is still
    // there.
    if (self)
        fetchTbl();
}

void DineInScreen::openConnectedUser()
{
    // Null until attachServer() has found a running server, and then there is no address or device
    // list to show.
    WaiterService *server = m_state.orderServer;
    if (!server)
        return;
    auto *part = new QWidget;
    part->setObjectName(QStringLiteral("connectedDevices"));
    // Two fifths of the window: 1280 pixels give a minimum of 512.
    part->setMinimumWidth(int(window()->width() / 2.5));
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(velkoAppBar::velkoAP1(tr_("connected_waiter_list"), part));
    auto *scroll = new QScrollArea(part);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget;
    auto *lines = new QVBoxLayout(list);
    auto *address = new QLabel(tr_("server_ip_address") + QStringLiteral(": ") + server->address(), list);
    address->setFont(ColorHelper::font(16));
    lines->addWidget(address);
    // Read once, so devices that join or leave while the dialog is open do not change the list.
    for (const Waiter &device : server->devices()) {
        auto *name = new QLabel(device.userName, list);
        name->setTextFormat(Qt::PlainText); // the name the device joined with
        name->setFont(ColorHelper::font(16));
        lines->addWidget(name);
    }
    lines->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    // Not awaited, as nothing has to follow when the dialog closes.
    velkoAlert::openAlertDialog(this, part);
}
