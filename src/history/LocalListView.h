#pragma once

#include "history/LocalListState.h"

#include <QWidget>
#include <functional>

class AppScope;
class ListDetailFrame;
class QLabel;
class QListView;
class QToolButton;
class VelkoSearch;
class VelkoTextController;

// A list of orders kept on the terminal on the order list's frame: the unsent count, the search,
// the rows, the next page at the list's end and a refresh button in place of the pull down. A
// tap opens the order's detail: its route in portrait (the list reads itself again when it
// closes), the pane beside the list in landscape.
class LocalListView : public QWidget
{
    Q_OBJECT
public:
    struct Detail {
        QString route;
        // The pane's detail of a row; `afterAction` is what it runs after an upload or a cancel.
        std::function<QWidget *(AppScope &scope, const LocalListRow &row, std::function<void()> afterAction)> pane;
        // Whether the pane's action refreshes from page 1 (else the count and pages are read again).
        bool paneRefreshes = true;
    };

    LocalListView(AppScope &scope, LocalListSource source, Detail detail, QWidget *parent = nullptr);

    LocalListState &state() { return m_state; }
    ListDetailFrame *frame() const { return m_frame; }
    QListView *list() const { return m_list; }
    VelkoSearch *searchField() const { return m_search; }
    QLabel *header() const { return m_header; }
    QLabel *note() const { return m_note; }
    QToolButton *refreshButton() const { return m_refresh; }

private:
    void rebuild();
    void open(const QModelIndex &index);

    AppScope &m_scope;
    LocalListState m_state;
    Detail m_detail;
    ListDetailFrame *m_frame = nullptr;
    QLabel *m_header = nullptr;
    QToolButton *m_refresh = nullptr;
    VelkoTextController *m_searchText = nullptr;
    VelkoSearch *m_search = nullptr;
    QWidget *m_listHead = nullptr;
    QLabel *m_note = nullptr;
    QListView *m_list = nullptr;
};

// The counter orders of the outbox.
class LocalOrderScreen : public LocalListView
{
    Q_OBJECT
public:
    explicit LocalOrderScreen(AppScope &scope, QWidget *parent = nullptr);
};

// The finished and cancelled table orders.
class OfflineOrderListScreen : public LocalListView
{
    Q_OBJECT
public:
    explicit OfflineOrderListScreen(AppScope &scope, QWidget *parent = nullptr);
};
