#pragma once

#include "catalog/CuisineGroupPojo.h"
#include "catalog/DishOrderPojo.h"
#include "catalog/PaymentMode.h"
#include "core/OutletHelper.h"
#include "core/PrintFormat.h"
#include "orderentry/CartTotals.h"
#include "orderentry/TaxInvoicePojo.h"
#include "orders/CustomerPojo.h"
#include "orders/OfflineOrder.h"
#include "orders/Order_DetailPojo.h"
#include "orders/Waiter.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AppScope;
class PlaceOrderProvider;
class UploadOrderService;
class WaiterService;

// How clearData ends the open order.
struct ClearDataFlags {
    // A delivery order is being changed: its record, order number and tokens stay.
    bool isDeliveryUpdate = false;
    // A table or delivery order is loaded into the emptied cart next: the table screen does not
    // open over it.
    bool loadingOrder = false;
};

// What a recount is given. With a card customer it is a checkout step: the card's prices are put
// on the lines, and checkout goes on with all four values.
struct CalArgs {
    std::optional<CustomerPojo> cardCust;
    std::optional<QString> quickCmt;
    bool quickOrderPrint = true;
    std::optional<Waiter> salesman;
};

// The order screen without its widgets: the open order's identity, kind and totals, the set-up
// when the screen opens, the reset after every order and the small navigation steps. One lives
// while the home screen shows the order screen; current() answers it, and none once it is gone.
// The cart itself is in the shared lists (AppConst, OfferHelper).
class PlaceOrderState : public QObject, public CartFigures
{
    Q_OBJECT
public:
    static inline const QString TAKEAWAY = QStringLiteral("takeaway");
    static inline const QString DINEIN = QStringLiteral("dinein");
    static inline const QString DELIVERY = QStringLiteral("delivery");
    static inline const QString WALLET_MODE_ID = QStringLiteral("-6");
    static constexpr int CART_BLANK_MS = 50;
    static constexpr int GROUP_RESTORE_MS = 200;
    static constexpr int TAB_RESTORE_MS = 300;
    static constexpr int CART_SCROLL_MS = 500;

    // What the home screen builds the order screen with.
    struct Host {
        std::function<void()> logoutClick;
        std::function<void()> syncclick;
        // Sets the home title; an empty text gives back the outlet name.
        std::function<void(const QString &)> titleChange;
        QPointer<UploadOrderService> uploadService;
        QPointer<WaiterService> waiterService; // the local order server; running() tells whether it serves
    };
    // What only the screen's widget can answer; unset without a window.
    struct View {
        std::function<bool()> isTop; // the route holding the order screen is the top route
        // The new-order alert: "yes", "pelmo_order", "no", or "" when dismissed.
        std::function<QCoro::Task<QString>(int count, bool tableFlag)> openOrderAlert;
        // Scrolls the cart list to its last row over the given time; unset while no list shows.
        std::function<void(int durationMs)> scrollCartToEnd;
    };
    // The menu panel's calls that the back step makes.
    class MenuPanel
    {
    public:
        virtual ~MenuPanel();
        virtual void setMenu(const QString &categoryIds) = 0;
        virtual void changeTab(int index) = 0;
        virtual int selectedTab() const = 0;
        // The first tab becomes the selected one without a reload (changeTab ignores index 0).
        virtual void selectFirstTab() { }
    };
    // Operations that later parts of order entry bring; each does nothing while unset.
    struct Later {
        std::function<void()> cal; // told after every recount
        std::function<void(const CalArgs &)> orderProceed;
        std::function<void()> openDinein;
        std::function<void()> cancelClick;
        std::function<void()> checkOutClick;
        // A table order's lines to the kitchen; wtKOT sends them without printing a ticket.
        std::function<void(bool wtKOT)> placeOrderClick;
        std::function<void()> finishClick;
        // Parks a take-away cart as a sitting without a table; no hold button while unset.
        std::function<void()> holdOrder;
        std::function<void()> deliveryClick;
        std::function<void()> modifyItems; // the take-away lines priced again for the tax switches
        std::function<void()> refreshOrderLists; // the delivery and online order lists on screen
        std::function<MenuPanel *()> menuPanel; // the live menu panel, or none
    };

