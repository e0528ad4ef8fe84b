#include "inventory/AddRecipeScreen.h"

#include "core/AppLocalizations.h"
#include "inventory/EntryScreenFrame.h"

#include <QToolButton>
#include <QVBoxLayout>

AddRecipeScreen::AddRecipeScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("addRecipeStock"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_supplier = EntryScreenFrame::pickControl(m_state.suppliers(), this, QStringLiteral("supplierControl"));
    EntryScreenFrame::useSupplierDialog(m_state.suppliers(), this);
    m_frame = EntryScreenFrame::make(scope, m_state, {.title = tr_("item_recipe_stock"), .actions = {m_supplier}});
    l->addWidget(m_frame);
    m_state.load();
}

// The page goes before the state its rows and list point into.
AddRecipeScreen::~AddRecipeScreen()
{
    delete m_frame;
}
