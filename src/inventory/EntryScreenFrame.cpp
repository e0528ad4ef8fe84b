/*
 * Builds the two-pane entry page, with search and catalogue on the left and chosen lines and DONE
 * on the right, and wires it to an entry state that must outlive it. `make` creates the frame,
 * gives the state its dialogs and sets the row factory before filling the catalogue. Rows are made
 * lazily: `extendReach` adds them until two pages from the scroll position are covered, and runs
 * again on scroll, resize, search and when a category opens or closes. A search hides and reuses
 * rows; a new catalogue deletes them.
 */
#include "inventory/EntryScreenFrame.h"

#include "core/AppLocalizations.h"
#include "inventory/AddInvDialog.h"
#include "inventory/EntryPickChoice.h"
#include "inventory/InvLineDelegate.h"
#include "inventory/InvTapRow.h"
#include "inventory/ItemRecipeRow.h"
#include "inventory/ItemRow.h"
#include "inventory/LocationDialog.h"
#include "inventory/ReceipeDialog.h"
#include "inventory/StockDialog.h"
#include "inventory/SupplierDialog.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/controls/ExpandableSection.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoOrder.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"
#include "ui/theme/VelkoTheme.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A tap on a row takes the keyboard away from the search field first.
void dropEntryFocus()
{
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
}

// The arguments are taken by value, because a coroutine's reference parameters may dangle once it
// has suspended. The guarded pointer tells whether the page still exists; without it there is no
// answer.
QCoro::Task<std::optional<EntryAnswer>> askEntryConfirm(
    QPointer<QWidget> context, QString message, QString noLabel, bool withNote)
{
    if (!context)
        co_return std::nullopt;
    const std::optional<AddInvDialog::Answer> answer
        = co_await AddInvDialog::ask(context, std::move(message), std::move(noLabel), withNote);
    if (!answer)
        co_return std::nullopt;
    co_return EntryAnswer {answer->btn, answer->note};
}

QCoro::Task<bool> askEntryResend(QPointer<QWidget> context, QString question)
{
    // With no page left to ask on, the answer is no.
    if (!context)
        co_return false;
    co_return co_await VelkoAlert::yesNo(tr_("stock_resend_title"), question, context);
}

// These functions are stored in the state, which outlives the frame, so they hold a guarded
// pointer and not the bare widget.
void installEntryConfirm(EntryStateBase &state, QWidget *context)
{
    QPointer<QWidget> ctx(context);
    state.dialogs.confirm = [ctx](QString message, QString noLabel, bool withNote) {
        return askEntryConfirm(ctx, std::move(message), std::move(noLabel), withNote);
    };
    state.dialogs.resend = [ctx](QString question) { return askEntryResend(ctx, std::move(question)); };
}

QCoro::Task<std::optional<StockDialog::Outcome>> openEntryStockDialog(
    QPointer<QWidget> context, StockItemPojo item, bool edit, QString mode)
{
    if (!context)
        co_return std::nullopt;
    co_return co_await StockDialog::open(context, std::move(item), edit, std::move(mode));
}

QCoro::Task<std::optional<ReceipeDialog::Outcome>> openEntryRecipeDialog(
    QPointer<QWidget> context, ReceipeStockPojo item, bool edit, QString mode)
{
    if (!context)
        co_return std::nullopt;
    co_return co_await ReceipeDialog::open(context, std::move(item), edit, std::move(mode));
}

QCoro::Task<std::optional<Json>> openEntryPicker(QPointer<QWidget> context, Json list, bool suppliers)
{
    if (!context)
        co_return std::nullopt;
    if (suppliers)
        co_return co_await SupplierDialog::open(context, std::move(list));
    co_return co_await LocationDialog::open(context, std::move(list));
}

} // namespace

// Without a screen the frame has no parent either, and the caller must place and own it.
void EntryScreenFrame::fill(QWidget *screen, EntryScreenFrame *frame)
{
    if (!screen)
        return;
    auto *l = new QVBoxLayout(screen);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(frame);
}

// The steps have an order: `fillRows` does nothing until `m_makeRow` is set, so the constructor
// leaves the catalogue empty and the first fill is done here, at the end.
EntryScreenFrame *EntryScreenFrame::make(AppScope &scope, StockEntryState &state, Parts parts, QWidget *screen)
{
    auto *frame = new EntryScreenFrame(scope, state, std::move(parts), [&state](int row) { state.tapLine(row); }, screen);
    fill(screen, frame);
    QPointer<QWidget> ctx(frame);
    state.lineDialog = [ctx](StockItemPojo item, bool edit, QString mode) {
        return openEntryStockDialog(ctx, std::move(item), edit, std::move(mode));
    };
    installEntryConfirm(state, frame);
    frame->m_makeRow = [&state](int entry) -> QWidget * {
        auto onTap = [&state](const StockItemPojo &item) {
            dropEntryFocus();
            state.tapItem(item);
        };
        // Only a first batch of the category's items is asked for; `extendReach` has the rest made
        // when they come into reach.
        return new ItemRow(state.catalogue().at(entry), onTap, ITEMS_AT_ONCE);
    };
    frame->fillRows();
    return frame;
}

