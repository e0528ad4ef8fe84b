/*
 * Fills in the shared master list for variation groups: where they are read from, how a row looks
 * and which form opens. Reading, reloading and opening forms are left to the base class, which
 * gets all this as one Setup when it is constructed.
 */
#include "itemmaster/VarList.h"

#include "itemmaster/VarScreen.h"
#include "itemmaster/cuisineDishAPI.h"

namespace {
MasterListScreen::Setup varListSetup()
{
    MasterListScreen::Setup setup;
    setup.titleKey = QStringLiteral("txt_variations");
    setup.addKey = QStringLiteral("add_new_variation");
    setup.options.firstLoadDelayMs = 10;
    setup.options.keepRowsWhileLoading = true;
    setup.options.keepRowsOnFailure = true;
    setup.options.afterAdd = MasterListState::Reload::OnAnyClose;
    setup.options.afterRow = MasterListState::Reload::OnAnyClose;
    setup.read = [] { return cuisineDishAPI::getAllVariations(); };
    setup.row = [](const Json &row) -> QWidget * {
        // A group without a category_name still gets a row, with empty text.
        return MasterListScreen::rowText(
            JsonText::get(row, "category_name", QString()), QStringLiteral("variationName"));
    };
    setup.form = [](const std::optional<Json> &record, QWidget *context) -> QWidget * {
        return new VarScreen(record, context);
    };
    return setup;
}
} // namespace

VarList::VarList(AppScope &scope, QWidget *parent)
    : MasterListScreen(scope, varListSetup(), parent)
{ }
