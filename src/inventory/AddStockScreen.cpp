/*
 * Wires the stock state to its page, supplier picker, camera button and keyboard scanner, then
 * starts loading.
 */
#include "inventory/AddStockScreen.h"

#include "core/AppLocalizations.h"
#include "core/BarcodeKeyboardListener.h"
#include "inventory/EntryScreenFrame.h"
#include "ui/controls/ScanStrip.h"
#include "ui/controls/velkoAppBar.h"

#include <QToolButton>

AddStockScreen::AddStockScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("addItemStock"));
    m_camera = velkoAppBar::barAction(
        VelkoIcons::Viewfinder, QStringLiteral("cameraScan"), [this] { m_state.cameraScan(); });
    m_supplier = EntryScreenFrame::pickControl(m_state.suppliers(), this, QStringLiteral("supplierControl"));
    EntryScreenFrame::useSupplierDialog(m_state.suppliers(), this);
    m_frame = EntryScreenFrame::make(scope, m_state,
        {.title = tr_("item_manage_stock"), .actions = {m_camera, m_supplier}, .scanStrip = true}, this);
    // Created after m_frame because the callback reads its scan strip, checking visibility afresh
    // for each scan.
    m_scanner = std::make_unique<BarcodeKeyboardListener>(
        [this](const QString &text) { m_state.wedgeScan(text, ScanStrip::isOnScreen(m_frame->scanStrip())); });
    m_state.load();
}

// The listener goes first: no scan may reach a state being taken down.
AddStockScreen::~AddStockScreen()
{
    m_scanner.reset();
    // Deleted by hand because Qt removes children only in the base destructor, when m_state has
    // already been destroyed.
    delete m_frame;
}
