#include "itemmaster/CategoryList.h"

#include "catalog/CuisinePojo.h"
#include "itemmaster/CategoryScreen.h"
#include "itemmaster/cuisineDishAPI.h"

namespace {

// The categories that read as records, in reply order; a failure map as it came.
QCoro::Task<Json> readCategories()
{
    Json reply = co_await cuisineDishAPI::getCuisines();
    if (!reply.is_array())
        co_return reply;
    Json rows = Json::array();
    for (const Json &item : reply)
        if (CuisinePojo::fromJson(item))
            rows.push_back(item);
    co_return rows;
}

MasterListScreen::Setup categoryListSetup()
{
    MasterListScreen::Setup setup;
    setup.titleKey = QStringLiteral("categories");
    setup.addKey = QStringLiteral("add_new_category");
    setup.read = readCategories;
    setup.row = [](const Json &row) -> QWidget * {
        // A name is the user's text, never markup (a tag would swallow the row's taps).
        return MasterListScreen::rowText(
            CuisinePojo::fromJson(row).value_or(CuisinePojo {}).cuisineName.value_or(QString()),
            QStringLiteral("categoryName"));
    };
    setup.form = [](const std::optional<Json> &record, QWidget *context) -> QWidget * {
        std::optional<CuisinePojo> cuisine;
        if (record)
            cuisine = CuisinePojo::fromJson(*record);
        return new CategoryScreen(cuisine, context);
    };
    return setup;
}

} // namespace

CategoryList::CategoryList(AppScope &scope, QWidget *parent)
    : MasterListScreen(scope, categoryListSetup(), parent)
{ }