    // Registers as the live order screen, with the pending-count poll and with the line dialogs.
    PlaceOrderState(AppScope &scope, Host host, QObject *parent = nullptr);
    ~PlaceOrderState() override;

    // The live order screen's state, or none while the home screen does not show it.
    static PlaceOrderState *current();
    // How the open order screen follows a reload of the cached settings (PlaceOrderProvider).
    static void followProvider();
    // The cart lines, their dish ids, their backup copies and the offer lines, each replaced by a
    // new empty list: a copy taken earlier keeps its contents.
    static void newCartLists();

    PlaceOrderProvider &provider() const;
    // Only self-order dining and table service outlets run kitchen displays; a table order goes
    // there as "dizurezi", any other as "takeaway".
    bool sendsToKitchenDisplay() const;
    QString kitchenDisplaySource() const;
    const Host &host() const { return m_host; }
    AppScope &scope() const { return m_scope; }
    void setView(View view) { m_view = std::move(view); }

    void initState();
    // Reads the outlet and staff, the screen's settings, the category count, the quick-mode payment
    // modes and the category groups, then rebuilds. Old held carts are thrown away first.
    void initScreen();
    void clearData(ClearDataFlags flags = ClearDataFlags());
    // A dine-in order is cancelled; any other order is cleared.
    void resetOrder();
    // From the portrait cart view back to the menu view; the menu's group and tab follow 200 and
    // then 300 ms later.
    QCoro::Task<void> backClick();
    // The whole route stack becomes a fresh home screen.
    void resetMenu();
    bool checkState() const;
    // Blanks the cart list for a moment, so its rows are built anew.
    QCoro::Task<void> cartLoading();
    // The next order number, order token and display token of this terminal.
    QCoro::Task<void> createToken();

    // Recounts the totals and the tax summary from the cart lists; see CalArgs for a card run.
    void cal(const CalArgs &args = {});
    void openDinein();
    void cancelClick();
    void modifyItems();

    Later later;

    // Identity and order.
    OptText restaurantId;
    OptText restUniqueId;
    OptText userId;
    OptText userName;
    QString deviceCode;
    bool isCanteen = false;
    QString action = TAKEAWAY;
    QString orderNo;
    QString token;
    QString displayToken;
    bool deliveryUpdate = false;
    std::optional<OfflineOrder> detail;
    std::optional<Order_DetailPojo> onlineDetail;
    bool payNow = false;
    std::optional<DishOrderPojo> couponItem;
    std::optional<PaymentMode> paymentMode;
    QList<PaymentMode> payModes;
    bool removeTax = false;

    // Totals (the rest are the CartFigures).
    int cartCount = 0;

    // Screen.
    bool isPortrait = true;
    bool showMenu = true;
    bool quickMode = false;
    bool dineinOnline = false;
    int cuisineCount = -1; // -1 until counted
    int menuItemRow = 3;
    std::optional<QList<CuisineGroupPojo>> groupList;
    std::optional<CuisineGroupPojo> selGroup;
    int tabIndex = 0;
    PrintFormat printFormat;
    OutletHelper outletHelper;
    bool visible = false;
    OptText lastBarcode;
    bool isCartLoading = false;

signals:
    // The screen should be built again.
    void changed();
    // The open order was cleared (after every order and on a reset).
    void cleared();

private:
    class CountScreen;
    class LineDialogsScreen;
    // The copies every build takes of the provider.
    void takeProviderValues();
    MenuPanel *menuPanel() const;

    static inline QPointer<PlaceOrderState> s_current;
    AppScope &m_scope;
    Host m_host;
    View m_view;
    std::unique_ptr<CountScreen> m_countScreen;
    std::unique_ptr<LineDialogsScreen> m_lineDialogsScreen;
};
