/*
 * Joins the recipe state to its page and supplier picker, and starts loading once both are wired.
 */
#include "inventory/AddRecipeScreen.h"

#include "core/AppLocalizations.h"
#include "inventory/EntryScreenFrame.h"

#include <QToolButton>

AddRecipeScreen::AddRecipeScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("addRecipeStock"));
    m_supplier = EntryScreenFrame::pickControl(m_state.suppliers(), this, QStringLiteral("supplierControl"));
    EntryScreenFrame::useSupplierDialog(m_state.suppliers(), this);
    m_frame
        = EntryScreenFrame::make(scope, m_state, {.title = tr_("item_recipe_stock"), .actions = {m_supplier}}, this);
    m_state.load();
}

// The page goes before the state its rows and list point into.
AddRecipeScreen::~AddRecipeScreen()
{
    // Left to Qt, this child would be deleted in the QWidget destructor, after m_state is already
    // gone.
    delete m_frame;
}
