/*
 * Shows the main screen: an app bar above a stack of pages that ends in the order screen, with a
 * drawer that slides over both. HomeSession, the order provider and the app model signal their
 * changes, and rebuild() brings the widgets in line with them. The order screen is created late,
 * once a menu layout is chosen and the upload service exists, so the handlers ask orderState() and
 * cope with nullptr. Steps that wait for a dialog or another page are coroutines, and those that
 * touch the screen afterwards hold a QPointer to it.
 */
#include "home/HomeScreen.h"

#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/MirethAppModel.h"
#include "core/OutletHelper.h"
#include "core/PlaceOrderProvider.h"
#include "customers/CustomerDetailDialog.h"
#include "customers/CustomerSummaryDialog.h"
#include "customers/SearchCustDialog.h"
#include "dinein/WaiterHelper.h"
#include "home/ClearCart.h"
#include "home/ExitAppAlert.h"
#include "home/HomeSession.h"
#include "lan/WaiterService.h"
#include "orderentry/DeliveryOrderEdit.h"
#include "orderentry/HeldCart.h"
#include "orderentry/PlaceOrder.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/OrderValues.h"
#include "printing/OtherPrintReceipt.h"
#include "printsettings/MenuUIDialog.h"
#include "signin/HomeDrawer.h"
#include "signin/SyncDialog.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/controls/ShrinkLabel.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>
#include <tuple>

namespace {

// Indexes into m_body, so the order must match the order in which the pages are added to the
// stack.
enum BodyPage { Empty, Busy, OrderEntry };

QPushButton *barButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(44);
    b->setStyleSheet(QStringLiteral("QPushButton{color:white;font-weight:bold;padding:0 12px;border:none;}"
                                    "QPushButton:hover,QPushButton:focus{background:rgba(255,255,255,40);}"));
    return b;
}

QFrame *barRule()
{
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::VLine);
    rule->setFixedWidth(1);
    rule->setStyleSheet(QStringLiteral("background:rgba(255,255,255,110);"));
    return rule;
}

} // namespace

HomeScreen::HomeScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_session(new HomeSession(scope, this))
{
    setObjectName(QStringLiteral("HomeScreen"));
    setFocusPolicy(Qt::StrongFocus);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(buildAppBar());

    m_banner = new QLabel;
    m_banner->setAlignment(Qt::AlignCenter);
    m_banner->setStyleSheet(u"background:%1;color:white;font-weight:bold;padding:6px;"_qs.arg(
        ColorHelper::color(ColorHelper::REDCLR).name()));
    l->addWidget(m_banner);

    m_body = new QStackedWidget;
    m_body->addWidget(new QWidget);
    auto *busy = new QWidget;
    auto *bl = new QVBoxLayout(busy);
    bl->addStretch(1);
    bl->addWidget(new VelkoSpinner(ColorHelper::color(ColorHelper::BASECLR)), 0, Qt::AlignCenter);
    bl->addStretch(1);
    m_body->addWidget(busy);
    // The order screen takes the third page once the upload service it is handed exists.
    l->addWidget(m_body, 1);

    // Lies outside the layout so that it can cover the bar and the body; resizeEvent() and
    // openDrawer() give it its size. Its event filter turns a press on it into closing the drawer.
    m_scrim = new QWidget(this);
    m_scrim->setStyleSheet(QStringLiteral("background:rgba(0,0,0,110);"));
    m_scrim->hide();
    m_scrim->installEventFilter(this);

    // Connected before initState(), so that changes the session reports while starting are not
    // missed.
    connect(m_session, &HomeSession::changed, this, &HomeScreen::rebuild);
    connect(&m_scope.placeOrderProvider(), &PlaceOrderProvider::changed, this, &HomeScreen::rebuild);
    connect(&m_scope.mirethAppModel(), &MirethAppModel::changed, this, &HomeScreen::rebuild);
    // Handed over before initState() as well, so the session has a way to ask for the layout from
    // the start. It is awaitable, which lets the session wait until the chooser has closed.
    m_session->setMenuChooser([this]() -> QCoro::Task<void> {
        // The layout must be chosen: a tap beside the chooser does not close it.
        const bool dismissible = false;
        co_await velkoAlert::openAlertDialog(this, new MenuUIDialog(m_scope.placeOrderProvider(), this), dismissible);
    });
    m_session->initState();
    rebuild();
}

HomeScreen::~HomeScreen()
{
    // The session is a child object and would be deleted later by the base class; disposing of it
    // here happens while this screen's own members still exist.
    m_session->dispose();
}

