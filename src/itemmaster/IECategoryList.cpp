#include "itemmaster/IECategoryList.h"

#include "itemmaster/IECategoryScreen.h"
#include "itemmaster/cuisineDishAPI.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>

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
        auto *name = new QLabel(JsonText::get(row, "category_name", QString()));
        name->setTextFormat(Qt::PlainText);
        name->setObjectName(QStringLiteral("ieCategoryName"));
        name->setFont(ColorHelper::font(16));
        name->setWordWrap(true);
        name->setMinimumHeight(48);
        return name;
    };
    setup.form = [](const std::optional<Json> &record, QWidget *context) -> QWidget * {
        return new IECategoryScreen(record, context);
    };
    return setup;
}

} // namespace

IECategoryList::IECategoryList(AppScope &scope, QWidget *parent)
    : MasterListScreen(scope, ieCategoryListSetup(), parent)
{ }
