#include "kitchen/KitchenChoice.h"

#include "catalog/DBCuisine.h"
#include "core/KeyConst.h"

QString KitchenChoice::chooseCloud()
{
    KeyConst::saveString(QStringLiteral("selview"), QStringLiteral("k_cloud"));
    return QStringLiteral("Kitchen");
}

QString KitchenChoice::chooseMultiple()
{
    DBCuisine::deleteAll();
    KeyConst::saveString(QStringLiteral("selview"), QStringLiteral("k_multi"));
    return QStringLiteral("MultipleKDS");
}
