#pragma once

#include "inventory/ItemStockState.h"

#include <QWidget>

class AppScope;
class QListView;
class ReplyPages;

// Every stock item of the outlet with the service's figure (route "ItemStock"), read only.
class ItemStockScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ItemStockScreen(AppScope &scope, QWidget *parent = nullptr);

    ItemStockState &state() { return m_state; }
    // 0 busy, 1 no network, 2 failure, 3 the rows, 4 "txt_no_data".
    int bodyIndex() const;
    QListView *list() const { return m_list; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();

    AppScope &m_scope;
    ItemStockState m_state;
    ReplyPages *m_body = nullptr;
    QListView *m_list = nullptr;
};
