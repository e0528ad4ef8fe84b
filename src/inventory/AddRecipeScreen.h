#pragma once

#include "inventory/AddEntryState.h"

#include <QWidget>

class AppScope;
class EntryScreenFrame;
class QToolButton;

// Raw materials received (route "AddRecipeStock"): posted as purchases or as a closed purchase
// order from a supplier. No scans, no total.
class AddRecipeScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AddRecipeScreen(AppScope &scope, QWidget *parent = nullptr);
    ~AddRecipeScreen() override;

    AddRecipeState &state() { return m_state; }
    EntryScreenFrame *frame() const { return m_frame; }
    QToolButton *supplierControl() const { return m_supplier; }

private:
    AddRecipeState m_state;
    EntryScreenFrame *m_frame = nullptr;
    QToolButton *m_supplier = nullptr;
};
