/*
 * Keeps the open order behind the order screen: its set-up, numbering, totals and reset. The
 * constructor makes the object the current screen and registers two small adapters, through which
 * the pending-count poll and the line dialogs reach it. The cart lines stay in the shared lists of
 * AppConst and OfferHelper; cal() counts them, together with the coupon line, into the inherited
 * CartFigures. Steps that belong to other parts of order entry run through the hooks in later, and
 * widgets learn of new values from changed(). Coroutines check a QPointer after each wait, since
 * the screen may be gone by then.
 */
#include "orderentry/PlaceOrderState.h"

#include "catalog/DBCuisine.h"
#include "catalog/DBCuisineGroup.h"
#include "catalog/DBDishes.h"
#include "catalog/DBPaymentType.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "dinein/TableScreenState.h"
#include "lineedit/CartScreen.h"
#include "orderentry/CartTotals.h"
#include "orderentry/DBQueue.h"
#include "orderentry/DeliveryOrderEdit.h"
#include "orderentry/DineInOpener.h"
#include "orderentry/HeldCart.h"
#include "orderentry/ItemHelper.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/OnlineTableOrder.h"
#include "orders/GenerateToken.h"
#include "orders/OrderValues.h"
#include "orders/PendingCountService.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"

#include <QDebug>

// The order screen as the pending-count poll sees it.
class PlaceOrderState::CountScreen final : public PendingCountService::OrderScreen
{
public:
    explicit CountScreen(PlaceOrderState &state)
        : m_state(state)
    { }
    void setOnlineCnt(int count) override { m_state.provider().setOnlineCnt(count); }
    int cartCount() const override { return m_state.cartCount; }
    bool isTop() const override { return m_state.checkState(); }
    QCoro::Task<QString> openOrderAlert(int count, bool tableFlag) override
    {
        // Without a view the alert answers at once with an empty text, the same as a dismissed
        // one. The lambda captures nothing, so its coroutine does not depend on the temporary
        // lambda object.
        if (!m_state.m_view.openOrderAlert)
            return []() -> QCoro::Task<QString> { co_return QString(); }();
        return m_state.m_view.openOrderAlert(count, tableFlag);
    }
    void deliveryClick() override
    {
        if (m_state.later.deliveryClick)
            m_state.later.deliveryClick();
    }
    void openDinein() override { m_state.openDinein(); }
    void refreshOrderLists() override
    {
        if (m_state.later.refreshOrderLists)
            m_state.later.refreshOrderLists();
    }
    void reloadOnlineTables() override
    {
        if (dineInOnlineGlobalKey)
            dineInOnlineGlobalKey->fetchActiveTables();
    }

private:
    PlaceOrderState &m_state;
};

// The order screen as the line dialogs see it.
class PlaceOrderState::LineDialogsScreen final : public CartScreen
{
public:
    explicit LineDialogsScreen(PlaceOrderState &state)
        : m_state(state)
    { }
    // This only stores a copy of the line; the totals take it in at the next cal().
    void setCouponItem(const DishOrderPojo &line) override { m_state.couponItem = line; }
    void cal() override { m_state.cal(); }

private:
    PlaceOrderState &m_state;
};

PlaceOrderState::MenuPanel::~MenuPanel() = default;

PlaceOrderState::PlaceOrderState(AppScope &scope, Host host, QObject *parent)
    : QObject(parent)
    , m_scope(scope)
    , m_host(std::move(host))
    , m_countScreen(std::make_unique<CountScreen>(*this))
    , m_lineDialogsScreen(std::make_unique<LineDialogsScreen>(*this))
{
    outletHelper.loadIds();
    // A newer screen simply overwrites this pointer, and as a QPointer it turns null when the
    // screen it names is destroyed.
    s_current = this;
    PendingCountService::setOrderScreen(m_countScreen.get());
    CartScreen::setCurrent(m_lineDialogsScreen.get());
    later.modifyItems = [] { ItemHelper::modifyItems(); };
    DeliveryOrderEdit::attach(*this);
    // The choice is made at each call, not once here, because dineinOnline can change whenever the
    // provider's values are taken again.
    later.openDinein = [this] {
        if (dineinOnline)
            OnlineTableOrder::openDinein(this);
        else
            DineInOpener::openDinein(this);
    };
    // The connection below reports only later changes, so the present values are taken by hand
    // first.
    takeProviderValues();
    // The copies are refreshed before changed() goes out, so a rebuild never reads the old
    // settings. Passing this as context ends the connection with the screen.
    connect(&provider(), &PlaceOrderProvider::changed, this, [this] {
        takeProviderValues();
        emit changed();
    });
}

