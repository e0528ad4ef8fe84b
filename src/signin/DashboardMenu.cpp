/*
 * Decides which tiles a dashboard shows and what a tap on one does.
 * DashboardInputs::fromSettings() gathers the settings into a plain struct, and the tile builders
 * work from that struct alone. activate() looks up the route of the tapped tile and runs the
 * tile's guard: a password, a PIN or a catalogue fetch. If the guard fails, or the screen is gone
 * after the wait, no page is opened.
 */
#include "signin/DashboardMenu.h"

#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "core/SettingKeys.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "printing/BarcodeLabelState.h"
#include "signin/DashboardStaff.h"

DashboardInputs DashboardInputs::fromSettings(bool dorven)
{
    DashboardInputs in;
    in.outletType = KeyConst::retriveString(SettingKey::OutletType);
    in.type = KeyConst::retriveString(SettingKey::BusinessType);
    in.resellerId = KeyConst::retriveString(SettingKey::ResellerId);
    // The one input handed in by the caller rather than read from the settings or the platform.
    in.dorven = dorven;
    in.itemMaster = KeyConst::retriveVal(SettingKey::ItemMaster);
    in.waiterId = KeyConst::retriveString(SettingKey::WaiterId);
#if defined(Q_OS_WIN) || defined(Q_OS_LINUX)
    // Settled at compile time; it adds the barcode tile in adminTiles().
    in.installedPrinters = true;
#endif
    return in;
}

// Type "2" gets only the order and logout tiles. Type "3" gets admin, help and logout, plus
// support without a reseller. Type "1" has the order tile as well and is the only one that can
// have the kitchen.
QList<DashboardTile> DashboardMenu::outletTiles(const DashboardInputs &in)
{
    QList<DashboardTile> tiles;
    const QString &ot = in.outletType;
    if (ot != u"3")
        tiles.append({u"item_start_order"_qs, u"ui/list.png"_qs, TileAction::StartOrder});
    if (ot == u"1" && (in.type == BusinessType::SelfOrderDining || in.type == BusinessType::TableService) && !in.dorven)
        tiles.append({u"item_kitchen"_qs, u"ui/kds.png"_qs, TileAction::Kitchen});
    if (ot != u"2") {
        tiles.append({u"item_admin"_qs, u"ui/profile.png"_qs, TileAction::Admin});
        // A reseller id of "0" counts as none, just like an empty one.
        if (in.resellerId.isEmpty() || in.resellerId == u"0")
            tiles.append({u"item_support"_qs, u"ui/support.png"_qs, TileAction::Support});
        tiles.append({u"help"_qs, u"ui/help.png"_qs, TileAction::Help});
    }
    tiles.append({u"item_logout"_qs, u"ui/logout.png"_qs, TileAction::Logout});
    return tiles;
}

// With `dorven` set, a signed-in outlet gets just reports and logout, and a signed-in staff member
// gets an empty list. Without it, both get the full set, but the logout tile is still the outlet's
// alone.
QList<DashboardTile> DashboardMenu::adminTiles(const DashboardInputs &in)
{
    QList<DashboardTile> tiles;
    const bool outletSignedIn = in.waiterId.isEmpty();
    if (!in.dorven) {
        tiles.append({u"item_profile"_qs, u"ui/profile.png"_qs, TileAction::Profile});
        tiles.append({u"txt_settings"_qs, u"ui/setting.png"_qs, TileAction::Settings});
        tiles.append({u"item_reports"_qs, u"ui/report.png"_qs, TileAction::Reports});
        if (in.itemMaster)
            tiles.append({u"item_master"_qs, u"ui/list.png"_qs, TileAction::ItemMaster});
        tiles.append({u"inventory"_qs, u"ui/cart.png"_qs, TileAction::Inventory});
        if (in.installedPrinters)
            tiles.append({u"barcode_print"_qs, u"ui/print.png"_qs, TileAction::BarcodePrint});
        tiles.append({u"help"_qs, u"ui/help.png"_qs, TileAction::Help});
    } else if (outletSignedIn) {
        tiles.append({u"item_reports"_qs, u"ui/report.png"_qs, TileAction::ReportsDirect});
    }
    if (outletSignedIn)
        tiles.append({u"logout"_qs, u"ui/logout.png"_qs, TileAction::LeaveAdmin});
    return tiles;
}

