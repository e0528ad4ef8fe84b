/*
 * Builds the order screen's widgets once and refills them from the shared order state whenever
 * something changes. The constructor makes the state, the checkout and the three pages, hands the
 * state its callbacks, connects the change signals and only then starts the state's set-up. After
 * that, data runs one way: taps and scans go to the control, scan and punch helpers, the state or
 * app model signals a change, and rebuild reads the state back into the widgets. Labels and
 * columns are kept between rebuilds, while chips, cart rows and buttons are made anew. Old chips
 * and buttons are hidden and deleted later, because a rebuild may start inside their own click.
 */
#include "orderentry/PlaceOrder.h"

#include "catalog/DishOrderPojo.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/BarcodeKeyboardListener.h"
#include "core/MirethAppModel.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "lineedit/LineEditorOpener.h"
#include "lineedit/UpdateDish.h"
#include "orderentry/CartItem.h"
#include "orderentry/CartListModel.h"
#include "orderentry/CartListView.h"
#include "orderentry/Checkout.h"
#include "orderentry/CheckoutDialogs.h"
#include "orderentry/ItemPunchHelper.h"
#include "orderentry/OrderScan.h"
#include "orderentry/PlaceOrderControls.h"
#include "orderentry/TableOrderSend.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/controls/ScanStrip.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonOrange.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/velkoCustom.h"
#include "ui/dialogs/OrderAlertDialog.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The values are page indexes of m_pages, so they must keep the order in which the constructor
// adds the pages: spinner, empty panel, working layout.
enum OrderScreenPage { Counting, EmptyCatalog, OpenOrder };
// Page indexes of m_cartArea, in the order buildWorkingLayout adds them: the list first, then the
// waiting label.
enum CartAreaPage { CartRows, CartWaiting };

// The label has no parent yet; the layout it is added to gives it one. Plain text format shows a
// dish name holding markup characters as it was typed.
QLabel *orderScreenLabel(const QString &name, int size, bool bold = false)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setFont(ColorHelper::font(size, bold));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Upper-cases the translated text, not the key, so the result follows the current language.
QString upper(const char *key)
{
    return tr_(key).toUpper();
}

// A row of chips that scrolls sideways.
QScrollArea *chipRow(const QString &name)
{
    auto *area = new QScrollArea;
    area->setObjectName(name);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedHeight(62);
    area->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    area->viewport()->setAutoFillBackground(false);
    return area;
}

// Fills a chip row anew; the old chips go once their own click has been handled.
QHBoxLayout *refillChipRow(QScrollArea *area)
{
    // takeWidget hands the old row over to the caller, so it has to be deleted here. It is hidden
    // at once because deleteLater only acts when control is back in the event loop.
    if (QWidget *old = area->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(8);
    area->setWidget(row);
    // setWidget turns the fill on; the column's colour shows through instead.
    row->setAutoFillBackground(false);
    return l;
}

// A plain row for the lines whose own rows come with later work; it takes taps only when given
// an action.
QWidget *plainCartRow(const DishOrderPojo &line, const QString &name, std::function<void()> onTap = {})
{
    auto *row = new QPushButton;
    row->setObjectName(name);
    row->setFlat(true);
    // An empty action disables the button, so a row without a tap gives no pressed look either.
    row->setEnabled(bool(onTap));
    row->setMinimumHeight(48);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(10, 6, 10, 6);
    QLabel *text = orderScreenLabel(QStringLiteral("cartRowName"), 18);
    text->setWordWrap(true);
    // A line without a name shows blank text, and one without a quantity shows "× 1".
    text->setText(line.dishname.value_or(QString()));
    l->addWidget(text, 1);
    QLabel *qty = orderScreenLabel(QStringLiteral("cartRowQty"), 18, true);
    qty->setText(u"× "_qs + line.qty.value_or(QStringLiteral("1")));
    l->addWidget(qty);
    // The labels cover most of the button; letting the mouse through makes a tap on the text count
    // as a tap on the row.
    for (QLabel *label : {text, qty})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (onTap)
        QObject::connect(row, &QPushButton::clicked, row, std::move(onTap));
    return row;
}

// Each step gets its own helper and its own copy of the line: the row that started it is built
// anew while the step runs, and the screen may close.
QCoro::Task<void> cartRowStep(DishOrderPojo line, int position, QPointer<QWidget> context, int step)
{
    // The local shared pointer sits in the coroutine's frame and keeps the helper alive until the
    // awaited step has ended.
    auto helper = std::make_shared<ItemPunchHelper>();
    // Only the sign of step counts: 1 adds to the quantity, -1 takes from it, and 0 opens the line
    // for a change.
    if (step > 0)
        co_await helper->incQty(line, position, context.data());
    else if (step < 0)
        co_await helper->decQty(line, position, context.data());
    else
        co_await helper->updateCartItem(line, position, context.data());
}

// Same as a zero step of cartRowStep, except that the helper is told the line is an offer line.
QCoro::Task<void> extraRowStep(DishOrderPojo line, int position, QPointer<QWidget> context)
{
    auto helper = std::make_shared<ItemPunchHelper>();
    const bool isOffer = true;
    co_await helper->updateCartItem(line, position, context.data(), isOffer);
}

// Calls a step that may not have been installed; an empty one makes the tap do nothing instead of
// throwing std::bad_function_call.
void runLater(const std::function<void()> &operation)
{
    if (operation)
        operation();
}

} // namespace