// The registered screens' own destructors take them off, unless a newer screen replaced them.
PlaceOrderState::~PlaceOrderState() = default;

PlaceOrderState *PlaceOrderState::current()
{
    return s_current.data();
}

void PlaceOrderState::followProvider()
{
    // The hooks capture nothing and look up current() when they run, so they can be installed
    // before a screen exists and stay valid after one closes.
    PlaceOrderProvider::ScreenHooks hooks;
    // The shared flag is reset even when no order screen is open.
    hooks.taxesBackOn = [] {
        OrderValues::taxRemoved = false;
        if (PlaceOrderState *screen = current())
            screen->removeTax = false;
    };
    hooks.follow = [](const PlaceOrderProvider::Changes &changes) {
        QPointer<PlaceOrderState> screen = current();
        if (!screen)
            return;
        // New tokens and repricing apply to a take-away order only; a dine-in or delivery order
        // keeps its numbers and prices. The kind is read once, before the steps below, which can
        // take the screen away: resetMenu() replaces the whole route stack, hence the repeated
        // checks of screen.
        const bool takeaway = screen->action == TAKEAWAY;
        if (changes.tokenDigits && takeaway)
            screen->createToken();
        // A menu built with a category that is no longer shown is built again from the top.
        if (screen && changes.categoryLeft)
            screen->resetMenu();
        if (screen && takeaway && changes.taxSwitches)
            screen->modifyItems();
    };
    PlaceOrderProvider::setScreenHooks(std::move(hooks));
}

PlaceOrderProvider &PlaceOrderState::provider() const
{
    return m_scope.placeOrderProvider();
}

bool PlaceOrderState::sendsToKitchenDisplay() const
{
    const QString type = provider().type();
    return type == BusinessType::SelfOrderDining || type == BusinessType::TableService;
}

QString PlaceOrderState::kitchenDisplaySource() const
{
    return action == DINEIN ? QStringLiteral("dizurezi") : QStringLiteral("takeaway");
}

void PlaceOrderState::takeProviderValues()
{
    // quickMode decides whether clearData() preselects a payment mode; dineinOnline picks the
    // table opener and is passed to the totals.
    quickMode = provider().quickMode();
    dineinOnline = provider().dineinView();
}

void PlaceOrderState::newCartLists()
{
    AppConst::selidlist = QList<int>();
    AppConst::dishorederlist = QList<DishOrderPojo>();
    AppConst::tempIdList = QList<int>();
    AppConst::tempItemList = QList<DishOrderPojo>();
    OfferHelper::offerItemList = QList<DishOrderPojo>();
    OfferHelper::offerIds = QStringList();
    // A restored cart given up keeps its row in the queue.
    HeldCart::forgetRestored();
}

void PlaceOrderState::initState()
{
    // The settings are read before a number is requested. createToken() is not awaited, so
    // orderNo, token and displayToken are filled in later, with a changed() of their own.
    initScreen();
    createToken();
}

