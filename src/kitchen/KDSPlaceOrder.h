#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class AppScope;
class KDSLocalOrder;
class KDSPlaceOrderState;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class ScreenWatch;
class VelkoTextController;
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
    KDSLocalOrder *board() const { return m_board; }
    QList<QWidget *> tabChips() const { return m_chips; }
    QPushButton *clearAllButton() const { return m_clearAll; }
    QPushButton *menuButton() const { return m_menuButton; }
    velkoDropDown *categoryField() const { return m_category; }
    VelkoSearch *searchField() const { return m_search; }
    QLabel *categoryNames() const { return m_names; }
    // The menu as the menu button opens it; the caller owns it.
    QMenu *morePopMenu();

private:
    void rebuild();
    void statusTabs();
    QCoro::Task<void> chooseCategory();
    void back();

    AppScope &m_scope;
    KDSPlaceOrderState *m_state;
    ScreenWatch *m_watch;
    bool m_portrait = true;
    QPushButton *m_clearAll;
    QPushButton *m_menuButton;
    VelkoTextController *m_categoryText;
    VelkoTextController *m_searchText;
    velkoDropDown *m_category;
    VelkoSearch *m_search;
    QLabel *m_names;
    QHBoxLayout *m_chipRow;
    QList<QWidget *> m_chips;
    KDSLocalOrder *m_board;
};