// The static is made on the first call, so installers can run in any order at start-up. Changing a
// widget part later does not alter a screen already built, since that screen keeps the widgets it
// made.
PlaceOrder::Parts &PlaceOrder::parts()
{
    static Parts installed;
    return installed;
}

// The initialisers run in the order the members are declared, so m_state exists before the
// checkout takes a reference to it. The checkoutDialogs part is called without a test and must be
// installed before the first screen is built; at that moment the screen has no child widgets yet.
PlaceOrder::PlaceOrder(AppScope &scope, PlaceOrderState::Host host, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(std::make_unique<PlaceOrderState>(scope, std::move(host)))
    , m_checkout(std::make_unique<Checkout>(*m_state, parts().checkoutDialogs(this, scope.placeOrderProvider())))
{
    // The style sheet in restyle selects by this name, so the two have to change together.
    setObjectName(QStringLiteral("PlaceOrder"));
    // The cart column's tint is laid over the page colour, which this widget paints.
    setAttribute(Qt::WA_StyledBackground);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget;
    outer->addWidget(m_pages);

    auto *counting = new QWidget;
    auto *cl = new QVBoxLayout(counting);
    cl->addStretch(1);
    cl->addWidget(new VelkoSpinner(ColorHelper::theme().secondary), 0, Qt::AlignCenter);
    cl->addStretch(1);
    // The three pages go in following OrderScreenPage; rebuild picks one by that number.
    m_pages->addWidget(counting);
    m_pages->addWidget(buildEmptyPanel());
    m_pages->addWidget(buildWorkingLayout());

    // The callbacks capture this and use the widgets built above. They are set before initState so
    // that the set-up can already call them.
    PlaceOrderState::View view;
    view.isTop = [this] { return isTop(); };
    view.openOrderAlert = [this](int count, bool tableFlag) { return openOrderAlert(count, tableFlag); };
    view.scrollCartToEnd = [this](int) { m_cartList->scrollToBottom(); };
    m_state->setView(std::move(view));
    TableOrderSend::attach(*m_state, this);
    // Called without a test, like checkoutDialogs: tableFinish has to be installed before a screen
    // is made.
    parts().tableFinish(*m_state, this);
    LineEditorOpener::set(this, [this](const DishOrderPojo &line, int index, bool isOffer) {
        return UpdateDish::open(this, line, index, isOffer, m_scope.placeOrderProvider());
    });
    // Both signals lead to the same full rebuild, so a change in the order and a change in the app
    // model need no separate handling. They are connected after the pages are built because
    // rebuild touches those widgets without null checks.
    connect(m_state.get(), &PlaceOrderState::changed, this, &PlaceOrder::rebuild);
    connect(&m_scope.mirethAppModel(), &MirethAppModel::changed, this, &PlaceOrder::rebuild);
    // The set-up reads the grid's row count for the orientation: the body it is placed in tells.
    if (parent)
        m_state->isPortrait = parent->width() <= parent->height();
    // Set as a function rather than asked directly, so that setScanStripShown can put another
    // answer in its place.
    m_scanStripShown = [this] { return ScanStrip::isOnScreen(m_scanStrip); };
    m_state->initState();
    // The listener is made after initState, so a scan cannot reach the state before its set-up has
    // been started.
    m_scanner = std::make_unique<BarcodeKeyboardListener>([this](const QString &text) { onScan(text); });
    // The builders leave most texts empty and the visibility unset; this first call fills them
    // even if the set-up signalled no change.
    rebuild();
}

// The state goes first, while the widgets its callbacks name still exist.
PlaceOrder::~PlaceOrder()
{
    // The listener is dropped before the state because onScan dereferences m_state.
    m_scanner.reset();
    m_state.reset();
}

// Makes the page for a catalog without categories. The button and label texts are left empty here
// and set in rebuild, which lets them follow a language change.
QWidget *PlaceOrder::buildEmptyPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("emptyCatalog"));
    auto *l = new QVBoxLayout(panel);
    l->setSpacing(16);
    l->addStretch(1);
    m_ownItems = new QPushButton;
    m_ownItems->setObjectName(QStringLiteral("addMyOwnItems"));
    m_ownItems->setFlat(true);
    m_ownItems->setCursor(Qt::PointingHandCursor);
    m_ownItems->setFont(ColorHelper::font(18, true));
    m_ownItems->setMinimumHeight(48);
    connect(m_ownItems, &QPushButton::clicked, this, [this] { PlaceOrderControls::addMyOwnItems(*m_state); });
    l->addWidget(m_ownItems, 0, Qt::AlignHCenter);
    m_noItems = orderScreenLabel(QStringLiteral("noItems"), 20);
    m_noItems->setAlignment(Qt::AlignCenter);
    m_noItems->setWordWrap(true);
    l->addWidget(m_noItems);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch(1);
    // The caption is empty until rebuild sets it; the tap looks up m_state when it happens, not
    // now.
    m_demoData = new VelkoButton(
        QString(), [this] { PlaceOrderControls::addDemoData(*m_state); }, 0, nullptr, false, true);
    m_demoData->setObjectName(QStringLiteral("addDemoData"));
    m_logout = new VelkoButtonRed(QString(), [this] { runLater(m_state->host().logoutClick); });
    m_logout->setObjectName(QStringLiteral("emptyCatalogLogout"));
    for (QPushButton *b : {m_demoData, m_logout}) {
        b->setMinimumWidth(200);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    l->addLayout(buttons);
    l->addStretch(1);
    return panel;
}