QWidget *HomeScreen::buildAppBar()
{
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("homeAppBar"));
    bar->setStyleSheet(u"#homeAppBar{background:%1;}"_qs.arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    bar->setMinimumHeight(56);
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(4, 0, 4, 0);
    h->setSpacing(0);
    auto *menu = barButton(QStringLiteral("☰"), bar);
    menu->setObjectName(QStringLiteral("homeMenuButton"));
    menu->setAccessibleName(QStringLiteral("menu"));
    menu->setStyleSheet(menu->styleSheet() + QStringLiteral("QPushButton{font-size:22px;}"));
    connect(menu, &QPushButton::clicked, this, &HomeScreen::openDrawer);
    h->addWidget(menu);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->setContentsMargins(8, 0, 8, 0);
    m_title = new ShrinkLabel(QString(), 18, 12, true, Qt::white);
    m_title->setTextFormat(Qt::PlainText);
    // By the layout, not by the text: an outlet name in Latin letters starts at the menu
    // button in Arabic too.
    const Qt::Alignment leading
        = QStyle::visualAlignment(QGuiApplication::layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter);
    m_title->setAlignment(leading);
    m_userName = new QLabel;
    m_userName->setTextFormat(Qt::PlainText);
    m_userName->setObjectName(QStringLiteral("homeUserLine"));
    m_userName->setFont(ColorHelper::font(14));
    m_userName->setStyleSheet(QStringLiteral("color:white;"));
    m_userName->setAlignment(leading);
    titles->addStretch(1);
    titles->addWidget(m_title);
    titles->addWidget(m_userName);
    titles->addStretch(1);
    h->addLayout(titles, 1);

    m_userAction = new QLabel;
    m_userAction->setObjectName(QStringLiteral("homeUserAction"));
    m_userAction->setFont(ColorHelper::font(16, true));
    m_userAction->setStyleSheet(QStringLiteral("color:white;padding:0 12px;"));
    h->addWidget(m_userAction);
    m_userRule = barRule();
    h->addWidget(m_userRule);

    auto *queue = barButton(tr_("item_queue"), bar);
    queue->setObjectName(QStringLiteral("homeQueueButton"));
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    connect(queue, &QPushButton::clicked, this, [this] { restoreQueue(); });
    auto *online = barButton(tr_("online_order"), bar);
    connect(online, &QPushButton::clicked, this, [this] {
        // The list hands the local order server on to the status actions while it runs.
        WaiterService &server = m_scope.waiterService();
        // A null pointer tells the order list that no local server is running.
        QObject *running = server.running() ? &server : nullptr;
        // The order screen takes the list's answer: an order to change is loaded into it.
        if (PlaceOrderState *order = orderState())
            DeliveryOrderEdit::onlineClick(order, running);
        else if (Navigator *nav = m_scope.navigator())
            nav->pushNamed(QStringLiteral("OnlineOrderList"), QVariant::fromValue(running));
    });
    m_kds = barButton(tr_("txt_kds"), bar);
    connect(m_kds, &QPushButton::clicked, this, [this] {
        if (Navigator *nav = m_scope.navigator())
            nav->pushNamed(QStringLiteral("MultiKDS"));
    });
    auto *hold = barButton(tr_("txt_hold").toUpper(), bar);
    connect(hold, &QPushButton::clicked, this, &HomeScreen::holdClicked);
    // A word, not a pictogram: the terminal's fonts carry no emoji.
    auto *customer = barButton(tr_("item_customer"), bar);
    customer->setObjectName(QStringLiteral("homeCustomerButton"));
    connect(customer, &QPushButton::clicked, this, [this] { customerStep(); });
    m_more = barButton(QStringLiteral("⋮"), bar);
    m_more->setStyleSheet(m_more->styleSheet() + QStringLiteral("QPushButton{font-size:22px;}"));
    connect(m_more, &QPushButton::clicked, this, &HomeScreen::showMoreMenu);
    for (QPushButton *b : {queue, online, m_kds, hold, customer}) {
        h->addWidget(b);
        QFrame *rule = barRule();
        h->addWidget(rule);
        // The rule beside the KDS button is kept so that rebuild() can hide both together;
        // otherwise two rules would stand side by side in portrait.
        if (b == m_kds)
            m_kdsRule = rule;
    }
    h->addWidget(m_more);
    return bar;
}

