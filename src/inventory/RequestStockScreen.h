#pragma once

#include "inventory/RequestEntryState.h"

#include <QWidget>

class AppScope;
class EntryPickControl;
class EntryScreenFrame;

// Inventory items asked of a supplier or another location (route "RequestStock", the send-to
// text as its argument).
class RequestStockScreen : public QWidget
{
    Q_OBJECT
public:
    RequestStockScreen(AppScope &scope, const QString &sendTo, QWidget *parent = nullptr);
    ~RequestStockScreen() override;

    RequestStockState &state() { return m_state; }
    EntryScreenFrame *frame() const { return m_frame; }
    EntryPickControl *pickControl() const { return m_pick; }

private:
    RequestStockState m_state;
    EntryScreenFrame *m_frame = nullptr;
    EntryPickControl *m_pick = nullptr;
};