// Turns an optional factory into a widget that is never null: an unset factory, or one that
// returns null, gives an empty widget. The given name is used only when the part has not named
// itself, so a part's own name is kept.
QWidget *PlaceOrder::part(const Parts::Part &make, const char *name)
{
    QWidget *w = make ? make(*this) : nullptr;
    if (!w)
        w = new QWidget;
    if (w->objectName().isEmpty())
        w->setObjectName(QLatin1String(name));
    return w;
}

// Runs once, from the constructor. The part factories called on the way can use state(), but
// initState has not run yet, so they should not count on loaded data. The page's widgets are
// shown, hidden and filled later by rebuild.
QWidget *PlaceOrder::buildWorkingLayout()
{
    auto *page = new QWidget;
    m_columns = new QHBoxLayout(page);
    m_columns->setContentsMargins(0, 0, 0, 0);
    m_columns->setSpacing(0);

    m_menuColumn = new QWidget;
    m_menuColumn->setObjectName(QStringLiteral("menuColumn"));
    m_menuLayout = new QVBoxLayout(m_menuColumn);
    m_menuLayout->setContentsMargins(6, 6, 6, 6);
    m_groups = chipRow(QStringLiteral("groupChips"));
    m_menuLayout->addWidget(m_groups);
    m_menuArea = new QStackedWidget;
    m_menuArea->setObjectName(QStringLiteral("menuArea"));
    // Both menus are made up front and stay in the stack; rebuild only switches between them, so
    // neither is made again when the setting changes.
    m_menuPanel = part(parts().menuPanel, "menuPanel");
    m_dishSearch = part(parts().dishSearch, "dishSearch");
    m_menuArea->addWidget(m_menuPanel);
    m_menuArea->addWidget(m_dishSearch);
    m_menuLayout->addWidget(m_menuArea, 1);
    m_lastQuickMode = part(parts().lastQuickMode, "lastQuickMode");
    m_menuLayout->addWidget(m_lastQuickMode);
    m_menuLayout->addWidget(buildConfirmBar());

    m_cartColumn = new QFrame;
    m_cartColumn->setObjectName(QStringLiteral("cartColumn"));
    m_cartLayout = new QVBoxLayout(m_cartColumn);
    m_cartLayout->setContentsMargins(6, 6, 6, 6);
    m_cartLayout->setSpacing(6);

    // Added to neither column here. placeColumns puts it at the top of the one that the
    // orientation calls for.
    m_actionStrip = new QWidget;
    m_actionStrip->setObjectName(QStringLiteral("actionStrip"));
    auto *al = new QVBoxLayout(m_actionStrip);
    al->setContentsMargins(0, 0, 0, 0);
    al->setSpacing(0);
    // Keyboard-wedge scans count only while this strip is on screen.
    m_scanStrip = orderScreenLabel(QStringLiteral("scanStrip"), 8);
    m_scanStrip->setFixedHeight(10);
    al->addWidget(m_scanStrip);
    al->addWidget(part(parts().actionBar, "actionBar"));

    m_cartArea = new QStackedWidget;
    m_cartModel = new CartListModel(this);
    // The view asks makeRow for each row's widget, so the row's look and its taps are decided in
    // this class and not in the view.
    m_cartList
        = new CartListView(m_cartModel, [this](const CartListModel &model, int row) { return makeRow(model, row); });
    m_cartArea->addWidget(m_cartList);
    m_pleaseWait = orderScreenLabel(QStringLiteral("cartPleaseWait"), 18);
    m_pleaseWait->setAlignment(Qt::AlignCenter);
    m_cartArea->addWidget(m_pleaseWait);
    m_cartLayout->addWidget(m_cartArea, 1);
    m_payModes = chipRow(QStringLiteral("payModeChips"));
    m_cartLayout->addWidget(m_payModes);
    m_couponBox = part(parts().couponBox, "couponBox");
    m_cartLayout->addWidget(m_couponBox);

    m_totalsLand = new QWidget;
    auto *tl = new QHBoxLayout(m_totalsLand);
    tl->setContentsMargins(4, 0, 4, 0);
    m_totalsPort = new QWidget;
    auto *tp = new QHBoxLayout(m_totalsPort);
    tp->setContentsMargins(4, 0, 4, 0);
    // The index fixes the use: 0 and 1 are the landscape texts, 2 to 5 the portrait keys and
    // values. showTotals fills them by the same numbers.
    for (int i = 0; i < 6; ++i)
        m_totalTexts.append(orderScreenLabel(QStringLiteral("totalText%1").arg(i), 16));
    tl->addWidget(m_totalTexts[0]);
    tl->addStretch(1);
    tl->addWidget(m_totalTexts[1]);
    tp->addWidget(m_totalTexts[2]);
    tp->addStretch(1);
    tp->addWidget(m_totalTexts[3]);
    tp->addSpacing(24);
    tp->addWidget(m_totalTexts[4]);
    tp->addStretch(1);
    tp->addWidget(m_totalTexts[5]);
    m_cartLayout->addWidget(m_totalsLand);
    m_cartLayout->addWidget(m_totalsPort);
    auto *grand = new QHBoxLayout;
    grand->setContentsMargins(4, 0, 4, 0);
    m_grandKey = orderScreenLabel(QStringLiteral("grandTotalKey"), 20, true);
    m_grandValue = orderScreenLabel(QStringLiteral("grandTotal"), 22, true);
    grand->addWidget(m_grandKey);
    grand->addStretch(1);
    grand->addWidget(m_grandValue);
    m_cartLayout->addLayout(grand);
    m_buttons = new QWidget;
    m_buttons->setObjectName(QStringLiteral("cartButtons"));
    // The layout attaches itself to m_buttons. rebuildButtons casts it back to QVBoxLayout without
    // a check, so its type must stay the same.
    new QVBoxLayout(m_buttons);
    m_buttons->layout()->setContentsMargins(0, 0, 0, 0);
    m_cartLayout->addWidget(m_buttons);

    // The stretch factors share the width 65 to 35 while both columns show; in portrait one is
    // hidden and the other takes the full width.
    m_columns->addWidget(m_menuColumn, 65);
    m_columns->addWidget(m_cartColumn, 35);
    return page;
}

