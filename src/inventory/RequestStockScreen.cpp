/*
 * Builds the item request page around one state object, which the pick control, the chosen dialog
 * and the frame all share.
 */
#include "inventory/RequestStockScreen.h"

#include "core/AppLocalizations.h"
#include "inventory/EntryPickControl.h"
#include "inventory/EntryScreenFrame.h"

RequestStockScreen::RequestStockScreen(AppScope &scope, const QString &sendTo, QWidget *parent)
    : QWidget(parent)
    , m_state(sendTo)
{
    setObjectName(QStringLiteral("requestStock"));
    m_pick = new EntryPickControl(m_state.choice(), QStringLiteral("pickControl"), this);
    if (m_state.toSupplier())
        EntryScreenFrame::useSupplierDialog(m_state.choice(), this);
    else
        EntryScreenFrame::useLocationDialog(m_state.choice(), this);
    m_frame = EntryScreenFrame::make(scope, m_state, {.title = tr_("item_stock_request"), .actions = {m_pick}}, this);
    m_state.load();
}

// The page goes before the state its rows and list point into.
RequestStockScreen::~RequestStockScreen()
{
    // Members are destroyed before the QWidget base deletes its children, so leaving this to Qt's
    // own cleanup would come too late.
    delete m_frame;
}
