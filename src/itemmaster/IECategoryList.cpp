/*
 * Configures the shared list screen for income and expense categories: its texts, its read, its
 * rows and its form. The setup is complete before the base class is constructed, so its functions
 * capture nothing of the screen.
 */
#include "itemmaster/IECategoryList.h"

#include "itemmaster/IECategoryScreen.h"
#include "itemmaster/cuisineDishAPI.h"

namespace {

MasterListScreen::Setup ieCategoryListSetup()
{
    MasterListScreen::Setup setup;
    setup.titleKey = QStringLiteral("incomeexpense_category");
    setup.addKey = QStringLiteral("add_new_ie_category");
    setup.options.firstLoadDelayMs = 10;
    setup.options.afterAdd = MasterListState::Reload::OnAnyClose;
    setup.options.afterRow = MasterListState::Reload::OnAnyClose;
    // Its own 101 and 102 snackbars, no spinner.
    setup.read = [] { return cuisineDishAPI::getCFCategory(); };
    setup.row = [](const Json &row) -> QWidget * {
        return MasterListScreen::rowText(
            JsonText::get(row, "category_name", QString()), QStringLiteral("ieCategoryName"));
    };
    // One form serves both uses: without a record it adds a category, with one it modifies or
    // deletes it.
    setup.form = [](const std::optional<Json> &record, QWidget *context) -> QWidget * {
        return new IECategoryScreen(record, context);
    };
    return setup;
}

} // namespace

IECategoryList::IECategoryList(AppScope &scope, QWidget *parent)
    : MasterListScreen(scope, ieCategoryListSetup(), parent)
{ }
