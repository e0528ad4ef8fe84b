/*
 * Builds the page on which stock is moved to another outlet and keeps it in step with a
 * TransferState. Taps, search text, scans and DONE go to the state as calls; the state answers
 * with its changed signal, and rebuild() then redraws the page from it. Dialogs run the other way:
 * the state calls back into the screen and awaits the answer. The constructor builds the widgets
 * first, then hands over the dialogs and connects the signals, and starts the state last. Leaving
 * goes through back() or restart(), which share one flag so that only the first of them acts.
 */
#include "inventory/TransferStockScreen.h"

#include "core/AppLocalizations.h"
#include "core/BarcodeKeyboardListener.h"
#include "inventory/OutletsDialog.h"
#include "inventory/TSConfirmationDialog.h"
#include "inventory/TransferItemRow.h"
#include "inventory/TransferStockDialog.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/controls/ScanStrip.h"
#include "ui/controls/ScrollAreas.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoOrder.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A tappable strip: the outlet bar.
class TransferOutletBar : public QWidget
{
public:
    explicit TransferOutletBar(std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        // Tab can reach the bar, which makes the keys handled in keyPressEvent() usable without a
        // mouse.
        setFocusPolicy(Qt::TabFocus);
        // Has the background from the style sheet in buildOutletBar() painted on this plain
        // widget.
        setAttribute(Qt::WA_StyledBackground);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // The widget that took the press also gets the release, even when the pointer has moved
        // off it; the rect test lets the user cancel a tap by sliding away.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_onTap();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Returning without the base call keeps the key event accepted, so no parent acts on
            // the same key.
            m_onTap();
            return;
        }
        QWidget::keyPressEvent(e);
    }

private:
    std::function<void()> m_onTap;
};

QVBoxLayout *transferColumn(QWidget *content)
{
    auto *l = new QVBoxLayout(content);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(6);
    // The stretch stays the last entry of the column and pushes the rows to the top; rows have to
    // be inserted before it.
    l->addStretch(1);
    return l;
}

} // namespace