// A button with labels laid out inside it, because badge, caption and total each need their own
// font and place. placeColumns shows it in portrait only.
QWidget *PlaceOrder::buildConfirmBar()
{
    m_confirmBar = new QPushButton;
    m_confirmBar->setObjectName(QStringLiteral("confirmBar"));
    m_confirmBar->setMinimumHeight(56);
    m_confirmBar->setCursor(Qt::PointingHandCursor);
    auto *l = new QHBoxLayout(m_confirmBar);
    l->setContentsMargins(12, 4, 12, 4);
    m_badge = orderScreenLabel(QStringLiteral("confirmBadge"), 16, true);
    m_badge->setAlignment(Qt::AlignCenter);
    // The fixed 36 by 36 size goes with the 18 pixel radius in the style sheet to make the badge a
    // circle; change both together.
    m_badge->setFixedSize(36, 36);
    m_confirmText = orderScreenLabel(QStringLiteral("confirmText"), 20, true);
    m_confirmText->setAlignment(Qt::AlignCenter);
    m_confirmTotal = orderScreenLabel(QStringLiteral("confirmTotal"), 18, true);
    m_confirmTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Without this the labels, which cover much of the bar, could take the mouse in place of the
    // button.
    for (QLabel *label : {m_badge, m_confirmText, m_confirmTotal})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(m_badge);
    l->addWidget(m_confirmText, 1);
    l->addWidget(m_confirmTotal);
    connect(m_confirmBar, &QPushButton::clicked, this, [this] { PlaceOrderControls::confirmClick(*m_state); });
    return m_confirmBar;
}

