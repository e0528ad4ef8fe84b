#pragma once

#include "inventory/ConsumptionState.h"

#include <QWidget>

class AppScope;
class EntryScreenFrame;

// Items used up or damaged (route "ConsumptionStock"): lines picked from the categories, written
// off with DONE.
class ConsumptionScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ConsumptionScreen(AppScope &scope, QWidget *parent = nullptr);
    ~ConsumptionScreen() override;

    ConsumptionState &state() { return m_state; }
    EntryScreenFrame *frame() const { return m_frame; }

private:
    ConsumptionState m_state;
    EntryScreenFrame *m_frame = nullptr;
};

// Raw materials used up or damaged (route "RecipeConsumptionStock").
class RecipeConsumptionScreen : public QWidget
{
    Q_OBJECT
public:
    explicit RecipeConsumptionScreen(AppScope &scope, QWidget *parent = nullptr);
    ~RecipeConsumptionScreen() override;

    RecipeConsumptionState &state() { return m_state; }
    EntryScreenFrame *frame() const { return m_frame; }

private:
    RecipeConsumptionState m_state;
    EntryScreenFrame *m_frame = nullptr;
};