// Brings the widgets in line with the current state. It runs on each signal, resize and language
// change, so it must stay harmless to repeat.
void HomeScreen::rebuild()
{
    const bool portrait = isPortrait();
    m_title->setText(m_session->title());
    const QString user = m_session->userName();
    m_userName->setText(user);
    // The user name has two places: below the title in portrait, and as an entry in the bar in
    // landscape. An empty name hides both.
    m_userName->setVisible(portrait && !user.isEmpty());
    m_userAction->setText(user);
    m_userAction->setVisible(!portrait && !user.isEmpty());
    // isVisible() would be false for as long as the screen itself is not shown; isVisibleTo() asks
    // whether the label would show along with it.
    m_userRule->setVisible(m_userAction->isVisibleTo(this));
    m_kds->setVisible(!portrait);
    m_kdsRule->setVisible(!portrait);
    m_banner->setText(tr_("type4_alert_msg"));
    m_banner->setVisible(m_scope.placeOrderProvider().type() == u"4"_qs);
    // Without a chosen layout the body stays blank and the order screen is not created yet.
    if (m_session->menuUi().isEmpty()) {
        m_body->setCurrentIndex(Empty);
        return;
    }
    showOrderScreen();
    // The spinner shows while a layout is chosen but showOrderScreen() still lacks the upload
    // service.
    m_body->setCurrentIndex(m_placeOrder ? OrderEntry : Busy);
}

// Creates the order screen once. Later calls return at once, as do calls made before the upload
// service exists.
void HomeScreen::showOrderScreen()
{
    if (m_placeOrder || !m_session->uploadService())
        return;
    // The order screen reaches back through these callbacks for logging out, syncing and setting
    // the title, the last of which goes to the session.
    PlaceOrderState::Host host;
    host.logoutClick = [this] { logout(); };
    host.syncclick = [this] { syncData(); };
    host.titleChange = [this](const QString &text) { m_session->setTitle(text); };
    host.uploadService = m_session->uploadService();
    host.waiterService = &m_scope.waiterService();
    m_placeOrder = new PlaceOrder(m_scope, std::move(host), m_body);
    // Two pages were added in the constructor, so this one gets index 2, the value of OrderEntry.
    m_body->addWidget(m_placeOrder);
}

PlaceOrder *HomeScreen::placeOrder() const
{
    return m_placeOrder;
}

// Gives nullptr until the order screen has been created, so callers must check it.
PlaceOrderState *HomeScreen::orderState() const
{
    return m_placeOrder ? &m_placeOrder->state() : nullptr;
}

QLabel *HomeScreen::titleLabel() const
{
    return m_title;
}

// The drawer takes 40 percent of the width but at least 200 pixels: 400 on a screen 1000 wide, 200
// on one 400 wide. It is laid out from the left and mirrored for right-to-left layouts, where the
// first example starts at x = 600.
QRect HomeScreen::drawerGeometry() const
{
    const QRect leading(0, 0, std::max(200, width() * 40 / 100), height());
    return QStyle::visualRect(layoutDirection(), rect(), leading);
}

void HomeScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scrim->setGeometry(rect());
    if (m_drawer)
        m_drawer->setGeometry(drawerGeometry());
    // A resize may turn the screen between portrait and landscape, which decides where the user
    // name and the KDS entry appear.
    rebuild();
}

void HomeScreen::openDrawer()
{
    // Removes a drawer that is still open, so that two never overlap and m_drawer does not lose
    // track of the first.
    closeDrawer();
    HomeDrawer::Host host;
    host.frame = this;
    host.close = [this] { closeDrawer(); };
    // Back from the print settings, after the provider's reload.
    // The print settings may outlive this screen (the stack replaced under them).
    host.refresh = [self = QPointer<HomeScreen>(this)] {
        if (!self)
            return;
        if (PlaceOrderState *state = self->orderState())
            state->initScreen();
        self->rebuild();
    };
    host.sync = [this] { syncData(); };
    host.logout = [this] { logout(); };
    host.restoreQueue = [this] { restoreQueue(); };
    m_drawer = new HomeDrawer(m_scope, host, this);
    m_drawer->setGeometry(drawerGeometry());
    m_scrim->setGeometry(rect());
    m_scrim->show();
    // The order of raising matters: the scrim goes above the page and the drawer above the scrim,
    // or the drawer would be dimmed and its taps caught.
    m_scrim->raise();
    m_drawer->show();
    m_drawer->raise();
    m_drawer->setFocus();
}

void HomeScreen::closeDrawer()
{
    m_scrim->hide();
    if (m_drawer) {
        m_drawer->hide();
        // The call may come from the drawer itself through host.close, so it is deleted once
        // control is back in the event loop. Clearing the pointer right away lets key and resize
        // handling treat the drawer as closed.
        m_drawer->deleteLater();
        m_drawer = nullptr;
    }
}