// Makes the widget for one model row. The row number is used only to read the model; the actions
// carry the line's position instead, and they copy the line, because the model may be reloaded
// before a tap or while a step is running.
QWidget *PlaceOrder::makeRow(const CartListModel &model, int row)
{
    const DishOrderPojo &line = model.line(row);
    const int position = model.position(row);
    // Guards the context handed to the steps: it turns null if the screen is deleted while one is
    // still waiting.
    QPointer<QWidget> self(this);
    switch (model.kind(row)) {
    case CartListModel::NewLine: {
        CartItem::Actions actions;
        // The returned task is not awaited, so the tap returns at once and the step goes on by
        // itself.
        actions.tap = [self, line, position] { cartRowStep(line, position, self, 0); };
        actions.plus = [self, line, position] { cartRowStep(line, position, self, 1); };
        actions.minus = [self, line, position] { cartRowStep(line, position, self, -1); };
        const PlaceOrderProvider &provider = m_state->provider();
        CartItem::Look look;
        look.currency = provider.currency();
        look.showImage = provider.cartItemImg();
        // The setting is text, so anything other than exactly "true" leaves the price and weight
        // off.
        look.showPriceWt = provider.showPriceWt() == u"true";
        return new CartItem(line, position, std::move(actions), look);
    }
    case CartListModel::SentLine:
        if (parts().sentLine)
            return parts().sentLine(*this, line, position);
        // No action is passed, so a sent line cannot be tapped in its plain form.
        return plainCartRow(line, QStringLiteral("sentLineRow"));
    case CartListModel::ExtraLine:
        if (parts().extraLine)
            return parts().extraLine(*this, line, position);
        // Only an offer line that carries options opens the line editor.
        if (line.preflag.value_or(QString()) != u"true")
            return plainCartRow(line, QStringLiteral("extraLineRow"));
        return plainCartRow(
            line, QStringLiteral("extraLineRow"), [self, line, position] { extraRowStep(line, position, self); });
    }
    // Reached only for a kind outside the three cases above.
    return nullptr;
}

// Brings the whole screen in line with the state. It can be called at any time after construction
// and as often as needed, since the parts it makes anew replace the old ones. The mode flags are
// refreshed first because the layout, the chips and the buttons below read them from the state.
void PlaceOrder::rebuild()
{
    restyle();
    PlaceOrderState &s = *m_state;
    s.isPortrait = isPortraitWindow();
    s.quickMode = s.provider().quickMode();
    s.dineinOnline = s.provider().dineinView();
    // A negative count means the catalog has not been counted yet: -1 shows the spinner, 0 the
    // empty panel, and 5 the open order.
    m_pages->setCurrentIndex(s.cuisineCount < 0 ? Counting : s.cuisineCount == 0 ? EmptyCatalog : OpenOrder);

    m_ownItems->setText(upper("btn_add_my_own_items"));
    // Offered only while the state holds no device code.
    m_ownItems->setVisible(s.deviceCode.isEmpty());
    m_noItems->setText(tr_("txt_no_items"));
    m_demoData->setText(upper("btn_add_demo_data"));
    m_logout->setText(upper("logout"));
    // The working layout is not on show in these two cases, so its widgets keep their old content
    // until there is a category.
    if (s.cuisineCount <= 0)
        return;

    placeColumns();
    const bool barcodeMenu = s.provider().menuUI() == u"barcode";
    const bool quickTakeaway = s.quickMode && s.action == PlaceOrderState::TAKEAWAY;
    m_scanStrip->setText(s.lastBarcode ? u"BARCODE: "_qs + *s.lastBarcode : u"SCAN BARCODE"_qs);
    rebuildGroups();
    // The chips need a loaded, non-empty group list, and they have no use beside the barcode
    // menu's dish search.
    m_groups->setVisible(s.groupList && !s.groupList->isEmpty() && !barcodeMenu);
    m_menuArea->setCurrentWidget(barcodeMenu ? m_dishSearch : m_menuPanel);
    m_lastQuickMode->setVisible(quickTakeaway);
    m_payModes->setVisible(quickTakeaway);
    if (quickTakeaway)
        rebuildPayModes();
    m_couponBox->setVisible(s.outletHelper.isGravik() && s.action == PlaceOrderState::TAKEAWAY);

    m_pleaseWait->setText(tr_("please_wait"));
    m_cartArea->setCurrentIndex(s.isCartLoading ? CartWaiting : CartRows);
    // The rows are built from the model's lines, so the model has to be reloaded before
    // rebuildRows.
    m_cartModel->reload(s.couponItem);
    m_cartList->rebuildRows();
    showTotals();
    rebuildButtons();
}

