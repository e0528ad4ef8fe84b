#pragma once

#include "itemmaster/SearchItemState.h"

#include <QWidget>

class AppScope;
class ItemUI;
class QToolButton;
class VelkoSearch;
class VelkoTextController;

// Finds the outlet's items on the service as staff type: the search field in the title bar with
// a close icon that empties it, the found items under it. A save in an item's form closes the
// search with true, so the item list reads again.
class SearchItemScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SearchItemScreen(AppScope &scope, QWidget *parent = nullptr);

    SearchItemState &state() { return m_state; }
    VelkoSearch *field() const { return m_field; }
    QToolButton *closeIcon() const { return m_close; }
    ItemUI *results() const { return m_results; }

    void clearSearch();

private:
    void redraw();

    AppScope &m_scope;
    SearchItemState m_state;
    VelkoTextController *m_text;
    VelkoSearch *m_field;
    QToolButton *m_close;
    ItemUI *m_results;
};