EntryScreenFrame *EntryScreenFrame::make(AppScope &scope, RecipeEntryState &state, Parts parts, QWidget *screen)
{
    auto *frame = new EntryScreenFrame(scope, state, std::move(parts), [&state](int row) { state.tapLine(row); }, screen);
    fill(screen, frame);
    QPointer<QWidget> ctx(frame);
    state.lineDialog = [ctx](ReceipeStockPojo item, bool edit, QString mode) {
        return openEntryRecipeDialog(ctx, std::move(item), edit, std::move(mode));
    };
    installEntryConfirm(state, frame);
    frame->m_makeRow = [&state](int entry) -> QWidget * {
        // The tap keeps its own copy of the material, so it does not depend on the catalogue
        // staying unchanged while the row lives.
        const ReceipeStockPojo material = state.catalogue().at(entry);
        return new ItemRecipeRow(material, [&state, material] {
            dropEntryFocus();
            state.tapItem(material);
        });
    };
    frame->fillRows();
    return frame;
}

// If the picker is run after `context` is gone it gives nothing, and the choice then keeps its
// earlier pick.
void EntryScreenFrame::useSupplierDialog(EntryPickChoice &choice, QWidget *context)
{
    QPointer<QWidget> ctx(context);
    choice.setPicker([ctx](Json list) { return openEntryPicker(ctx, std::move(list), true); });
}

void EntryScreenFrame::useLocationDialog(EntryPickChoice &choice, QWidget *context)
{
    QPointer<QWidget> ctx(context);
    choice.setPicker([ctx](Json list) { return openEntryPicker(ctx, std::move(list), false); });
}

QToolButton *EntryScreenFrame::pickControl(EntryPickChoice &choice, QWidget *context, const QString &name)
{
    auto *button = new QToolButton(context);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Qt draws the icon on the leading side of the text. Turning the button against the
    // application's direction puts it after the text: to the right in a left-to-right application,
    // to the left in a right-to-left one.
    button->setLayoutDirection(Qt::RightToLeft == QApplication::layoutDirection() ? Qt::LeftToRight : Qt::RightToLeft);
    button->setIcon(VelkoIcons::icon(VelkoIcons::Person, Qt::white, 24));
    button->setIconSize({24, 24});
    button->setFont(ColorHelper::font(16));
    button->setMinimumHeight(48);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton{color:white;background:transparent;border:none;padding:0 8px;}"));
    auto update = [button, &choice] { button->setText(choice.controlText()); };
    update();
    // With the button as context both connections end when it is deleted; the choice, held by
    // reference, must live as long as the button.
    QObject::connect(&choice, &EntryPickChoice::changed, button, update);
    QObject::connect(button, &QToolButton::clicked, button, [&choice] { choice.tap(); });
    return button;
}