TransferScreen::TransferScreen(TransferState::Kind kind, AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(kind)
{
    setObjectName(
        kind == TransferState::Kind::Item ? QStringLiteral("transferStock") : QStringLiteral("transferRecipe"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::backBar(tr_(qPrintable(m_state.titleKey())), this, [this] { back(); }));
    m_body = new ReplyPages([this] { m_state.retry(); });
    auto *working = new QWidget;
    auto *w = new QVBoxLayout(working);
    w->setContentsMargins(0, 0, 0, 0);
    w->setSpacing(0);
    w->addWidget(buildOutletBar());
    w->addWidget(buildPanes(), 1);
    // Becomes the page behind Body::Working, so its place in m_body has to match that enum value,
    // 3.
    m_body->addWidget(working);
    l->addWidget(m_body, 1);

    // The state reaches its dialogs through these callbacks and so needs no widget of its own to
    // ask something. Each one passes this screen as the context and returns a task that the state
    // can await.
    TransferState::Dialogs dialogs;
    dialogs.pickOutlet
        = [this](QList<RestaurantPojo> outlets) { return OutletsDialog::pick(this, std::move(outlets)); };
    dialogs.askRemoveLines = [this] { return askRemoveLines(); };
    dialogs.lineDialog
        = [this](ItemPojo item, bool edit) { return TransferStockDialog::open(this, std::move(item), edit); };
    dialogs.confirm = [this](QString title) { return TSConfirmationDialog::ask(this, std::move(title)); };
    dialogs.message = [this](QString message) { return VelkoAlert::customAlert(QString(), message, this); };
    dialogs.resend = [this](QString question) { return VelkoAlert::yesNo(tr_("stock_resend_title"), question, this); };
    m_state.setDialogs(std::move(dialogs));

    connect(&m_state, &TransferState::changed, this, &TransferScreen::rebuild);
    // Queued: the first read may answer before this page is on the route stack.
    connect(&m_state, &TransferState::closeScreen, this, &TransferScreen::back, Qt::QueuedConnection);
    connect(&m_state, &TransferState::restart, this, &TransferScreen::restart, Qt::QueuedConnection);
    // m_searchText is created in buildPanes(), so this connection has to come after that call.
    connect(m_searchText, &VelkoTextController::textChanged, this, [this](const QString &t) { m_state.setSearch(t); });
    // Created under the same condition as the scan strip, so scanned() has a strip to test
    // whenever a listener exists.
    if (m_state.takesScans())
        m_scanner = std::make_unique<BarcodeKeyboardListener>([this](const QString &code) { scanned(code); });
    // Draws the state as it stands before the first read, so the page shows a defined body from
    // the start.
    rebuild();
    // Comes last: the dialogs, the connections and the widgets are in place for whatever the first
    // read sets off.
    m_state.initState();
}

// The listener goes first: no scan may reach a screen half taken down.
TransferScreen::~TransferScreen()
{
    m_scanner.reset();
}

QWidget *TransferScreen::buildOutletBar()
{
    auto *bar = new TransferOutletBar([this] { m_state.outletTapped(); });
    m_outletBar = bar;
    bar->setObjectName(QStringLiteral("outletBar"));
    bar->setMinimumHeight(52);
    bar->setStyleSheet(QStringLiteral("#outletBar{background:%1;} #outletBar QLabel{color:white;}")
                           .arg(ColorHelper::color(ColorHelper::WHITEBGCLR).name()));
    auto *l = new QHBoxLayout(bar);
    l->setContentsMargins(16, 8, 16, 8);
    l->setSpacing(12);
    auto *caption = new QLabel(tr_("select_outlet"));
    caption->setFont(ColorHelper::font(18));
    l->addWidget(caption);
    l->addStretch(1);
    m_outletName = new QLabel;
    m_outletName->setObjectName(QStringLiteral("targetOutlet"));
    // An outlet name is shown letter for letter, even when it contains something that looks like
    // markup.
    m_outletName->setTextFormat(Qt::PlainText);
    m_outletName->setFont(ColorHelper::font(18, true));
    m_outletName->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    l->addWidget(m_outletName);
    auto *arrow = new QLabel;
    arrow->setPixmap(VelkoIcons::pixmap(VelkoIcons::ArrowDown, Qt::white, 24));
    l->addWidget(arrow);
    return bar;
}

QWidget *TransferScreen::buildPanes()
{
    m_panes = new QWidget;
    m_panes->setObjectName(QStringLiteral("transferPanes"));
    auto *h = new QHBoxLayout(m_panes);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);

    auto *left = new QWidget;
    auto *lv = new QVBoxLayout(left);
    lv->setContentsMargins(8, 8, 8, 0);
    lv->setSpacing(4);
    // The controller belongs to the screen and carries the search text; the constructor listens to
    // it rather than to the field.
    m_searchText = new VelkoTextController({}, this);
    m_search = new VelkoSearch(m_searchText);
    m_search->setObjectName(QStringLiteral("transferSearch"));
    lv->addWidget(m_search);
    if (m_state.takesScans()) {
        // Invisible on the page: wedge scans count only while it is on screen.
        m_scanStrip = new QLabel(QStringLiteral("SCAN BARCODE"));
        m_scanStrip->setObjectName(QStringLiteral("scanStrip"));
        m_scanStrip->setFixedHeight(10);
        m_scanStrip->setFont(ColorHelper::font(8));
        // Text in the page's background colour cannot be read, yet the strip keeps its place in
        // the layout and can be tested for being on screen.
        m_scanStrip->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().pageBg.name()));
        lv->addWidget(m_scanStrip);
    }
    auto *items = new QWidget;
    items->setObjectName(QStringLiteral("transferItems"));
    m_itemList = transferColumn(items);
    m_itemScroll = ScrollAreas::upDown(items);
    lv->addWidget(m_itemScroll, 1);
    h->addWidget(left, 6);

    auto *divider = new QWidget;
    divider->setFixedWidth(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::theme().divider.name()));
    h->addWidget(divider);

    auto *right = new QWidget;
    auto *rv = new QVBoxLayout(right);
    rv->setContentsMargins(8, 8, 8, 8);
    rv->setSpacing(8);
    auto *lines = new QWidget;
    lines->setObjectName(QStringLiteral("transferLines"));
    m_lineList = transferColumn(lines);
    // Replaces the margins set by transferColumn(); the pane around the lines already has its own.
    m_lineList->setContentsMargins(0, 0, 0, 0);
    m_lineList->setSpacing(0);
    rv->addWidget(ScrollAreas::upDown(lines), 1);
    m_totalBox = new QVBoxLayout;
    m_totalBox->setContentsMargins(8, 0, 8, 0);
    rv->addLayout(m_totalBox);
    m_done = new VelkoButton(tr_("done").toUpper(), [this] { m_state.doneClick(); });
    m_done->setObjectName(QStringLiteral("transferDone"));
    rv->addWidget(m_done);
    h->addWidget(right, 4);
    return m_panes;
}

QCoro::Task<bool> TransferScreen::askRemoveLines()
{
    // Passes on the task of yesNo as it is; this function is no coroutine and nothing here runs
    // after the answer.
    return VelkoAlert::yesNo(tr_("item_remove_alert"), tr_("item_remove_alert_msg"), this);
}

int TransferScreen::bodyIndex() const
{
    return m_body->currentIndex();
}