void PlaceOrderState::initScreen()
{
    restaurantId = KeyConst::retriveString(SettingKey::RestId);
    restUniqueId = KeyConst::retriveString(SettingKey::RestUniqId);
    userId = KeyConst::retriveString(SettingKey::WaiterId);
    userName = KeyConst::retriveString(SettingKey::UserName);
    deviceCode = KeyConst::retriveString(SettingKey::DeviceCode);

    // The row count is looked up for the current orientation, so isPortrait must be right before
    // this runs.
    const QString row
        = KeyConst::retriveString(SettingKey::MenuItemRow, isPortrait ? Qt::Vertical : Qt::Horizontal);
    bool ok = false;
    // For example " 4 " gives 4, while "0", "-2" or an empty text leave menuItemRow as it was,
    // which is 3 on a new screen.
    const int perRow = row.trimmed().toInt(&ok);
    // A stored row count that is not a positive whole number keeps the grid usable.
    if (ok && perRow > 0)
        menuItemRow = perRow;
    else
        qWarning().noquote() << "menu_item_row is not a positive whole number:" << row;

    isCanteen = KeyConst::retriveVal(SettingKey::Canteen);
    if (!DBQueue::deleteQueue())
        qWarning() << "old held carts could not be thrown away";
    cuisineCount = DBCuisine::getCuisineCount();

    if (provider().quickMode()) {
        payModes.clear();
        // The canteen wallet goes in first, which makes it the preselected mode here and the one
        // that clearData() and a deselected chip fall back to.
        if (isCanteen) {
            PaymentMode wallet;
            wallet.id = WALLET_MODE_ID;
            wallet.type = KeyConst::retriveString(SettingKey::WalletName);
            payModes.append(wallet);
        }
        payModes.append(DBPaymentType::getPaymenttype());
        paymentMode = payModes.isEmpty() ? std::nullopt : std::optional(payModes.first());
    }

    // When this is skipped, groupList stays unset rather than empty, and chooseGroup() and
    // backClick() then leave the menu's group alone.
    if (provider().menuUI() != u"barcode"_qs && KeyConst::retriveVal(SettingKey::CategoryTag)) {
        groupList = DBCuisineGroup::getCuiGroups();
        if (!groupList->isEmpty()) {
            selGroup = groupList->first();
            tabIndex = 0;
        }
    }
    emit changed();
}

void PlaceOrderState::clearData(ClearDataFlags flags)
{
    // The reset runs in a fixed order: plain fields, shared lists, the new number, the payment
    // mode, the table screen and last the recount.
    if (m_host.titleChange)
        m_host.titleChange(QString());

    action = TAKEAWAY;
    deliveryUpdate = false;
    totalQty = 0;
    cartCount = 0;
    subTotal = 0;
    grandTotal = 0;
    tabIndex = 0;
    itemDisc = QString();
    setItemOffer = false;
    offerId = QString();
    offerName = QString();
    isPackExist = false;
    removeTax = false;
    OrderValues::taxRemoved = false;
    taxList = QList<TaxInvoicePojo>();

    // The lists are emptied before cal() below, or the recount would bring the old totals back.
    newCartLists();

    showMenu = true;
    OrderValues::selCustomer.reset();
    OrderValues::isDeliveryOrder = false;
    OrderValues::isAppointment = false;
    OrderValues::custStatistics.reset();
    couponItem.reset();
    onlineDetail.reset();
    detail.reset();

    // The number arrives later, so until createToken() resumes the previous order's orderNo and
    // tokens are still in place.
    if (!flags.isDeliveryUpdate) {
        OrderValues::deliveryOrderDetail.reset();
        createToken();
    }

    paymentMode = quickMode && !payModes.isEmpty() ? std::optional(payModes.first()) : std::nullopt;

    if (provider().defaultDinein() && !flags.loadingOrder)
        openDinein();

    // With no card customer this recount emits changed() itself, so cleared() reaches its
    // listeners after the figures are renewed.
    cal();
    emit cleared();
}

void PlaceOrderState::resetOrder()
{
    if (action == DINEIN)
        cancelClick();
    else
        clearData();
}

PlaceOrderState::MenuPanel *PlaceOrderState::menuPanel() const
{
    // The panel is asked for again after each wait instead of being kept, because it can disappear
    // in between.
    return later.menuPanel ? later.menuPanel() : nullptr;
}

QCoro::Task<void> PlaceOrderState::backClick()
{
    // The menu view shows at once, the group's categories are set after 200 ms, and the tab
    // follows 300 ms later, about 500 ms after the tap. The tab comes last so that it is chosen in
    // the group's own menu.
    QPointer<PlaceOrderState> self(this);
    showMenu = true;
    emit changed();
    if (!menuPanel() || provider().menuUI() == u"barcode"_qs)
        co_return;
    co_await Platform::clock().delay(GROUP_RESTORE_MS);
    // The screen or its menu panel may have gone during the wait.
    if (!self)
        co_return;
    // Without a chosen group the menu is left alone, but the tab is still restored below.
    if (MenuPanel *panel = menuPanel(); panel && selGroup)
        panel->setMenu(selGroup->catIds.value_or(QString()));
    co_await Platform::clock().delay(TAB_RESTORE_MS);
    if (!self)
        co_return;
    if (MenuPanel *panel = menuPanel())
        panel->changeTab(tabIndex);
}

