#pragma once

#include "inventory/ItemRecipeConsumptionState.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class QListView;
class QPropertyAnimation;
class ReplyPages;
class VelkoSearch;
class VelkoTextController;

// The dishes whose recipe consumption is booked one by one (route "ItemRecipeConsumptionStock"):
// a search over name, barcode and product number, a tap opening the consumption dialog.
class ItemRecipeConsumptionScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ItemRecipeConsumptionScreen(AppScope &scope, QWidget *parent = nullptr);

    ItemRecipeConsumptionState &state() { return m_state; }
    // 0 busy, 1 no network, 2 failure, 3 the search and the rows.
    int bodyIndex() const;
    VelkoSearch *searchField() const { return m_search; }
    QListView *list() const { return m_list; }
    // A dish's dialog is up: a second tap opens no other.
    bool dialogOpen() const { return m_dialogOpen; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();
    void scrollToTop();
    QCoro::Task<void> openDish(int row);

    AppScope &m_scope;
    ItemRecipeConsumptionState m_state;
    ReplyPages *m_body = nullptr;
    VelkoTextController *m_searchText = nullptr;
    VelkoSearch *m_search = nullptr;
    QListView *m_list = nullptr;
    QPropertyAnimation *m_toTop = nullptr;
    bool m_dialogOpen = false;
};
