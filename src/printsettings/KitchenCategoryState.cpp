/*
 * Reads the lists from DBPrinter, tracks the ticked ids and turns category ids into the tag that
 * the setup screen receives.
 */
#include "printsettings/KitchenCategoryState.h"

#include "printing/DBPrinter.h"
#include "printsettings/PrinterScreenState.h"

void KitchenCategoryState::load()
{
    available = DBPrinter::getCusines();
    allCategoryRow = DBPrinter::isAllCat();
    printers = DBPrinter::getPrinters();
}

void KitchenCategoryState::toggle(const QString &categoryId)
{
    // With "3,7" ticked, toggling 3 leaves "7"; toggling it again gives "7,3", the order addTag()
    // joins them in.
    if (!chosen.removeOne(categoryId))
        chosen << categoryId;
}

std::optional<QString> KitchenCategoryState::addTag() const
{
    if (chosen.isEmpty())
        return std::nullopt;
    return PrinterScreenState::categoryTagPrefix + chosen.join(QLatin1Char(','));
}

QString KitchenCategoryState::allCategoriesTag()
{
    return PrinterScreenState::categoryTagPrefix + KitchenPrinterPojo::allCategories;
}

QString KitchenCategoryState::editTag(const KitchenPrinterPojo &printer)
{
    return PrinterScreenState::categoryTagPrefix + printer.categoryIds.value_or(QString());
}

void KitchenCategoryState::added()
{
    chosen.clear();
    load();
}

bool KitchenCategoryState::deletePrinter(const KitchenPrinterPojo &printer)
{
    // A printer without an id never reaches the database and counts as not deleted, but the lists
    // are still reloaded.
    const bool deleted = printer.id && DBPrinter::deletePrinter(*printer.id);
    load();
    return deleted;
}