bool HomeScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scrim && event->type() == QEvent::MouseButtonPress) {
        closeDrawer();
        // The press is consumed, so it closes the drawer without also reaching what lies beneath.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Escape and the Back key undo the topmost thing first: an open drawer, then a step back within
// the order screen while showMenu is false, and otherwise the question about leaving the
// application.
void HomeScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        PlaceOrderState *state = orderState();
        if (m_drawer)
            closeDrawer();
        else if (state && !state->showMenu)
            state->backClick();
        else
            closeApp();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HomeScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        rebuild();
}

void HomeScreen::resetOrder()
{
    if (PlaceOrderState *state = orderState())
        state->resetOrder();
}

void HomeScreen::holdClicked()
{
    const PlaceOrderState *state = orderState();
    // Without an order screen the action counts as takeaway; the session then chooses between
    // resetting at once and asking first.
    const QString action = state ? state->action : PlaceOrderState::TAKEAWAY;
    if (HomeSession::holdAction(action, OrderValues::isDeliveryOrder) == HomeSession::HoldAction::Reset) {
        resetOrder();
        return;
    }
    QPointer<HomeScreen> self(this);
    // The pointer is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures would be gone with the temporary lambda at the first wait.
    [](QPointer<HomeScreen> self) -> QCoro::Task<void> {
        const auto result = velkoAlert::asText(co_await velkoAlert::openAlertDialog(self, new ClearCart(self)));
        if (self && result == u"reset"_qs)
            self->resetOrder();
    }(self);
}

QCoro::Task<void> HomeScreen::restoreQueue()
{
    QPointer<HomeScreen> self(this);
    Navigator *nav = m_scope.navigator();
    if (!nav)
        co_return;
    const QVariant row = co_await nav->pushNamed(QStringLiteral("QueueOrderList"));
    // The screen may have been destroyed while the queue was open. Anything but a map means no
    // held cart was chosen, and the current cart stays untouched.
    if (!self || row.typeId() != QMetaType::QVariantMap)
        co_return;
    // Looked up after the wait, since the order screen may have been created in the meantime.
    PlaceOrderState *state = orderState();
    if (state)
        state->clearData();
    else
        PlaceOrderState::newCartLists();
    // The current cart is cleared before this, so the held one replaces it instead of mixing with
    // it. The totals are computed afterwards, from the restored lines.
    HeldCart::restore(row.toMap());
    if (state)
        state->cal();
}

QCoro::Task<void> HomeScreen::syncData()
{
    // A refusal from the session ends in an alert asking to complete the order first, and the sync
    // dialog is not opened.
    if (!HomeSession::prepareSync()) {
        co_await VelkoAlert::customAlert(tr_("txt_alert"), tr_("txt_first_complete_order"), this);
        co_return;
    }
    co_await SyncDialog::open(this, m_scope, true);
}

void HomeScreen::logout()
{
    WaiterHelper::logout(m_scope);
}

QCoro::Task<void> HomeScreen::closeApp()
{
    const PlaceOrderState *state = orderState();
    const QString action = state ? state->action : PlaceOrderState::TAKEAWAY;
    // Nothing of this screen is used after the wait, so no QPointer is needed here. Closing the
    // dialog without "exit" leaves the application running.
    const auto answer = velkoAlert::asText(co_await velkoAlert::openAlertDialog(this, new ExitAppAlert(action, this)));
    if (answer == u"exit"_qs)
        QApplication::quit();
}

// Builds a new menu on each call, which the caller has to delete. The entries depend on the
// orientation at that moment.
QMenu *HomeScreen::moreMenu()
{
    auto *menu = new QMenu(this);
    const VelkoTheme &t = ColorHelper::theme();
    menu->setStyleSheet(QStringLiteral("QMenu{background:%1;color:%2;}QMenu::item{min-height:48px;padding:0 24px 0 "
                                       "12px;}QMenu::item:selected{background:%3;}QMenu::icon{padding-left:12px;}")
                            .arg(t.dialogBg.name(), t.text.name(), t.splash.name(QColor::HexArgb)));
    const QIcon list = VelkoIcons::icon(VelkoIcons::List, t.icon, 24);
    const QIcon grid = VelkoIcons::icon(VelkoIcons::Grid, t.icon, 24);
    const QList<std::tuple<QString, QString, QIcon>> layouts = {{QStringLiteral("itemUI_list"), tr_("txt_list"), list},
        {QStringLiteral("itemUI_grid"), tr_("txt_grid"), grid},
        {QStringLiteral("itemUI_gridImg"), tr_("txt_grid_with_image"), grid}};
    for (const auto &[value, label, icon] : layouts) {
        QAction *a = menu->addAction(icon, label);
        a->setData(value);
        connect(a, &QAction::triggered, this, [this, value] { m_session->chooseLayout(value); });
    }
    // In portrait the bar hides its KDS button, so the entry moves into this menu.
    if (isPortrait()) {
        QAction *kds = menu->addAction(tr_("txt_kds"));
        kds->setData(QStringLiteral("kds"));
        connect(kds, &QAction::triggered, this, [this] {
            if (Navigator *nav = m_scope.navigator())
                nav->pushNamed(QStringLiteral("MultiKDS"));
        });
    }
    QAction *drawer = menu->addAction(tr_("open_cash_register"));
    drawer->setData(QStringLiteral("open_drawer"));
    connect(drawer, &QAction::triggered, this, [this] {
        // Opening the cash register goes through the receipt printing code, with openDrawer set in
        // its options.
        OtherPrintReceipt::printOnce(
            this, m_scope.placeOrderProvider(), PrintFormat::p_placeorder, {.openDrawer = true});
    });
    return menu;
}