// Builds everything but the catalogue rows. The line tap comes in as a function, so that one
// constructor serves both kinds of state through their common base.
EntryScreenFrame::EntryScreenFrame(AppScope &scope, EntryStateBase &state, Parts parts, TapLine tapLine, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(state)
{
    setObjectName(QStringLiteral("entryFrame"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::backBar(
        parts.title, this, [this] { back(); }, parts.actions));

    m_body = new ReplyPages([this] { m_state.load(); });
    auto *panes = new QWidget;
    panes->setObjectName(QStringLiteral("entryPanes"));
    auto *h = new QHBoxLayout(panes);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);

    auto *left = new QWidget;
    auto *lv = new QVBoxLayout(left);
    lv->setContentsMargins(12, 12, 12, 0);
    lv->setSpacing(4);
    m_searchText = new VelkoTextController({}, this);
    m_search = new VelkoSearch(m_searchText);
    m_search->setObjectName(QStringLiteral("entrySearch"));
    lv->addWidget(m_search);
    if (parts.scanStrip) {
        // Nothing to see: it is there for the scan check, which asks whether it is on screen.
        auto *strip = new QWidget;
        strip->setObjectName(QStringLiteral("scanStrip"));
        strip->setFixedHeight(10);
        lv->addWidget(strip);
        m_strip = strip;
    }
    m_catalogue = new QScrollArea;
    m_catalogue->setObjectName(QStringLiteral("entryCatalogue"));
    m_catalogue->setWidgetResizable(true);
    m_catalogue->setFrameShape(QFrame::NoFrame);
    m_catalogue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowsHost = new QWidget;
    auto *rv = new QVBoxLayout(m_rowsHost);
    rv->setContentsMargins(0, 4, 0, 12);
    rv->setSpacing(0);
    // The stretch stays the last layout item: `makeRow` inserts before it, and it takes the spare
    // height so that a few rows stay at the top.
    rv->addStretch();
    m_catalogue->setWidget(m_rowsHost);
    // A taller page or a scroll brings more rows into reach.
    m_catalogue->viewport()->installEventFilter(this);
    connect(m_catalogue->verticalScrollBar(), &QScrollBar::valueChanged, this, &EntryScreenFrame::extendReach);
    lv->addWidget(m_catalogue, 1);
    // The factors 6 and 4 share the width beside the divider: 1001 pixels give about 600 and 400.
    h->addWidget(left, 6);

    auto *divider = new QFrame;
    divider->setFixedWidth(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::theme().divider.name()));
    h->addWidget(divider);

    auto *right = new QWidget;
    auto *rl = new QVBoxLayout(right);
    rl->setContentsMargins(12, 12, 12, 12);
    rl->setSpacing(8);
    m_lines = InvLineDelegate::makeList(&m_state.linesModel());
    m_lines->setObjectName(QStringLiteral("entryLines"));
    m_lines->setStyleSheet(QStringLiteral("QListView#entryLines{background:transparent;}"));
    rl->addWidget(m_lines, 1);
    if (m_state.setup().totalRow) {
        QWidget *row = velkoOrder::calRow(tr_("total_qty").toUpper(), m_state.total());
        row->setObjectName(QStringLiteral("totalRow"));
        // `calRow` returns just the row, so the value label is taken to be the last label in it.
        // With no label `m_total` stays null and `showTotal` does nothing.
        const QList<QLabel *> labels = row->findChildren<QLabel *>();
        m_total = labels.isEmpty() ? nullptr : labels.last();
        if (m_total)
            m_total->setObjectName(QStringLiteral("totalValue"));
        rl->addWidget(row);
    }
    m_done = new VelkoButton(tr_("done").toUpper(), [this] { m_state.done(); });
    m_done->setObjectName(QStringLiteral("entryDone"));
    rl->addWidget(m_done);
    h->addWidget(right, 4);
    // The order in which the pages are added matters: `rebuild` uses the number of `body()` as the
    // page index, so the two must stay in step.
    m_body->addWidget(panes);
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("entryEmpty"));
    m_body->addWidget(empty);
    l->addWidget(m_body, 1);

    connect(m_searchText, &VelkoTextController::textChanged, this,
        [this](const QString &text) { m_state.setSearch(text); });
    connect(&m_state, &EntryStateBase::changed, this, &EntryScreenFrame::rebuild);
    // Only a new catalogue rebuilds the rows; `searched` goes to `reachFromTop`, which keeps the
    // rows already made.
    connect(&m_state, &EntryStateBase::catalogueChanged, this, &EntryScreenFrame::fillRows);
    connect(&m_state, &EntryStateBase::searched, this, &EntryScreenFrame::reachFromTop);
    connect(&m_state, &EntryStateBase::linesChanged, this, &EntryScreenFrame::showTotal);
    connect(m_lines, &QListView::clicked, this, [tapLine = std::move(tapLine)](const QModelIndex &index) {
        dropEntryFocus();
        if (tapLine)
            tapLine(index.row());
    });
    // Shows the state as it is now, without waiting for its first signal.
    rebuild();
}

int EntryScreenFrame::bodyIndex() const
{
    return m_body->currentIndex();
}

void EntryScreenFrame::rebuild()
{
    m_body->setCurrentIndex(int(m_state.body()));
    showTotal();
}

// Starts over with one empty slot per entry of `shown()`. A slot stays null until its row comes
// into reach, and `m_rowHeights` runs in step with `m_rows` by the same index.
void EntryScreenFrame::fillRows()
{
    if (!m_makeRow)
        return;
    // Rows that were never reached are null here, which delete accepts; a deleted row also leaves
    // its layout.
    for (QWidget *row : std::as_const(m_rows))
        delete row;
    m_rows = QList<QWidget *>(m_state.shown().size(), nullptr);
    m_rowHeights = QList<int>(m_rows.size(), 0);
    reachFromTop();
}