void PlaceOrderState::resetMenu()
{
    if (Navigator *nav = m_scope.navigator())
        nav->pushNamedAndRemoveAll(QStringLiteral("HomeScreen"));
}

bool PlaceOrderState::checkState() const
{
    // Without a view the screen counts as not on top.
    return m_view.isTop && m_view.isTop();
}

QCoro::Task<void> PlaceOrderState::cartLoading()
{
    QPointer<PlaceOrderState> self(this);
    isCartLoading = true;
    emit changed();
    co_await Platform::clock().delay(CART_BLANK_MS);
    if (!self)
        co_return;
    isCartLoading = false;
    emit changed();
}

QCoro::Task<void> PlaceOrderState::createToken()
{
    QPointer<PlaceOrderState> self(this);
    // The generator lives in the coroutine's frame, so it outlasts the wait below.
    GenerateToken generator;
    const QMap<QString, QString> next = co_await generator.generateToken();
    if (!self)
        co_return;
    orderNo = next.value(QStringLiteral("orderno"));
    displayToken = next.value(QStringLiteral("display_token"));
    token = next.value(QStringLiteral("token"));
    emit changed();
}

void PlaceOrderState::cal(const CalArgs &args)
{
    // A card customer turns the recount into a checkout step: progress is shown, the card option
    // is set, and the run ends in orderProceed instead of changed().
    const bool cardRun = args.cardCust.has_value();
    if (cardRun)
        UiHook::current().showProgress();
    // The offer lines and the coupon line count whatever the cart list holds: a coupon alone, or
    // an order whose lines all became offer lines, is still paid for.
    QList<DishOrderPojo *> rows;
    // The rows are pointers to the lines themselves, so prices can be written onto them in place;
    // the lists must not grow or shrink until compute() returns. Three cart lines, one offer line
    // and a coupon make 5 rows, the extra 1 being room for the coupon.
    rows.reserve(AppConst::dishorederlist.size() + OfferHelper::offerItemList.size() + 1);
    for (DishOrderPojo &line : AppConst::dishorederlist)
        rows.append(&line);
    for (DishOrderPojo &line : OfferHelper::offerItemList)
        rows.append(&line);
    if (couponItem)
        rows.append(&*couponItem);

    CartTotals::Options options;
    options.cardRun = cardRun;
    options.dineinOnline = dineinOnline;
    options.discountWithoutTax = provider().discountPriceWithoutTax();
    options.membershipDish = &DBDishes::getMembershipOffer;
    // The result replaces the inherited figures as one block; the order's kind, number and
    // customer details are not touched.
    CartTotals totals = CartTotals::compute(rows, options);
    // A new tax list each time: whoever kept the last one keeps the summary it had.
    static_cast<CartFigures &>(*this) = std::move(totals);
    // The pending-count poll reads this copy through cartCount(), so it has to follow every
    // recount.
    cartCount = totalItems;

    if (m_view.scrollCartToEnd)
        m_view.scrollCartToEnd(CART_SCROLL_MS);
    // This hook runs on card runs too, and before changed() on plain ones.
    if (later.cal)
        later.cal();
    if (!cardRun) {
        emit changed();
        return;
    }
    // Progress is taken down before checkout goes on, so it does not cover what orderProceed does
    // next.
    UiHook::current().hideProgress();
    if (later.orderProceed)
        later.orderProceed(args);
}

void PlaceOrderState::openDinein()
{
    if (later.openDinein)
        later.openDinein();
}

void PlaceOrderState::cancelClick()
{
    if (later.cancelClick)
        later.cancelClick();
}

void PlaceOrderState::modifyItems()
{
    // The constructor sets this hook to ItemHelper::modifyItems(); since later is public, it can
    // be replaced.
    if (later.modifyItems)
        later.modifyItems();
}
