#include "kitchen/KitchenChoice.h"

#include "catalog/DBCuisine.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

QString KitchenChoice::chooseCloud()
{
    KeyConst::saveString(SettingKey::SelectedView, SelectedView::CloudKitchen);
    return QStringLiteral("Kitchen");
}

QString KitchenChoice::chooseMultiple()
{
    DBCuisine::deleteAll();
    KeyConst::saveString(SettingKey::SelectedView, SelectedView::MultiKitchen);
    return QStringLiteral("MultipleKDS");
}