void HomeScreen::showMoreMenu()
{
    // exec() returns once the menu has closed, and the pointer then deletes it. As a child of the
    // screen it would otherwise stay until the screen goes, adding one menu per opening.
    std::unique_ptr<QMenu> menu(moreMenu());
    menu->exec(m_more->mapToGlobal(QPoint(0, m_more->height())));
}

// With a customer already selected this shows that customer's details. Otherwise it searches for
// one, and a cancelled search leaves the selection empty.
QCoro::Task<void> HomeScreen::customerStep()
{
    if (OrderValues::selCustomer) {
        checkCustomerDetail();
        co_return;
    }
    QPointer<HomeScreen> self(this);
    std::optional<CustomerPojo> chosen = co_await SearchCustDialog::open(this);
    if (!self || !chosen)
        co_return;
    OrderValues::selCustomer = std::move(chosen);
    // The summary reads the selection made just before, and goes on to ask for the kind of order.
    co_await customerSummary();
}

QCoro::Task<void> HomeScreen::customerSummary()
{
    OutletHelper outlet;
    outlet.loadIds();
    // In this case no order kind is asked for: the delivery flag is switched off and the customer
    // stays selected.
    if (outlet.checkdorven()) {
        OrderValues::isDeliveryOrder = false;
        co_return;
    }
    QPointer<HomeScreen> self(this);
    const std::optional<QVariantMap> chosen
        = co_await CustomerSummaryDialog::open(this, m_scope.navigator(), m_scope.placeOrderProvider().currency());
    // Closing the summary without a choice changes neither the order's action nor the title; the
    // customer chosen earlier remains.
    if (self && chosen)
        applyOrderKind(*chosen);
}

// Takes over the answer of the customer summary. The "delivery_order" button switches the order
// screen to delivery; other answers leave its action as it is and set the title.
void HomeScreen::applyOrderKind(const QVariantMap &chosen)
{
    PlaceOrderState *state = orderState();
    if (state && chosen.value(QStringLiteral("btn")).toString() == u"delivery_order") {
        if (state->action == PlaceOrderState::DINEIN) {
            // Clearing the table's cart also drops the customer and the kind just chosen for the
            // delivery order: both stay.
            const std::optional<CustomerPojo> customer = OrderValues::selCustomer;
            state->clearData();
            OrderValues::selCustomer = customer;
            OrderValues::isDeliveryOrder = true;
            OrderValues::isAppointment = false;
        }
        // Set before the signal, so that listeners already read the new action.
        state->action = PlaceOrderState::DELIVERY;
        emit state->changed();
    }
    // After the clearing, which empties the title.
    m_session->setTitle(chosen.value(QStringLiteral("title")).toString());
    rebuild();
}

void HomeScreen::checkCustomerDetail()
{
    if (!OrderValues::selCustomer)
        return;
    QPointer<HomeScreen> self(this);
    // Runs later, from the open dialog, so the screen and the selected customer are both checked
    // again at that moment. The customer is copied into the page's argument, which keeps it
    // independent of later changes to the selection.
    auto openDetail = [self] {
        Navigator *nav = self ? self->m_scope.navigator() : nullptr;
        if (nav && OrderValues::selCustomer)
            nav->pushNamed(QStringLiteral("CustomerDetail"), QVariant::fromValue(*OrderValues::selCustomer));
    };
    CustomerDetailDialog::open(this, OrderValues::selCustomer->phone_no.value_or(QString()),
        m_scope.placeOrderProvider().currency(), std::move(openDetail));
}
