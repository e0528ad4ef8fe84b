#pragma once

#include "inventory/InvMgmState.h"

#include <QList>
#include <QWidget>

class AppScope;
class QBoxLayout;
class QLabel;
class QVBoxLayout;
class ScreenWatch;

// The inventory menu: a panel of stock-item entries and one of recipe raw materials, one above
// the other in portrait (the page scrolls), side by side in landscape. The entries come 10 ms
// after it opens and stay until it opens again.
class InvMgmScreen : public QWidget
{
    Q_OBJECT
public:
    explicit InvMgmScreen(AppScope &scope, QWidget *parent = nullptr);
    ~InvMgmScreen() override;

    InvMgmState &state() { return m_state; }
    // The rows of each panel, in menu order; each row's objectName is its title key.
    const QList<QWidget *> &itemRows() const { return m_itemRows; }
    const QList<QWidget *> &recipeRows() const { return m_recipeRows; }
    QWidget *itemPanel() const { return m_itemPanel; }
    QWidget *recipePanel() const { return m_recipePanel; }
    bool isLandscape() const { return m_landscape; }

private:
    void rebuild();
    void fill(QVBoxLayout *rows, QList<QWidget *> &made, const QList<InvMgmState::Model> &entries);
    void turn(bool landscape);

    AppScope &m_scope;
    InvMgmState m_state;
    ScreenWatch *m_watch = nullptr;
    bool m_landscape = false;
    QBoxLayout *m_panels = nullptr;
    QWidget *m_itemPanel = nullptr;
    QWidget *m_recipePanel = nullptr;
    QVBoxLayout *m_itemList = nullptr;
    QVBoxLayout *m_recipeList = nullptr;
    QList<QWidget *> m_itemRows;
    QList<QWidget *> m_recipeRows;
};
