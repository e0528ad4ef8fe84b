#pragma once

#include "inventory/ReconcileState.h"

#include <QWidget>

class AppScope;
class EntryScreenFrame;

// Counted stock of the items (route "ReconcileStock"): a count and a reason per item, set as the
// service's figure with DONE.
class ReconcileStockScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ReconcileStockScreen(AppScope &scope, QWidget *parent = nullptr);
    ~ReconcileStockScreen() override;

    ReconcileStockState &state() { return m_state; }
    EntryScreenFrame *frame() const { return m_frame; }

private:
    ReconcileStockState m_state;
    EntryScreenFrame *m_frame = nullptr;
};

// Counted raw materials (route "ReconcileRecipe").
class ReconcileRecipeScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ReconcileRecipeScreen(AppScope &scope, QWidget *parent = nullptr);
    ~ReconcileRecipeScreen() override;

    ReconcileRecipeState &state() { return m_state; }
    EntryScreenFrame *frame() const { return m_frame; }

private:
    ReconcileRecipeState m_state;
    EntryScreenFrame *m_frame = nullptr;
};
