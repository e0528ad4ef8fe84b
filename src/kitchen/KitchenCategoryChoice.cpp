#include "kitchen/KitchenCategoryChoice.h"

#include "catalog/DBCuisine.h"

namespace kitchen {

KitchenCategoryChoice::KitchenCategoryChoice(QStringList given)
    : chosen(std::move(given))
{ }

void KitchenCategoryChoice::load()
{
    const bool bestSelling = false;
    categories = DBCuisine::getCuisines(bestSelling);
}

void KitchenCategoryChoice::toggle(const QString &id)
{
    const qsizetype at = chosen.indexOf(id);
    if (at >= 0)
        chosen.removeAt(at);
    else
        chosen.append(id);
}

} // namespace kitchen