bool DashboardMenu::isFirstRun(const Json &reply)
{
    // The order of the tests matters: a const lookup needs the key to exist, and get() throws on a
    // value that is not a string. Anything but the text "no" gives false.
    return reply.is_object() && reply.contains("data_added") && reply["data_added"].is_string()
        && reply["data_added"].get<std::string>() == "no";
}

namespace {

// Where each tile leads once its guard passed.
struct TileRoute {
    TileAction action;
    const char16_t *route;
};
// Order, kitchen, support and help are absent because activate() finishes them without a route. A
// new tile that reaches hooks.open() needs an entry, or it is given an empty route. Both report
// actions lead to the same page; only Reports can ask for a PIN.
constexpr TileRoute ROUTES[] = {{TileAction::Admin, u"OutletAdminDashboard"}, {TileAction::Logout, u"Login"},
    {TileAction::Profile, u"Profile"}, {TileAction::Settings, u"ChangePassword"},
    {TileAction::Reports, u"ReportMaster"}, {TileAction::ReportsDirect, u"ReportMaster"},
    {TileAction::ItemMaster, u"ItemMaster"}, {TileAction::Inventory, u"InvMgm"},
    {TileAction::BarcodePrint, u"BarcodePrint"}, {TileAction::LeaveAdmin, u"OutletDashboard"}};

QString routeOf(TileAction action)
{
    for (const TileRoute &r : ROUTES)
        if (r.action == action)
            return QString::fromUtf16(r.route);
    return {};
}

} // namespace

// The hooks are taken by value, so they last through the waits even if the tile whose click
// started this is deleted meanwhile.
QCoro::Task<void> DashboardMenu::activate(TileAction action, TileHooks hooks)
{
    const QString route = routeOf(action);
    switch (action) {
    case TileAction::StartOrder:
    case TileAction::Kitchen:
        // Without a staff hook the tap does nothing.
        if (hooks.staff)
            co_await hooks.staff(
                action == TileAction::Kitchen ? DashboardStaff::KITCHEN_MANAGER : DashboardStaff::TAKEAWAY);
        co_return;
    case TileAction::Support:
        OutletHelper::support();
        co_return;
    case TileAction::Help:
        OutletHelper::help();
        co_return;
    case TileAction::Logout:
        KeyConst::logoutOutlet();
        hooks.openAlone(route);
        co_return;
    case TileAction::LeaveAdmin:
        hooks.openAlone(route);
        co_return;
    case TileAction::Admin:
    case TileAction::ItemMaster: {
        const bool passed = co_await hooks.outletPassword();
        // The screen can close while the password is being asked, so a correct password alone is
        // not enough to navigate.
        if (!passed || !hooks.owner)
            co_return;
        break;
    }
    case TileAction::BarcodePrint: {
        // The labels are printed from the catalogue as the service has it now.
        const bool fetched = co_await BarcodeLabelState::refreshCatalog();
        if (!fetched || !hooks.owner)
            co_return;
        co_await Platform::clock().delay(100);
        // Tested once more, as the screen may also have closed during the 100 ms pause.
        if (!hooks.owner)
            co_return;
        break;
    }
    case TileAction::Reports: {
        // The PIN is asked only when the setting is exactly "enable"; with any other value, an
        // empty one included, the reports open directly.
        if (KeyConst::retriveString(SettingKey::PinReportStatus) != u"enable")
            break;
        const bool passed = co_await hooks.pin(SettingKey::PinReport);
        if (!passed || !hooks.owner)
            co_return;
        break;
    }
    // Profile, settings, inventory and the direct reports have no guard and go straight to their
    // route.
    default:
        break;
    }
    hooks.open(route);
}
