#pragma once

#include "inventory/RequestEntryState.h"

#include <QWidget>

class AppScope;
class EntryPickControl;
class EntryScreenFrame;

// Recipe raw materials asked of a supplier or another location (route "RequestRawMaterial", the
// send-to text as its argument). No total row.
class RequestRawMaterialScreen : public QWidget
{
    Q_OBJECT
public:
    RequestRawMaterialScreen(AppScope &scope, const QString &sendTo, QWidget *parent = nullptr);
    ~RequestRawMaterialScreen() override;

    RequestRawMaterialState &state() { return m_state; }
    EntryScreenFrame *frame() const { return m_frame; }
    EntryPickControl *pickControl() const { return m_pick; }

private:
    RequestRawMaterialState m_state;
    EntryScreenFrame *m_frame = nullptr;
    EntryPickControl *m_pick = nullptr;
};
