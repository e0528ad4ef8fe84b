/*
 * Puts a raw-material request page together: the send-to text sets up the state, the state decides
 * between the supplier and the location dialog, and the frame shows that state with the pick
 * control among its actions.
 */
#include "inventory/RequestRawMaterialScreen.h"

#include "core/AppLocalizations.h"
#include "inventory/EntryPickControl.h"
#include "inventory/EntryScreenFrame.h"

RequestRawMaterialScreen::RequestRawMaterialScreen(AppScope &scope, const QString &sendTo, QWidget *parent)
    : QWidget(parent)
    , m_state(sendTo)
{
    setObjectName(QStringLiteral("requestRawMaterial"));
    m_pick = new EntryPickControl(m_state.choice(), QStringLiteral("pickControl"), this);
    if (m_state.toSupplier())
        EntryScreenFrame::useSupplierDialog(m_state.choice(), this);
    else
        EntryScreenFrame::useLocationDialog(m_state.choice(), this);
    m_frame = EntryScreenFrame::make(scope, m_state, {.title = tr_("recipe_stock_request"), .actions = {m_pick}}, this);
    // Comes last, once the frame is built over the state.
    m_state.load();
}

// The page goes before the state its rows and list point into.
RequestRawMaterialScreen::~RequestRawMaterialScreen()
{
    delete m_frame;
}
