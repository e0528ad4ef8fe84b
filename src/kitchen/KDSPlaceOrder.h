#pragma once

#include <QList>
#include <QWidget>

class AppScope;
class KDSLocalOrder;
class KDSPlaceOrderState;
class KitchenBoardPage;
class QLabel;
class QMenu;
class QPushButton;
class ScreenWatch;
class velkoDropDown;
class VelkoSearch;

// The kitchen display of the terminal that takes the orders: the board of its own kitchen orders
// by status tab, with the view menu, the category field and the token search.
class KDSPlaceOrder : public QWidget
{
    Q_OBJECT
public:
    explicit KDSPlaceOrder(AppScope &scope, QWidget *parent = nullptr);
    ~KDSPlaceOrder() override;

    KDSPlaceOrderState &state() const { return *m_state; }
    KitchenBoardPage *page() const { return m_page; }
    KDSLocalOrder *board() const;
    QList<QWidget *> tabChips() const;
    QPushButton *clearAllButton() const { return m_clearAll; }
    QPushButton *menuButton() const { return m_menuButton; }
    velkoDropDown *categoryField() const;
    VelkoSearch *searchField() const;
    QLabel *categoryNames() const;
    // The menu as the menu button opens it; the caller owns it.
    QMenu *morePopMenu();

private:
    void rebuild();
    void back();

    AppScope &m_scope;
    KDSPlaceOrderState *m_state;
    ScreenWatch *m_watch;
    bool m_portrait = true;
    QPushButton *m_clearAll;
    QPushButton *m_menuButton;
    KitchenBoardPage *m_page;
};