void PlaceOrder::placeColumns()
{
    const PlaceOrderState &s = *m_state;
    // The strip sits over the cart in landscape and over the menu in portrait.
    QVBoxLayout *stripHome = s.isPortrait ? m_menuLayout : m_cartLayout;
    // indexOf gives -1 when the strip is in the other column or in none, and the insert then moves
    // it here. When it is already first nothing is done, which spares a needless move on every
    // rebuild.
    if (stripHome->indexOf(m_actionStrip) != 0)
        stripHome->insertWidget(0, m_actionStrip);
    // Landscape shows both columns whatever showMenu says; in portrait the two conditions are
    // opposites, so exactly one column shows.
    m_menuColumn->setVisible(!s.isPortrait || s.showMenu);
    m_cartColumn->setVisible(!s.isPortrait || !s.showMenu);
    m_confirmBar->setVisible(s.isPortrait);
    m_totalsLand->setVisible(!s.isPortrait);
    m_totalsPort->setVisible(s.isPortrait);
}

void PlaceOrder::rebuildGroups()
{
    PlaceOrderState &s = *m_state;
    QHBoxLayout *row = refillChipRow(m_groups);
    const QList<CuisineGroupPojo> groups = s.groupList.value_or(QList<CuisineGroupPojo>());
    // A chosen group without an id gives an empty text, as does no choice at all; the selGroup
    // test in the loop tells the two apart, so that groups without an id are not marked when
    // nothing is chosen.
    const QString chosen = s.selGroup ? s.selGroup->groupId.value_or(QString()) : QString();
    for (int i = 0; i < groups.size(); ++i) {
        const bool selected = s.selGroup && groups[i].groupId.value_or(QString()) == chosen;
        // The chip passes its index in groupList, not the group itself, so the chips must be
        // rebuilt whenever that list changes.
        QWidget *chip = velkoCustom::chipUI1(groups[i].groupName.value_or(QString()), selected, this,
            [this, i](bool on) { PlaceOrderControls::chooseGroup(*m_state, i, on); });
        chip->setObjectName(QStringLiteral("groupChip"));
        row->addWidget(chip);
    }
    row->addStretch(1);
}

void PlaceOrder::rebuildPayModes()
{
    PlaceOrderState &s = *m_state;
    QHBoxLayout *row = refillChipRow(m_payModes);
    // The chip index refers to this filtered list and not to the full list of modes; choosePayMode
    // has to count in the same way.
    const QList<PaymentMode> modes = PlaceOrderControls::shownPayModes(s);
    for (int i = 0; i < modes.size(); ++i) {
        QWidget *chip
            = velkoCustom::chipUI1(modes[i].type.value_or(QString()), PlaceOrderControls::payModeChosen(s, modes[i]),
                this, [this, i](bool on) { PlaceOrderControls::choosePayMode(*m_state, i, on); });
        chip->setObjectName(QStringLiteral("payModeChip"));
        row->addWidget(chip);
    }
    row->addStretch(1);
}

// Fills the landscape and the portrait texts alike, whichever is showing, so turning the window
// needs no other source of values.
void PlaceOrder::showTotals()
{
    const PlaceOrderState &s = *m_state;
    const QString items = QString::number(s.totalItems);
    const QString qty = QString::number(s.totalQty);
    m_totalTexts[0]->setText(tr_("total_items") + u':' + items);
    m_totalTexts[1]->setText(tr_("total_qty") + u':' + qty);
    m_totalTexts[2]->setText(tr_("total_items"));
    m_totalTexts[3]->setText(items);
    m_totalTexts[4]->setText(tr_("total_qty"));
    m_totalTexts[5]->setText(qty);
    // Formatted once and used for both the cart's grand total and the confirm bar, so the two show
    // the same amount.
    const QString money = s.provider().currency() + PrintFormat::setFormat(JsonText::number(s.grandTotal));
    m_grandKey->setText(tr_("txt_grand_total"));
    m_grandValue->setText(money);

    const bool active = PlaceOrderControls::confirmActive();
    m_confirmBar->setEnabled(active);
    m_badge->setText(QString::number(s.cartCount));
    m_confirmText->setText(upper("btn_confirm"));
    m_confirmTotal->setText(tr_("txt_grand_total") + u": "_qs + money);
    // Caps the total at a third of the window but not below 120 pixels: a 1080 wide window gives
    // 360, while a 300 wide one would give 100 and so gets 120. It is worked out anew only on a
    // rebuild.
    m_confirmTotal->setMaximumWidth(qMax(120, window()->width() / 3));
}

