#pragma once

#include "orderentry/PlaceOrderState.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <memory>

class Checkout;
class CheckoutDialogs;
class PlaceOrderProvider;

class AppScope;
class BarcodeKeyboardListener;
class CartListModel;
class CartListView;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// The order screen in the home screen's body: a spinner until the catalog is counted, the
// empty-catalog panel when it has no category, else the open order: menu and cart side by side
// in landscape, one of the two at a time in portrait. Its state lives exactly as long as the screen.
class PlaceOrder : public QWidget
{
    Q_OBJECT
public:
    // The parts that other work puts into the layout. An unset part is an empty placeholder.
    // Each is made once per screen and kept; the screen shows or hides it as the layout asks.
    struct Parts {
        using Part = std::function<QWidget *(PlaceOrder &screen)>;
        using Row = std::function<QWidget *(PlaceOrder &screen, const DishOrderPojo &line, int position)>;
        Part menuPanel; // the menu area unless menu_ui is "barcode"; it also sets state().later.menuPanel
        Part dishSearch; // the menu area when menu_ui is "barcode"
        Part actionBar; // under the scan strip; it calls quickClick, cameraScan, searchClick and the state's
        Part lastQuickMode; // under the menu, in quick mode on a take-away order
        Part couponBox; // in the cart column, for the outlets that take coupons, on a take-away order
        Row sentLine; // a line already sent to the kitchen; a plain name and quantity row while unset
        Row extraLine; // an offer line, then the coupon line; a plain row while unset
        // The dialogs checkout opens over the screen, and the finishing and cancelling of a table
        // order; both belong to checkout, which sits above order entry.
        std::function<std::unique_ptr<CheckoutDialogs>(QWidget *screen, const PlaceOrderProvider &provider)>
            checkoutDialogs;
        std::function<void(PlaceOrderState &state, QObject *context)> tableFinish;
    };
    // Each installer sets its own member at start-up; a screen takes them when it is built.
    static Parts &parts();

    PlaceOrder(AppScope &scope, PlaceOrderState::Host host, QWidget *parent = nullptr);
    ~PlaceOrder() override;

    // The live order screen's state, or none while no order screen is shown; callers skip on
    // none. Logic classes, which cannot see this widget, ask PlaceOrderState::current().
    static PlaceOrderState *placeOrderGlobalKey() { return PlaceOrderState::current(); }
    AppScope &scope() const { return m_scope; }

    PlaceOrderState &state() const { return *m_state; }

    // The action bar's own steps.
    QCoro::Task<void> quickClick();
    QCoro::Task<void> cameraScan();
    QCoro::Task<void> searchClick();
    // Whether a keyboard-wedge scan counts now; tests replace the desktop's answer.
    void setScanStripShown(std::function<bool()> shown) { m_scanStripShown = std::move(shown); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildEmptyPanel();
    QWidget *buildWorkingLayout();
    QWidget *buildConfirmBar();
    QWidget *makeRow(const CartListModel &model, int row);
    QWidget *part(const Parts::Part &make, const char *name);
    void rebuild();
    void placeColumns();
    void rebuildGroups();
    void rebuildPayModes();
    void rebuildButtons();
    void showTotals();
    void restyle();
    bool isTop() const;
    bool isPortraitWindow() const;
    QCoro::Task<QString> openOrderAlert(int count, bool tableFlag);
    void onScan(const QString &text);

    AppScope &m_scope;
    std::unique_ptr<PlaceOrderState> m_state;
    std::unique_ptr<Checkout> m_checkout; // installs the state's checkout steps
    QStackedWidget *m_pages = nullptr;
    // Empty-catalog panel.
    QPushButton *m_ownItems = nullptr;
    QLabel *m_noItems = nullptr;
    QPushButton *m_demoData = nullptr;
    QPushButton *m_logout = nullptr;
    // Working layout.
    QHBoxLayout *m_columns = nullptr;
    QWidget *m_menuColumn = nullptr;
    QVBoxLayout *m_menuLayout = nullptr;
    QWidget *m_cartColumn = nullptr;
    QVBoxLayout *m_cartLayout = nullptr;
    QWidget *m_actionStrip = nullptr;
    QLabel *m_scanStrip = nullptr;
    QScrollArea *m_groups = nullptr;
    QStackedWidget *m_menuArea = nullptr;
    QWidget *m_menuPanel = nullptr;
    QWidget *m_dishSearch = nullptr;
    QWidget *m_lastQuickMode = nullptr;
    QPushButton *m_confirmBar = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_confirmText = nullptr;
    QLabel *m_confirmTotal = nullptr;
    QStackedWidget *m_cartArea = nullptr;
    CartListModel *m_cartModel = nullptr;
    CartListView *m_cartList = nullptr;
    QLabel *m_pleaseWait = nullptr;
    QScrollArea *m_payModes = nullptr;
    QWidget *m_couponBox = nullptr;
    QWidget *m_totalsLand = nullptr;
    QWidget *m_totalsPort = nullptr;
    QList<QLabel *> m_totalTexts; // landscape: items, qty; portrait: items key, value, qty key, value
    QLabel *m_grandKey = nullptr;
    QLabel *m_grandValue = nullptr;
    QWidget *m_buttons = nullptr;
    std::unique_ptr<BarcodeKeyboardListener> m_scanner;
    std::function<bool()> m_scanStripShown;
    int m_styledFor = -1; // the theme the screen was last styled for: 0 light, 1 dark
};
