#pragma once

#include "history/FOCOrderListState.h"

#include <QWidget>

class AppScope;
class ListDetailFrame;
class QLabel;
class QListView;
class QToolButton;
class ReplyPages;

// The outlet's free-of-charge orders as the service holds them (route "FOCOrderList"), read only,
// with a refresh button. A tap opens the order: its own screen in portrait, the pane in landscape.
class FOCOrderList : public QWidget
{
    Q_OBJECT
public:
    explicit FOCOrderList(AppScope &scope, QWidget *parent = nullptr);

    FOCOrderListState &state() { return m_state; }
    // The body shown: 1 no network, 2 failure, 3 the list and its pane.
    int bodyIndex() const;
    ListDetailFrame *frame() const { return m_frame; }
    QListView *list() const { return m_list; }
    QLabel *listNote() const { return m_note; }
    QToolButton *refreshButton() const { return m_refresh; }

private:
    void rebuild();
    void open(const QModelIndex &index);

    AppScope &m_scope;
    FOCOrderListState m_state;
    ReplyPages *m_body = nullptr;
    ListDetailFrame *m_frame = nullptr;
    QListView *m_list = nullptr;
    QLabel *m_note = nullptr;
    QToolButton *m_refresh = nullptr;
};