void PlaceOrder::rebuildButtons()
{
    PlaceOrderState &s = *m_state;
    // The old buttons go once their own click has been handled.
    for (QObject *child : m_buttons->children()) {
        // The children also include the layout object, which is not a widget and must stay; the
        // cast skips it.
        if (auto *w = qobject_cast<QWidget *>(child)) {
            w->hide();
            w->deleteLater();
        }
    }
    auto *l = static_cast<QVBoxLayout *>(m_buttons->layout());
    // A row's layout is its own item; the widgets in it were dealt with above.
    while (QLayoutItem *item = l->takeAt(0)) {
        // takeAt gives the item to the caller. For the button row the item is the layout itself;
        // for a single widget it is a small wrapper, and deleting that leaves the widget to its
        // deleteLater.
        if (QLayout *sub = item->layout())
            delete sub;
        else
            delete item;
    }
    const bool takeaway = s.action == PlaceOrderState::TAKEAWAY;
    const bool dinein = s.action == PlaceOrderState::DINEIN;
    // Read from the process-wide line list rather than from the state; it decides between finish
    // and cancel, and whether hold is offered.
    const bool hasLines = !AppConst::dishorederlist.isEmpty();
    if (s.provider().manualRemoveTax() && takeaway) {
        auto *line = new QWidget(m_buttons);
        auto *ll = new QHBoxLayout(line);
        ll->setContentsMargins(4, 0, 4, 0);
        QLabel *text = orderScreenLabel(QStringLiteral("removeTaxesText"), 16);
        text->setText(tr_("remove_taxes"));
        ll->addWidget(text);
        ll->addStretch(1);
        // The switch's new value is ignored: the handler works on the state, and removeTax sets
        // the position on the next rebuild.
        QWidget *toggle
            = velkoCustom::velkoSwitch(s.removeTax, [this](bool) { PlaceOrderControls::switchRemoveTax(*m_state); });
        toggle->setObjectName(QStringLiteral("removeTaxesSwitch"));
        toggle->setMinimumHeight(48); // a thumb's height, as every target of this screen
        ll->addWidget(toggle);
        l->addWidget(line);
    }
    if (dinein && s.provider().kotWithoutPrint()) {
        auto *b = new VelkoButton(
            upper("placeorder_without_kot"),
            [this] {
                // Tested at the moment of the tap, so a step installed after the button was made
                // still works. The argument true sets this button apart from the normal
                // place-order button, which passes false.
                if (m_state->later.placeOrderClick)
                    m_state->later.placeOrderClick(true);
            },
            0, nullptr, false, true, m_buttons);
        b->setObjectName(QStringLiteral("placeOrderWithoutKot"));
        l->addWidget(b);
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    l->addLayout(row);
    // The equal stretch of 1 gives the buttons of the row the same share of the width, whether
    // there are two or three.
    auto add = [row](QPushButton *b, const char *name) {
        b->setObjectName(QLatin1String(name));
        row->addWidget(b, 1);
    };
    if (s.isPortrait)
        add(new VelkoButton(
                upper("btn_back"), [this] { m_state->backClick(); }, 0, nullptr, false, true, m_buttons),
            "backButton");
    if (dinein) {
        add(new VelkoButton(
                upper("btn_place_order"),
                [this] {
                    if (m_state->later.placeOrderClick)
                        m_state->later.placeOrderClick(false);
                },
                0, nullptr, false, true, m_buttons),
            "placeOrderButton");
        // An order with lines can be finished, while an empty one can only be cancelled, so the
        // two buttons share one place.
        if (hasLines)
            add(new VelkoButtonOrange(
                    upper("btn_finish"), [this] { runLater(m_state->later.finishClick); }, false, m_buttons),
                "finishButton");
        else
            add(new VelkoButtonRed(
                    upper("cancel"), [this] { m_state->cancelClick(); }, 0, false, m_buttons),
                "cancelButton");
    } else {
        // Without an action the button is grey and takes no tap.
        VelkoFilledButton::Action checkOut;
        // Enabled or not is settled when the button is made, so a change in what checkOutEnabled
        // looks at shows only after another rebuild.
        if (PlaceOrderControls::checkOutEnabled(s))
            checkOut = [this] { runLater(m_state->later.checkOutClick); };
        auto *content = new QWidget;
        auto *cl = new QHBoxLayout(content);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->setSpacing(8);
        auto *bag = new QLabel;
        bag->setPixmap(VelkoIcons::pixmap(VelkoIcons::ShoppingBag, Qt::white, 22, devicePixelRatioF()));
        cl->addWidget(bag);
        QLabel *text = orderScreenLabel(QStringLiteral("checkOutText"), 18, true);
        text->setText(upper("btn_check_out"));
        cl->addWidget(text);
        add(new VelkoButton(text->text(), checkOut, 0, content, false, true, m_buttons), "checkOutButton");
    }
    // The type is compared as text. Hold needs every condition at once: a take-away order, type
    // "1" or "3", the sitting setting, at least one line and an installed hold step. Unlike the
    // other steps, a missing one leaves the button out.
    const QString type = s.provider().type();
    if (takeaway && (type == u"1" || type == u"3") && s.provider().sitting() && hasLines && s.later.holdOrder)
        add(new VelkoButtonRed(
                upper("txt_hold"), [this] { runLater(m_state->later.holdOrder); }, 0, false, m_buttons),
            "holdButton");
}

// Does its work only when the theme's dark flag differs from the last run. m_styledFor starts at
// -1, which matches neither 0 nor 1, so the first call always sets the style.
void PlaceOrder::restyle()
{
    const VelkoTheme &t = ColorHelper::theme();
    if (m_styledFor == int(t.dark))
        return;
    m_styledFor = int(t.dark);
    const QString main = ColorHelper::color(ColorHelper::BASECLR).name();
    // The arguments fill %1 to %6 in order: page, text, cart tint, main colour, disabled grey,
    // badge red. The cart tint is written with its alpha, which the plain name() would drop, so
    // that the page colour shows through.
    setStyleSheet(
        QStringLiteral("#PlaceOrder{background:%1;}#PlaceOrder QLabel{color:%2;}"
                       "#cartColumn{background:%3;}#PlaceOrder QLabel#scanStrip{color:transparent;}"
                       "#addMyOwnItems{color:%4;border:none;background:transparent;}"
                       "QPushButton#confirmBar{background:%4;border:none;border-radius:6px;}"
                       "QPushButton#confirmBar:disabled{background:%5;}"
                       "#confirmBar QLabel,#PlaceOrder QLabel#checkOutText{color:white;}"
                       "#confirmBar QLabel#confirmBadge{background:%6;border-radius:18px;}")
            .arg(t.pageBg.name(), t.text.name(), t.cartArea.name(QColor::HexArgb), main,
                ColorHelper::color(ColorHelper::MEDIUMGREY).name(), ColorHelper::color(ColorHelper::REDCLR).name()));
}

void PlaceOrder::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool portrait = isPortraitWindow();
    // Resizing within the same orientation changes no content, so the costly rebuild runs only
    // when the shape flips between portrait and landscape.
    if (portrait != m_state->isPortrait) {
        m_state->isPortrait = portrait;
        rebuild();
    }
}

