#pragma once

#include "inventory/AddStockState.h"

#include <QWidget>
#include <memory>

class AppScope;
class BarcodeKeyboardListener;
class EntryScreenFrame;
class QToolButton;

// Stock received for the inventory items (route "AddItemStock"): taps and scans become lines,
// posted as added stock or as a closed purchase order from a supplier.
class AddStockScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AddStockScreen(AppScope &scope, QWidget *parent = nullptr);
    ~AddStockScreen() override;

    AddStockState &state() { return m_state; }
    EntryScreenFrame *frame() const { return m_frame; }
    QToolButton *cameraButton() const { return m_camera; }
    QToolButton *supplierControl() const { return m_supplier; }

private:
    AddStockState m_state;
    EntryScreenFrame *m_frame = nullptr;
    QToolButton *m_camera = nullptr;
    QToolButton *m_supplier = nullptr;
    std::unique_ptr<BarcodeKeyboardListener> m_scanner;
};
