#pragma once

#include "signin/HomeDrawer.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class AppScope;
class HomeSession;
class PlaceOrder;
class PlaceOrderState;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class ShrinkLabel;

// The working screen of a signed-in terminal: app bar of shortcuts, side drawer, and the area of
// order entry. Its services live in its HomeSession and stop when the screen goes.
class HomeScreen : public QWidget
{
    Q_OBJECT
public:
    explicit HomeScreen(AppScope &scope, QWidget *parent = nullptr);
    ~HomeScreen() override;

    HomeSession *session() const { return m_session; }
    // The order screen, once the services it needs have started.
    PlaceOrder *placeOrder() const;
    HomeDrawer *drawer() const { return m_drawer; }
    void openDrawer();
    void closeDrawer();
    // The drawer's place: along the leading edge, where the menu button is.
    QRect drawerGeometry() const;

    void holdClicked();
    QCoro::Task<void> restoreQueue();
    QCoro::Task<void> syncData();
    void logout();
    QCoro::Task<void> closeApp();
    // The new-order button's and the clear-cart dialog's reset: the order screen's.
    void resetOrder();
    // The customer button: the search while the order has no customer, then that customer's figures.
    QCoro::Task<void> customerStep();
    // After a customer was picked for an order without one: the kind of order.
    QCoro::Task<void> customerSummary();
    void applyOrderKind(const QVariantMap &chosen);
    void checkCustomerDetail();

    // The app bar's more menu, as it pops up; owned by the caller.
    QMenu *moreMenu();
    // The user name: a bar action in landscape, the title's second line in portrait.
    QLabel *userNameAction() const { return m_userAction; }
    QLabel *userNameLine() const { return m_userName; }
    QLabel *titleLabel() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void showOrderScreen();
    PlaceOrderState *orderState() const;
    QWidget *buildAppBar();
    void showMoreMenu();
    bool isPortrait() const { return width() <= height(); }

    AppScope &m_scope;
    HomeSession *m_session;
    ShrinkLabel *m_title = nullptr;
    QLabel *m_userName = nullptr;
    QLabel *m_userAction = nullptr;
    QWidget *m_userRule = nullptr;
    QLabel *m_banner = nullptr;
    QPointer<PlaceOrder> m_placeOrder;
    QPushButton *m_kds = nullptr;
    QWidget *m_kdsRule = nullptr;
    QPushButton *m_more = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_scrim = nullptr;
    QPointer<HomeDrawer> m_drawer;
};