void PlaceOrder::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The translated texts are set in rebuild, so running it again is enough to change the
    // language of a live screen.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
}

// The layout follows the window's shape, not this widget's own size.
bool PlaceOrder::isPortraitWindow() const
{
    const QWidget *w = window();
    // A square window counts as portrait, in line with the width <= height test in the
    // constructor: 800 by 800 is portrait, 801 by 800 is not.
    return !(w->width() > w->height());
}

bool PlaceOrder::isTop() const
{
    const Navigator *nav = m_scope.navigator();
    QWidget *page = nav ? nav->currentPage() : nullptr;
    // The screen may be the current page itself or sit somewhere inside it. Without a navigator or
    // a current page the answer is false.
    return page && (page == this || page->isAncestorOf(this));
}

QCoro::Task<QString> PlaceOrder::openOrderAlert(int count, bool tableFlag)
{
    // Nothing of this screen is touched after the wait: it may be gone by then.
    const std::optional<QString> answer = co_await OrderAlertDialog::open(this, count, tableFlag);
    // A dialog closed without an answer gives an empty string, so the state has just one type to
    // deal with.
    co_return answer.value_or(QString());
}

void PlaceOrder::onScan(const QString &text)
{
    // Refreshed for each scan, just before the state is passed on, because the strip can be hidden
    // or covered between two scans. An unset check counts as not shown.
    m_state->visible = m_scanStripShown && m_scanStripShown();
    OrderScan::wedgeScan(*m_state, text, this);
}

QCoro::Task<void> PlaceOrder::quickClick()
{
    co_await PlaceOrderControls::quickClick(*m_state, this);
}

QCoro::Task<void> PlaceOrder::cameraScan()
{
    co_await OrderScan::cameraScan(this);
}

QCoro::Task<void> PlaceOrder::searchClick()
{
    // The screen may be closed while the search page is open; the pointer is then null and the
    // rebuild is skipped.
    QPointer<PlaceOrder> self(this);
    Navigator *nav = m_scope.navigator();
    if (!nav)
        co_return;
    // Waits until the search page is left, then rebuilds, so that anything changed there shows
    // even if no change signal came.
    co_await nav->pushNamed(QStringLiteral("SearchItem"));
    if (self)
        self->rebuild();
}
