#pragma once

#include "customers/CustomerListState.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class QListView;
class QMenu;
class QToolButton;
class ReplyPages;
class VelkoSearch;
class VelkoTextController;

// The outlet's customers, a page at a time: a filter by list type, a search over all customers,
// and from each row the customer's detail (card holders) or order history. The refresh action
// and reaching the end of the list stand in for the pull gestures.
class CustomerListScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CustomerListScreen(AppScope &scope, QWidget *parent = nullptr);

    const CustomerListState &state() const { return m_state; }
    QListView *list() const { return m_list; }
    QToolButton *filterButton() const { return m_filter; }
    QMenu *filterMenu() const { return m_menu; }
    QToolButton *refreshButton() const { return m_refresh; }
    QToolButton *syncButton() const { return m_sync; }
    QToolButton *addButton() const { return m_add; }
    VelkoSearch *searchField() const { return m_search; }
    // The body shown: 0 busy, 1 no network, 2 failure, 3 the list panel.
    int bodyIndex() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static constexpr int ADD_SIZE = 64;
    static constexpr int ADD_MARGIN = 24;
    void rebuild();
    void placeAddButton();
    void open(const QModelIndex &index);
    QCoro::Task<void> addMember();

    AppScope &m_scope;
    CustomerListState m_state;
    VelkoTextController *m_searchText = nullptr;
    ReplyPages *m_body = nullptr;
    QWidget *m_panel = nullptr;
    QWidget *m_searchRow = nullptr;
    VelkoSearch *m_search = nullptr;
    QListView *m_list = nullptr;
    QToolButton *m_filter = nullptr;
    QMenu *m_menu = nullptr;
    QToolButton *m_refresh = nullptr;
    QToolButton *m_sync = nullptr;
    QToolButton *m_add = nullptr;
};
