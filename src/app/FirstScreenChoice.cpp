#include "app/FirstScreenChoice.h"

#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

#include <QDebug>

StartupKeys StartupKeys::stored()
{
    return {[](const QString &key) { return KeyConst::retriveString(key); },
        [](const QString &key) { return KeyConst::retriveVal(key); }, [] { return DBCuisine::getCuisineCount(); },
        [] { return DBDishes::getDishCount(); }};
}

namespace FirstScreenChoice {

namespace {
FirstScreen route(const char *name)
{
    return {QString::fromLatin1(name), {}, false};
}
} // namespace

FirstScreen changeScreen(const StartupKeys &keys)
{
    const QString brandId = keys.text(SettingKey::BrandId);
    const QString restId = keys.text(SettingKey::RestId);
    const QString selview = keys.text(SettingKey::SelectedView);
    const QString deviceCode = keys.text(SettingKey::DeviceCode);

    // A device-code terminal that never chose its view has to sign in again to choose one.
    if (!deviceCode.isEmpty() && selview.isEmpty())
        return route("Login");
    if (!brandId.isEmpty() && !restId.isEmpty()) {
        FirstScreen next = redirectToMain(keys);
        next.refreshFirst = true;
        return next;
    }
    if (brandId.isEmpty() || !deviceCode.isEmpty())
        return route("Login");
    return route("OutletList");
}

FirstScreen redirectToMain(const StartupKeys &keys)
{
    const QString deviceCode = keys.text(SettingKey::DeviceCode);
    // A kitchen terminal signed in with its device code reopens as the kitchen it chose: its
    // sign-in stored the member as waiterid (and a sync may have set iswaiter), which would
    // otherwise open the dashboard or the order screen of the outlet.
    if (!deviceCode.isEmpty() && keys.text(SettingKey::StaffRole) == StaffRole::KitchenManager) {
        const QString selview = keys.text(SettingKey::SelectedView);
        if (selview == SelectedView::CloudKitchen)
            return route("Kitchen");
        if (selview == SelectedView::MultiKitchen)
            return route("MultipleKDS");
        // Any other view: the manager chooses one now rather than signing in again.
        return route(CHOOSE_KITCHEN);
    }
    if (keys.flag(SettingKey::IsWaiter)) {
        // With categories but no dishes the catalog is half-synced; the home screen still opens,
        // as it does for an empty or a full catalog, and its sync entry can complete it.
        if (keys.cuisineCount() > 0 && keys.dishCount() == 0)
            qInfo() << "categories without dishes: opening the home screen";
        return route("HomeScreen");
    }
    if (!keys.text(SettingKey::WaiterId).isEmpty())
        return route("OutletDashboard");
    return route(deviceCode.isEmpty() ? "OutletDashboard" : "Login");
}

} // namespace FirstScreenChoice