void TransferScreen::rebuild()
{
    const TransferState::Body body = m_state.body();
    // The enum value is used as the page index, so the order of TransferState::Body and the order
    // of pages in m_body must agree.
    m_body->setCurrentIndex(int(body));
    // The other bodies cover the working page, so its widgets keep their old content until the
    // state is Working again.
    if (body != TransferState::Body::Working)
        return;
    m_outletBar->setVisible(m_state.showsOutletBar());
    // Without a chosen outlet the name is blank.
    m_outletName->setText(m_state.target() ? m_state.target()->name : QString());
    m_panes->setVisible(m_state.showsPanes());
    fillItems();
    fillLines();
}

void TransferScreen::fillItems()
{
    // A keystroke hides and shows the same rows; only a new list makes new ones.
    if (m_shownItems != m_state.itemsVersion()) {
        m_shownItems = m_state.itemsVersion();
        // Deleting a widget also takes it out of its layout, so only the list of pointers is left
        // to clear.
        qDeleteAll(m_itemRows);
        m_itemRows.clear();
        const QList<ItemPojo> &items = m_state.items();
        for (int i = 0; i < items.size(); ++i) {
            // The row remembers its index, not its item. That relies on itemsVersion() changing
            // whenever the list does, since only then are the rows made anew.
            auto *row = new TransferItemRowUI(items.at(i), [this, i] { m_state.itemTapped(i); });
            // Inserts just before the stretch: with three rows the layout counts 4 entries, so the
            // new row goes to index 3, after the others.
            m_itemList->insertWidget(m_itemList->count() - 1, row);
            m_itemRows.append(row);
        }
    }
    const QList<ItemPojo> &items = m_state.items();
    // Both sizes bound the loop, so neither list is read past its end should they differ.
    for (int i = 0; i < m_itemRows.size() && i < items.size(); ++i)
        m_itemRows.at(i)->setVisible(m_state.isShown(items.at(i)));
}

void TransferScreen::fillLines()
{
    // Unlike the items, the chosen lines are made anew on each rebuild, so pointers from
    // lineRows() do not outlast one.
    qDeleteAll(m_lineRows);
    m_lineRows.clear();
    const QList<ItemPojo> &lines = m_state.lines();
    for (int i = 0; i < lines.size(); ++i) {
        auto *row = new TransferItemRow(
            lines.at(i), [this, i] { m_state.lineTapped(i); }, m_state.stockBeside(lines.at(i)));
        m_lineList->insertWidget(m_lineList->count() - 1, row);
        m_lineRows.append(row);
    }
    // takeAt() hands over the layout item but does not delete its widget, so both are deleted
    // here; the loop ends when it returns null.
    while (QLayoutItem *old = m_totalBox->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    QWidget *total = velkoOrder::calRow(tr_("total_qty").toUpper(), m_state.totalText());
    total->setObjectName(QStringLiteral("transferTotal"));
    const QList<QLabel *> labels = total->findChildren<QLabel *>();
    // The last label of the row is taken as the amount. It belongs to the row built just now, so
    // totalLabel() changes with each rebuild.
    m_total = labels.isEmpty() ? nullptr : labels.last();
    m_totalBox->addWidget(total);
}

void TransferScreen::scanned(const QString &code)
{
    // The code is passed on together with whether the strip is on screen; the state decides what
    // to do with it.
    m_state.scanned(code, ScanStrip::isOnScreen(m_scanStrip));
}

void TransferScreen::back()
{
    if (m_leaving)
        return;
    // Never reset: a tap on the back bar followed by a queued closeScreen pops once, where a
    // second pop would take away the page below.
    m_leaving = true;
    if (Navigator *nav = m_scope.navigator())
        nav->pop();
}

void TransferScreen::restart()
{
    if (m_leaving)
        return;
    m_leaving = true;
    // Swaps this page for a new one on the state's route, so the transfer begins again with a new
    // state.
    if (Navigator *nav = m_scope.navigator())
        nav->pushReplacementNamed(m_state.route());
}

void TransferScreen::keyPressEvent(QKeyEvent *event)
{
    if (velkoAppBar::isBackKey(event)) {
        back();
        return;
    }
    // Other keys go to the base class, which leaves them to the parent widgets.
    QWidget::keyPressEvent(event);
}

// The two screens differ only in the kind they pass; object name, title and scanning follow from
// it.
TransferStockScreen::TransferStockScreen(AppScope &scope, QWidget *parent)
    : TransferScreen(TransferState::Kind::Item, scope, parent)
{ }

TransferRecipeScreen::TransferRecipeScreen(AppScope &scope, QWidget *parent)
    : TransferScreen(TransferState::Kind::Recipe, scope, parent)
{ }