// Hides the rows made so far and counts the reach from the first entry again. `extendReach` then
// shows those that match the search and makes the ones still missing.
void EntryScreenFrame::reachFromTop()
{
    for (QWidget *row : std::as_const(m_rows))
        if (row && !row->isHidden())
            row->hide();
    m_reachEnd = 0;
    // Back at the top, which also extends the reach when the list was scrolled.
    m_catalogue->verticalScrollBar()->setValue(0);
    // A scroll bar already at 0 emits nothing, so the call is needed here as well; after a signal
    // it simply finds the reach filled.
    extendReach();
}

// Shows or makes rows from `m_reachEnd` on until their heights add up to the limit or no entry is
// left. It never takes rows away, so calling it too often does no harm.
void EntryScreenFrame::extendReach()
{
    // Making and showing rows can resize or scroll the list and so call this again, which the flag
    // stops. Differing sizes mean that the state has a new catalogue and `fillRows` has not run
    // yet, so the indexes would not fit.
    if (m_extending || m_rows.size() != m_state.shown().size())
        return;
    m_extending = true;
    // The page: the list's own height, or the window's while the list is not laid out yet.
    const int page = qMax(qMax(m_catalogue->viewport()->height(), window()->height()), 1);
    // Scrolled to 300 with a page of 800, rows are made down to 300 + 1600 = 1900.
    const int limit = m_catalogue->verticalScrollBar()->value() + 2 * page;
    int reached = 0;
    // Added up anew on each call, because categories change height when they open, close or get
    // more items. Slots the search passed over may be null.
    for (int i = 0; i < m_reachEnd; ++i)
        if (m_rows.at(i) && m_state.isShown(i))
            reached += rowHeight(i);
    while (reached < limit) {
        // The last row in reach shows the rest of its items before the next row comes.
        auto *last = m_reachEnd > 0 ? qobject_cast<ItemRow *>(m_rows.at(m_reachEnd - 1)) : nullptr;
        if (last && !last->allMade()) {
            const int before = last->madeHeight();
            last->makeItems(ITEMS_AT_ONCE);
            // The row's earlier height is already counted, so only the growth is added: from 200
            // to 360 gives 160.
            reached += last->madeHeight() - before;
            continue;
        }
        // Entries the search hides are passed without making a row. With the reach ending at 3,
        // entries 3 and 4 hidden and 5 shown, row 5 comes next and the reach ends at 6.
        int next = m_reachEnd;
        while (next < m_rows.size() && !m_state.isShown(next))
            ++next;
        if (next >= m_rows.size())
            break;
        // A row made before an earlier search is shown again instead of being built twice.
        QWidget *row = m_rows.at(next) ? m_rows.at(next) : makeRow(next);
        row->show();
        m_reachEnd = next + 1;
        reached += rowHeight(next);
    }
    m_extending = false;
}

QWidget *EntryScreenFrame::makeRow(int entry)
{
    QWidget *row = m_makeRow(entry);
    // The layout holds only the rows made so far, so the position is the number of made rows
    // before this one: with entries 0 and 4 made, entry 2 goes to position 1.
    int at = 0;
    for (int i = 0; i < entry; ++i)
        at += m_rows.at(i) ? 1 : 0;
    static_cast<QVBoxLayout *>(m_rowsHost->layout())->insertWidget(at, row);
    m_rows[entry] = row;
    auto *tapRow = qobject_cast<InvTapRow *>(row);
    // The height is taken from the row's hints, as a row just inserted has not been laid out yet.
    m_rowHeights[entry] = tapRow ? tapRow->leastHeight() : row->minimumSizeHint().height();
    // A closed category leaves room for the rows after it.
    if (auto *items = qobject_cast<ItemRow *>(row))
        connect(items->section(), &ExpandableSection::openChanged, this, &EntryScreenFrame::extendReach);
    return row;
}

// A category is asked each time because its height changes; other rows keep the height noted when
// they were made.
int EntryScreenFrame::rowHeight(int entry) const
{
    if (auto *items = qobject_cast<ItemRow *>(m_rows.at(entry)))
        return items->madeHeight();
    return m_rowHeights.at(entry);
}

bool EntryScreenFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is only watched here and then passed on, so the viewport still handles it itself.
    if (watched == m_catalogue->viewport() && event->type() == QEvent::Resize)
        extendReach();
    return QWidget::eventFilter(watched, event);
}

void EntryScreenFrame::showTotal()
{
    if (m_total)
        m_total->setText(m_state.total());
}

void EntryScreenFrame::back()
{
    if (Navigator *nav = m_scope.navigator())
        nav->pop();
}

void EntryScreenFrame::keyPressEvent(QKeyEvent *event)
{
    // The back key does the same as the bar's back button; other keys take the usual way.
    if (velkoAppBar::isBackKey(event)) {
        back();
        return;
    }
    QWidget::keyPressEvent(event);
}
